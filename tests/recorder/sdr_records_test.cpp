#include <gtest/gtest.h>

#include "recorder/sdr_records.h"

using namespace korvato;

TEST(SdrRecords, RecordTypeIsTheFirstTwoCharacters) {
  struct Case {
    const char* line;
    int type;
  } cases[] = {{"02TP", 2}, {"09F1", 9}, {"13NM text", 13}, {"2A", 0}, {"AB", 0},
               {" 3NM", 3}, {"", 0},     {"\x02", 0},      {"9", 9},    {"-1", -1}};
  // The line as the reader hands it over, its line end dropped.
  for (const Case& c : cases) EXPECT_EQ(SdrRecordType(c.line), c.type) << '"' << c.line << '"';
}
