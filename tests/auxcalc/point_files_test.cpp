// The three MicroStation point files, byte for byte, and the reading back of NOME.DAT
// whatever the length of its names.
#include <gtest/gtest.h>

#include <limits>

#include "formats/microstation_points.h"

using namespace korvato;

namespace {

TEST(PointFiles, LinesOfTheThreeLayouts) {
  // The radiation's point, named 12 and padded to 8 characters.
  EXPECT_EQ(PointLine("12      ", 100352.501, 200352.501, 139.446),
            "12      " "    100352.501" "  200352.501" "  139.446");
  EXPECT_EQ(CoordinateLine(100352.501, 200352.501, 139.446), "    100352.501  200352.501  139.446");
  EXPECT_EQ(CoordinateLine(0, 0, -1.5).substr(26), "   -1.500");
  // A Y of 12345678.9 fills its 12 characters and touches X.
  EXPECT_EQ(CoordinateLine(1, 12345678.9, 0), "         1.00012345678.900    0.000");
  // A two-character enh_pt name is followed directly by the 14-character X field.
  EXPECT_EQ(PointLine("P1", 1000.5, 2000.25, 50.1), "P1      1000.500    2000.250   50.100");
  // NOME.OUT: the name in 8, two blanks and 1, then the coordinates.
  EXPECT_EQ(CodedPointLine("P1", 1000.5, 2000.25, 50.1), "P1        1      1000.500    2000.250   50.100");
  EXPECT_EQ(CodedPointLine("ABCDEFGHIJ", 0, 0, 0).substr(0, 11), "ABCDEFGH  1");
  // Values far past any survey's, and not numbers at all, widen their fields as printf does.
  EXPECT_EQ(CoordinateLine(1e20, -2.5e17, 3), "100000000000000000000.000-250000000000000000.000    3.000");
  EXPECT_EQ(CoordinateLine(1, std::numeric_limits<double>::infinity(), 0), "         1.000         inf    0.000");
}

TEST(PointFiles, ANomeDatLineReadsBackWithItsNameWhateverItsLength) {
  struct Case {
    const char* name;
    double x, y, z;
  } cases[] = {
      {"12      ", 100352.501, 200352.501, 139.446},  // radiation: 8 characters
      {"", 1, 2, 3},                                  // enh_pt: no name
      {"1", 317715.612, 7030526.47, 408.676},         // a short name before a wide X
      {"0104", 317713.833, 7030550.471, 408.785},
      {"A 12", -5.5, 0, -1.5},                        // blanks inside
      {"ABCDEFGH", 999999999.999, 9999999.999, -999.999},  // one blank before each field
  };
  for (const Case& c : cases) {
    const PointLineReading reading = ParsePointLine(PointLine(c.name, c.x, c.y, c.z));
    ASSERT_EQ(reading.fault, PointLineFault::kNone) << c.name;
    EXPECT_EQ(reading.point.name, c.name);
    EXPECT_DOUBLE_EQ(reading.point.x, c.x);
    EXPECT_DOUBLE_EQ(reading.point.y, c.y);
    EXPECT_DOUBLE_EQ(reading.point.z, c.z);
  }
}

TEST(PointFiles, LinesThatGiveNoPoint) {
  EXPECT_EQ(ParsePointLine("   \t ").fault, PointLineFault::kBlank);
  EXPECT_EQ(ParsePointLine("").fault, PointLineFault::kBlank);

  const PointLineReading missing = ParsePointLine("      1000.500    2000.250");
  EXPECT_EQ(missing.fault, PointLineFault::kMissingField);
  EXPECT_EQ(missing.field, 'X');

  const PointLineReading letters = ParsePointLine("P1      1000.500    20O0.250   50.100");
  EXPECT_EQ(letters.fault, PointLineFault::kNotANumber);
  EXPECT_EQ(letters.field, 'Y');
  EXPECT_EQ(letters.word, "20O0.250");

  // Y wider than its field runs into X: the one stop the writers' own files can meet.
  const PointLineReading touching = ParsePointLine(PointLine("P1      ", 100000, 12345678.9, 1));
  EXPECT_EQ(touching.fault, PointLineFault::kTooWide);
  EXPECT_EQ(touching.field, 'Y');
  EXPECT_EQ(touching.word, "100000.00012345678.900");
  // An X that fills its field after a name that ends in digits cannot be told apart.
  const PointLineReading wideX = ParsePointLine(PointLine("12345678", 1000000000, 1, 1));
  EXPECT_EQ(wideX.fault, PointLineFault::kTooWide);
  EXPECT_EQ(wideX.field, 'X');
  // Not finite is not a number.
  EXPECT_EQ(ParsePointLine("P1  1e999  2  3").fault, PointLineFault::kNotANumber);
}

}  // namespace
