#include "platform/files.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>

namespace platform {

std::string findFile(const std::string& path) {
  if (path.empty()) return "";
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) return path;
  size_t slash = path.find_last_of('/');
  std::string dir = ".";
  if (slash == 0) dir.assign("/");
  else if (slash != std::string::npos) dir.assign(path, 0, slash);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) return "";
  DIR* d = ::opendir(dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, base.c_str()) == 0) {
      if (slash != std::string::npos) found.assign(path, 0, slash + 1);
      found.append(e->d_name);
      break;
    }
  }
  ::closedir(d);
  return found;
}

namespace {

// True when `real` (a name findFile gave, or empty) is a regular file the
// user may read.
bool readableRegular(const std::string& real) {
  struct stat st;
  if (real.empty() || ::stat(real.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return ::access(real.c_str(), R_OK) == 0;
}

}  // namespace

bool isReadableFile(const std::string& path) { return readableRegular(findFile(path)); }

bool fileExists(std::string_view name) {
  if (name.empty()) return false;
  const std::string found = findFile(std::string(name));
  if (!readableRegular(found)) return false;
  std::FILE* f = std::fopen(found.c_str(), "r");
  if (!f) return false;
  std::fclose(f);
  return true;
}

bool changeDir(const std::string& path) {
  std::string real = findFile(path);
  return !real.empty() && ::chdir(real.c_str()) == 0;
}

std::string currentDir() {
  char buf[PATH_MAX];
  if (!::getcwd(buf, sizeof buf)) return "";
  return buf;
}

bool listDir(const std::string& dir, std::vector<DirEntry>& out) {
  out.clear();
  DIR* d = ::opendir(dir.c_str());
  if (!d) return false;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    DirEntry de;
    de.name = n;
    struct stat st;
    std::string full = dir == "." ? n : dir + "/" + n;
    if (::stat(full.c_str(), &st) == 0) {
      de.isDir = S_ISDIR(st.st_mode);
      de.isRegular = S_ISREG(st.st_mode);
      de.size = st.st_size;
    }
    out.push_back(de);
  }
  ::closedir(d);
  return true;
}

bool writeAll(int fd, std::string_view bytes) {
  size_t off = 0;
  while (off < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    off += size_t(n);
  }
  return true;
}

std::optional<FileStamp> fileStamp(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  auto ns = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
  return FileStamp{uint64_t(st.st_dev), uint64_t(st.st_ino), int64_t(st.st_size),
                   ns(st.st_mtim), ns(st.st_ctim)};
}

}  // namespace platform
