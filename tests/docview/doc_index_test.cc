#include "apps/docview/doc_index.h"

#include "tests/docview/docview_fixture.h"

namespace docview_test {
namespace {

using docview::BuildResult;
using docview::EntryKind;
using docview::IndexForm;

class IndexTest : public DirTest {};

TEST_F(IndexTest, ParseEntryColumnForm) {
  struct Case {
    const char* line;
    EntryKind kind;
    const char* name;
  } cases[] = {
      {"TEXT0001 DOC         文章 TEXT0001.DOC", EntryKind::File, "TEXT0001.DOC"},
      {"A        ME          short extension", EntryKind::File, "A.ME"},
      {"README                讀我", EntryKind::File, "README"},  // 11 and 16 blank
      {"ABC          <DIR>   ABC  目錄", EntryKind::Directory, "ABC"},
      {"..           <DIR>   回到上一層", EntryKind::Directory, ".."},
      {"SUB\\DEEP     <DIR>   DOS path", EntryKind::Directory, "SUB/DEEP"},
      {"\"long name.txt\"        4096", EntryKind::File, "long name.txt"},
      {"", EntryKind::None, ""},
      {"                  only a description", EntryKind::None, ""},
  };
  for (const auto& c : cases) {
    std::string name = "old";
    std::string line = big5::fromUtf8(c.line);
    EXPECT_EQ(docview::parseEntry(line, IndexForm::Column, name), c.kind) << c.line;
    EXPECT_EQ(name, c.name) << c.line;
  }
}

TEST_F(IndexTest, ParseEntryNameFormTellsFilesFromDirectories) {
  writeFile("readme.txt", "x\n");
  makeDir("docs");
  std::string name;
  EXPECT_EQ(docview::parseEntry("readme.txt  the read-me", IndexForm::Name, name), EntryKind::File);
  EXPECT_EQ(name, "readme.txt");
  EXPECT_EQ(docview::parseEntry("README.TXT  any case", IndexForm::Name, name), EntryKind::File);
  // A name that is not a file is taken as a directory, existing or not.
  EXPECT_EQ(docview::parseEntry("docs  a directory", IndexForm::Name, name), EntryKind::Directory);
  EXPECT_EQ(docview::parseEntry("gone.doc  missing", IndexForm::Name, name), EntryKind::Directory);
  EXPECT_EQ(name, "gone.doc");
  EXPECT_EQ(docview::parseEntry("   ", IndexForm::Name, name), EntryKind::None);
}

TEST_F(IndexTest, DetectFormat) {
  struct Case {
    const char* what;
    std::string text;
    IndexForm form;
  } cases[] = {
      {"descript.ion with a dotted first name", "readme.txt the read-me\r\n", IndexForm::Name},
      {"files.bbs starting with ..", "..  parent\r\nA.DOC x\r\n", IndexForm::Column},
      {"NDX.REF column lines", "TEXT0001 DOC   x\r\n", IndexForm::Column},
      {"lines with // are skipped", "// a.b comment\r\nfile.doc x\r\n", IndexForm::Name},
      {"a quoted long name is column form", "\"a b.txt\"  12\r\n", IndexForm::Column},
      {"empty index", "", IndexForm::Column},
  };
  for (const auto& c : cases) {
    writeFile("INDEX", c.text);
    EXPECT_EQ(docview::detectFormat("INDEX"), c.form) << c.what;
  }
  EXPECT_EQ(docview::detectFormat("missing"), IndexForm::Column);
}

TEST_F(IndexTest, StandardIndexOrderAndCase) {
  EXPECT_EQ(docview::standardIndex(), "");
  writeFile("descript.ion", "a.doc x\n");
  EXPECT_EQ(docview::standardIndex(), "descript.ion");
  writeFile("Files.Bbs", "a.doc x\n");
  EXPECT_EQ(docview::standardIndex(), "Files.Bbs");
  writeFile("ndx.ref", "A        DOC\n");
  EXPECT_EQ(docview::standardIndex(), "ndx.ref");
}

TEST_F(IndexTest, EntriesSkipCommentsAndAreCut) {
  std::string longLine(100, 'x');
  writeFile("NDX.REF", "/ comment\r\nfirst\r\n//two\r\nsecond\r\n" + longLine + "\r\n\r\n");
  EXPECT_EQ(docview::countEntries("NDX.REF"), 4);  // the empty line counts
  std::string out[22];
  ASSERT_EQ(docview::readEntries("NDX.REF", 2, 22, out), 3);
  EXPECT_EQ(out[0], "second");
  EXPECT_EQ(out[1], std::string(79, 'x'));
  EXPECT_EQ(out[2], "");
  EXPECT_EQ(docview::countEntries("missing"), -1);
  EXPECT_EQ(docview::readEntries("missing", 1, 22, out), 0);
}

TEST_F(IndexTest, EntryDisplay) {
  EXPECT_EQ(docview::entryDisplay("readme.txt   the read-me", IndexForm::Name),
            "readme.txt      the read-me");
  EXPECT_EQ(docview::entryDisplay("averyveryverylongname.txt desc", IndexForm::Name),
            "averyveryverylongname.txt   desc");
  EXPECT_EQ(docview::entryDisplay("TEXT0001 DOC  x\ty", IndexForm::Column), "TEXT0001 DOC  x y");
  // Cut at 79 bytes without splitting a Chinese character.
  std::string wide = std::string(78, 'a') + big5::fromUtf8("文");
  EXPECT_EQ(docview::entryDisplay(wide, IndexForm::Column), std::string(78, 'a'));
}

TEST_F(IndexTest, DocDirLinesGiveTheRealNameBack) {
  const char* names[] = {"TEXT0001.DOC", "readme.txt", "README", "a.me",   "README.1",
                         "readme.first.txt", "long-file-name.txt", "with blank.doc",
                         "x.doc", "README.ME"};
  for (const char* n : names) {
    std::string line = docview::docDirLine(n, 1234);
    std::string back;
    EXPECT_EQ(docview::parseEntry(line, IndexForm::Column, back), EntryKind::File) << line;
    EXPECT_EQ(back, n) << line;
  }
  // 8.3 names keep the column form: name in columns 1-8, extension from 10.
  EXPECT_EQ(docview::docDirLine("TEXT0001.DOC", 1234).substr(0, 18), "TEXT0001 DOC      ");
  EXPECT_EQ(docview::docDirLine("a.me", 5).substr(0, 12), "a        me ");
  EXPECT_EQ(docview::docDirLine("README.1", 5).substr(0, 10), "\"README.1\"");
}

TEST_F(IndexTest, BuildDocDirListsDocumentsInGroups) {
  for (const char* n : {"b.txt", "A.DOC", "c.doc", "notes.me", "README", "readme.txt",
                        "Readme.1st", "other.c", ".hidden.txt", "a.txt"})
    writeFile(n, "x\n");
  makeDir("dir.doc");  // a directory is not listed
  ASSERT_EQ(docview::buildDocDir(), BuildResult::Built);
  std::string text = readFile("DOC.DIR");
  std::vector<std::string> names;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos) << "lines end in CR LF";
    std::string name;
    docview::parseEntry(text.substr(at, end - at), IndexForm::Column, name);
    names.push_back(name);
    at = end + 2;
  }
  std::vector<std::string> want = {"A.DOC", "c.doc", "a.txt", "b.txt", "readme.txt",
                                   "notes.me", "README", "Readme.1st"};
  EXPECT_EQ(names, want);
  EXPECT_EQ(docview::detectFormat("DOC.DIR"), IndexForm::Column);
}

// A Big5 name whose characters end in the byte 0x5C (許 is B3 5C, 功 A5 5C)
// is a name, not a DOS path: only a backslash of its own is a "/".  The
// index entry finds the file, and DOC.DIR lists it and gives it back.
TEST_F(IndexTest, ABig5TrailByte0x5CIsNoPathSeparator) {
  const std::string name = big5::fromUtf8("許功.TXT");
  ASSERT_EQ(name.substr(0, 4), "\xB3\x5C\xA5\x5C");
  writeFile(name, "x\n");
  struct Case {
    std::string line;
    IndexForm form;
    std::string name;
  } cases[] = {
      {name + "  the name form", IndexForm::Name, name},
      {big5::fromUtf8("許功     TXT         column form"), IndexForm::Column, name},
      {big5::fromUtf8("許\\功    TXT         a separator of its own"), IndexForm::Column,
       big5::fromUtf8("許/功.TXT")},
  };
  for (const Case& c : cases) {
    std::string got;
    EXPECT_EQ(docview::parseEntry(c.line, c.form, got), EntryKind::File) << c.line;
    EXPECT_EQ(got, c.name) << c.line;
  }
  ASSERT_EQ(docview::buildDocDir(), BuildResult::Built);
  std::string back;
  const std::string text = readFile("DOC.DIR");
  docview::parseEntry(text.substr(0, text.find("\r\n")), IndexForm::Column, back);
  EXPECT_EQ(back, name);
}

// A name too long for an index line of 79 bytes is listed whole and read
// back whole, so the document opened is the one chosen.
TEST_F(IndexTest, LongNamesInDocDirAreReadBackWhole) {
  const std::string names[] = {std::string(64, 'a') + ".txt", std::string(75, 'b') + ".txt",
                               std::string(200, 'c') + ".doc", "with blank " + std::string(90, 'd') + ".me"};
  for (const std::string& n : names) writeFile(n, "x\n");
  ASSERT_EQ(docview::buildDocDir(), BuildResult::Built);
  std::string page[docview::kPageRows];
  ASSERT_EQ(docview::readEntries("DOC.DIR", 1, docview::kPageRows, page), 4);
  std::vector<std::string> back;
  for (int i = 0; i < 4; ++i) {
    std::string name;
    EXPECT_EQ(docview::parseEntry(page[i], IndexForm::Column, name), EntryKind::File) << page[i];
    EXPECT_TRUE(platform::isReadableFile(name)) << name;
    back.push_back(name);
    EXPECT_LE(docview::entryDisplay(page[i], IndexForm::Column).size(), size_t(docview::kEntryMax));
  }
  std::vector<std::string> want = {names[2], names[0], names[1], names[3]};
  EXPECT_EQ(back, want);
  // A name that holds "<DIR>" is still a document; one with a backslash,
  // which the reader would take for a DOS path, is not listed.
  writeFile("x <DIR> y.txt", "x\n");
  writeFile("a\\b.txt", "x\n");
  ASSERT_EQ(docview::buildDocDir(), BuildResult::Built);
  ASSERT_EQ(docview::readEntries("DOC.DIR", 1, docview::kPageRows, page), 5);
  std::string name;
  EXPECT_EQ(docview::parseEntry(page[3], IndexForm::Column, name), EntryKind::File) << page[3];
  EXPECT_EQ(name, "x <DIR> y.txt");
  // Lines of other indexes are cut as before.
  writeFile("NDX.REF", "TEXT0001 DOC  " + std::string(100, 'x') + "\r\n");
  ASSERT_EQ(docview::readEntries("NDX.REF", 1, 1, page), 1);
  EXPECT_EQ(page[0].size(), size_t(docview::kEntryMax));
}

TEST_F(IndexTest, BuildDocDirFailures) {
  writeFile("program.c", "x\n");
  EXPECT_EQ(docview::buildDocDir(), BuildResult::NoDocuments);
  EXPECT_FALSE(platform::isReadableFile("DOC.DIR"));
  if (::geteuid() != 0) {  // root writes anywhere
    writeFile("a.doc", "x\n");
    ASSERT_EQ(::chmod(".", 0555), 0);
    EXPECT_EQ(docview::buildDocDir(), BuildResult::WriteFailed);
    ASSERT_EQ(::chmod(".", 0755), 0);
  }
}

}  // namespace
}  // namespace docview_test
