// File search and directories, as the DOS programs saw them.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The name under which `path` exists: `path` itself when it exists,
/// otherwise the one entry of its directory whose name matches the last
/// component case-insensitively (first in directory order when several do).
/// Empty when there is none.
std::string findFile(const std::string& path);

/// True when `path` names a regular file that can be opened for reading
/// (exact or case-insensitive name).
bool isReadableFile(const std::string& path);

/// True when `name` can be opened for reading as a regular file (exact name
/// or its case-insensitive match in the same directory).  False for a
/// directory and for an empty name.
bool fileExists(std::string_view name);


/// Writes all of `bytes` to the open file `fd`, again after an interrupted
/// write; false when a write fails.
bool writeAll(int fd, std::string_view bytes);

/// What tells one version of a file from another: the file itself (device
/// and inode), its size and the times its contents and its status last
/// changed, to the nanosecond.
struct FileStamp {
  uint64_t device = 0, inode = 0;
  int64_t size = 0;
  int64_t modifiedNs = 0, changedNs = 0;
  bool operator==(const FileStamp&) const = default;
};

/// The stamp of the regular file `path`; nothing when it is not one (or
/// cannot be looked at).
std::optional<FileStamp> fileStamp(const std::string& path);

/// chdir; false when the directory cannot be entered.
bool changeDir(const std::string& path);
/// The current directory's absolute path; empty on failure.
std::string currentDir();

struct DirEntry {
  std::string name;
  bool isDir = false;
  bool isRegular = false;
  long long size = 0;
};
/// Entries of `dir` other than "." and "..", unsorted.  False when the
/// directory cannot be read.
bool listDir(const std::string& dir, std::vector<DirEntry>& out);

}  // namespace platform
