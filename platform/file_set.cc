#include "platform/files.h"
#include "platform/file_set.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform {
namespace {

constexpr std::string_view kTempTail = ".set-new";
// The record while it is written; renamed to kSetCommitName when whole.
constexpr std::string_view kRecordTemp = ".set-commit.new";

std::string pathIn(const std::string& dir, std::string_view name) {
  return dir.empty() ? std::string(name) : dir + "/" + std::string(name);
}

bool validName(std::string_view n) {
  return !n.empty() && n != "." && n != ".." && n.find('/') == n.npos && n.find('\0') == n.npos &&
         n.find('\n') == n.npos;
}

bool isSetTemp(std::string_view n) {
  return n.size() > 1 + kTempTail.size() && n[0] == '.' &&
         n.substr(n.size() - kTempTail.size()) == kTempTail;
}

/// Writes `bytes` to `path` (made anew, mode `mode`) and syncs it.
bool writeSynced(const std::string& path, std::string_view bytes, mode_t mode, bool keepMode) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  if (keepMode) ok = ok && ::fchmod(fd, mode & 07777) == 0;
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) ::unlink(path.c_str());
  return ok;
}

/// The folder's entries made durable (renames, removals).
void syncDir(const std::string& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

struct Step {
  bool put;  // rename the new file over the name; else remove the name
  std::string name;
};

std::string recordText(const std::vector<Step>& steps) {
  std::string s;
  for (const Step& st : steps) {
    s += st.put ? "put " : "drop ";
    s += st.name;
    s += '\n';
  }
  return s;
}

/// The steps of a commit record; false when it is not one (a record this
/// code did not write).
bool parseRecord(std::string_view text, std::vector<Step>& steps) {
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == text.npos) return false;  // a record always ends its lines
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    Step st;
    if (line.substr(0, 4) == "put ") {
      st.put = true;
      line.remove_prefix(4);
    } else if (line.substr(0, 5) == "drop ") {
      st.put = false;
      line.remove_prefix(5);
    } else {
      return false;
    }
    if (!validName(line)) return false;
    st.name = std::string(line);
    steps.push_back(std::move(st));
  }
  return true;
}

bool readSmallFile(const std::string& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  char buf[4096];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.append(buf, size_t(n));
    if (out.size() > 64 * 1024) {  // far more than any set's record
      ok = false;
      break;
    }
  }
  ::close(fd);
  return ok;
}

/// The steps after the record is in place: renames and removals, each one
/// that is already done passed over, so it can run again after a kill.
bool applySteps(const std::string& dir, const std::vector<Step>& steps) {
  bool ok = true;
  for (const Step& st : steps) {
    const std::string target = pathIn(dir, st.name);
    if (st.put) {
      const std::string temp = pathIn(dir, setTempName(st.name));
      struct stat sb;
      if (::lstat(temp.c_str(), &sb) != 0) continue;  // renamed before the kill
      if (std::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    } else {
      struct stat sb;
      if (::lstat(target.c_str(), &sb) == 0 && S_ISREG(sb.st_mode) && ::unlink(target.c_str()) != 0)
        ok = false;
    }
  }
  syncDir(dir);
  return ok;
}

/// Removes the new files of sets and a half-written record.
bool removeTemps(const std::string& dir) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  std::vector<std::string> names;
  while (dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (isSetTemp(n) || n == kRecordTemp) names.emplace_back(n);
  }
  ::closedir(d);
  bool ok = true;
  for (const std::string& n : names)
    if (::unlink(pathIn(dir, n).c_str()) != 0 && errno != ENOENT) ok = false;
  if (!names.empty()) syncDir(dir);
  return ok;
}

}  // namespace

std::string setTempName(std::string_view name) {
  std::string s = ".";
  s += name;
  s += kTempTail;
  return s;
}

bool FolderLock::acquire(const std::string& dir, Mode mode) {
  release();
  fd_ = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) return false;
  int rc;
  do rc = ::flock(fd_, mode == Exclusive ? LOCK_EX : LOCK_SH);
  while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    release();
    return false;
  }
  return true;
}

void FolderLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the folder gives its lock up
  fd_ = -1;
}

bool fileSetPending(const std::string& dir) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return false;
  bool pending = false;
  while (dirent* e = ::readdir(d)) {
    const std::string_view n = e->d_name;
    if (n == kSetCommitName || n == kRecordTemp || isSetTemp(n)) {
      pending = true;
      break;
    }
  }
  ::closedir(d);
  return pending;
}

bool recoverFileSet(const std::string& dir) {
  const std::string record = pathIn(dir, kSetCommitName);
  std::string text;
  if (readSmallFile(record, text)) {
    std::vector<Step> steps;
    // A record is only renamed into place whole, so one that does not
    // parse is not this code's; it is left as it is, and so is the set.
    if (!parseRecord(text, steps)) return false;
    if (!applySteps(dir, steps)) return false;
    if (::unlink(record.c_str()) != 0) return false;
    syncDir(dir);
  } else if (errno != ENOENT) {
    return false;
  }
  return removeTemps(dir);
}

int commitFileSet(const std::string& dir, const std::vector<SetFile>& files) {
  FolderLock lock;
  if (!lock.acquire(dir, FolderLock::Exclusive)) return 0;
  if (fileSetPending(dir) && !recoverFileSet(dir)) return 0;

  std::vector<Step> steps;
  std::vector<std::string> made;  // new files written so far
  auto fail = [&](int index) {
    for (const std::string& p : made) ::unlink(p.c_str());
    return index;
  };
  for (size_t i = 0; i < files.size(); ++i) {
    const SetFile& f = files[i];
    const int index = static_cast<int>(i);
    if (!validName(f.name)) return fail(index);
    const std::string target = pathIn(dir, f.name);
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) return fail(index);
    if (!f.bytes) {
      steps.push_back({false, f.name});
      continue;
    }
    // A read-only file stays as it is, as it would for a write in place; a
    // file without any write bit counts as read-only even for root.
    if (exists && ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0))
      return fail(index);
    const std::string temp = pathIn(dir, setTempName(f.name));
    if (!writeSynced(temp, *f.bytes, st.st_mode, exists)) return fail(index);
    made.push_back(temp);
    steps.push_back({true, f.name});
  }
  syncDir(dir);
  // The commit point: the record in place, whole.
  const std::string recordTemp = pathIn(dir, kRecordTemp);
  if (!writeSynced(recordTemp, recordText(steps), 0, false)) return fail(0);
  if (std::rename(recordTemp.c_str(), pathIn(dir, kSetCommitName).c_str()) != 0) {
    ::unlink(recordTemp.c_str());
    return fail(0);
  }
  syncDir(dir);
  if (!applySteps(dir, steps)) return 0;  // the next opener finishes it
  if (::unlink(pathIn(dir, kSetCommitName).c_str()) != 0) return 0;
  syncDir(dir);
  return -1;
}

bool lockFileSetForReading(const std::string& dir, FolderLock& lock) {
  // A writer may come in between giving up the exclusive lock and taking
  // the shared one, and be killed there too: so look again each time.
  for (;;) {
    if (!lock.acquire(dir, FolderLock::Shared)) return true;
    if (!fileSetPending(dir)) return true;
    if (!lock.acquire(dir, FolderLock::Exclusive)) return true;
    const bool ok = !fileSetPending(dir) || recoverFileSet(dir);
    lock.release();
    if (!ok) return false;
  }
}

}  // namespace platform
