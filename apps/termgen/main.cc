// termgen mapfile: runs the scripts of the MAP file's task list; the report
// goes to standard output.
#include "apps/engine_front/engine_io.h"
#include "apps/termgen/help.h"
#include "apps/termgen/termgen.h"
#include "platform/exit.h"

int main(int argc, char** argv) {
  platform::exitProgram(engine_front::engineMain(argc, argv, termgen::kHelp, termgen::termgenRun));
}
