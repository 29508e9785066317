// A set of files in one folder that changes as one (the chart files): the
// new files are written beside the old ones under names of their own
// (.NAME.set-new), then a commit record (.set-commit) that lists what
// the change puts and drops is renamed into place, and only then are the
// new files renamed over the old ones and the dropped ones removed.  A
// change killed before the record is in place is discarded by the next
// opener of the folder (its new files removed), one killed after it is
// finished (the rest renamed): the set is always the whole old one or the
// whole new one to anyone who opens it through here.
//
// Writers and readers of a set take turns through flock on the folder
// itself (no lock file is left): a writer holds it exclusively, a reader
// shared while it reads the set.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A file of a set change: its name in the folder (no '/') and its new
/// bytes; without bytes the change removes the file (a member that the new
/// set does not have).
struct SetFile {
  std::string name;
  std::optional<std::string> bytes;
};

/// flock on a folder, released on destruction.  Not copyable.
class FolderLock {
 public:
  enum Mode { Shared, Exclusive };
  FolderLock() = default;
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  /// Waits for the lock on `dir` ("" is the current folder).  False when
  /// the folder cannot be opened; a lock held before is released first.
  bool acquire(const std::string& dir, Mode mode);
  void release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

/// True when `dir` holds what an interrupted change left: a commit record
/// or new files of a set.
bool fileSetPending(const std::string& dir);

/// Finishes (commit record in place) or discards (none) an interrupted
/// change of `dir`.  The caller holds the folder's exclusive lock.  False
/// when the folder could not be put right (it cannot be written).
bool recoverFileSet(const std::string& dir);

/// Changes the files of `files` in `dir` as one, under the folder's
/// exclusive lock (waited for), after recovering the folder.  A file with
/// bytes keeps the mode of the one it replaces; an existing file that is
/// not a regular file or that may not be written is refused.  Returns -1
/// when the change is complete, else the index in `files` of the file that
/// failed; nothing has changed then, except when the folder refused the
/// renames after the commit record was in place (index 0 then; the next
/// opener finishes the change).
int commitFileSet(const std::string& dir, const std::vector<SetFile>& files);

/// The shared lock of a reader of `dir`'s set, taken after any interrupted
/// change is finished or discarded (under the exclusive lock, then given
/// up).  False when an interrupted change is there and cannot be put
/// right; true without a lock when the folder cannot be opened at all (the
/// reader's own open then fails).
bool lockFileSetForReading(const std::string& dir, FolderLock& lock);

/// Name of the temporary file of set member `name`.
std::string setTempName(std::string_view name);
/// Name of the commit record.
inline constexpr std::string_view kSetCommitName = ".set-commit";

}  // namespace platform
