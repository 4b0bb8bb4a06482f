// The readers on real instrument recordings, read in place from the samples folder. Each
// test says which layout a recording fits; the expected values come from the words of
// the recorded lines (GSI) or from the records as they stand in the files (SDR).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "recorder/gsi_block.h"
#include "recorder/point_names.h"
#include "recorder/sdr_records.h"
#include "runtime/run_error.h"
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

int Report106Line(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), 106) << error.detail();
    const auto at = error.detail().find("linha ");
    return at == std::string::npos ? -1 : std::stoi(error.detail().substr(at + 6));
  }
  return 0;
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

namespace {
struct ConvertedStation {
  const char* name;
  double m, p, c;
};
std::vector<SdrStation> ConvertedStations(TextReader& file) {
  std::vector<SdrStation> stations;
  SkipSdrHeader(file);
  do {
    const SdrRecord record = ReadSdrRecord(file, SdrReading::kConversion);
    if (record.used) stations.push_back(record.station);
  } while (!file.Eof());
  return stations;
}
}  // namespace

// The conversion reader takes only the 02 records (name and three coordinates): every SDR
// sample fits it, whatever its angle unit.
TEST(RecorderSamples, SdrStationRecordsFitTheConversionReader) {
  if (!SamplesDir()) GTEST_SKIP() << "sample recordings not available";
  struct Case {
    const char* file;
    std::vector<ConvertedStation> stations;
  } cases[] = {
      {"sdr/sokkia_sdr33.tops", {{"00000031", 509.97, 937.274, 20.053}}},
      {"sdr/sokkia_sdr33_polar.tops", {{"STZTEMP ", 0, 0, 0}}},
      {"sdr/20151125.sdr", {{"STLEV   ", 6594.363, 15102.106, 163.403}}},
      {"sdr/20151130.sdr", {{"STLEV   ", 6594.363, 15102.106, 163.403}}},
      {"sdr/20151204.sdr", {{"STLEV   ", 6594.363, 15102.106, 163.403}}},
      {"sdr/1.sdr", {{"202     ", 4.773, -2.422, 0.044}}},
      {"sdr/2.sdr", {}},
  };
  for (const Case& c : cases) {
    auto file = Sample(c.file);
    if (!file) continue;
    const std::vector<SdrStation> stations = ConvertedStations(*file);
    ASSERT_EQ(stations.size(), c.stations.size()) << c.file;
    for (std::size_t i = 0; i < stations.size(); ++i) {
      EXPECT_EQ(stations[i].stationName, c.stations[i].name) << c.file;
      EXPECT_NEAR(stations[i].firstCoordinate, c.stations[i].m, kTight) << c.file;
      EXPECT_NEAR(stations[i].secondCoordinate, c.stations[i].p, kTight) << c.file;
      EXPECT_NEAR(stations[i].height, c.stations[i].c, kTight) << c.file;
    }
  }
}

// The radiation walk needs a distance in every 09 record: sokkia_sdr33.tops (no 09
// records) fits; the others record the first sight without a distance, so its numbers
// run on to the next field or line and a text there is report 106. The GeoEasy and
// Spectra files are in degrees besides, which the readers do not convert.
TEST(RecorderSamples, SdrRadiationWalk) {
  if (!SamplesDir()) GTEST_SKIP() << "sample recordings not available";
  {
    auto file = Sample("sdr/sokkia_sdr33.tops");
    if (file) {
      SkipSdrHeader(*file);
      std::vector<SdrRecord> used;
      do {
        SdrRecord record = ReadSdrRecord(*file, SdrReading::kRadiation);
        if (record.used) used.push_back(record);
      } while (!file->Eof());
      ASSERT_EQ(used.size(), 2u);
      EXPECT_EQ(used[0].type, 2);
      EXPECT_NEAR(used[0].station.firstCoordinate, 509.97, kTight);
      EXPECT_NEAR(used[0].station.instrumentHeight, 1.505, kTight);
      EXPECT_EQ(used[1].type, 3);
      EXPECT_NEAR(used[1].targetHeight, 1.6, kTight);
    }
  }
  struct Case {
    const char* file;
    int line;  // of the text taken for a number
  } cases[] = {{"sdr/sokkia_sdr33_polar.tops", 9}, {"sdr/20151125.sdr", 19}, {"sdr/20151130.sdr", 20},
               {"sdr/20151204.sdr", 20},          {"sdr/1.sdr", 39}};
  for (const Case& c : cases) {
    auto file = Sample(c.file);
    if (!file) continue;
    SkipSdrHeader(*file);
    EXPECT_EQ(Report106Line([&] {
                do ReadSdrRecord(*file, SdrReading::kRadiation);
                while (!file->Eof());
              }),
              c.line)
        << c.file;
  }
}

// The traverse takes 02, 03, 09, 03, 09 in this order without looking at the types: no
// sample is recorded that way. sokkia_sdr33_polar.tops has an 11 record after its station,
// which is read as the 03 and fails on its identifier.
TEST(RecorderSamples, SdrTraverseOrderDoesNotFitThePolarRecording) {
  SAMPLE_OR_SKIP(file, "sdr/sokkia_sdr33_polar.tops");
  SkipSdrHeader(file);
  const SdrStation station = ReadSdrTraverseStation(file);
  EXPECT_EQ(station.stationName, "     STZTEMP");
  EXPECT_NEAR(station.instrumentHeight, 1.475, kTight);
  EXPECT_EQ(Report106Line([&] { ReadSdrTraverseTargetHeight(file); }), 6);
}
