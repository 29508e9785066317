// The programs' messages on standard error: "<program>: " before every
// line, in the locale's character set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/big5.h"
#include "platform/report.h"
#include "tests/platform/big5_locale.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

using testing_support::ScopedEnv;

std::string B(const char* utf8) { return big5::fromUtf8(utf8); }

struct MessageCase {
  const char* name;
  std::string text;  // Big5
  std::string want;  // Big5
};

class ProgramMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(ProgramMessage, EveryLineCarriesTheProgramsName) {
  EXPECT_EQ(platform::programMessage("luckgen", GetParam().text), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramMessage,
    testing::Values(
        MessageCase{"OneLineGetsItsLineEnd", B("--> 參數不足，請檢查參數！"),
                    B("luckgen: --> 參數不足，請檢查參數！\n")},
        MessageCase{"TrailingLineEndKept", B("年條有誤!!\n"), B("luckgen: 年條有誤!!\n")},
        MessageCase{"DosLineEndsDropped", B("年條有誤!!\r\n[]\r\n"),
                    B("luckgen: 年條有誤!!\nluckgen: []\n")},
        MessageCase{"EveryLinePrefixed", B("_get_ch_day(取回農曆日期)\n年條有誤!!\n"),
                    B("luckgen: _get_ch_day(取回農曆日期)\nluckgen: 年條有誤!!\n")},
        MessageCase{"EmptyLinesLeftOut", B("\n甲\n\n乙\n"), B("luckgen: 甲\nluckgen: 乙\n")},
        MessageCase{"NothingToSay", "", ""}),
    [](const testing::TestParamInfo<MessageCase>& c) { return std::string(c.param.name); });

std::string errorMessageBytes(const char* big5Program, const std::string& text) {
  testing::internal::CaptureStderr();
  platform::errorMessage(big5Program, text);
  return testing::internal::GetCapturedStderr();
}

TEST(ErrorMessage, Utf8UnderAUtf8Locale) {
  ScopedEnv lc("LC_ALL", "C.UTF-8");
  EXPECT_EQ(errorMessageBytes("termgen", B("--> 檔檔:命盤.MAP 查無此檔，檔名或路徑有誤！\n")),
            "termgen: --> 檔檔:命盤.MAP 查無此檔，檔名或路徑有誤！\n");
}

TEST(ErrorMessage, Big5UnderABig5Locale) {
  testing_support::TempDir scratch("message_locale");
  const std::string dir = scratch.file("locale");
  if (!testing_support::buildBig5Locale(dir)) GTEST_SKIP() << "no Big5 locale can be built here";
  {
    ScopedEnv path("LOCPATH", dir.c_str());
    ScopedEnv lc("LC_ALL", testing_support::kBig5LocaleName);
    EXPECT_EQ(errorMessageBytes("termgen", B("沒有終端機，無法讀取按鍵")),
              "termgen: " + B("沒有終端機，無法讀取按鍵") + "\n");
  }
}

// The trace stream converts for a file too, not only for a terminal.
TEST(ReportOutInLocale, ConvertsForAFileUnderAUtf8Locale) {
  ScopedEnv lc("LC_ALL", "C.UTF-8");
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    platform::ReportOut r = platform::ReportOut::inLocale(f);
    r.write(platform::programMessage("luckgen", B("報表無法寫到標準輸出")));
    r.flush();
  }
  std::rewind(f);
  char buf[128] = {};
  size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  EXPECT_EQ(std::string(buf, n), "luckgen: 報表無法寫到標準輸出\r\n");
}

}  // namespace
