// The Linux side of every program's command line: --help and --version
// (and -h where a program's own arguments leave it free), answered on
// standard output before the program looks at its terminal or its files.
// The programs' own switches ("/?", "/N", "/B", ...) are not touched.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// What a program tells about itself.
struct ProgramHelp {
  const char* name;  // the command's name, lower case ("termgen")
  const char* help;  // the --help text, UTF-8, lines ending in "\n"
  bool shortHelp;    // "-h" asks for help too
};

enum class CliAsk { None, Help, Version };

/// The first argument after the program name that is exactly "--help",
/// "--version" or (with `shortHelp`) "-h" decides; None when there is none.
CliAsk cliAsk(int argc, const char* const* argv, bool shortHelp);

/// The suite's version number ("1.0.0"), set once in the build.
const char* suiteVersion();

/// The --version text: "<name> (chartsuite) <version>" and a line end.
std::string versionText(const char* name);

/// The text to write for `ask` (empty for None), UTF-8.
std::string cliAnswer(const ProgramHelp& program, CliAsk ask);

/// When the arguments ask for help or the version, writes the answer to
/// standard output in the locale's character set (Big5 under a Big5
/// locale, else UTF-8) and returns the exit code the program ends with: 0,
/// or 1 when standard output cannot take it.  Otherwise returns nullopt at
/// once, having written nothing.
[[nodiscard]] std::optional<int> answerHelpOrVersion(int argc, const char* const* argv,
                                                     const ProgramHelp& program);

/// Puts /dev/null in the place of a standard stream (0, 1, 2) that the
/// program was started without (`>&-`), opened the other way round, so
/// that writes to a closed standard output still fail (and a report that
/// cannot be written is noticed) while no file or terminal the program
/// opens later takes its number and receives its output.
void reserveStandardStreams();

}  // namespace platform
