// The whole-recording check made when a recording is named for a new data file, and the
// sentence that names the file, the line and the word of what keeps it from being used.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recorder/recording_check.h"
#include "recorder/recording_problem.h"
#include "runtime/text_file.h"
#include "tests/support/test_support.h"

using namespace korvato;
using korvato::testing::Cp;

namespace {

const std::string kBlock = "110012+00001234 21.102+12345678 22.102+09876543 31..00+00100000 51..1.+0156+150";

std::optional<RecordingProblem> Gsi(const std::string& text, GsiVariant variant = GsiVariant::kT1000) {
  auto file = TextReader::FromText(text, "REG.GSI");
  return GsiRecordingProblem(file, variant);
}

const std::string kSdrHeader = "00NMSDR33 V04-04.02     05-Nov-20 08:00 213121\r\n10NMJOB\r\n06NM1.0\r\n01NM:SET500\r\n";
std::string Id(const std::string& name) { return std::string(16 - name.size(), ' ') + name; }

std::optional<RecordingProblem> Sdr(const std::string& records, SdrUse use = SdrUse::kTraverse) {
  auto file = TextReader::FromText(kSdrHeader + records, "REG.SDR");
  return SdrRecordingProblem(file, use);
}

}  // namespace

TEST(RecordingCheck, GsiRecordingIsReadWholeAndItsFirstProblemKept) {
  // Nothing to read, blank lines only, or blocks without observations: nothing to give.
  for (const std::string& nothing : {std::string(), std::string("\r\n  \r\n"),
                                     std::string("110004+00000011 81..00+00515836 82..00+00525871 83..00+00003079\r\n")}) {
    const auto refused = Gsi(nothing);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->fault, RecordingFault::kNoObservations);
    EXPECT_EQ(refused->line, 0);
  }
  EXPECT_FALSE(Gsi(kBlock + "\r\n\r\n" + kBlock + "\r\n"));
  // The seventh block of a recording of three stations is checked too.
  std::string seven;
  for (int i = 0; i < 6; ++i) seven += kBlock + "\r\n";
  const auto late = Gsi(seven + kBlock.substr(0, 40) + "\r\n" + "garbage\r\n");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->line, 7);
  EXPECT_EQ(late->fault, RecordingFault::kWordCutShort);
  EXPECT_EQ(late->word, 22);
  // Every block needs its distance.
  const auto angles = Gsi(kBlock + "\r\n110013+00000002 21.102+12345678 22.102+09876543\r\n");
  ASSERT_TRUE(angles);
  EXPECT_EQ(angles->fault, RecordingFault::kNoDistance);
  EXPECT_EQ(angles->line, 2);
  EXPECT_EQ(angles->word, 31);
  // GSI-16 is refused as T1000, read as TC307.
  const std::string gsi16 = "*110002+0000000000001234 21.324+0000000009000000 22.324+0000000009000000 "
                            "31...0+0000000000010000\n";
  EXPECT_EQ(Gsi(gsi16)->fault, RecordingFault::kGsi16ForT1000);
  EXPECT_FALSE(Gsi(gsi16, GsiVariant::kTC307));
}

TEST(RecordingCheck, SdrRecordingIsReadWholeForItsUse) {
  const std::string station = "02TP" + Id("E1") + "1000.0 2000.0 50.0 1.52\r\n";
  const std::string target = "03NM1.70\r\n";
  const std::string sight = "09F1" + Id("E1") + Id("9001") + "50.0 100.0 0.0\r\n";
  const std::string coordinates = "08TP" + Id("9") + "510.504 908.838 19.699\r\n";
  EXPECT_EQ(Sdr("")->fault, RecordingFault::kNoObservations);        // the header alone
  EXPECT_EQ(Sdr("", SdrUse::kRadiation)->fault, RecordingFault::kNoObservations);
  EXPECT_EQ(Sdr("", SdrUse::kConversion)->fault, RecordingFault::kNoStations);
  EXPECT_FALSE(Sdr(station + target + sight + target + sight));       // one station
  EXPECT_FALSE(Sdr(station + target + sight));                        // it runs out later, when read
  EXPECT_EQ(Sdr(station + target + coordinates)->fault, RecordingFault::kNoObservations);
  EXPECT_EQ(Sdr(station + target + coordinates, SdrUse::kRadiation)->fault, RecordingFault::kNoObservations);
  EXPECT_FALSE(Sdr(station + target + coordinates, SdrUse::kConversion));
  EXPECT_EQ(Sdr(target + sight + sight)->fault, RecordingFault::kNoStations);
  EXPECT_FALSE(Sdr(target + sight + sight, SdrUse::kRadiation));
  EXPECT_EQ(Sdr(coordinates, SdrUse::kConversion)->fault, RecordingFault::kNoStations);
  // A station cut off in the middle is refused; the angle-only sight of the radiation is
  // left to the program that reads it.
  const auto cut = Sdr(station + target + sight + station + target + sight + target + sight);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->fault, RecordingFault::kStationWithoutSights);
  EXPECT_EQ(cut->line, 5);
  const std::string angleOnly = "09F1" + Id("E1") + Id("OR") + std::string(16, ' ') + "94.6990         0.0000\r\n";
  // The traverse takes an angle-only sight only where it may be a sight to a reference:
  // the first station's backsight, the last station's foresight (line: where it is).
  const std::string station2 = "02TP" + Id("E2") + "1000.0 2100.0 50.0 1.52\r\n";
  EXPECT_FALSE(Sdr(station + target + angleOnly + target + sight));
  EXPECT_FALSE(Sdr(station + target + sight + sight + station2 + sight + angleOnly));
  const std::pair<std::string, int> refusedWithoutDistance[] = {
      {station + target + sight + angleOnly, 8},                                 // station 1's foresight
      {station + target + sight + sight + station2 + angleOnly + sight, 10},     // station 2's backsight
      {station + target + sight + angleOnly + station2 + sight + sight, 8},      // station 1's, then a station
      {station + target + sight + sight + station2 + sight + angleOnly + station + sight + sight, 11},
  };
  for (const auto& [records, line] : refusedWithoutDistance) {
    const auto problem = Sdr(records);
    ASSERT_TRUE(problem) << line;
    EXPECT_EQ(problem->fault, RecordingFault::kNoDistance) << line;
    EXPECT_EQ(problem->line, line);
  }
  EXPECT_FALSE(Sdr(station + target + angleOnly + target + sight, SdrUse::kRadiation));
  // Header units that the readers do not know.
  auto mils3 = TextReader::FromText("00NMSDR33 V04-04.02     05-Nov-20 08:00 313121\r\n\r\n\r\n\r\n" + station,
                                    "REG.SDR");
  EXPECT_EQ(SdrRecordingProblem(mils3, SdrUse::kConversion)->fault, RecordingFault::kUnknownUnit);
}

TEST(RecordingCheck, SentencesNameTheFileTheLineAndTheWord) {
  const auto gsi = [](RecordingFault fault, int line, int word, RecordedQuantity quantity, std::string text,
                      int column = 0) {
    RecordingProblem p;
    p.fault = fault;
    p.line = line;
    p.word = word;
    p.quantity = quantity;
    p.text = std::move(text);
    p.column = column;
    return p;
  };
  auto sdr = [&](RecordingFault fault, int line, int type, RecordedQuantity quantity, std::string text) {
    RecordingProblem p = gsi(fault, line, type, quantity, std::move(text));
    p.format = RecordingFormat::kSdr;
    return p;
  };
  struct Case {
    RecordingProblem problem;
    const char* sentence;
  } cases[] = {
      {gsi(RecordingFault::kGsi16ForT1000, 1, 0, RecordedQuantity::kNone, "*110002+0000000000001234"),
       "Ficheiro REG.GSI, linha 1: bloco em GSI-16 (começa por \"*\"): o T1000 só grava GSI-8."},
      {gsi(RecordingFault::kMissingWord, 498, 21, RecordedQuantity::kHorizontalReading, ""),
       "Ficheiro REG.GSI, linha 498: o bloco não tem a palavra 21 (leitura azimutal)."},
      {gsi(RecordingFault::kWordsOutOfPlace, 3, 22, RecordedQuantity::kZenithReading, " 22.102+09876543", 33),
       "Ficheiro REG.GSI, linha 3: as palavras do bloco saem dos seus lugares na coluna 33 e falta a palavra 22 "
       "(leitura zenital): \" 22.102+09876543\"."},
      {gsi(RecordingFault::kWordTooLong, 3, 31, RecordedQuantity::kSlopeDistance, "31..00+001000000", 64),
       "Ficheiro REG.GSI, linha 3: a palavra 31 (distância inclinada) continua para lá do seu lugar, na coluna 64: "
       "\"31..00+001000000\"."},
      {gsi(RecordingFault::kWordCutShort, 12, 88, RecordedQuantity::kInstrumentHeight, "88..10+0000"),
       "Ficheiro REG.GSI, linha 12: a palavra 88 (altura do instrumento) está incompleta: \"88..10+0000\"."},
      {gsi(RecordingFault::kNotANumber, 2, 22, RecordedQuantity::kZenithReading, "22.102+0936A360"),
       "Ficheiro REG.GSI, linha 2: a palavra 22 (leitura zenital) não é um número: \"22.102+0936A360\"."},
      {gsi(RecordingFault::kNotANumber, 2, 51, RecordedQuantity::kHeightsOfT1000, "51..1.+01A2+170"),
       "Ficheiro REG.GSI, linha 2: a palavra 51 (alturas do instrumento e do alvo) não é um número: "
       "\"51..1.+01A2+170\"."},
      {gsi(RecordingFault::kUnknownUnit, 2, 21, RecordedQuantity::kHorizontalReading, "21.109+12345678"),
       "Ficheiro REG.GSI, linha 2: a palavra 21 (leitura azimutal) está numa unidade desconhecida: "
       "\"21.109+12345678\"."},
      {gsi(RecordingFault::kNoDistance, 2, 31, RecordedQuantity::kSlopeDistance, ""),
       "Ficheiro REG.GSI, linha 2: o bloco não tem a palavra 31 (distância inclinada): observação sem distância."},
      {sdr(RecordingFault::kNotANumber, 9, 9, RecordedQuantity::kHorizontalReading, "OR"),
       "Ficheiro REG.GSI, linha 9: a leitura azimutal do registo 09 não é um número: \"OR\"."},
      {sdr(RecordingFault::kRecordCutShort, 5, 3, RecordedQuantity::kTargetHeight, ""),
       "Ficheiro REG.GSI, linha 5: o registo 03 termina antes da altura do alvo."},
      {sdr(RecordingFault::kUnknownUnit, 1, 0, RecordedQuantity::kAngleUnit, "3"),
       "Ficheiro REG.GSI, linha 1: o cabeçalho dá a unidade dos ângulos num código desconhecido: \"3\"."},
      {sdr(RecordingFault::kNoDistance, 18, 9, RecordedQuantity::kSlopeDistance, "          KRYSHA"),
       "Ficheiro REG.GSI, linha 18: a observação do ponto \"KRYSHA\" (registo 09) não tem distância."},
      {sdr(RecordingFault::kNoObservations, 0, 0, RecordedQuantity::kNone, ""),
       "Ficheiro REG.GSI: não tem registos de observação (09)."},
      {sdr(RecordingFault::kNoStations, 0, 0, RecordedQuantity::kNone, ""),
       "Ficheiro REG.GSI: não tem registos de estação (02)."},
      {sdr(RecordingFault::kStationWithoutSights, 5, 2, RecordedQuantity::kNone, "          E1"),
       "Ficheiro REG.GSI, linha 5: a estação \"E1\" (registo 02) não tem as duas observações (visada atrás e visada à "
       "frente) antes da estação seguinte."},
      {sdr(RecordingFault::kNoTargetHeight, 6, 9, RecordedQuantity::kTargetHeight, Id("9001")),
       "Ficheiro REG.GSI, linha 6: a observação do ponto \"9001\" (registo 09) não tem altura do alvo: falta um "
       "registo 03 antes dela."},
  };
  for (const Case& c : cases) EXPECT_EQ(RecordingProblemText(c.problem, "REG.GSI"), Cp(c.sentence));
  // Control characters of the recording are shown as "?".
  EXPECT_EQ(RecordingProblemText(gsi(RecordingFault::kNotANumber, 1, 21, RecordedQuantity::kHorizontalReading,
                                     std::string("21.102+\x02\x1b" "345678")),
                                 "R.GSI"),
            Cp("Ficheiro R.GSI, linha 1: a palavra 21 (leitura azimutal) não é um número: \"21.102+??345678\"."));
}

// Observations recorded with a distance of 0 (or none) are listed where they stand: which
// of them matter is for the program to say, once it knows the stations or points it takes.
TEST(RecordingCheck, ObservationsWithoutDistanceAreListedWhereTheyStand) {
  struct Expected {
    int observation, station;
    bool foresight;
    int line;
    std::string name;
  };
  const auto listed = [](const RecordingContents& contents) {
    std::vector<Expected> out;
    for (const ZeroDistanceObservation& z : contents.zeroDistances)
      out.push_back({z.observation, z.station, z.foresight, z.line, z.pointName});
    return out;
  };
  const auto same = [](const std::vector<Expected>& a, const std::vector<Expected>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].observation != b[i].observation || a[i].station != b[i].station || a[i].foresight != b[i].foresight ||
          a[i].line != b[i].line || a[i].name != b[i].name)
        return false;
    return true;
  };
  const auto dump = [](const std::vector<Expected>& a) {
    std::string t;
    for (const Expected& e : a)
      t += "{" + std::to_string(e.observation) + "," + std::to_string(e.station) + "," + (e.foresight ? "t" : "f") +
           "," + std::to_string(e.line) + ",\"" + e.name + "\"} ";
    return t;
  };

  // GSI: blocks 2k − 1 and 2k are station k's sights; a distance of 0 is listed, one of
  // 0.001 m is not; the blank line and the code block are not observations. Names as the
  // readers give them: 7 characters for GSI and the traverse, 8 for the radiation.
  const auto block = [](const std::string& point, const std::string& distance) {
    return "110012+" + std::string(8 - point.size(), '0') + point + " 21.102+12345678 22.102+09876543 31..00+" +
           std::string(8 - distance.size(), '0') + distance + "\r\n";
  };
  const std::string code = "410001+00000001 42....+00000000 43....+00001550\r\n";
  RecordingContents gsi;
  auto gsiFile = TextReader::FromText(block("1", "100000") + block("3", "0") + "\r\n" + code + block("2", "1") +
                                          block("4", "0") + block("5", "100000"),
                                      "REG.GSI");
  ASSERT_FALSE(GsiRecordingProblem(gsiFile, GsiVariant::kTC307, &gsi));
  EXPECT_EQ(gsi.observations, 5);
  EXPECT_TRUE(same(listed(gsi),  {{2, 1, true, 2, "3      "}, {4, 2, true, 6, "4      "}})) << dump(listed(gsi));

  // SDR traverse: the sights of the walk (an angle-only one where the walk takes it, the
  // first backsight); the radiation: its observations in their order.
  const std::string station = "02TP" + Id("E1") + "1000.0 2000.0 50.0 1.52\r\n";
  const std::string station2 = "02TP" + Id("E2") + "1000.0 2100.0 50.0 1.52\r\n";
  const std::string target = "03NM1.70\r\n";
  const auto sight = [](const std::string& point, const std::string& distance) {
    return "09F1" + Id("E1") + Id(point) + distance + " 100.0 0.0\r\n";
  };
  const std::string angleOnly = "09F1" + Id("E1") + Id("OR") + std::string(16, ' ') + "94.6990         0.0000\r\n";
  const std::string records = station + target + angleOnly + sight("E2", "50.0") + station2 + sight("E1", "0.0000") +
                              sight("E3", "50.0") + sight("X", "0.0");
  RecordingContents traverse, radiation;
  auto traverseFile = TextReader::FromText(kSdrHeader + records, "REG.SDR");
  ASSERT_FALSE(SdrRecordingProblem(traverseFile, SdrUse::kTraverse, &traverse));
  EXPECT_EQ(traverse.traverseStations, 2);
  EXPECT_TRUE(same(listed(traverse), {{1, 1, false, 7, "     OR"}, {3, 2, false, 10, "     E1"}}));
  auto radiationFile = TextReader::FromText(kSdrHeader + records, "REG.SDR");
  ASSERT_FALSE(SdrRecordingProblem(radiationFile, SdrUse::kRadiation, &radiation));
  EXPECT_TRUE(same(listed(radiation), {{1, 0, false, 7, "OR      "}, {3, 0, false, 10, "E1      "}, {5, 0, false, 12, "X       "}})) << dump(listed(radiation));
  // The angle-only observation is told from the distances recorded as 0; a negative
  // distance is not listed (it is refused as negative where it is used).
  ASSERT_EQ(traverse.zeroDistances.size(), 2u);
  EXPECT_TRUE(traverse.zeroDistances[0].angleOnly);
  EXPECT_FALSE(traverse.zeroDistances[1].angleOnly);
  ASSERT_EQ(radiation.zeroDistances.size(), 3u);
  EXPECT_TRUE(radiation.zeroDistances[0].angleOnly);
  EXPECT_FALSE(radiation.zeroDistances[2].angleOnly);
  RecordingContents negative;
  auto negativeFile = TextReader::FromText(kSdrHeader + station + target + sight("N", "-0.500"), "REG.SDR");
  SdrRecordingProblem(negativeFile, SdrUse::kRadiation, &negative);
  EXPECT_TRUE(negative.zeroDistances.empty());

  // Today's recorders: the traverse's set-ups, a sight without a distance field and one
  // of 0 listed as the walks above list them.
  SurveyTraverse survey;
  survey.stations.resize(2);
  survey.stations[0].backsight = {.pointName = "RA", .line = 3};
  survey.stations[0].foresight = {.pointName = "E2", .slopeDistance = 100, .hasDistance = true, .line = 4};
  survey.stations[1].backsight = {.pointName = "E1", .slopeDistance = 100, .hasDistance = true, .line = 6};
  survey.stations[1].foresight = {.pointName = "E3", .slopeDistance = 0.0001, .hasDistance = true, .line = 7};
  const std::vector<ZeroDistanceObservation> sights = SightsWithoutDistance(survey);
  RecordingContents surveyContents;
  surveyContents.zeroDistances = sights;
  EXPECT_TRUE(same(listed(surveyContents), {{1, 1, false, 3, "RA"}, {4, 2, true, 7, "E3"}})) << dump(listed(surveyContents));
  ASSERT_EQ(sights.size(), 2u);
  EXPECT_TRUE(sights[0].angleOnly);
  EXPECT_FALSE(sights[1].angleOnly);

  // REC500: the lines of no interest (three values 0) are not observations.
  const auto line = [](const std::string& number, const std::string& name, const std::string& values) {
    std::string first = name;
    first.resize(6, ' ');
    return number + std::string(11, ' ') + first + std::string(11, ' ') + values + "\r\n";
  };
  RecordingContents rec500;
  auto rec500File = TextReader::FromText(line("1", "P1", " SD 10.000 Hz 20 V1 100") +
                                             line("2", "ZERO", " SD 0 Hz 0 V1 0") +
                                             line("3", "P2", " SD 0.000 Hz 20 V1 100"),
                                         "REG.REC");
  ASSERT_FALSE(Rec500RecordingProblem(rec500File, &rec500));
  EXPECT_EQ(rec500.observations, 2);
  EXPECT_TRUE(same(listed(rec500), {{2, 0, false, 3, "P2"}}));
}
