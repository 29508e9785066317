// The PDF printer: the lines a program prints become one PDF job on the
// spool once the document is whole; a stopped job leaves none.  The text
// of the job is read back by poppler's pdftotext where it is installed.
#include "platform/printer_pdf.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/big5.h"
#include "tests/support/fake_printer.h"
#include "tests/support/temp_dir.h"

namespace {

// The text pdftotext -layout reads from `pdf`; nullopt without pdftotext.
std::optional<std::string> pdfText(const std::string& pdf) {
  testing_support::TempDir dir("pdftext");
  const std::string file = dir.path() + "/job.pdf";
  std::ofstream(file, std::ios::binary) << pdf;
  const std::string cmd = "pdftotext -layout '" + file + "' - 2>/dev/null";
  std::FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  return ::pclose(p) == 0 ? std::optional(out) : std::nullopt;
}

TEST(PdfPrinter, OneJobOfPdfOnceTheDocumentIsWhole) {
  testing_support::FakePrinter spool;
  platform::PdfPrinter p(spool, {});
  ASSERT_TRUE(p.available());
  ASSERT_TRUE(p.begin());
  EXPECT_TRUE(p.add(big5::fromUtf8("第一行 one\n\r")));
  EXPECT_TRUE(p.add(big5::fromUtf8("第二頁\f\n\rtwo")));
  EXPECT_TRUE(p.add("\r"));
  EXPECT_EQ(spool.jobs, 0);  // nothing goes before the end
  ASSERT_TRUE(p.end());
  EXPECT_EQ(spool.jobs, 1);
  ASSERT_TRUE(spool.bytes.starts_with("%PDF-"));
  EXPECT_NE(spool.bytes.find("%%EOF", spool.bytes.size() - 8), std::string::npos);
  const auto text = pdfText(spool.bytes);
  if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
  EXPECT_EQ(*text, "第一行 one\n第二頁\n\ftwo\n\f");
}

TEST(PdfPrinter, AStoppedJobLeavesNoneAndAMissingSpoolNoDocument) {
  testing_support::FakePrinter spool;
  platform::PdfPrinter p(spool, {});
  ASSERT_TRUE(p.begin());
  p.add("line\n\r");
  EXPECT_TRUE(p.cancel());
  EXPECT_EQ(spool.jobs, 0);
  EXPECT_FALSE(p.end());  // nothing under way any more
  EXPECT_EQ(spool.jobs, 0);
  ASSERT_TRUE(p.print("again\n"));
  EXPECT_EQ(spool.jobs, 1);
  spool.present = false;
  EXPECT_FALSE(p.available());
  EXPECT_FALSE(p.begin());
  EXPECT_FALSE(p.add("x"));
}

}  // namespace
