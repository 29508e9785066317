#include "platform/files.h"
#include "platform/replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::string dirOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name in `dir` that a replacement made: BASE.tmp followed by a pid.
// Returns the pid, 0 when the name is not one.
long tempPid(const std::string& name, const std::string& base) {
  static constexpr std::string_view kTag = ".tmp";
  if (name.size() <= base.size() + kTag.size()) return 0;
  if (name.compare(0, base.size(), base) != 0) return 0;
  if (name.compare(base.size(), kTag.size(), kTag) != 0) return 0;
  long pid = 0;
  for (size_t i = base.size() + kTag.size(); i < name.size(); ++i) {
    char c = name[i];
    if (c < '0' || c > '9' || pid > 99999999) return 0;
    pid = pid * 10 + (c - '0');
  }
  return pid;
}

}  // namespace

std::string replacementTarget(const std::string& path) {
  std::string p = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    char buf[4096];
    ssize_t n = ::readlink(p.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return p;
    std::string link(buf, size_t(n));
    if (link[0] == '/' || p.find('/') == std::string::npos) p = link;
    else p = dirOf(p) + "/" + link;
  }
  return p;  // a loop of links: the open below fails on it
}

bool FileReplacement::prepare(const std::string& path, std::string_view bytes) {
  discard();
  struct stat st;
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or a FIFO: there is nothing to rename over, the bytes go
    // where the name leads.  Opened by the name as given, so that the
    // kernel follows its own links too (/dev/stdout into a pipe, whose
    // target is no name at all).
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    return ok;
  }
  target_ = replacementTarget(path);
  const bool exists = ::stat(target_.c_str(), &st) == 0;
  // A read-only file stays as it is, as it would for a write in place; a
  // file without any write bit counts as read-only even for root.
  if (exists && ((st.st_mode & 0222) == 0 || ::access(target_.c_str(), W_OK) != 0)) return false;
  std::string temp = target_ + ".tmp" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (exists) {
    ok = ok && ::fchmod(fd, st.st_mode & 07777) == 0;
    if (ok && ::fchown(fd, uid_t(-1), st.st_gid) != 0) {
      // Not a member of the old group: the file keeps the user's own.
    }
  }
  ok = (::fsync(fd) == 0) && ok;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  temp_ = temp;
  return true;
}

bool FileReplacement::commit() {
  if (temp_.empty()) return true;  // written in place by prepare
  bool ok = std::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) ::unlink(temp_.c_str());
  temp_.clear();
  return ok;
}

void FileReplacement::discard() {
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool writeFileAtomic(const std::string& path, std::string_view bytes) {
  FileReplacement r;
  return r.prepare(path, bytes) && r.commit();
}

int removeStaleTemps(const std::string& path) {
  const std::string target = replacementTarget(path);
  const std::string dir = dirOf(target), base = baseOf(target);
  if (base.empty()) return 0;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return 0;
  int removed = 0;
  while (dirent* e = ::readdir(d)) {
    long pid = tempPid(e->d_name, base);
    if (pid <= 0) continue;
    // Only a process that is gone: a running one (this one, or another run
    // writing the same file) may be about to rename its file.
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    std::string full = dir == "." ? std::string(e->d_name) : dir + "/" + e->d_name;
    struct stat st;
    if (::lstat(full.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlink(full.c_str()) == 0) ++removed;
  }
  ::closedir(d);
  return removed;
}

}  // namespace platform
