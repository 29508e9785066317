// A scratch directory for one test (or one benchmark, or one fuzz run): a
// fresh directory of this process's own under the temporary directory
// ($TMPDIR, else /tmp), so that runs going on side by side never share
// files, removed with all it holds at the end whatever its modes.
#pragma once
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace testing_support {

class TempDir {
 public:
  /// Makes PREFIX_XXXXXX; with `enter` it is also the current directory
  /// until the end (the old one is restored).  path() is empty when the
  /// directory could not be made.
  explicit TempDir(std::string_view prefix = "chartsuite", bool enter = false) {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string tmpl = (base / (std::string(prefix) + "_XXXXXX")).string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
    if (enter && !path_.empty()) {
      old_ = std::filesystem::current_path(ec).string();
      entered_ = !ec && ::chdir(path_.c_str()) == 0;
    }
  }
  ~TempDir() {
    if (entered_ && ::chdir(old_.c_str()) != 0) return;  // never remove the current directory
    if (path_.empty()) return;
    grant(path_);
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// The directory, without a slash at the end.
  const std::string& path() const { return path_; }
  bool ok() const { return !path_.empty(); }
  /// The path of `name` in the directory.
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  /// Writes `bytes` unchanged to `name` (relative to the directory).
  void write(std::string_view name, std::string_view bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }
  /// The bytes of `name`, empty when it cannot be read.
  std::string read(std::string_view name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

 private:
  // Gives the owner every right on `p` and below, so that a test that took
  // rights away (an unreadable directory) leaves nothing behind.
  static void grant(const std::filesystem::path& p) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(p, ec))) return;
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
    for (fs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) grant(it->path());
  }

  std::string path_, old_;
  bool entered_ = false;
};

}  // namespace testing_support
