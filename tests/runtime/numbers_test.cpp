#include <gtest/gtest.h>

#include <limits>

#include "runtime/numbers.h"

using namespace korvato;

TEST(Numbers, FixedPointWidths) {
  struct Case {
    double value;
    int width, decimals;
    const char* text;
  } cases[] = {
      {1.52, 5, 3, "1.520"},          {12.5, 5, 3, "12.500"},       // widened
      {0.0, 10, 4, "    0.0000"},     {100.1234, 10, 4, "  100.1234"},
      {152.345, 10, 3, "   152.345"}, {-0.0001, 8, 3, "  -0.000"},  // sign kept
      {15.0, 4, 1, "15.0"},           {-10.0, 4, 1, "-10.0"},
      {123.45678, 10, 4, "  123.4568"}, {2.5, 0, 0, "2"},         // %f rounds half to even
      {1e20, 3, 1, "100000000000000000000.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
}

TEST(Numbers, IntegersAndTextRightAligned) {
  EXPECT_EQ(FormatInteger(1013, 5), " 1013");
  EXPECT_EQ(FormatInteger(-30, 5), "  -30");
  EXPECT_EQ(FormatInteger(3), "3");
  EXPECT_EQ(FormatInteger(123456, 3), "123456");
  EXPECT_EQ(RightAlign("12", 8), "      12");
  EXPECT_EQ(RightAlign("ABCDEFGHIJ", 8), "ABCDEFGHIJ");
}

TEST(Numbers, ExponentFormOfTheDataFile) {
  EXPECT_EQ(FormatExponent(0.0006), " 6.0000000000E-04");
  EXPECT_EQ(FormatExponent(0.002), " 2.0000000000E-03");
  EXPECT_EQ(FormatExponent(-1.5), "-1.5000000000E+00");
  EXPECT_EQ(FormatExponent(0.0), " 0.0000000000E+00");
  EXPECT_EQ(FormatExponent(0.0006).size(), 17u);
}

TEST(Numbers, ParseRealAcceptsTheDecimalSyntaxOnly) {
  struct Case {
    const char* text;
    bool valid;
    double value;
  } cases[] = {
      {"15", true, 15},   {"15.0", true, 15},     {"-30", true, -30},      {"+2.5", true, 2.5},
      {".5", true, 0.5},  {"5.", true, 5},        {"6.0E-04", true, 6e-4}, {"1e3", true, 1000},
      {"", false, 0},     {"abc", false, 0},      {"0x10", false, 0},      {"inf", false, 0},
      {"nan", false, 0},  {"1.2.3", false, 0},    {"1e", false, 0},        {"-", false, 0},
      {" 1", false, 0},   {"1 ", false, 0},       {"1,5", false, 0},       {"1e400", false, 0},
      {"1e-400", true, 0},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseReal(c.text);
    EXPECT_EQ(parsed.has_value(), c.valid) << '"' << c.text << '"';
    if (parsed && c.valid) {
      EXPECT_DOUBLE_EQ(*parsed, c.value) << c.text;
    }
  }
}

TEST(Numbers, ParseIntegerAcceptsSignAndDigits) {
  EXPECT_EQ(ParseInteger("1013"), 1013);
  EXPECT_EQ(ParseInteger("-30"), -30);
  EXPECT_EQ(ParseInteger("+7"), 7);
  EXPECT_FALSE(ParseInteger("1.0"));
  EXPECT_FALSE(ParseInteger("--5"));
  EXPECT_FALSE(ParseInteger(""));
  EXPECT_FALSE(ParseInteger("12a"));
}

TEST(Numbers, LenientFieldConversion) {
  EXPECT_DOUBLE_EQ(LenientReal("00012345"), 12345);
  EXPECT_DOUBLE_EQ(LenientReal("   42"), 42);
  EXPECT_DOUBLE_EQ(LenientReal("+0001234"), 1234);
  EXPECT_DOUBLE_EQ(LenientReal("42 "), 0);   // trailing blank
  EXPECT_DOUBLE_EQ(LenientReal("12A4"), 0);  // letters
  EXPECT_DOUBLE_EQ(LenientReal(""), 0);      // empty
}
