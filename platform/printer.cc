#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string SpoolPrinter::program() {
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "/usr/bin:/bin";
  for (const char* name : {"lp", "lpr"}) {
    size_t start = 0;
    while (start <= p.size()) {
      size_t end = p.find(':', start);
      if (end == std::string::npos) end = p.size();
      std::string dir = p.substr(start, end - start);
      if (!dir.empty()) {
        std::string full = dir + "/" + name;
        if (::access(full.c_str(), X_OK) == 0) return full;
      }
      start = end + 1;
    }
  }
  return "";
}

bool SpoolPrinter::available() { return !program().empty(); }

bool SpoolPrinter::print(std::string_view bytes) {
  std::string prog = program();
  if (prog.empty()) return false;
  int fds[2];
  if (::pipe(fds) != 0) return false;
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return false;
  }
  if (pid == 0) {
    ::dup2(fds[0], 0);
    ::close(fds[0]);
    ::close(fds[1]);
    int devnull = ::open("/dev/null", O_WRONLY);
    if (devnull >= 0) { ::dup2(devnull, 1); ::dup2(devnull, 2); }
    char* argv[] = {const_cast<char*>(prog.c_str()), nullptr};
    ::execv(prog.c_str(), argv);
    ::_exit(127);
  }
  ::close(fds[0]);
  void (*old)(int) = ::signal(SIGPIPE, SIG_IGN);
  bool ok = true;
  size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = ::write(fds[1], bytes.data() + off, bytes.size() - off);
    if (n <= 0) { ok = false; break; }
    off += size_t(n);
  }
  ::close(fds[1]);
  ::signal(SIGPIPE, old);
  int status = 0;
  if (::waitpid(pid, &status, 0) < 0) return false;
  return ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
