// SDR records taken by type, in the header's units, and the traverse's walk from station
// to station. The values are those written in the fixture lines (converted by hand where
// the header names degrees, mils or feet).
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "recorder/point_names.h"
#include "recorder/recording_check.h"
#include "recorder/recording_problem.h"
#include "recorder/sdr_recording.h"
#include "recorder/sdr_records.h"
#include "runtime/text_file.h"
#include "tests/support/test_support.h"

using namespace korvato;
using korvato::testing::Cp;

namespace {

constexpr double kTight = 1e-9;

// The header of an SDR33 in gon and metres (characters 41 and 42: 2 and 1).
std::string Header(char angleUnit = '2', char distanceUnit = '1') {
  return std::string("00NMSDR33 V04-04.02     05-Nov-20 08:00 ") + angleUnit + distanceUnit + "3121\r\n" +
         "10NMJOB             121111\r\n06NM1.00000000      \r\n01NM:SET500 V01-00    020078\r\n";
}

std::string Id(const std::string& name) { return std::string(16 - name.size(), ' ') + name; }
// An SDR33 number field: 16 characters, left-aligned.
std::string F(const std::string& number) { return number + std::string(16 - number.size(), ' '); }

std::string Station(const std::string& name, const std::string& hi) {
  return "02TP" + Id(name) + F("1000.000") + F("2000.000") + F("50.000") + F(hi) + F(name) + "\r\n";
}
std::string Target(const std::string& height) { return "03NM" + F(height) + "\r\n"; }
std::string Sight(const std::string& station, const std::string& point, const std::string& distance,
                  const std::string& zenith, const std::string& horizontal) {
  return "09F1" + Id(station) + Id(point) + F(distance) + F(zenith) + F(horizontal) + F(point) + "\r\n";
}

TextReader Reader(const std::string& text) { return TextReader::FromText(text, "JOB.SDR"); }

// The records that a use takes (their identifiers, views into the file's text, are
// dropped with the reader).
std::vector<SdrTakenRecord> Taken(const std::string& text, SdrUse use) {
  auto file = Reader(text);
  SdrRecordReader records(file, use);
  std::vector<SdrTakenRecord> out;
  SdrTakenRecord record;
  while (records.Next(record)) {
    out.push_back(record);
    out.back().identifier = {};
  }
  return out;
}

}  // namespace

TEST(SdrRecording, NarrowFreeFormatRecordsOfATraverse) {
  // Five records a station in the order 02, 03, 09, 03, 09 with narrow fields.
  std::string text = "00NMSDR33 V04-04.02\r\n10NMPOLIGONAL\r\n06NM1.00000000\r\n01NM:SET500 V31-10\r\n";
  for (int i = 1; i <= 3; ++i) {
    const std::string h = std::to_string(i);
    const std::string id = "    0000000000E" + h;
    text += "02TP" + id + "  1000.000  2000.000  50.000  1.5" + h + "\r\n";
    text += "03NM  1.70" + h + "\r\n";
    text += "09F1" + id + "         000050" + h + "  152.34" + h + "  100.123" + h + "  0.0000 ALVO\r\n";
    text += "03NM  1.60" + h + "\r\n";
    text += "09F1" + id + "         000060" + h + "  98.76" + h + "  99.876" + h + "  123.456" + h + "\r\n";
  }
  // The values as the records write them: names from positions 9–20 and 30–36.
  struct Sight {
    double targetHeight;
    const char* name;
    double distance, zenith, horizontal;
  };
  struct Expected {
    const char* name;
    double instrumentHeight;
    Sight back, fore;
  } expected[] = {
      {"0000000000E1", 1.51, {1.701, "0000501", 152.341, 100.1231, 0}, {1.601, "0000601", 98.761, 99.8761, 123.4561}},
      {"0000000000E2", 1.52, {1.702, "0000502", 152.342, 100.1232, 0}, {1.602, "0000602", 98.762, 99.8762, 123.4562}},
      {"0000000000E3", 1.53, {1.703, "0000503", 152.343, 100.1233, 0}, {1.603, "0000603", 98.763, 99.8763, 123.4563}},
  };
  auto walked = Reader(text);
  SdrTraverseReader traverse(walked);
  ASSERT_FALSE(traverse.HeaderProblem());
  for (int i = 1; i <= 3; ++i) {
    const Expected& e = expected[i - 1];
    SCOPED_TRACE(e.name);
    const SdrTraverseStation s = traverse.NextStation();
    ASSERT_EQ(s.missing, SdrTraverseMissing::kNone);
    ASSERT_FALSE(s.problem);
    EXPECT_EQ(s.line, 5 * i);
    EXPECT_EQ(s.stationName, e.name);
    EXPECT_NEAR(s.instrumentHeight, e.instrumentHeight, kTight);
    for (const auto& [sight, want, line] : {std::tuple{s.backsight, e.back, 5 * i + 2}, std::tuple{s.foresight, e.fore, 5 * i + 4}}) {
      EXPECT_EQ(sight.line, line);
      EXPECT_NEAR(sight.targetHeight, want.targetHeight, kTight);
      EXPECT_EQ(sight.observation.pointName, want.name);
      EXPECT_NEAR(sight.observation.slopeDistance, want.distance, kTight);
      EXPECT_NEAR(sight.observation.zenithReading, want.zenith, kTight);
      EXPECT_NEAR(sight.observation.horizontalReading, want.horizontal, kTight);
      EXPECT_FALSE(sight.withoutDistance);
    }
  }
  EXPECT_EQ(traverse.NextStation().missing, SdrTraverseMissing::kStation);
}

// Each use cuts its names from the right-hand end of the identifiers (5–20 and 21–36):
// the traverse 9–20 and 30–36 as they stand, the radiation 29–36 and the conversion 13–20
// with their leading blanks moved to the end.
TEST(SdrRecording, EachUseCutsItsNamesFromTheIdentifiers) {
  struct Observed {
    std::string identifier;  // positions 21–36
    const char* traverse;    // 30–36
    const char* radiation;   // 29–36, leading blanks stripped
  } observed[] = {
      {Id("0000012"), "0000012", "0000012 "},
      {Id("1001"), "   1001", "1001    "},
      {"1001            ", "       ", "        "},  // left-aligned: a blank name for every use
      {Id("ABCDEFGH12"), "DEFGH12", "CDEFGH12"},     // longer names lose their leading characters
  };
  // A station identifier of 16 characters, the numbers glued to it, text after them.
  std::string text = Header() + "02TPABCD00000000E501100.000 200.000 50.000 1.550  extra\r\n" + "03NM1.600\r\n";
  for (const Observed& o : observed) text += "09F1" + Id("E501") + o.identifier + "10.0 100.0 50.0 note\r\n";

  const std::vector<SdrTakenRecord> traverse = Taken(text, SdrUse::kTraverse);
  const std::vector<SdrTakenRecord> radiation = Taken(text, SdrUse::kRadiation);
  ASSERT_EQ(traverse.size(), 2 + std::size(observed));
  ASSERT_EQ(radiation.size(), 2 + std::size(observed));
  EXPECT_EQ(traverse[0].station.stationName, "00000000E501");
  EXPECT_NEAR(traverse[0].station.instrumentHeight, 1.55, kTight);
  EXPECT_EQ(radiation[0].station.stationName, "");  // the radiation has no station name
  EXPECT_NEAR(radiation[0].station.firstCoordinate, 100.0, kTight);
  EXPECT_NEAR(radiation[0].station.secondCoordinate, 200.0, kTight);
  EXPECT_NEAR(radiation[0].station.height, 50.0, kTight);
  EXPECT_NEAR(radiation[0].station.instrumentHeight, 1.55, kTight);
  for (const auto* records : {&traverse, &radiation}) EXPECT_NEAR((*records)[1].targetHeight, 1.6, kTight);
  for (std::size_t i = 0; i < std::size(observed); ++i) {
    SCOPED_TRACE(observed[i].identifier);
    EXPECT_EQ(traverse[2 + i].observation.pointName, observed[i].traverse);
    EXPECT_EQ(radiation[2 + i].observation.pointName, observed[i].radiation);
    for (const auto* records : {&traverse, &radiation}) {
      const SdrTakenRecord& record = (*records)[2 + i];
      EXPECT_FALSE(record.problem);
      EXPECT_NEAR(record.observation.slopeDistance, 10.0, kTight);
      EXPECT_NEAR(record.observation.zenithReading, 100.0, kTight);
      EXPECT_NEAR(record.observation.horizontalReading, 50.0, kTight);
    }
  }

  const std::vector<SdrTakenRecord> conversion = Taken(text, SdrUse::kConversion);
  ASSERT_EQ(conversion.size(), 1u);
  EXPECT_EQ(conversion[0].station.stationName, "0000E501");  // positions 13–20
  EXPECT_NEAR(conversion[0].station.firstCoordinate, 100.0, kTight);
  EXPECT_NEAR(conversion[0].station.secondCoordinate, 200.0, kTight);
  EXPECT_NEAR(conversion[0].station.height, 50.0, kTight);
  EXPECT_EQ(conversion[0].station.instrumentHeight, 0.0);  // not read
}

// The numbers follow the fixed part free format: glued to the identifier, between blanks
// and tabs, with text after the last one.
TEST(SdrRecording, NumbersAreFreeFormatOnTheirLine) {
  const std::string text = Header() +
                           "02TP           STLEV6594.36300000   15102.10600000  163.40300000    0.90000000\r\n" +
                           "03NM \t1.45 rest\r\n" + "09F1" + Id("STLEV") + Id("7") + "  12.5\t99.0   301.5 rest\r\n";
  for (SdrUse use : {SdrUse::kTraverse, SdrUse::kRadiation}) {
    const std::vector<SdrTakenRecord> records = Taken(text, use);
    ASSERT_EQ(records.size(), 3u);
    for (const SdrTakenRecord& record : records) EXPECT_FALSE(record.problem) << record.line;
    EXPECT_NEAR(records[0].station.instrumentHeight, 0.9, kTight);
    EXPECT_NEAR(records[1].targetHeight, 1.45, kTight);
    EXPECT_NEAR(records[2].observation.slopeDistance, 12.5, kTight);
    EXPECT_NEAR(records[2].observation.zenithReading, 99.0, kTight);
    EXPECT_NEAR(records[2].observation.horizontalReading, 301.5, kTight);
    if (use == SdrUse::kTraverse) {
      EXPECT_EQ(records[0].station.stationName, "       STLEV");
    } else {
      EXPECT_NEAR(records[0].station.firstCoordinate, 6594.363, kTight);
      EXPECT_NEAR(records[0].station.secondCoordinate, 15102.106, kTight);
      EXPECT_NEAR(records[0].station.height, 163.403, kTight);
    }
  }
  const std::vector<SdrTakenRecord> conversion = Taken(text, SdrUse::kConversion);
  ASSERT_EQ(conversion.size(), 1u);
  EXPECT_EQ(conversion[0].station.stationName, "STLEV   ");
  EXPECT_NEAR(conversion[0].station.firstCoordinate, 6594.363, kTight);
}

TEST(SdrRecording, RecordsOfAJobAreTakenByTypeAndTheOthersSkipped) {
  // A real job: notes, instrument, backsight (07), coordinates (08) and an 11 record
  // between the observations; the first observation, to the backsight, has no distance.
  const std::string text = Header() + "13NMDist Units: Metres\r\n" + Station("STZTEMP", "1.475") +
                           "11KI" + Id("STZTEMP") + Id("OR") + F("0.0000") + "\r\n" + "07TP" + Id("STZTEMP") + Id("OR") +
                           F("0.0000") + F("0.0000") + "\r\n" + Target("1.530") + "09F1" + Id("STZTEMP") + Id("OR") +
                           F("") + F("94.6990") + F("0.0000") + F("OR") + "\r\n" + Target("0.000") +
                           Sight("STZTEMP", "1", "21.949", "101.4508", "27.5962") + "08TP" + Id("1") + F("19.914") +
                           F("9.217") + F("0.975") + "\r\n" + Sight("STZTEMP", "CP12", "22.225", "99.4740", "64.1306");
  const std::vector<SdrTakenRecord> radiation = Taken(text, SdrUse::kRadiation);
  ASSERT_EQ(radiation.size(), 6u);
  const int types[] = {2, 3, 9, 3, 9, 9};
  const int lines[] = {6, 9, 10, 11, 12, 14};
  for (std::size_t i = 0; i < radiation.size(); ++i) {
    EXPECT_EQ(SdrRecordCode(radiation[i].type), types[i]) << i;
    EXPECT_EQ(radiation[i].line, lines[i]) << i;
    EXPECT_FALSE(radiation[i].problem) << i;
  }
  EXPECT_NEAR(radiation[0].station.instrumentHeight, 1.475, kTight);
  EXPECT_EQ(radiation[0].station.stationName, "");
  // The angle-only observation: its angles from the SDR33 fields 53–68 and 69–84.
  EXPECT_FALSE(radiation[2].hasDistance);
  EXPECT_EQ(radiation[2].observation.pointName, "OR      ");
  EXPECT_NEAR(radiation[2].observation.zenithReading, 94.699, kTight);
  EXPECT_EQ(radiation[2].observation.horizontalReading, 0.0);
  EXPECT_TRUE(radiation[4].hasDistance);
  EXPECT_NEAR(radiation[4].observation.slopeDistance, 21.949, kTight);
  EXPECT_NEAR(radiation[4].observation.zenithReading, 101.4508, kTight);
  EXPECT_NEAR(radiation[4].observation.horizontalReading, 27.5962, kTight);
  EXPECT_EQ(radiation[5].observation.pointName, "CP12    ");

  {
    auto file = Reader(text);
    SdrRecordReader records(file, SdrUse::kRadiation);
    SdrTakenRecord record;
    while (records.Next(record) && record.type != SdrRecordKind::kObservation) {
    }
    EXPECT_EQ(record.identifier, Id("OR"));  // the observed point, positions 21–36
  }
  const std::vector<SdrTakenRecord> conversion = Taken(text, SdrUse::kConversion);
  ASSERT_EQ(conversion.size(), 1u);
  EXPECT_EQ(conversion[0].station.stationName, "STZTEMP ");
  EXPECT_NEAR(conversion[0].station.secondCoordinate, 2000.0, kTight);

  const std::vector<SdrTakenRecord> traverse = Taken(text, SdrUse::kTraverse);
  ASSERT_EQ(traverse.size(), 6u);
  EXPECT_EQ(traverse[0].station.stationName, "     STZTEMP");
  EXPECT_EQ(traverse[4].observation.pointName, "      1");
}

TEST(SdrRecording, RecordsOfATypeThatTheUseDoesNotTakeAreSkippedUnread) {
  // An 08 record of text and a line whose type is no number (2A) between the observations.
  const std::string text = Header() + "02TP" + Id("ST1") + "100.0 200.0 50.0 1.5\r\n" + "03NM1.3\r\n" + "09F1" +
                           Id("ST1") + Id("1001") + "10.0 100.0 50.0\r\n" + "08TP" + Id("1001") +
                           "not numbers here\r\n" + "2ATP garbage\r\n" + "09F1" + Id("ST1") + Id("1002") +
                           "20.0 99.0 150.0\r\n";
  for (SdrUse use : {SdrUse::kTraverse, SdrUse::kRadiation}) {
    const std::vector<SdrTakenRecord> records = Taken(text, use);
    ASSERT_EQ(records.size(), 4u);
    const int types[] = {2, 3, 9, 9};
    const int lines[] = {5, 6, 7, 10};
    for (std::size_t i = 0; i < records.size(); ++i) {
      EXPECT_EQ(SdrRecordCode(records[i].type), types[i]) << i;
      EXPECT_EQ(records[i].line, lines[i]) << i;
      EXPECT_FALSE(records[i].problem) << i;
    }
    EXPECT_NEAR(records[0].station.instrumentHeight, 1.5, kTight);
    EXPECT_NEAR(records[1].targetHeight, 1.3, kTight);
    EXPECT_NEAR(records[3].observation.horizontalReading, 150.0, kTight);
  }
  EXPECT_EQ(Taken(text, SdrUse::kRadiation)[2].observation.pointName, "1001    ");

  auto file = Reader(text);
  SdrRecordReader conversion(file, SdrUse::kConversion);
  SdrTakenRecord record;
  ASSERT_TRUE(conversion.Next(record));
  EXPECT_EQ(record.line, 5);
  EXPECT_EQ(record.station.stationName, "ST1     ");
  EXPECT_FALSE(record.problem);
  EXPECT_FALSE(conversion.Next(record));
  // Counted, taken or not: the three records after the header line and the six after them.
  EXPECT_EQ(conversion.RecordLines(), 9);
  EXPECT_EQ(conversion.StationRecords(), 1);
  EXPECT_EQ(conversion.ObservationRecords(), 2);
}

// A number that the use reads and that is not a number, or that is missing from its line,
// refuses the recording in a sentence that names the file and the record's line.
TEST(SdrRecording, ANumberThatCannotBeReadIsRefusedNamingTheFileAndTheLine) {
  const std::string station = "02TP" + Id("S1") + "1000.0 2000.0 50.0 1.5\r\n";
  const std::string target = "03NM1.5\r\n";
  const std::string sight = "09F1" + Id("S1") + Id("P") + "10.0 100.0 3.0\r\n";
  struct Case {
    std::string records;
    SdrUse use;
    const char* sentence;
  } cases[] = {
      {station + "03NMx1.5\r\n" + sight, SdrUse::kTraverse,
       "Ficheiro POLIG.SDR, linha 6: a altura do alvo do registo 03 não é um número: \"x1.5\"."},
      // The distance left out of a narrow record: the zenith reading is taken for it, and
      // the name after the horizontal reading for that.
      {station + target + "09F1" + Id("S1") + Id("OR") + "          94.6990  0.0000   OR\r\n" + sight,
       SdrUse::kTraverse, "Ficheiro POLIG.SDR, linha 7: a leitura azimutal do registo 09 não é um número: \"OR\"."},
      // The fourth number is not looked for on the next line.
      {"02TP" + Id("S1") + "1.0 2.0 3.0\r\n" + "13NM 1.5\r\n" + target + sight + target + sight, SdrUse::kTraverse,
       "Ficheiro POLIG.SDR, linha 5: o registo 02 termina antes da altura do instrumento."},
      {station + "09F1" + Id("S1") + Id("P") + "1.0 2.O 3.0\r\n", SdrUse::kRadiation,
       "Ficheiro POLIG.SDR, linha 6: a leitura zenital do registo 09 não é um número: \"2.O\"."},
      {"02TP" + Id("S1") + "1.0 2.0 3.0 X\r\n" + sight, SdrUse::kRadiation,
       "Ficheiro POLIG.SDR, linha 5: a altura do instrumento do registo 02 não é um número: \"X\"."},
      // The conversion does not read the instrument height.
      {"02TP" + Id("S1") + "1.0 2.0 3.0 X\r\n" + sight, SdrUse::kConversion, ""},
  };
  for (const Case& c : cases) {
    auto file = TextReader::FromText(Header() + c.records, "POLIG.SDR");
    const std::optional<RecordingProblem> problem = SdrRecordingProblem(file, c.use);
    EXPECT_EQ(problem ? RecordingProblemText(*problem, "POLIG.SDR") : "", Cp(c.sentence)) << c.records;
  }
}

TEST(SdrRecording, HeaderUnitsAreTurnedIntoGonAndMetres) {
  const std::string body = Station("S1", "5.000") + Target("6.000") + Sight("S1", "P1", "10.000", "90.0000", "180.0000");
  struct Case {
    char angle, distance;
    double zenith, horizontal, metresPerUnit;
  } cases[] = {
      {'2', '1', 90.0, 180.0, 1.0},
      {'1', '1', 100.0, 200.0, 1.0},                  // degrees
      {'4', '1', 90.0 / 16, 180.0 / 16, 1.0},         // mils: 6400 a circle
      {'2', '2', 90.0, 180.0, 0.3048},                // feet
      {' ', ' ', 90.0, 180.0, 1.0},                   // not said: gon and metres
  };
  for (const Case& c : cases) {
    const std::vector<SdrTakenRecord> records = Taken(Header(c.angle, c.distance) + body, SdrUse::kRadiation);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_NEAR(records[0].station.firstCoordinate, 1000.0 * c.metresPerUnit, kTight) << c.angle << c.distance;
    EXPECT_NEAR(records[0].station.instrumentHeight, 5.0 * c.metresPerUnit, kTight);
    EXPECT_NEAR(records[1].targetHeight, 6.0 * c.metresPerUnit, kTight);
    EXPECT_NEAR(records[2].observation.slopeDistance, 10.0 * c.metresPerUnit, kTight);
    EXPECT_NEAR(records[2].observation.zenithReading, c.zenith, kTight);
    EXPECT_NEAR(records[2].observation.horizontalReading, c.horizontal, kTight);
  }
  // A header without the unit characters at all.
  EXPECT_NEAR(Taken("00NMSDR33\r\n\r\n\r\n\r\n" + body, SdrUse::kRadiation)[2].observation.zenithReading, 90.0, kTight);

  // Codes that the readers do not know: the header line (the file's own, after an STX
  // line) and the code.
  for (const auto& [header, line, quantity, code] :
       {std::tuple{Header('3', '1'), 1, RecordedQuantity::kAngleUnit, "3"},
        std::tuple{"\x02\r\n" + Header('2', '5'), 2, RecordedQuantity::kDistanceUnit, "5"}}) {
    auto file = Reader(header + body);
    SdrRecordReader records(file, SdrUse::kTraverse);
    ASSERT_TRUE(records.HeaderProblem()) << code;
    EXPECT_EQ(records.HeaderProblem()->fault, RecordingFault::kUnknownUnit);
    EXPECT_EQ(records.HeaderProblem()->line, line);
    EXPECT_EQ(records.HeaderProblem()->quantity, quantity);
    EXPECT_EQ(records.HeaderProblem()->text, code);
  }
}

TEST(SdrRecording, NumbersThatTheUseReadsMustBeNumbersOnTheirLine) {
  const std::string letters = "02TP" + Id("S1") + "ABC 2000.0 50.0 1.5\r\n";
  struct Case {
    const char* what;
    std::string record;
    SdrUse use;
    RecordingFault fault;
    int type;
    RecordedQuantity quantity;
    std::string text;
  } cases[] = {
      {"letters in the easting", letters, SdrUse::kRadiation, RecordingFault::kNotANumber, 2,
       RecordedQuantity::kFirstCoordinate, "ABC"},
      {"station cut short", "02TP" + Id("S1") + "1000.0 2000.0 50.0\r\n", SdrUse::kTraverse,
       RecordingFault::kRecordCutShort, 2, RecordedQuantity::kInstrumentHeight, ""},
      {"target height missing", "03NM\r\n", SdrUse::kTraverse, RecordingFault::kRecordCutShort, 3,
       RecordedQuantity::kTargetHeight, ""},
      {"observation cut short", "09F1" + Id("S1") + Id("P") + "10.0 99.0\r\n", SdrUse::kRadiation,
       RecordingFault::kRecordCutShort, 9, RecordedQuantity::kHorizontalReading, ""},
      {"a letter O for a zero", "09F1" + Id("S1") + Id("P") + "10.0 9O.0 3.0\r\n", SdrUse::kTraverse,
       RecordingFault::kNotANumber, 9, RecordedQuantity::kZenithReading, "9O.0"},
      {"a record shorter than its fixed part", "02TPSHORT\r\n", SdrUse::kTraverse, RecordingFault::kRecordCutShort, 2,
       RecordedQuantity::kFirstCoordinate, ""},
      {"angle-only record without its horizontal field",
       "09F1" + Id("S1") + Id("P") + F("") + F("94.6990") + "\r\n", SdrUse::kRadiation,
       RecordingFault::kRecordCutShort, 9, RecordedQuantity::kHorizontalReading, ""},
  };
  for (const Case& c : cases) {
    const std::vector<SdrTakenRecord> records = Taken(Header() + c.record + "13NM 1 2 3\r\n", c.use);
    ASSERT_EQ(records.size(), 1u) << c.what;
    ASSERT_TRUE(records[0].problem) << c.what;
    EXPECT_EQ(records[0].problem->format, RecordingFormat::kSdr);
    EXPECT_EQ(records[0].problem->fault, c.fault) << c.what;
    EXPECT_EQ(records[0].problem->line, 5) << c.what;
    EXPECT_EQ(records[0].problem->word, c.type) << c.what;
    EXPECT_EQ(records[0].problem->quantity, c.quantity) << c.what;
    EXPECT_EQ(records[0].problem->text, c.text) << c.what;
  }
  // The coordinates are not read by the traverse, the instrument height not by the
  // conversion: they are not examined there.
  const std::vector<SdrTakenRecord> traverse = Taken(Header() + letters, SdrUse::kTraverse);
  EXPECT_FALSE(traverse[0].problem);
  EXPECT_NEAR(traverse[0].station.instrumentHeight, 1.5, kTight);
  const std::vector<SdrTakenRecord> conversion =
      Taken(Header() + "02TP" + Id("S1") + "1.0 2.0 3.0 X\r\n", SdrUse::kConversion);
  EXPECT_FALSE(conversion[0].problem);
  EXPECT_NEAR(conversion[0].station.height, 3.0, kTight);
}

TEST(SdrRecording, TraverseWalkTakesTheFirstTwoObservationsOfEachStation) {
  // Station 1: its 03 before the 02, kept for both sights; a radiated point after the
  // foresight and notes are passed over. Station 2: its own heights.
  const std::string text = Header() + Target("1.700") + Station("E1", "1.520") + "13NMnote\r\n" +
                           Sight("E1", "9001", "50.000", "100.0000", "0.0000") +
                           Sight("E1", "2", "100.000", "100.0000", "200.0000") +
                           Sight("E1", "R7", "12.000", "99.0000", "300.0000") + Station("E2", "1.550") +
                           Target("1.600") + Sight("E2", "1", "100.010", "100.0000", "0.0000") + Target("1.650") +
                           Sight("E2", "0000003", "99.990", "100.0000", "200.0000");
  auto file = Reader(text);
  SdrTraverseReader traverse(file);
  const SdrTraverseStation e1 = traverse.NextStation();
  ASSERT_FALSE(e1.problem);
  EXPECT_EQ(e1.line, 6);
  EXPECT_EQ(e1.stationName, "          E1");
  EXPECT_NEAR(e1.instrumentHeight, 1.52, kTight);
  EXPECT_EQ(e1.backsight.observation.pointName, "   9001");
  EXPECT_NEAR(e1.backsight.targetHeight, 1.7, kTight);
  EXPECT_EQ(e1.backsight.line, 8);
  EXPECT_NEAR(e1.foresight.targetHeight, 1.7, kTight);
  EXPECT_NEAR(e1.foresight.observation.horizontalReading, 200.0, kTight);
  const SdrTraverseStation e2 = traverse.NextStation();
  ASSERT_FALSE(e2.problem);
  EXPECT_EQ(e2.line, 11);
  EXPECT_NEAR(e2.backsight.targetHeight, 1.6, kTight);
  EXPECT_NEAR(e2.backsight.observation.slopeDistance, 100.01, kTight);
  EXPECT_NEAR(e2.foresight.targetHeight, 1.65, kTight);
  EXPECT_EQ(StripLeadingZeros(e2.foresight.observation.pointName), "3      ");
  EXPECT_EQ(traverse.NextStation().missing, SdrTraverseMissing::kStation);
}

TEST(SdrRecording, TraverseWalkSaysWhatIsMissingAndWhatCannotFeedIt) {
  const std::string s = Station("E1", "1.520");
  const std::string t = Target("1.700");
  const std::string back = Sight("E1", "9001", "50.000", "100.0000", "0.0000");
  const std::string fore = Sight("E1", "2", "100.000", "100.0000", "200.0000");
  struct Missing {
    std::string records;
    SdrTraverseMissing missing;
  } runsOut[] = {
      {"", SdrTraverseMissing::kStation},
      {s, SdrTraverseMissing::kBacksightTargetHeight},
      {s + t, SdrTraverseMissing::kBacksight},
      {s + t + back, SdrTraverseMissing::kForesightTargetHeight},
      {s + t + back + t, SdrTraverseMissing::kForesight},
  };
  for (const Missing& m : runsOut) {
    auto file = Reader(Header() + m.records);
    SdrTraverseReader traverse(file);
    const SdrTraverseStation station = traverse.NextStation();
    EXPECT_FALSE(station.problem);
    EXPECT_EQ(station.missing, m.missing) << m.records;
  }

  const std::string angleOnly = "09F1" + Id("E1") + Id("9001") + F("") + F("100.0000") + F("0.0000") + "\r\n";
  struct Refused {
    const char* what;
    std::string records;
    RecordingFault fault;
    int line;
    std::string text;
  } refused[] = {
      {"a station cut off by the next one", s + t + back + s + t + back + fore,
       RecordingFault::kStationWithoutSights, 5, "          E1"},
      {"no target height before the first sight", s + back + fore, RecordingFault::kNoTargetHeight, 6, Id("9001")},
      {"a number of a sight", s + t + "09F1" + Id("E1") + Id("9") + "5O.0 100.0 0.0\r\n", RecordingFault::kNotANumber,
       7, "5O.0"},
  };
  // An angle-only sight is taken, with the refusal that its caller gives where the
  // traverse needs its distance.
  {
    auto file = Reader(Header() + s + t + angleOnly + fore);
    SdrTraverseReader traverse(file);
    const SdrTraverseStation station = traverse.NextStation();
    EXPECT_FALSE(station.problem);
    EXPECT_EQ(station.backsight.line, 7);
    EXPECT_EQ(station.backsight.observation.slopeDistance, 0);
    EXPECT_EQ(station.backsight.observation.zenithReading, 100);
    ASSERT_TRUE(station.backsight.withoutDistance);
    EXPECT_EQ(station.backsight.withoutDistance->fault, RecordingFault::kNoDistance);
    EXPECT_EQ(station.backsight.withoutDistance->line, 7);
    EXPECT_EQ(station.backsight.withoutDistance->text, Id("9001"));
    EXPECT_FALSE(station.foresight.withoutDistance);
  }
  for (const Refused& r : refused) {
    auto file = Reader(Header() + r.records);
    SdrTraverseReader traverse(file);
    const SdrTraverseStation station = traverse.NextStation();
    ASSERT_TRUE(station.problem) << r.what;
    EXPECT_EQ(station.problem->fault, r.fault) << r.what;
    EXPECT_EQ(station.problem->line, r.line) << r.what;
    EXPECT_EQ(station.problem->text, r.text) << r.what;
  }
}

// The header is the first line, or the second after an STX line; character 45 orders the
// coordinates of the 02 records (1 N E Z, 2 E N Z, blank as E N Z); an ETX line ends the
// recording; a file without the header is refused at its first line.
TEST(SdrRecording, HeaderAfterStxCoordinateOrderAndEtx) {
  const std::string headerNez = "00NMSDR33 V04-04.02     05-Nov-20 08:00 213111\r\n";
  const std::string headerEnz = "00NMSDR33 V04-04.02     05-Nov-20 08:00 213121\r\n";
  const std::string station = "02TP" + Id("E1") + F("1000.000") + F("2000.000") + F("50.000") + F("1.55") + "\r\n";
  const std::string sight = "09F1" + Id("E1") + Id("9001") + F("150.000") + F("99.5") + F("123.4") + "\r\n";
  struct Case {
    const char* what;
    std::string text;
    double m, p;  // of the station, for the radiation and the conversion
    int stations;
  } cases[] = {
      {"E N Z", headerEnz + station + sight, 1000, 2000, 1},
      {"N E Z", headerNez + station + sight, 2000, 1000, 1},
      {"no order written", "00NMSDR33\r\n" + station + sight, 1000, 2000, 1},
      {"after STX, ETX at the end", "\x02\r\n" + headerNez + station + sight + "\x03" "589 03\r\n" + station, 2000, 1000,
       1},
      // The three lines after the header are records like any other: a station there is read.
      {"a station on the second line", headerEnz + station + "10NMJOB\r\n" + sight, 1000, 2000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (SdrUse use : {SdrUse::kRadiation, SdrUse::kConversion}) {
      const auto records = Taken(c.text, use);
      int stations = 0;
      for (const SdrTakenRecord& record : records) {
        EXPECT_FALSE(record.problem);
        if (record.type != SdrRecordKind::kStation) continue;
        ++stations;
        EXPECT_NEAR(record.station.firstCoordinate, c.m, kTight);
        EXPECT_NEAR(record.station.secondCoordinate, c.p, kTight);
        EXPECT_NEAR(record.station.height, 50, kTight);
      }
      EXPECT_EQ(stations, c.stations);
    }
  }
  struct Refused {
    const char* what;
    std::string text;
    RecordingFault fault;
    int line;
    std::string recorded;
  } refused[] = {
      {"no header", station + sight, RecordingFault::kNoHeader, 1, station.substr(0, 40)},
      {"STX, then no header", "\x02\r\n" + station, RecordingFault::kNoHeader, 2, station.substr(0, 40)},
      {"an order code unknown", "00NMSDR33 V04-04.02     05-Nov-20 08:00 213131\r\n" + station,
       RecordingFault::kUnknownUnit, 1, "3"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    auto file = Reader(r.text);
    SdrRecordReader records(file, SdrUse::kConversion);
    ASSERT_TRUE(records.HeaderProblem());
    EXPECT_EQ(records.HeaderProblem()->fault, r.fault);
    EXPECT_EQ(records.HeaderProblem()->line, r.line);
    EXPECT_EQ(records.HeaderProblem()->text, r.recorded);
  }
}

// The orientation of a backsight record 07 before the first observation: the backsight
// azimuth less the circle reading, in gon from 0 to 400; nothing when no 07 comes before
// the first 09, or when its numbers give no value (text, or numbers so large that they
// have no value in gon or no difference).
TEST(SdrRecording, BacksightOrientationFromTheRecord07BeforeTheFirstObservation) {
  const std::string sight = "09F1" + Id("E1") + Id("9001") + "50.0 100.0 0.0\r\n";
  const auto backsight = [](const std::string& numbers) {
    return "07TP" + Id("E1") + Id("OR") + numbers + "\r\n";
  };
  struct Case {
    const char* what;
    char angleUnit;
    std::string records;
    std::optional<double> orientation;
  } cases[] = {
      {"100 less 30", '2', backsight("100.0000        30.0000") + sight, 70.0},
      {"10 less 30, turned", '2', backsight("10.0 30.0") + sight, 380.0},
      {"in degrees", '1', backsight("90.0 0.0") + sight, 100.0},
      {"after notes and the station", '2', "13NMnote\r\n02TP" + Id("E1") + "1 2 3 4\r\n" + backsight("5.5 0.5") + sight,
       5.0},
      {"an observation first", '2', sight + backsight("100.0 30.0"), std::nullopt},
      {"no backsight", '2', sight, std::nullopt},
      {"a text for the azimuth", '2', backsight("OR 0.0") + sight, std::nullopt},
      {"one number only", '2', backsight("100.0") + sight, std::nullopt},
      {"too large in degrees", '1', backsight("1.7e308 0.0") + sight, std::nullopt},
      {"a difference too large", '2', backsight("1e308 -1e308") + sight, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto file = Reader(Header(c.angleUnit) + c.records);
    SdrRecordReader records(file, SdrUse::kRadiation);
    ASSERT_FALSE(records.HeaderProblem());
    const std::optional<double> orientation = SdrBacksightOrientation(file, records.Units());
    ASSERT_EQ(orientation.has_value(), c.orientation.has_value());
    if (orientation) {
      EXPECT_NEAR(*orientation, *c.orientation, 1e-9);
    }
  }
}

// A number so large that it has no value once turned from degrees into gon is refused
// as one that is not a number.
TEST(SdrRecording, ANumberWithoutAValueInGonIsRefused) {
  const std::vector<SdrTakenRecord> records =
      Taken(Header('1') + "09F1" + Id("S1") + Id("P") + "10.0 1.7e308 3.0\r\n", SdrUse::kRadiation);
  ASSERT_EQ(records.size(), 1u);
  ASSERT_TRUE(records[0].problem);
  EXPECT_EQ(records[0].problem->fault, RecordingFault::kNotANumber);
  EXPECT_EQ(records[0].problem->quantity, RecordedQuantity::kZenithReading);
  EXPECT_EQ(records[0].problem->text, "1.7e308");
  // In gon the same number is kept as it stands.
  EXPECT_FALSE(Taken(Header('2') + "09F1" + Id("S1") + Id("P") + "10.0 1.7e308 3.0\r\n", SdrUse::kRadiation)[0].problem);
}
