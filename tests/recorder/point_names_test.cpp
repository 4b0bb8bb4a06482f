#include <gtest/gtest.h>

#include "recorder/point_names.h"

using namespace korvato;

TEST(StripLeadingZeros, LeftAlignsSevenCharactersWithoutLeadingZeros) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"0001234", "1234   "},
      {"0000012", "12     "},
      {"1234567", "1234567"},
      {"0000000", "       "},   // only zeros: seven blanks
      {"", "       "},          // empty: seven blanks
      {"12", "12     "},        // short: the missing places count as blanks
      {"0A0", "A0     "},       // only the leading zeros go
      {"  01234", "  01234"},   // leading blanks stay
      {"00E501", "E501   "},
      {"000000012", "       "},  // only seven characters are the name
  };
  for (const Case& c : cases) EXPECT_EQ(StripLeadingZeros(c.name), c.expected) << '"' << c.name << '"';
}

TEST(StripLeadingBlanks, LeftAlignsEightCharactersWithoutLeadingBlanks) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"    1001", "1001    "},
      {"        ", "        "},
      {"", "        "},
      {"0001", "0001    "},      // zeros stay
      {" A B", "A B     "},
      {"ABCDEFGH", "ABCDEFGH"},
      {"   ABCDEFGH", "ABCDE   "},  // the ninth character on is not part of the name
  };
  for (const Case& c : cases) EXPECT_EQ(StripLeadingBlanks(c.name), c.expected) << '"' << c.name << '"';
}
