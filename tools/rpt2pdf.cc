// rpt2pdf: a Big5 report of the suite (or any of its Big5 text files) as a
// PDF document, to print or to hand to a client.
//
//   rpt2pdf [--paper a4|letter] [-o FILE] [FILE...]
//
// The files in turn (standard input without files, or for "-") make one
// document; each file starts on a new sheet.  The report's pages are laid
// out as the suite's screen shows them (see platform/report_pdf.h).  The
// sheet is A4 unless --paper or the setting PAPER= says otherwise; the face
// is the setting PDFFONT=, else the default CJK face.  The PDF goes to
// standard output (never to a terminal) or, with -o, into FILE, which is
// written beside it under a temporary name and renamed at the end, so it
// is either the old file or the whole new document.  Exit code 0; 1 when a
// file cannot be read (the others are still set), the output cannot be
// written or the command line is wrong.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console/settings.h"
#include "platform/big5.h"
#include "platform/cli.h"
#include "platform/report.h"
#include "platform/report_pdf.h"

namespace {

constexpr platform::ProgramHelp kHelp{"rpt2pdf", R"(用法: rpt2pdf [--paper a4|letter] [-o 檔案] [檔案 ...]
      rpt2pdf --help | --version

把八字命盤套件的 Big5 報表 (或其他 Big5 文字檔) 排成 PDF 文件，可列印，
也可交給客戶。沒有檔案 (或檔案為 -) 時讀標準輸入；多個檔案合成一份文件，
每個檔案從新的一頁開始。

  版面與套件的螢幕相同：每行 80 欄，每個 Big5 字元佔兩欄、ASCII 字元一欄，
  框線接成線條。報表的換頁字元換成新的一頁，一頁太長時接續到下一張紙。
  文字可搜尋、可複製，字型以子集嵌入。

  --paper a4|letter  紙張 (預設 A4，或設定檔的 PAPER=)
  -o 檔案            寫入檔案 (預設寫到標準輸出，但不寫到終端機)

字型為設定檔 ($CHARTSUITE_HOME/settings) 的 PDFFONT=，預設 AR PL UMing。

例:  rpt2pdf -o 本命.pdf NATAL.RPT
     rpt2pdf NATAL.RPT | lp

結束碼:
  0  全部排出
  1  有檔案無法讀取 (其餘照排)、無法寫出，或參數有誤

詳見 man rpt2pdf。
)", true};

/// Writes "rpt2pdf: " and `big5` on standard error, in the locale's
/// character set as the suite's programs write their messages.
void message(std::string_view big5) { platform::errorMessage("rpt2pdf", big5); }

std::string shown(const char* name) { return big5::fromLocale(name); }

std::string b5(std::string_view lit) { return std::string(lit); }

/// The output: standard output, or a temporary file renamed to `target`.
class Output {
 public:
  bool open(const char* target) {
    if (!target) {
      file_ = stdout;
      return true;
    }
    target_ = target;
    temp_ = target_ + ".tmp-" + std::to_string(::getpid());
    file_ = std::fopen(temp_.c_str(), "wb");
    return file_ != nullptr;
  }
  bool write(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    if (!errno_) errno_ = errno ? errno : EIO;
    return false;
  }
  /// Flushes and, for a file, renames it into place; false on failure.
  bool close(bool keep) {
    bool ok = std::fflush(file_) == 0;
    if (!ok && !errno_) errno_ = errno;
    if (target_.empty()) return ok;
    if (std::fclose(file_) != 0 && ok) {
      ok = false;
      errno_ = errno;
    }
    if (ok && keep && std::rename(temp_.c_str(), target_.c_str()) != 0) {
      ok = false;
      errno_ = errno;
    }
    if (!ok || !keep) std::remove(temp_.c_str());
    return ok;
  }
  int error() const { return errno_; }

 private:
  std::FILE* file_ = nullptr;
  std::string target_, temp_;
  int errno_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = platform::answerHelpOrVersion(argc, argv, kHelp)) return *code;
  std::signal(SIGPIPE, SIG_IGN);  // a reader that quits early fails the write instead

  const console::SocietySettings& settings = console::societySettings();
  platform::PdfOptions options;
  options.font = settings.pdfFont;
  if (!settings.paper.empty()) {
    if (const auto paper = platform::parsePaper(settings.paper)) options.paper = *paper;
    else message(b5(big5::lit<"設定檔的 PAPER= 不是 a4 或 letter，用 A4">));
  }
  const char* target = nullptr;
  std::vector<const char*> files;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!options_end && (arg == "--paper" || arg == "-o")) {
      if (i + 1 >= argc) {
        message(b5(big5::lit<"選項後缺少值: ">) + std::string(arg));
        return 1;
      }
      const char* value = argv[++i];
      if (arg == "-o") {
        target = value;
      } else if (const auto paper = platform::parsePaper(value)) {
        options.paper = *paper;
      } else {
        message(b5(big5::lit<"紙張只能是 a4 或 letter: ">) + shown(value));
        return 1;
      }
    } else if (!options_end && arg == "--") {
      options_end = true;
    } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
      message(b5(big5::lit<"不明的選項: ">) + shown(argv[i]));
      return 1;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) files.push_back("-");
  if (!target && ::isatty(1)) {
    message(b5(big5::lit<"不把 PDF 寫到終端機；請用 -o 檔案，或轉向到檔案或 lp">));
    return 1;
  }
  Output out;
  if (!out.open(target)) {
    message(b5(big5::lit<"無法寫入 ">) + shown(target) + ": " + std::strerror(errno));
    return 1;
  }
  if (target) {
    std::string title(target);
    const size_t slash = title.rfind('/');
    options.title = slash == std::string::npos ? title : title.substr(slash + 1);
  } else if (files.size() == 1 && std::string_view(files[0]) != "-") {
    options.title = files[0];
  }

  platform::PdfReport report(options, [&](std::string_view bytes) { return out.write(bytes); });
  int rc = 0;
  bool ok = true;
  char buf[1 << 16];
  for (const char* name : files) {
    const bool standard = std::string_view(name) == "-";
    std::FILE* in = standard ? stdin : std::fopen(name, "rb");
    const std::string label = standard ? b5(big5::lit<"標準輸入">) : shown(name);
    if (!in) {
      message(b5(big5::lit<"無法讀取 ">) + label + ": " + std::strerror(errno));
      rc = 1;
      continue;
    }
    ok = report.endPage();
    size_t n;
    while (ok && (n = std::fread(buf, 1, sizeof buf, in)) > 0) ok = report.add({buf, n});
    if (std::ferror(in)) {
      message(b5(big5::lit<"讀取 ">) + label + b5(big5::lit<" 時出錯">));
      rc = 1;
    }
    if (!standard) std::fclose(in);
    if (!ok) break;
  }
  ok = report.finish() && ok;
  if (!out.close(ok)) ok = false;
  if (!ok) {
    const int e = out.error();
    if (e != EPIPE) {
      const std::string where = target ? shown(target) : b5(big5::lit<"標準輸出">);
      message(b5(big5::lit<"無法寫出 PDF 到 ">) + where + (e ? std::string(": ") + std::strerror(e) : ""));
    }
    return 1;
  }
  return rc;
}
