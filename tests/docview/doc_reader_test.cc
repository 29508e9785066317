#include "apps/docview/doc_reader.h"

#include "tests/docview/docview_fixture.h"

namespace docview_test {
namespace {

using docview::DocReader;
using docview::kPieceMax;

class DocReaderTest : public DirTest {
 protected:
  std::vector<std::string> pieces(const std::string& bytes) {
    writeFile("doc.txt", bytes);
    DocReader r;
    EXPECT_TRUE(r.open("doc.txt"));
    std::vector<std::string> out;
    std::string_view p;
    while (r.next(p)) out.emplace_back(p);
    return out;
  }
};

TEST_F(DocReaderTest, TextModeLinesAndPieces) {
  const std::string a254(254, 'a'), b300(300, 'b');
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> want;
  } cases[] = {
      {"LF and CR LF lines", "one\ntwo\r\nthree\r\n", {"one\n", "two\n", "three\n"}},
      {"last line without a line end", "one\r\nlast", {"one\n", "last"}},
      {"a lone CR stays in its line", "a\rb\r\n", {"a\rb\n"}},
      {"Ctrl-Z ends the text", "one\r\ntw\x1Ao\r\nthree\r\n", {"one\n", "tw"}},
      {"Ctrl-Z at a line start", "one\n\x1Atwo\n", {"one\n"}},
      {"empty lines count", "\n\r\n\n", {"\n", "\n", "\n"}},
      {"a line of 254 bytes is one line", a254 + "\r\nx\n", {a254 + "\n", "x\n"}},
      {"a longer line is cut in pieces of 254", b300 + "\n",
       {std::string(254, 'b'), std::string(46, 'b') + "\n"}},
      {"a long line with CR LF is cut the same way", b300 + "\r\n",
       {std::string(254, 'b'), std::string(46, 'b') + "\n"}},
      {"empty file", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(pieces(c.bytes), c.want) << c.what;
}

TEST_F(DocReaderTest, LinesAcrossBufferRefills) {
  // 20,000 CR LF lines of varying length run through several refills of the
  // reader's buffer; every line comes back whole and in order.
  std::string doc;
  for (int i = 0; i < 20000; ++i) doc += std::string(size_t(i % 97), 'x') + std::to_string(i) + "\r\n";
  auto got = pieces(doc);
  ASSERT_EQ(got.size(), 20000u);
  for (int i = 0; i < 20000; i += 997)
    EXPECT_EQ(got[size_t(i)], std::string(size_t(i % 97), 'x') + std::to_string(i) + "\n");
}

TEST_F(DocReaderTest, CountLinesAndMissingFiles) {
  writeFile("doc.txt", numberedDoc(40));
  EXPECT_EQ(docview::countLines("doc.txt", 32767), 40);
  EXPECT_EQ(docview::countLines("DOC.TXT", 32767), 40);  // any case
  EXPECT_EQ(docview::countLines("doc.txt", 25), 25);     // the 16-bit count stops
  EXPECT_EQ(docview::countLines("none.txt", 32767), -1);
  makeDir("sub");
  EXPECT_EQ(docview::countLines("sub", 32767), -1);
  EXPECT_EQ(kPieceMax, 254);
}

}  // namespace
}  // namespace docview_test
