// The radiation data file NOME.IN: its lines as written, byte for byte, and its reading.
#include <gtest/gtest.h>

#include <string>

#include "formats/radiation_data_file.h"
#include "runtime/text_file.h"
#include "tests/support/test_support.h"

using namespace korvato;
using korvato::testing::CaughtRunError;
using korvato::testing::ReadBytes;
using korvato::testing::TempRoot;

namespace {

TEST(RadiationDataFile, TheKeyboardExampleOfTypeRWithoutHeights) {
  TempRoot root;
  RadiationDataWriter writer("OBRA.IN");
  writer.WriteStationName("EST 1");
  writer.WriteAngleType(false);
  writer.WriteStationCoordinates(100000, 200000, 100);
  writer.WriteStationsValue();
  writer.WriteHeightsFlag(false);
  writer.WritePointCount(1);
  writer.WriteObservation({"P1", 100, 98.5, 50, 0}, false);
  // Each line is on the disk before the file is closed.
  EXPECT_EQ(ReadBytes(root.C("OBRA.IN")),
            "EST 1\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nS\r\n1\r\n"
            "P1        100.0000   98.5000   50.000\r\n");
  writer.Close();
}

TEST(RadiationDataFile, TypeAWithHeights) {
  EXPECT_EQ(OrientationLine(390), "390.0000");
  EXPECT_EQ(InstrumentHeightLine(1.56), "1.560");
  EXPECT_EQ(InstrumentHeightLine(0), "0.000");
  EXPECT_EQ(ObservationLine({"V1", 20, 305, 12.5, 1.5}, true), "V1         20.0000  305.0000   12.500  1.500");
  // A recording's target height less its instrument height.
  EXPECT_EQ(ObservationLine({"1234   ", 0, 0, 0, 1.50 - 1.56}, true).substr(42), " -0.060");
  EXPECT_EQ(PointCountLine(0), "0");
  EXPECT_EQ(AngleTypeLine(true), "A");
  EXPECT_EQ(HeightsFlagLine(true), "C");
}

TextReader File(const std::string& text) { return TextReader::FromText(text, "OBRA.IN"); }

TEST(RadiationDataFile, TheHeaderAndObservationsReadBack) {
  TextReader file = File(
      "EST 1 com nome comprido\r\nA\r\n  100000.000  200000.000   100.000\r\n390.0000\r\n1\r\nC\r\n1.500\r\n2\r\n"
      "12         60.0000  305.0000  500.000  1.300\r\n"
      "ABCDEFGH   10.0000   95.0000  100.000  0.000 o resto da linha\r\n");
  const RadiationHeader header = ReadRadiationHeader(file);
  EXPECT_EQ(header.stationName, "EST 1 com nome comprido");
  EXPECT_TRUE(header.directions);
  EXPECT_EQ(header.m, 100000);
  EXPECT_EQ(header.p, 200000);
  EXPECT_EQ(header.cota, 100);
  EXPECT_EQ(header.orientation, 390);
  EXPECT_TRUE(header.heightsPresent);
  EXPECT_EQ(header.instrumentHeight, 1.5);
  EXPECT_EQ(header.pointCount, 2);
  const RadiationObservation first = ReadRadiationObservation(file, header, 1);
  EXPECT_EQ(first.pointName, "12      ");  // the first 8 characters of the line
  EXPECT_EQ(first.horizontalReading, 60);
  EXPECT_EQ(first.zenithReading, 305);
  EXPECT_EQ(first.slopeDistance, 500);
  EXPECT_EQ(first.targetHeight, 1.3);
  const RadiationObservation second = ReadRadiationObservation(file, header, 2);
  EXPECT_EQ(second.pointName, "ABCDEFGH");
  EXPECT_TRUE(file.Eof());
}

TEST(RadiationDataFile, OnlyUpperCaseAAndCCount) {
  TextReader file = File("X\r\na\r\n1 2 3\r\n1\r\nc\r\n1\r\nP1 10 100 5 7\r\n");
  const RadiationHeader header = ReadRadiationHeader(file);
  EXPECT_FALSE(header.directions);  // no orientation line is read
  EXPECT_FALSE(header.heightsPresent);
  EXPECT_EQ(header.pointCount, 1);
  const RadiationObservation observation = ReadRadiationObservation(file, header, 1);
  EXPECT_EQ(observation.pointName, "P1 10 10");  // the first 8 characters
  EXPECT_EQ(observation.horizontalReading, 0);
  EXPECT_EQ(observation.zenithReading, 5);
  EXPECT_EQ(observation.slopeDistance, 7);
}

TEST(RadiationDataFile, AFileShorterThanItsCountStopsNamingTheObservation) {
  TextReader file = File("X\r\nR\r\n1 2 3\r\n1\r\nS\r\n3\r\nP1         1.0000    2.0000    3.000\r\n");
  const RadiationHeader header = ReadRadiationHeader(file);
  ReadRadiationObservation(file, header, 1);
  const RunError error = CaughtRunError([&] { ReadRadiationObservation(file, header, 2); });
  EXPECT_EQ(error.code(), 100);
  EXPECT_EQ(error.detail(), "Ficheiro OBRA.IN, linha 8: o ficheiro terminou antes da observação 2 (de 3).");

  TextReader cut = File("X\r\nR\r\n1 2 3\r\n1\r\nS\r\n1\r\nP1         1.0000");
  const RadiationHeader cutHeader = ReadRadiationHeader(cut);
  const RunError inside = CaughtRunError([&] { ReadRadiationObservation(cut, cutHeader, 1); });
  EXPECT_EQ(inside.code(), 100);
  EXPECT_NE(inside.detail().find("a direcção zenital da observação 1"), std::string::npos) << inside.detail();
}

TEST(RadiationDataFile, NumbersThatAreNotNumbersStopWith106) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"X\r\nR\r\n1 2 3,5\r\n", "Ficheiro OBRA.IN, linha 3: número inválido na cota do ponto de apoio (\"3,5\")."},
      {"X\r\nR\r\n1 2 3\r\n1\r\nS\r\n40000\r\n", "Ficheiro OBRA.IN, linha 6: o número total de pontos 40000 está fora do intervalo de -32768 a 32767."},
      {"X\r\nR\r\n1 2 3\r\n1\r\nS\r\n1\r\nP1      1e999 2 3\r\n", "Ficheiro OBRA.IN, linha 7: número inválido no rumo da observação 1 (\"1e999\")."},
      {"", "Ficheiro OBRA.IN, linha 1: o ficheiro terminou antes do fim dos dados (falta a coordenada M do ponto de apoio)."},
  };
  for (const Case& c : cases) {
    TextReader file = File(c.text);
    const RunError error = CaughtRunError([&] {
      const RadiationHeader header = ReadRadiationHeader(file);
      for (long i = 1; i <= header.pointCount; ++i) ReadRadiationObservation(file, header, i);
    });
    EXPECT_EQ(error.detail(), c.expected) << c.text;
  }
}

// A slope distance is more than 0: under half a millimetre it would stand as 0.000 and
// radiate the station itself; a negative one stays negative, however small.
TEST(RadiationDataFile, ASlopeDistanceOf0IsNoObservation) {
  struct Case {
    double metres;
    RadiationValueFault fault;
  } cases[] = {
      {0.0, RadiationValueFault::kZeroDistance},      {-0.0, RadiationValueFault::kZeroDistance},
      {0.0004999, RadiationValueFault::kZeroDistance}, {0.0005, RadiationValueFault::kNone},
      {0.001, RadiationValueFault::kNone},             {-0.0001, RadiationValueFault::kNegativeDistance},
      {-500, RadiationValueFault::kNegativeDistance},  {9999.999, RadiationValueFault::kNone},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RadiationValueProblem(RadiationValue::kDistance, c.metres), c.fault) << c.metres;
  EXPECT_EQ(RadiationValueWords(RadiationValue::kDistance, RadiationValueFault::kZeroDistance),
            "a distância inclinada não pode ser 0, o que daria o próprio ponto de apoio");
  // Only the distance: a zenith or a height of 0 is one.
  EXPECT_EQ(RadiationValueProblem(RadiationValue::kZenith, 0), RadiationValueFault::kNone);
  EXPECT_EQ(RadiationValueProblem(RadiationValue::kTargetHeight, 0), RadiationValueFault::kNone);
}

}  // namespace
