#include <gtest/gtest.h>

#include <string>

#include "recorder/gsi_block.h"
#include "runtime/text_file.h"

using namespace korvato;

namespace {

// A T1000 block: point 1234, Hz 123.45678 gon, V 98.76543 gon, 100.000 m, correction
// word ppm 0156 and millimetres 150 (instrument height 1.56 m, target height 1.50 m).
const std::string kT1000Line = "110012+00001234 21.102+12345678 22.102+09876543 31..00+00100000 51..1.+0156+150";
// The same with the TC307 height words: reflector 1.500 m, instrument 1.620 m.
const std::string kTc307Line = kT1000Line + " 87..10+00001500 88..10+00001620";

constexpr double kTight = 1e-9;

}  // namespace

TEST(GsiBlock, FieldsAreTakenByPosition) {
  const GsiObservation tc307 = ParseGsiBlock(kTc307Line, GsiVariant::kTC307);
  EXPECT_EQ(tc307.pointName, "1234   ");
  EXPECT_NEAR(tc307.horizontalReading, 123.45678, kTight);
  EXPECT_NEAR(tc307.zenithReading, 98.76543, kTight);
  EXPECT_NEAR(tc307.slopeDistance, 100.0, kTight);  // no correction for the TC307
  EXPECT_NEAR(tc307.targetHeight, 1.5, kTight);
  EXPECT_NEAR(tc307.instrumentHeight, 1.62, kTight);

  // The word indexes are not examined: other indexes in the same places read the same.
  std::string renamed = kTc307Line;
  renamed.replace(16, 2, "99");
  renamed.replace(48, 2, "32");
  const GsiObservation again = ParseGsiBlock(renamed, GsiVariant::kTC307);
  EXPECT_NEAR(again.horizontalReading, 123.45678, kTight);
  EXPECT_NEAR(again.slopeDistance, 100.0, kTight);
}

TEST(GsiBlock, T1000CorrectionWordCarriesTheHeightsAndCorrectsTheDistance) {
  // D0 = 100 − 0.0156 − 0.150 = 99.8344 m with no atmospheric correction and no prism.
  const GsiObservation plain = ParseGsiBlock(kT1000Line, GsiVariant::kT1000, 0, 0);
  EXPECT_NEAR(plain.slopeDistance, 99.8344, kTight);
  EXPECT_NEAR(plain.instrumentHeight, 1.56, kTight);
  EXPECT_NEAR(plain.targetHeight, 1.50, kTight);
  // 10 ppm and −30 mm: 99.8344 + 0.000998344 − 0.030.
  const GsiObservation corrected = ParseGsiBlock(kT1000Line, GsiVariant::kT1000, 10, -30);
  EXPECT_NEAR(corrected.slopeDistance, 99.805398344, kTight);

  std::string heights = kT1000Line;
  heights.replace(71, 8, "0152+170");
  const GsiObservation block = ParseGsiBlock(heights, GsiVariant::kT1000);
  EXPECT_NEAR(block.instrumentHeight, 1.52, kTight);
  EXPECT_NEAR(block.targetHeight, 1.70, kTight);
  // The TC307 reads past the correction word: its values have no effect there.
  EXPECT_NEAR(ParseGsiBlock(heights + " 87..10+00001500 88..10+00001620", GsiVariant::kTC307).slopeDistance, 100.0,
              kTight);
}

TEST(GsiBlock, DistanceCorrectionOfTheWorkedExample) {
  // 20 °C and 1013 mbar give 7.4537 ppm; with the prism constant −30 mm, 1000 m becomes
  // 1000 + 0.0074537 − 0.030.
  EXPECT_NEAR(AtmosphericallyCorrected(1000.0, 7.4537, -30), 999.9774537, kTight);
  // No heights keyed: only the real correction is applied.
  EXPECT_NEAR(T1000SlopeDistance(1000.0, 0, 0, 7.4537, -30), 999.9774537, kTight);
  // 156 ppm and 150 mm removed from 100 m.
  EXPECT_NEAR(T1000SlopeDistance(100.0, 156, 150, 0, 0), 99.8344, kTight);
}

TEST(GsiBlock, LenientFieldsSignsAndShortLines) {
  struct Case {
    const char* what;
    std::size_t position;  // 0-based start of the replaced text
    const char* text;
    double horizontal, zenith, distance;  // TC307 values expected
  } cases[] = {
      {"minus sign before the reading is ignored", 22, "-", 123.45678, 98.76543, 100.0},
      {"minus sign before the distance is ignored", 54, "-", 123.45678, 98.76543, 100.0},
      {"trailing blank in a data field gives 0", 23, "1234567 ", 0.0, 98.76543, 100.0},
      {"letters in a data field give 0", 39, "0987A543", 123.45678, 0.0, 100.0},
      {"leading blanks are allowed", 55, "   12345", 123.45678, 98.76543, 12.345},
      {"empty data field gives 0", 23, "        ", 0.0, 98.76543, 100.0},
  };
  for (const Case& c : cases) {
    std::string line = kTc307Line;
    line.replace(c.position, std::char_traits<char>::length(c.text), c.text);
    const GsiObservation block = ParseGsiBlock(line, GsiVariant::kTC307);
    EXPECT_NEAR(block.horizontalReading, c.horizontal, kTight) << c.what;
    EXPECT_NEAR(block.zenithReading, c.zenith, kTight) << c.what;
    EXPECT_NEAR(block.slopeDistance, c.distance, kTight) << c.what;
  }

  // A line cut inside the zenith field: the field keeps what the line has (positions 40
  // to 45, "098765"), every later field is empty.
  for (GsiVariant variant : {GsiVariant::kT1000, GsiVariant::kTC307}) {
    const GsiObservation cut = ParseGsiBlock(kTc307Line.substr(0, 45), variant, 10, -30);
    EXPECT_EQ(cut.pointName, "1234   ");
    EXPECT_NEAR(cut.horizontalReading, 123.45678, kTight);
    EXPECT_NEAR(cut.zenithReading, 0.98765, kTight);
    EXPECT_NEAR(cut.instrumentHeight, 0.0, kTight);
    EXPECT_NEAR(cut.targetHeight, 0.0, kTight);
  }
  // T1000 without distance: only the prism constant remains (0 + 0 − 0.030).
  EXPECT_NEAR(ParseGsiBlock(kTc307Line.substr(0, 45), GsiVariant::kT1000, 10, -30).slopeDistance, -0.030, kTight);

  // A short point word and an empty line.
  EXPECT_EQ(ParseGsiBlock("110012+0001", GsiVariant::kT1000).pointName, "1      ");
  const GsiObservation empty = ParseGsiBlock("", GsiVariant::kTC307);
  EXPECT_EQ(empty.pointName, "       ");
  EXPECT_EQ(empty.horizontalReading, 0.0);
  EXPECT_EQ(empty.slopeDistance, 0.0);
  EXPECT_EQ(empty.instrumentHeight, 0.0);
}

TEST(GsiBlock, FirstDataCharacterIsNeverPartOfTheName) {
  EXPECT_EQ(ParseGsiBlock("110012+A0000012 21.102+00000000", GsiVariant::kT1000).pointName, "12     ");
  EXPECT_EQ(ParseGsiBlock("110012+00000000 21.102+00000000", GsiVariant::kT1000).pointName, "       ");
  // A name of more than seven characters loses its leading ones.
  EXPECT_EQ(ParseGsiBlock("110012+STAZLIB3 21.102+00000000", GsiVariant::kT1000).pointName, "TAZLIB3");
}

TEST(GsiBlock, ReadsOneLineABlockInFileOrder) {
  // CR LF, LF and CR line ends, a last line without an end, then the end of the file.
  const std::string text = kTc307Line + "\r\n" + "110013+00000012 21.102+00000100\n" +
                           "110014+00000013 21.102+00000200\r" + "110015+00000014";
  auto file = TextReader::FromText(text, "POLIG.GSI");
  EXPECT_EQ(ReadGsiBlock(file, GsiVariant::kTC307).pointName, "1234   ");
  EXPECT_EQ(file.LineNumber(), 2);
  const GsiObservation second = ReadGsiBlock(file, GsiVariant::kTC307);
  EXPECT_EQ(second.pointName, "12     ");
  EXPECT_NEAR(second.horizontalReading, 0.001, kTight);
  EXPECT_NEAR(ReadGsiBlock(file, GsiVariant::kTC307).horizontalReading, 0.002, kTight);
  EXPECT_EQ(ReadGsiBlock(file, GsiVariant::kTC307).pointName, "14     ");
  EXPECT_TRUE(file.Eof());
  // Past the end: a blank name and zeros, no error.
  const GsiObservation past = ReadGsiBlock(file, GsiVariant::kT1000, 7.4537, -30);
  EXPECT_EQ(past.pointName, "       ");
  EXPECT_EQ(past.horizontalReading, 0.0);
  EXPECT_EQ(past.instrumentHeight, 0.0);
}
