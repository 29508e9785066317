#include "platform/cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/big5.h"
#include "platform/report.h"
#include "platform/version.h"  // generated: CHARTSUITE_VERSION

namespace platform {

CliAsk cliAsk(int argc, const char* const* argv, bool shortHelp) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (!a) continue;
    if (std::strcmp(a, "--help") == 0) return CliAsk::Help;
    if (std::strcmp(a, "--version") == 0) return CliAsk::Version;
    if (shortHelp && std::strcmp(a, "-h") == 0) return CliAsk::Help;
  }
  return CliAsk::None;
}

const char* suiteVersion() { return CHARTSUITE_VERSION; }

std::string versionText(const char* name) {
  return std::string(name) + " (chartsuite) " + suiteVersion() + "\n";
}

std::string cliAnswer(const ProgramHelp& program, CliAsk ask) {
  switch (ask) {
    case CliAsk::Help: return program.help;
    case CliAsk::Version: return versionText(program.name);
    case CliAsk::None: break;
  }
  return {};
}

std::optional<int> answerHelpOrVersion(int argc, const char* const* argv,
                                       const ProgramHelp& program) {
  const CliAsk ask = cliAsk(argc, argv, program.shortHelp);
  if (ask == CliAsk::None) return std::nullopt;
  std::string text = cliAnswer(program, ask);
  if (big5::localeIsBig5()) text = big5::fromUtf8(text);
  const bool ok = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                  std::fflush(stdout) == 0;
  if (!ok) errorMessage(program.name, big5::lit<"無法寫出到標準輸出">);
  return ok ? 0 : 1;
}

void reserveStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is `fd` itself, the lower ones being open.
    const int got = ::open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (got >= 0 && got != fd) ::close(got);
  }
}

}  // namespace platform
