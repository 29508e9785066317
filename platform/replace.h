// Replacing a file whole: the new bytes go to a temporary file beside the
// file, named NAME.tmp<pid>, which is renamed over it once complete, so
// readers see the old file or the whole new one, never a part.
//
// The file replaced is the one a symbolic link leads to (the link stays a
// link); the new file keeps the old one's mode.  A file without any write
// permission, or that the user may not write, is refused and left as it is.
// A path that is not a regular file (a device, a FIFO) is written in place.
#pragma once
#include <string>
#include <string_view>

namespace platform {

/// One file's replacement in two steps, so several files can be written
/// first and put in place together.  Destroying it uncommitted removes the
/// temporary file.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { discard(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  /// Writes `bytes` to the temporary file beside `path`'s target (to the
  /// target itself when it is not a regular file).  False, with nothing
  /// left behind and the old file untouched, on any failure or refusal.
  bool prepare(const std::string& path, std::string_view bytes);
  /// Renames the temporary file over the target.  False when the rename
  /// fails (the temporary file is then removed).
  bool commit();
  /// Removes the temporary file of a prepared, uncommitted replacement.
  void discard();

 private:
  std::string target_;  // the file replaced, symbolic links followed
  std::string temp_;    // empty when nothing waits for commit()
};

/// Replaces `path` with `bytes` (prepare and commit).  False, and the old
/// file untouched, on any failure or refusal.
bool writeFileAtomic(const std::string& path, std::string_view bytes);

/// The file that writing `path` replaces: `path` with its symbolic links
/// followed (the last link's target when that does not exist yet).
std::string replacementTarget(const std::string& path);

/// Removes the temporary files (NAME.tmp<pid>) that a replacement of `path`
/// left behind in a process that no longer exists (killed while writing).
/// Files of running processes are kept.  Returns how many were removed.
int removeStaleTemps(const std::string& path);

}  // namespace platform
