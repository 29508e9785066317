// luckgen mapfile [year]: yearly and monthly luck reports; the report goes
// to standard output, the trace and messages to the console.
#include "apps/engine_front/engine_io.h"
#include "apps/luckgen/help.h"
#include "apps/luckgen/luckgen.h"
#include "platform/exit.h"

int main(int argc, char** argv) {
  platform::exitProgram(engine_front::engineMain(argc, argv, luckgen::kHelp, luckgen::luckgenRun));
}
