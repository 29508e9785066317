#include "apps/docview/doc_reader.h"

#include <random>

#include "platform/textfile.h"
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
    bool lineEnd;
    while (r.next(p, lineEnd)) out.push_back(std::string(p) + (lineEnd ? "\n" : ""));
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
      {"255 bytes and CR LF: a piece and a one-byte line", std::string(255, 'c') + "\r\n",
       {std::string(254, 'c'), "c\n"}},
      {"a lone CR in a long line", std::string(100, 'd') + "\r" + std::string(200, 'd') + "\n",
       {std::string(100, 'd') + "\r" + std::string(153, 'd'), std::string(47, 'd') + "\n"}},
      {"Ctrl-Z inside a long line", std::string(300, 'e') + "\x1A" + "rest\n",
       {std::string(254, 'e'), std::string(46, 'e')}},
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

// The pieces of the text-mode byte stream (platform::TextReader) cut by the
// same rule, one byte at a time.
std::vector<std::string> referencePieces(const std::string& path) {
  platform::TextReader r(path);
  std::vector<std::string> out;
  std::string cur;
  int c = r.get();
  while (c != EOF) {
    if (c == '\n') {
      out.push_back(cur + "\n");
      cur.clear();
      c = r.get();
      continue;
    }
    if (cur.size() == size_t(kPieceMax)) {  // full: the line goes on in a new piece
      out.push_back(cur);
      cur.clear();
    }
    cur += char(c);
    c = r.get();
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

TEST_F(DocReaderTest, AgreesWithTheTextModeStreamOnRandomText) {
  std::mt19937 rng(11);
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\xA4', '\xA4'};
  for (int round = 0; round < 40; ++round) {
    std::string doc;
    int lines = 1 + int(rng() % 400);
    for (int l = 0; l < lines; ++l) {
      int len = int(rng() % 4 == 0 ? 240 + rng() % 30 : rng() % 90);  // many near the cut
      for (int i = 0; i < len; ++i) {
        char ch = alphabet[rng() % 3];
        if (rng() % 50 == 0) ch = alphabet[3 + rng() % 4];  // a stray CR, LF or Big5 byte
        doc += ch;
      }
      doc += rng() % 3 == 0 ? "\n" : "\r\n";
    }
    if (round % 4 == 1) doc.pop_back();             // no final line feed
    if (round % 8 == 3) doc.insert(doc.size() / 2, "\x1A");  // the text ends mid-file
    auto got = pieces(doc);
    ASSERT_EQ(got, referencePieces("doc.txt")) << "round " << round;
  }
}

// Every line read from the offset countLines kept for it comes out as it
// does reading from the start: random text with stray CRs, LFs and Big5
// bytes, lines cut into pieces, refills of the file buffer (the documents
// pass 64 KiB) and a Ctrl-Z that ends the text.
TEST_F(DocReaderTest, EveryLineReadsAlikeFromItsOffset) {
  std::mt19937 rng(5);
  const char alphabet[] = {'a', 'b', ' ', '\r', '\n', '\xA4', '\x1A'};
  for (int round = 0; round < 6; ++round) {
    std::string doc;
    while (doc.size() < 150000) {
      int len = int(rng() % 4 == 0 ? 240 + rng() % 300 : rng() % 90);
      for (int i = 0; i < len; ++i) {
        char ch = alphabet[rng() % 3];
        if (rng() % 40 == 0) ch = alphabet[3 + rng() % 3];
        doc += ch;
      }
      doc += rng() % 3 == 0 ? "\n" : "\r\n";
    }
    if (round % 2 == 1) doc.insert(doc.size() - 1000, "\x1A");
    const auto all = pieces(doc);
    std::vector<uint32_t> starts;
    ASSERT_EQ(docview::countLines("doc.txt", 32767, starts), int32_t(all.size()));
    ASSERT_EQ(starts.size(), all.size());
    for (size_t k = 0; k < all.size(); ++k) {
      DocReader r;
      ASSERT_TRUE(r.openAt("doc.txt", starts[k]));
      for (size_t j = k; j < all.size() && j < k + 3; ++j) {
        std::string_view p;
        bool lineEnd;
        ASSERT_TRUE(r.next(p, lineEnd)) << "line " << j + 1 << " from " << k + 1;
        ASSERT_EQ(std::string(p) + (lineEnd ? "\n" : ""), all[j])
            << "line " << j + 1 << " from " << k + 1 << ", round " << round;
      }
    }
  }
  std::vector<uint32_t> starts;
  writeFile("doc.txt", numberedDoc(40));
  EXPECT_EQ(docview::countLines("doc.txt", 25, starts), 25);
  EXPECT_EQ(starts.size(), 25u);
  EXPECT_EQ(docview::countLines("none.txt", 32767, starts), -1);
  EXPECT_TRUE(starts.empty());
}

TEST_F(DocReaderTest, CountLinesAndMissingFiles) {
  writeFile("doc.txt", numberedDoc(40));
  std::vector<uint32_t> starts;
  EXPECT_EQ(docview::countLines("doc.txt", 32767, starts), 40);
  EXPECT_EQ(docview::countLines("DOC.TXT", 32767, starts), 40);  // any case
  EXPECT_EQ(docview::countLines("doc.txt", 25, starts), 25);     // the 16-bit count stops
  EXPECT_EQ(docview::countLines("none.txt", 32767, starts), -1);
  makeDir("sub");
  EXPECT_EQ(docview::countLines("sub", 32767, starts), -1);
  EXPECT_EQ(kPieceMax, 254);
}

}  // namespace
}  // namespace docview_test
