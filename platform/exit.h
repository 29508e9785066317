// Ending the program with an exit code, after the registered clean-ups.
#pragma once

namespace platform {

/// Runs the clean-ups (last registered first), flushes standard output and
/// ends the process with the low 8 bits of `code`, as "if errorlevel" sees
/// them.
[[noreturn]] void exitProgram(int code);

/// Registers a clean-up run by exitProgram and by the fatal-signal handler
/// (it must then be async-signal-safe).  At most 8.
void onExit(void (*cleanup)());

/// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGQUIT that run the
/// clean-ups and end the process: exit code 1, or for SIGINT (Ctrl-C) the
/// code set with setInterruptExitCode.
void installSignalCleanup();

/// The exit code of an end by SIGINT (Ctrl-C); 1 unless set.  A program
/// whose exit code is the user's choice sets 0, the code no choice has.
void setInterruptExitCode(int code);

}  // namespace platform
