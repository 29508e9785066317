// rpt2utf8: shows a Big5 report of the suite (or any of its Big5 text files)
// outside the suite, on a UTF-8 terminal, in a pager or an editor.
//
//   rpt2utf8 [--ambiguous=narrow|wide] [FILE...]
//                           the files in turn, or standard input ("-" too)
//
// The text becomes UTF-8 as the suite's terminal backend shows it: every
// Big5 character takes two cells, also the box-drawing characters that a
// UTF-8 terminal would draw in one, so each line stays as wide on screen as
// its Big5 bytes and the columns of a report stay where they were; with
// --ambiguous=wide, for a terminal that draws the East Asian ambiguous-width
// characters (box drawing, ○, ※) in two cells itself, those get no
// filler.  CR LF
// becomes LF, and every form feed (the end of a report page) becomes a line
// of its own that marks the page end.  Bytes that are no Big5 character show
// as U+FFFD.  Exit code 0; 1 when a file cannot be read or the output cannot
// be written (the files after an unreadable one are still converted).
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/big5.h"
#include "platform/cli.h"
#include "platform/report.h"

namespace {

constexpr platform::ProgramHelp kHelp{"rpt2utf8", R"(用法: rpt2utf8 [--ambiguous=narrow|wide] [檔案 ...]
      rpt2utf8 --help | --version

把八字命盤套件的 Big5 報表 (或其他 Big5 文字檔) 轉成 UTF-8，寫到標準輸出，
供套件之外的終端機、less 或編輯器閱讀。沒有檔案 (或檔案為 -) 時讀標準輸入。

  每個 Big5 字元在螢幕上佔兩格，與套件的終端機顯示相同：在 UTF-8 中只佔
  一格的框線字元補上延伸的線或空白，所以每一行與 Big5 原文一樣寬，報表
  的欄位對齊不變。終端機把框線、○、※ 等寬度不定的字元畫成兩格時 (例如
  xterm -cjk_width)，用 --ambiguous=wide，這些字元就不再補格 (預設 narrow)。
  CR LF 換成 LF；每個換頁字元 (報表一頁之末) 換成一行
  "=== 第 N 頁完 ==="。不是 Big5 字元的位元組顯示為 U+FFFD。

例:  rpt2utf8 NATAL.RPT | less

結束碼:
  0  全部轉出
  1  有檔案無法讀取 (其餘照轉)，或無法寫出到標準輸出

詳見 man rpt2utf8。
)", true};

/// Writes "rpt2utf8: " and `big5` on standard error, in the locale's
/// character set as the suite's programs write their messages.
void message(std::string_view big5) { platform::errorMessage("rpt2utf8", big5); }

/// A file name as the messages show it (the name is in the locale's set).
std::string shown(const char* name) { return big5::fromLocale(name); }

/// The line that stands for the form feed ending page `page` (UTF-8).
std::string pageEnd(int page) { return "=== 第 " + std::to_string(page) + " 頁完 ==="; }

/// Converts one file: reads `in` line by line and writes UTF-8 to `out`.
/// A Big5 pair never holds LF, CR or FF, so the text can be cut at them
/// before it is converted.  False when `out` failed; `readError` tells
/// whether reading `in` failed.
class Converter {
 public:
  static constexpr size_t kPart = 64 * 1024;

  /// Where a part of `line` may end: after its last whole character, a
  /// last CR kept back.
  static size_t partEnd(std::string_view line) {
    size_t i = 0, end = 0;
    while (i < line.size()) {
      i += big5::isLead(static_cast<unsigned char>(line[i])) ? 2 : 1;
      if (i <= line.size()) end = i;
    }
    if (end > 0 && line[end - 1] == '\r') --end;
    return end;
  }

  Converter(std::FILE* out, bool ambiguousWide) : out_(out), ambiguousWide_(ambiguousWide) {}

  bool convert(std::FILE* in, bool& readError) {
    page_ = 0;
    std::string line;
    int c;
    while ((c = std::getc(in)) != EOF) {
      if (c == '\n') {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!putLine(line, true)) return false;
        line.clear();
        continue;
      }
      line += char(c);
      // A line without end is converted in parts, so any input takes the
      // memory of one part; a part ends at a character (a Big5 pair and a
      // CR that may precede the LF stay with what follows).
      if (line.size() >= kPart) {
        const size_t cut = partEnd(line);
        if (!putLine(std::string_view(line).substr(0, cut), false)) return false;
        line.erase(0, cut);
      }
    }
    readError = std::ferror(in) != 0;
    if (!line.empty() && !putLine(line, false)) return false;
    return std::fflush(out_) == 0;
  }

 private:
  // Writes `line` (without its line end), each form feed in it as a page
  // end of its own line; `lineEnd`: the input line had its LF.
  bool putLine(std::string_view line, bool lineEnd) {
    std::string text;
    for (size_t ff; (ff = line.find('\f')) != std::string_view::npos;) {
      if (ff > 0) text += big5::toUtf8TwoCells(line.substr(0, ff), ambiguousWide_) + "\n";
      text += pageEnd(++page_) + "\n";
      line.remove_prefix(ff + 1);
    }
    if (!line.empty() || (lineEnd && text.empty())) {
      text += big5::toUtf8TwoCells(line, ambiguousWide_);
      if (lineEnd) text += '\n';
    }
    return std::fwrite(text.data(), 1, text.size(), out_) == text.size();
  }

  std::FILE* out_;
  bool ambiguousWide_;  // ambiguous-width characters take two cells by themselves
  int page_ = 0;        // form feeds of the current file so far
};

}  // namespace

int main(int argc, char** argv) {
  if (const auto code = platform::answerHelpOrVersion(argc, argv, kHelp)) return *code;
  // A pager that quits early closes the pipe: the write fails and the run
  // ends with 1 instead of being killed by the signal.
  std::signal(SIGPIPE, SIG_IGN);
  // --ambiguous=narrow|wide before the files.
  bool ambiguousWide = false;
  int first = 1;
  for (; first < argc && std::strncmp(argv[first], "--ambiguous=", 12) == 0; ++first) {
    const std::string_view v = argv[first] + 12;
    if (v != "narrow" && v != "wide") {
      message(std::string(big5::lit<"--ambiguous= 只能是 narrow 或 wide: ">) + shown(argv[first]));
      return 1;
    }
    ambiguousWide = v == "wide";
  }
  Converter conv(stdout, ambiguousWide);
  int rc = 0;
  // `name`: the file's name as messages show it (Big5).
  auto one = [&](std::FILE* in, const std::string& name) {
    bool readError = false;
    if (!conv.convert(in, readError)) {
      if (errno != EPIPE)
        message(std::string(big5::lit<"無法寫出到標準輸出: ">) + std::strerror(errno));
      return false;
    }
    if (readError) {
      message(std::string(big5::lit<"讀取 ">) + name + std::string(big5::lit<" 時出錯">));
      rc = 1;
    }
    return true;
  };
  if (first == argc) return one(stdin, std::string(big5::lit<"標準輸入">)) ? rc : 1;
  for (int i = first; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-") {
      if (!one(stdin, std::string(big5::lit<"標準輸入">))) return 1;
      continue;
    }
    std::FILE* in = std::fopen(argv[i], "rb");
    if (!in) {
      message(std::string(big5::lit<"無法讀取 ">) + shown(argv[i]) + ": " + std::strerror(errno));
      rc = 1;
      continue;
    }
    const bool ok = one(in, shown(argv[i]));
    std::fclose(in);
    if (!ok) return 1;
  }
  return rc;
}
