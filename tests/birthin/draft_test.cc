#include <gtest/gtest.h>

#include <string>

#include "apps/birthin/draft.h"

namespace {

using FormValues = calendar::BirthInput;

TEST(Draft, LineReadsBack) {
  const char* lines[] = {
      "__ ______ 1 1 0 84 3 15 12 -1\n",
      "\xa4\xfd \xa4\x70\xa9\xfa 2 2 1 84 8 29 0 30\r\n",  // 王 小明, a leap month, 0:30
      "__ ______ 2 3 0 2100 12 31 23 59\n",
      "__ ______ 1 1 0 189 1 1 0 0\n",
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    FormValues v;
    ASSERT_TRUE(birthin::parseDraft(line, v));
    std::string again = birthin::draftLine(v);
    std::string want = line;
    if (want.size() > 1 && want[want.size() - 2] == '\r') want.erase(want.size() - 2, 1);
    EXPECT_EQ(again, want);
  }
}

TEST(Draft, LinesTheFormCannotHoldAreRefused) {
  const char* lines[] = {
      "",
      "__ ______ 1 1 0 84 3 15 12",          // a field missing
      "__ ______ 1 1 0 84 3 15 12 -1 x\n",  // something after it
      "__ ______ 3 1 0 84 3 15 12 -1\n",    // sex
      "__ ______ 1 4 0 84 3 15 12 -1\n",    // calendar kind
      "__ ______ 1 1 1 84 3 15 12 -1\n",    // a leap month of a Gregorian date
      "__ ______ 1 1 0 1 3 15 12 -1\n",     // ROC year 1: the form takes 2..189
      "__ ______ 1 1 0 190 3 15 12 -1\n",
      "__ ______ 1 3 0 1912 3 15 12 -1\n",  // western years 1913..2100
      "__ ______ 1 1 0 84 13 15 12 -1\n",
      "__ ______ 1 1 0 84 3 32 12 -1\n",
      "__ ______ 1 1 0 84 3 15 24 -1\n",
      "__ ______ 1 1 0 84 3 15 12 60\n",
      "__ ___________ 1 1 0 84 3 15 12 -1\n",  // a given name beyond 10 bytes
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    FormValues v;
    v.year = 7;
    EXPECT_FALSE(birthin::parseDraft(line, v));
    EXPECT_EQ(v.year, 7);  // untouched
  }
}

}  // namespace
