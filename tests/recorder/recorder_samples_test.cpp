// The readers on real instrument recordings, read in place from the samples folder. Each
// test says which layout a recording fits; the expected values come from the words of
// the recorded lines (GSI) or from the records as they stand in the files (SDR).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "recorder/gsi_block.h"
#include "recorder/point_names.h"
#include "recorder/recording_check.h"
#include "recorder/sdr_recording.h"
#include "recorder/sdr_records.h"
#include "runtime/cp860.h"
#include "runtime/text_file.h"
#include "tests/support/test_support.h"

using namespace korvato;
using korvato::testing::ReadBytes;
using korvato::testing::SamplesDir;

namespace {

constexpr double kTight = 1e-9;

// CTest hands the tests only the first variable of their environment list; until it
// hands all of them, the folder configured for the build stands in for a missing one.
#ifdef KORVATO_CONFIGURED_SAMPLES_DIR
const bool kSamplesDirSet = setenv("KORVATO_SAMPLES_DIR", KORVATO_CONFIGURED_SAMPLES_DIR, 0) == 0;
#endif

std::optional<TextReader> Sample(const std::string& relative) {
  const auto dir = SamplesDir();
  if (!dir) return std::nullopt;
  const std::string path = *dir + "/" + relative;
  if (!std::filesystem::exists(path)) return std::nullopt;
  return TextReader::FromText(ReadBytes(path), relative);
}

#define SAMPLE_OR_SKIP(var, relative)                                                      \
  auto var##Opened = Sample(relative);                                                     \
  if (!var##Opened) GTEST_SKIP() << "sample recording " << relative << " not available"; \
  TextReader& var = *var##Opened

// The words of a GSI-8 line keyed by their two-digit index: the 8 data characters.
std::map<std::string, std::string> WordsByIndex(const std::string& line) {
  std::map<std::string, std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word)
    if (word.size() == 15) words[word.substr(0, 2)] = word.substr(7);
  return words;
}

// The data of the n-th word of a line (counted from 1), whatever its index.
std::string NthWordData(const std::string& line, int n) {
  std::istringstream in(line);
  std::string word;
  for (int i = 0; i < n && in >> word; ++i) {
  }
  return word.size() == 15 ? word.substr(7) : "";
}

// Eight digits as a number; anything else reads as 0 in a GSI field.
double DigitsValue(const std::string& data) {
  if (data.size() != 8 || data.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stod(data);
}

std::vector<std::string> Lines(TextReader file) {
  std::vector<std::string> lines;
  while (!file.Eof()) lines.push_back(file.ReadLine(std::string::npos));
  return lines;
}

}  // namespace

// leica_gsi8_ertola.gsi: its observation lines (words 11 21 22 31 51 87 81 …) fit the
// block positions: name, both readings and the distance; the correction word holds 0 ppm
// and 0 mm, so the T1000 reads no heights, and the TC307 finds the reflector height of
// word 87 but the easting of word 81 (or the code word 71) where it expects the
// instrument height.
TEST(RecorderSamples, Gsi8ObservationLinesFitTheBlockPositions) {
  SAMPLE_OR_SKIP(file, "gsi8/leica_gsi8_ertola.gsi");
  int observations = 0;
  for (const std::string& line : Lines(file)) {
    if (line.size() < 80) continue;
    auto words = WordsByIndex(line);
    if (line.substr(0, 2) != "11" || line.substr(16, 2) != "21" || line.substr(64, 2) != "51") continue;
    ++observations;
    const GsiObservation t1000 = ParseGsiBlock(line, GsiVariant::kT1000);
    const GsiObservation tc307 = ParseGsiBlock(line, GsiVariant::kTC307);
    EXPECT_EQ(t1000.pointName, StripLeadingZeros(words["11"].substr(1))) << line;
    EXPECT_NEAR(t1000.horizontalReading, std::stod(words["21"]) / 1e5, kTight) << line;
    EXPECT_NEAR(t1000.zenithReading, std::stod(words["22"]) / 1e5, kTight) << line;
    EXPECT_NEAR(t1000.slopeDistance, std::stod(words["31"]) / 1e3, kTight) << line;
    EXPECT_EQ(t1000.instrumentHeight, 0.0);
    EXPECT_EQ(t1000.targetHeight, 0.0);
    EXPECT_NEAR(tc307.targetHeight, std::stod(words["87"]) / 1e3, kTight) << line;
    // Positions 104 to 111 hold the seventh word: word 81 (an easting) or word 71 (a code).
    EXPECT_NEAR(tc307.instrumentHeight, DigitsValue(NthWordData(line, 7)) / 1e3, kTight) << line;
  }
  EXPECT_GT(observations, 0);
  // The first line by hand: point 1, 34.96940 gon, 93.64360 gon, 30.485 m.
  auto again = *Sample("gsi8/leica_gsi8_ertola.gsi");
  const GsiObservation first = ReadGsiBlock(again, GsiVariant::kT1000);
  EXPECT_EQ(first.pointName, "1      ");
  EXPECT_NEAR(first.horizontalReading, 34.9694, kTight);
  EXPECT_NEAR(first.zenithReading, 93.6436, kTight);
  EXPECT_NEAR(first.slopeDistance, 30.485, kTight);
}

// RILIEVO.gsi (CR line ends, an empty record between two records): the words 11 21 22 31
// fit; the empty records read as blank blocks, and word 32 stands where the T1000 keeps
// its heights, so only the TC307 reading (no height words: heights 0) fits.
TEST(RecorderSamples, CrOnlyGsi8RecordingWithEmptyRecords) {
  SAMPLE_OR_SKIP(file, "gsi8/RILIEVO.gsi");
  int records = 0, empty = 0;
  const std::vector<std::string> lines = Lines(file);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const GsiObservation block = ReadGsiBlock(file, GsiVariant::kTC307);
    if (line.find_first_not_of(' ') == std::string::npos) {
      ++empty;
      EXPECT_EQ(block.pointName, "       ");
      EXPECT_EQ(block.slopeDistance, 0.0);
      continue;
    }
    ++records;
    auto words = WordsByIndex(line);
    EXPECT_EQ(block.pointName, StripLeadingZeros(words["11"].substr(1))) << i;
    EXPECT_NEAR(block.horizontalReading, std::stod(words["21"]) / 1e5, kTight) << i;
    EXPECT_NEAR(block.zenithReading, std::stod(words["22"]) / 1e5, kTight) << i;
    EXPECT_NEAR(block.slopeDistance, std::stod(words["31"]) / 1e3, kTight) << i;
    EXPECT_EQ(block.instrumentHeight, 0.0);
    EXPECT_EQ(block.targetHeight, 0.0);
  }
  EXPECT_TRUE(file.Eof());
  EXPECT_EQ(records, 23);
  EXPECT_GT(empty, 0);
  // Record 3 by hand: point 102, 132.47100 gon, 103.78200 gon, 5.165 m; as a T1000 block
  // word 32 (00005156) is taken for the heights: 0 cm and 156 cm.
  auto t1000 = *Sample("gsi8/RILIEVO.gsi");
  GsiObservation third;
  for (int line = 0; line < 8; ++line) third = ReadGsiBlock(t1000, GsiVariant::kT1000);
  EXPECT_EQ(third.pointName, "102    ");
  EXPECT_NEAR(third.horizontalReading, 132.471, kTight);
  EXPECT_NEAR(third.targetHeight, 1.56, kTight);
}

// Every GSI sample, GSI-16 included (lines that begin with "*" and 24-character words,
// which do not fit the 16-character word layout), reads to its end in both variants with
// finite values and 7-character names.
TEST(RecorderSamples, EveryGsiSampleReadsToTheEnd) {
  if (!SamplesDir()) GTEST_SKIP() << "sample recordings not available";
  for (const char* name : {"gsi8/leica_gsi8_ertola.gsi", "gsi8/RILIEVO.gsi", "gsi16/leica_gsi16_gurob.gsi",
                           "gsi16/network.GSI", "gsi16/coords.gsi", "gsi16/gsisample.gsi", "gsi16/ST0618HZ.gsi"}) {
    auto opened = Sample(name);
    if (!opened) continue;
    for (GsiVariant variant : {GsiVariant::kT1000, GsiVariant::kTC307}) {
      TextReader file = *opened;
      while (!file.Eof()) {
        const GsiObservation block = ReadGsiBlock(file, variant, 2.6944, -30);
        EXPECT_EQ(block.pointName.size(), 7u) << name;
        EXPECT_TRUE(std::isfinite(block.slopeDistance) && std::isfinite(block.instrumentHeight)) << name;
      }
    }
  }
}

// sokkia_sdr33.tops (STX line, header in gon and metres, N E Z, ETX line at the end)
// holds one station and one target height before its 08 coordinate records; the
// radiation takes both (and is refused later for want of observations): the 02 record's
// "509.97000000    937.27400000    20.05300000     1.50500000" is P, M, cota and
// instrument height.
TEST(RecorderSamples, SdrRadiationTakesTheStationAndTargetHeightOfACoordinateJob) {
  SAMPLE_OR_SKIP(file, "sdr/sokkia_sdr33.tops");
  SdrRecordReader records(file, SdrUse::kRadiation);
  ASSERT_FALSE(records.HeaderProblem());
  EXPECT_TRUE(records.Units().northingFirst);
  std::vector<SdrTakenRecord> taken;
  SdrTakenRecord record;
  while (records.Next(record)) {
    taken.push_back(record);
    taken.back().identifier = {};
  }
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].type, SdrRecordKind::kStation);
  EXPECT_EQ(taken[0].line, 7);
  EXPECT_FALSE(taken[0].problem);
  EXPECT_NEAR(taken[0].station.firstCoordinate, 937.274, kTight);
  EXPECT_NEAR(taken[0].station.secondCoordinate, 509.97, kTight);
  EXPECT_NEAR(taken[0].station.height, 20.053, kTight);
  EXPECT_NEAR(taken[0].station.instrumentHeight, 1.505, kTight);
  EXPECT_EQ(taken[1].type, SdrRecordKind::kTargetHeight);
  EXPECT_EQ(taken[1].line, 8);
  EXPECT_NEAR(taken[1].targetHeight, 1.6, kTight);
  EXPECT_EQ(records.StationRecords(), 1);
  EXPECT_EQ(records.ObservationRecords(), 0);
}

// sokkia_sdr33_polar.tops as the traverse walks it: the station of line 5, then the 11 and
// 07 records passed over; the backsight is the angle-only observation of OR (line 9, target
// height 1.530 of line 8), the foresight that of point 1 (line 11, target height 0.000 of
// line 10), whose identifier the distance 21.949 follows without a blank. The 32 radiated
// points after it are not sights of the traverse, and no other station follows.
TEST(RecorderSamples, SdrTraverseWalkOfThePolarRecording) {
  SAMPLE_OR_SKIP(file, "sdr/sokkia_sdr33_polar.tops");
  SdrTraverseReader traverse(file);
  ASSERT_FALSE(traverse.HeaderProblem());
  const SdrTraverseStation station = traverse.NextStation();
  ASSERT_EQ(station.missing, SdrTraverseMissing::kNone);
  ASSERT_FALSE(station.problem);
  EXPECT_EQ(station.line, 5);
  EXPECT_EQ(station.stationName, "     STZTEMP");
  EXPECT_NEAR(station.instrumentHeight, 1.475, kTight);
  EXPECT_EQ(station.backsight.line, 9);
  EXPECT_EQ(station.backsight.observation.pointName, "     OR");
  EXPECT_NEAR(station.backsight.targetHeight, 1.53, kTight);
  EXPECT_EQ(station.backsight.observation.slopeDistance, 0.0);
  EXPECT_NEAR(station.backsight.observation.zenithReading, 94.699, kTight);
  EXPECT_NEAR(station.backsight.observation.horizontalReading, 0.0, kTight);
  EXPECT_TRUE(station.backsight.withoutDistance);
  EXPECT_EQ(station.foresight.line, 11);
  EXPECT_EQ(station.foresight.observation.pointName, "      1");
  EXPECT_NEAR(station.foresight.targetHeight, 0.0, kTight);
  EXPECT_NEAR(station.foresight.observation.slopeDistance, 21.949, kTight);
  EXPECT_NEAR(station.foresight.observation.zenithReading, 101.4508, kTight);
  EXPECT_NEAR(station.foresight.observation.horizontalReading, 27.5962, kTight);
  EXPECT_FALSE(station.foresight.withoutDistance);
  EXPECT_EQ(traverse.NextStation().missing, SdrTraverseMissing::kStation);
}

// --- Every sample as the readers by word index and by record type read it, and as the
//     whole-recording check of a new data file takes it: what it gives (counts, the first
//     and the last observation, worked out from their lines) or the sentence that refuses
//     it.

namespace {

double Dms(int degrees, int minutes, double seconds) {
  return (degrees + minutes / 60.0 + seconds / 3600.0) * 400.0 / 360.0;
}
double Degrees(double degrees) { return degrees * 400.0 / 360.0; }

struct GsiSight {
  int line = 0;
  const char* name = "";
  double horizontal = 0, zenith = 0, distance = 0, instrumentHeight = 0, targetHeight = 0;
};

void ExpectSight(const GsiBlockReading& block, const GsiSight& expected, const std::string& what) {
  EXPECT_EQ(block.line, expected.line) << what;
  EXPECT_EQ(block.observation.pointName, expected.name) << what;
  EXPECT_NEAR(block.observation.horizontalReading, expected.horizontal, 1e-7) << what;
  EXPECT_NEAR(block.observation.zenithReading, expected.zenith, 1e-7) << what;
  EXPECT_NEAR(block.observation.slopeDistance, expected.distance, kTight) << what;
  EXPECT_NEAR(block.observation.instrumentHeight, expected.instrumentHeight, kTight) << what;
  EXPECT_NEAR(block.observation.targetHeight, expected.targetHeight, kTight) << what;
}

std::string Refusal(const std::optional<RecordingProblem>& problem, const std::string& name) {
  return problem ? korvato::Cp860ToUtf8(RecordingProblemText(*problem, name)) : "";
}

}  // namespace

TEST(RecorderSamples, EveryGsiSampleReadsByIndexOrIsRefused) {
  if (!SamplesDir()) GTEST_SKIP() << "sample recordings not available";
  const char* const t1000Gsi16 = ": bloco em GSI-16 (começa por \"*\"): o T1000 só grava GSI-8.";
  // Station lines (11 84 85 86 87 88, or 25 besides), coordinate lines (81 82 83) and code
  // blocks (41 42 43) hold no horizontal reading: they are passed over, and the instrument
  // height of a station (word 88) or code block (word 43, millimetres) serves the
  // observations after it that hold none of their own. A recording of coordinates alone
  // holds no observation.
  const char* const noObservations = ": não tem blocos de observação (com a palavra 21).";
  struct Case {
    const char* file;
    GsiVariant variant;
    std::string refusal;  // empty: it reads
    int blocks = 0;
    GsiSight first{}, last{};
  } cases[] = {
      // CR only, blank records between the blocks, no height words: read as the TC307 and
      // as the T1000 (no correction word: no heights, no correction of the distances).
      {"gsi8/RILIEVO.gsi", GsiVariant::kT1000, "", 23, {2, "100    ", 115.452, 98.853, 0, 0, 0},
       {68, "122    ", 43.921, 103.541, 4.6, 0, 0}},
      {"gsi8/RILIEVO.gsi", GsiVariant::kTC307, "", 23, {2, "100    ", 115.452, 98.853, 0, 0, 0},
       {68, "122    ", 43.921, 103.541, 4.6, 0, 0}},
      // 694 observations; the stations at lines 498 to 531 ("110531+STAZLIB4 25.342+...
      // 88..10+00001330") are passed over. T1000: the heights are word 51's (0 and 0); TC307:
      // no word 88 in the observations, so the last station's 1.330 m serves line 699.
      {"gsi8/leica_gsi8_ertola.gsi", GsiVariant::kT1000, "", 694, {1, "1      ", 34.9694, 93.6436, 30.485, 0, 0},
       {699, "1175   ", 344.4634, 111.6598, 11.171, 0, 0}},
      {"gsi8/leica_gsi8_ertola.gsi", GsiVariant::kTC307, "", 694, {1, "1      ", 34.9694, 93.6436, 30.485, 0, 1.5},
       {699, "1175   ", 344.4634, 111.6598, 11.171, 1.33, 1.3}},
      // GSI-16, 360° sexagesimal and metres: 35°45'10.0", 91°17'51.0", 13.825 m; the last
      // 270°56'59.0", 90°00'43.0", 375.995 m.
      {"gsi16/leica_gsi16_gurob.gsi", GsiVariant::kT1000, ", linha 1" + std::string(t1000Gsi16)},
      {"gsi16/leica_gsi16_gurob.gsi", GsiVariant::kTC307, "", 343,
       {1, "DEM5415", Dms(35, 45, 10.0), Dms(91, 17, 51.0), 13.825, 1.324, 1.300},
       {343, "DEM5829", Dms(270, 56, 59.0), Dms(90, 0, 43.0), 375.995, 1.324, 1.500}},
      // 22 code blocks "*410004+...21 42....+...BP04 43....+0000000000001538" and 1400
      // observations without word 88: line 2 takes 1.538 m, line 1422 the 1.604 m of the
      // code block of line 1366.
      {"gsi16/network.GSI", GsiVariant::kT1000, ", linha 1" + std::string(t1000Gsi16)},
      {"gsi16/network.GSI", GsiVariant::kTC307, "", 1400, {2, "BP03   ", 169.01313, 99.55914, 29.462, 1.538, 1.565},
       {1422, "BP00   ", 97.94099, 300.88187, 58.714, 1.604, 1.49}},
      {"gsi16/coords.gsi", GsiVariant::kT1000, ", linha 1" + std::string(t1000Gsi16)},
      {"gsi16/coords.gsi", GsiVariant::kTC307, noObservations},
      // Station lines "11 84 85 86 87 88", then observations with their own words 87 and 88
      // (which keep their own heights, 0 included); 1/10 mm distances.
      {"gsi16/gsisample.gsi", GsiVariant::kT1000, ", linha 1" + std::string(t1000Gsi16)},
      {"gsi16/gsisample.gsi", GsiVariant::kTC307, "", 142,
       {2, "9      ", Dms(359, 59, 56.1), Dms(93, 25, 0.6), 57.8473, 1.645, 1.421},
       {147, "6      ", Dms(179, 59, 55.4), Dms(266, 55, 10.4), 130.8488, 0, 0}},
      {"gsi16/ST0618HZ.gsi", GsiVariant::kT1000, ", linha 1" + std::string(t1000Gsi16)},
      {"gsi16/ST0618HZ.gsi", GsiVariant::kTC307, "", 172,
       {2, "9      ", Dms(359, 59, 56.1), Dms(93, 25, 0.6), 57.8473, 0, 0},
       {178, "6      ", Dms(179, 59, 55.4), Dms(266, 55, 10.4), 130.8488, 0, 0}},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.file) + (c.variant == GsiVariant::kT1000 ? " T1000" : " TC307");
    auto checked = Sample(c.file);
    if (!checked) continue;
    EXPECT_EQ(Refusal(GsiRecordingProblem(*checked, c.variant), c.file),
              c.refusal.empty() ? "" : "Ficheiro " + std::string(c.file) + c.refusal)
        << what;
    if (!c.refusal.empty()) continue;
    auto file = *Sample(c.file);
    GsiBlockReading block, first;
    int blocks = 0;
    while (ReadNextGsiBlockByIndex(file, c.variant, 0, 0, block)) {
      EXPECT_FALSE(block.problem) << what;
      if (blocks++ == 0) first = block;
    }
    EXPECT_EQ(blocks, c.blocks) << what;
    ExpectSight(first, c.first, what + " first");
    ExpectSight(block, c.last, what + " last");
  }
}

TEST(RecorderSamples, EverySdrSampleReadsByTypeOrIsRefused) {
  if (!SamplesDir()) GTEST_SKIP() << "sample recordings not available";
  // The traverse needs a distance in every sight but the first station's backsight and the
  // last station's foresight, whose directions alone may count: the first observation of
  // each job, to its backsight, has none, and each job is one station (a traverse of three
  // stations at least runs out at the second when it is read). In 1.sdr every observation
  // is angle-only: the foresight of its only station is refused.
  struct Traverse {
    const char* file;
    const char* refusal;
  } traverse[] = {
      {"sdr/sokkia_sdr33.tops", ": não tem registos de observação (09)."},
      {"sdr/sokkia_sdr33_polar.tops", nullptr},
      {"sdr/20151125.sdr", nullptr},
      {"sdr/20151130.sdr", nullptr},
      {"sdr/20151204.sdr", nullptr},
      {"sdr/1.sdr", ", linha 39: a observação do ponto \"12\" (registo 09) não tem distância."},
      {"sdr/2.sdr", ": não tem registos de observação (09)."},
  };
  for (const Traverse& t : traverse) {
    auto file = Sample(t.file);
    if (!file) continue;
    EXPECT_EQ(Refusal(SdrRecordingProblem(*file, SdrUse::kTraverse), t.file),
              t.refusal ? "Ficheiro " + std::string(t.file) + t.refusal : "")
        << t.file;
  }

  // The radiation takes every 02, 03 and 09; the angles of the GeoEasy and Spectra files
  // are in decimal degrees (header character 41 is 1), turned into gon.
  struct Observation {
    int line = 0;
    const char* name = "";
    bool hasDistance = false;
    double distance = 0, zenith = 0, horizontal = 0;
  };
  struct Radiation {
    const char* file;
    const char* refusal;  // nullptr: it reads
    int stations = 0, targetHeights = 0, observations = 0, withoutDistance = 0;
    Observation first{}, last{};
  } radiation[] = {
      {"sdr/sokkia_sdr33.tops", ": não tem registos de observação (09)."},
      {"sdr/2.sdr", ": não tem registos de observação (09)."},
      {"sdr/sokkia_sdr33_polar.tops", nullptr, 1, 4, 34, 1, {9, "OR      ", false, 0, 94.699, 0},
       {77, "33      ", true, 15.257, 94.0098, 52.6212}},
      {"sdr/20151125.sdr", nullptr, 1, 1, 14, 1, {18, "KRYSHA  ", false, 0, Degrees(80.26888889), Degrees(201.27666667)},
       {36, "0016    ", true, 81.158, Degrees(119.53305556), Degrees(215.91)}},
      {"sdr/20151130.sdr", nullptr, 1, 1, 21, 1, {19, "KRYSHA  ", false, 0, Degrees(80.28805556), Degrees(202.45805556)},
       {44, "1019    ", true, 83.022, Degrees(122.38666667), Degrees(211.18583333)}},
      {"sdr/20151204.sdr", nullptr, 1, 1, 10, 1, {19, "KRYSHA  ", false, 0, Degrees(80.28583333), Degrees(201.77777778)},
       {33, "RELS    ", true, 40.655, Degrees(125.69888889), Degrees(215.19805556)}},
      {"sdr/1.sdr", nullptr, 1, 1, 17, 15, {38, "11      ", false, 0, Degrees(101.40277778), Degrees(289.43833333)},
       {54, "1012    ", true, 11.775, Degrees(87.27694444), Degrees(281.02611111)}},
  };
  for (const Radiation& r : radiation) {
    auto checked = Sample(r.file);
    if (!checked) continue;
    EXPECT_EQ(Refusal(SdrRecordingProblem(*checked, SdrUse::kRadiation), r.file),
              r.refusal ? "Ficheiro " + std::string(r.file) + r.refusal : "")
        << r.file;
    if (r.refusal) continue;
    auto file = *Sample(r.file);
    SdrRecordReader records(file, SdrUse::kRadiation);
    SdrTakenRecord record;
    std::vector<SdrTakenRecord> observations;
    int stations = 0, heights = 0, withoutDistance = 0;
    while (records.Next(record)) {
      EXPECT_FALSE(record.problem) << r.file << " line " << record.line;
      stations += record.type == SdrRecordKind::kStation;
      heights += record.type == SdrRecordKind::kTargetHeight;
      if (record.type != SdrRecordKind::kObservation) continue;
      observations.push_back(record);
      withoutDistance += !record.hasDistance;
    }
    EXPECT_EQ(stations, r.stations) << r.file;
    EXPECT_EQ(heights, r.targetHeights) << r.file;
    ASSERT_EQ(static_cast<int>(observations.size()), r.observations) << r.file;
    EXPECT_EQ(withoutDistance, r.withoutDistance) << r.file;
    for (const auto& [taken, expected] : {std::pair{observations.front(), r.first}, std::pair{observations.back(), r.last}}) {
      EXPECT_EQ(taken.line, expected.line) << r.file;
      EXPECT_EQ(taken.observation.pointName, expected.name) << r.file;
      EXPECT_EQ(taken.hasDistance, expected.hasDistance) << r.file;
      EXPECT_NEAR(taken.observation.slopeDistance, expected.distance, kTight) << r.file;
      EXPECT_NEAR(taken.observation.zenithReading, expected.zenith, 1e-7) << r.file;
      EXPECT_NEAR(taken.observation.horizontalReading, expected.horizontal, 1e-7) << r.file;
    }
  }

  // The conversion takes the 02 records only.
  struct Conversion {
    const char* file;
    const char* refusal;
    int line = 0;
    const char* name = "";
    double m = 0, p = 0, c = 0;
  } conversion[] = {
      // Header character 45 is 1: N E Z, so the 02 record's "509.970 937.274" is P, M.
      {"sdr/sokkia_sdr33.tops", nullptr, 7, "00000031", 937.274, 509.97, 20.053},
      {"sdr/sokkia_sdr33_polar.tops", nullptr, 5, "STZTEMP ", 0, 0, 0},
      {"sdr/20151125.sdr", nullptr, 13, "STLEV   ", 6594.363, 15102.106, 163.403},
      {"sdr/20151130.sdr", nullptr, 13, "STLEV   ", 6594.363, 15102.106, 163.403},
      {"sdr/20151204.sdr", nullptr, 13, "STLEV   ", 6594.363, 15102.106, 163.403},
      {"sdr/1.sdr", nullptr, 35, "202     ", 4.773, -2.422, 0.044},
      {"sdr/2.sdr", ": não tem registos de estação (02)."},
  };
  for (const Conversion& c : conversion) {
    auto checked = Sample(c.file);
    if (!checked) continue;
    EXPECT_EQ(Refusal(SdrRecordingProblem(*checked, SdrUse::kConversion), c.file),
              c.refusal ? "Ficheiro " + std::string(c.file) + c.refusal : "")
        << c.file;
    if (c.refusal) continue;
    auto file = *Sample(c.file);
    SdrRecordReader records(file, SdrUse::kConversion);
    SdrTakenRecord record;
    ASSERT_TRUE(records.Next(record)) << c.file;
    EXPECT_EQ(record.line, c.line) << c.file;
    EXPECT_EQ(record.station.stationName, c.name) << c.file;
    EXPECT_NEAR(record.station.firstCoordinate, c.m, kTight) << c.file;
    EXPECT_NEAR(record.station.secondCoordinate, c.p, kTight) << c.file;
    EXPECT_NEAR(record.station.height, c.c, kTight) << c.file;
    EXPECT_FALSE(records.Next(record)) << c.file;  // one station a file
  }
}

// REC500, M5 and comma-separated point lists named as a GSI or SDR recording: refused at
// their first line (GSI), or for not beginning with the 00NM header (SDR).
TEST(RecorderSamples, OtherSamplesNamedAsGsiOrSdrAreRefused) {
  if (!SamplesDir()) GTEST_SKIP() << "sample recordings not available";
  const std::string outOfPlace = ", linha 1: as palavras do bloco saem dos seus lugares na coluna 1 e falta a palavra 21 "
                                 "(leitura azimutal): ";
  struct Case {
    const char* file;
    const char* firstWord;  // the 16 characters at column 1, trailing blanks dropped
  } cases[] = {
      {"rec500/zeiss_elta_r55", "   0001 OR.COOR"},
      {"rec500/zeiss_elta_r55-REC_500.tops", "   0001 OR.COOR"},
      {"rec500/zeiss_elta_r55-R4.tops", "For R4|TR OR.COO"},
      {"rec500/zeiss_elta_r55-R5.tops", "For R5|Adr 0001|"},
      {"rec500/zeiss_elta_r55-R_E.tops", "For M5|Adr 00001"},
      {"rec500/180416-1.m5", "For M5|Adr 00001"},
      {"rec500/180416-2.m5", "For M5|Adr 00001"},
      {"rec500/180416-3.m5", "For M5|Adr 00001"},
      {"rec500/180416-4.m5", "For M5|Adr 00001"},
      {"csv/Site01-152.txt", "1,317715.612,703"},
  };
  for (const Case& c : cases) {
    for (GsiVariant variant : {GsiVariant::kT1000, GsiVariant::kTC307}) {
      auto file = Sample(c.file);
      if (!file) continue;
      EXPECT_EQ(Refusal(GsiRecordingProblem(*file, variant), c.file),
                "Ficheiro " + std::string(c.file) + outOfPlace + "\"" + c.firstWord + "\".");
    }
    auto file = Sample(c.file);
    if (!file) continue;
    // The first line's first 40 characters, trailing blanks dropped.
    std::string first = ReadBytes(*SamplesDir() + "/" + c.file);
    first = first.substr(0, std::min(first.find_first_of("\r\n"), std::size_t{40}));
    while (!first.empty() && first.back() == ' ') first.pop_back();
    for (SdrUse use : {SdrUse::kTraverse, SdrUse::kRadiation, SdrUse::kConversion}) {
      auto again = Sample(c.file);
      EXPECT_EQ(Refusal(SdrRecordingProblem(*again, use), c.file),
                "Ficheiro " + std::string(c.file) + ", linha 1: não começa pelo cabeçalho 00NM de uma gravação SDR: \"" +
                    first + "\".");
    }
  }
}
