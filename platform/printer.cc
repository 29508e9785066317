#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

bool Printer::begin() {
  pending_.clear();
  return available();
}

bool Printer::add(std::string_view bytes) {
  pending_.append(bytes);
  return true;
}

bool Printer::end() {
  bool ok = print(pending_);
  std::string().swap(pending_);
  return ok;
}

bool Printer::cancel() { return end(); }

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

SpoolPrinter::~SpoolPrinter() {
  if (pipe_ >= 0) end();
}

bool SpoolPrinter::print(std::string_view bytes) {
  if (!begin()) return false;
  add(bytes);
  return end();
}

bool SpoolPrinter::begin() {
  if (pipe_ >= 0) end();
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
    // The destination as one argument of its own: no shell sees it.
    const char* dest = std::getenv("LPDEST");
    if (!dest || !*dest) dest = std::getenv("PRINTER");
    const bool lpr = prog.size() >= 3 && prog.compare(prog.size() - 3, 3, "lpr") == 0;
    char* argv[] = {const_cast<char*>(prog.c_str()), nullptr, nullptr, nullptr};
    if (dest && *dest) {
      argv[1] = const_cast<char*>(lpr ? "-P" : "-d");
      argv[2] = const_cast<char*>(dest);
    }
    ::execv(prog.c_str(), argv);
    ::_exit(127);
  }
  ::close(fds[0]);
  ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
  oldPipe_ = ::signal(SIGPIPE, SIG_IGN);  // a spool that dies fails the job, not the program
  pipe_ = fds[1];
  pid_ = pid;
  ok_ = true;
  return true;
}

bool SpoolPrinter::add(std::string_view bytes) {
  if (pipe_ < 0 || !ok_) return false;
  size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = ::write(pipe_, bytes.data() + off, bytes.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok_ = false;
      break;
    }
    off += size_t(n);
  }
  return ok_;
}

bool SpoolPrinter::end() {
  if (pipe_ < 0) return false;
  ::close(pipe_);
  pipe_ = -1;
  ::signal(SIGPIPE, oldPipe_);
  int status = 0;
  pid_t pid = pid_;
  pid_ = -1;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return false;
  return ok_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace platform
