#include <gtest/gtest.h>

#include "runtime/cp860.h"

using namespace korvato;
using namespace korvato::literals;

TEST(Cp860, LiteralsBecomeCodePageBytesAtCompileTime) {
  constexpr std::string_view text = "OPÇÃO : "_cp;
  static_assert(text.size() == 8);
  static_assert(text[2] == '\x80' && text[3] == '\x8E');
  EXPECT_EQ(std::string("ESSE FICHEIRO J\x86 EXISTE !"), std::string("ESSE FICHEIRO JÁ EXISTE !"_cp));
}

TEST(Cp860, ConversionTable) {
  struct Case {
    const char* utf8;
    const char* cp860;
  } cases[] = {
      {"Ç", "\x80"}, {"ç", "\x87"}, {"ã", "\x84"}, {"Ã", "\x8E"}, {"õ", "\x94"}, {"Õ", "\x99"},
      {"é", "\x82"}, {"É", "\x90"}, {"ê", "\x88"}, {"Ê", "\x89"}, {"á", "\xA0"}, {"Á", "\x86"},
      {"º", "\xA7"}, {"╔", "\xC9"}, {"╗", "\xBB"}, {"╚", "\xC8"}, {"╝", "\xBC"}, {"═", "\xCD"},
      {"║", "\xBA"}, {"A", "A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8ToCp860(c.utf8), c.cp860) << c.utf8;
    EXPECT_EQ(Cp860ToUtf8(c.cp860), c.utf8) << c.utf8;
  }
}

TEST(Cp860, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp860("€ ŝ"), "? ?");
  EXPECT_EQ(Utf8ToCp860("\xFF" "a"), "?a");  // an invalid UTF-8 byte
}

TEST(Cp860, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(Utf8ToCp860(Cp860ToUtf8(all)), all);
}
