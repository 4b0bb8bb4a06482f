// WPERCURS creating its traverse data file from a recording (formats 2, 3 and 4), headless,
// then running the whole computation; and a recording that runs out before the last
// station.
//
// The fixture traverse: an open traverse of three stations E1, E2, E3 due north (P grows)
// from A (M 1000, P 1000, C 50) to B (M 1000, P 1200, C 50), both azimuths 0 gon. At
// every station the backsight reads 0 gon and the foresight 200 gon, zenith 100 gon; the
// sides are 100 m, the sights to the two references 50 m; instrument height 1.52 m,
// target height 1.70 m.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"

using namespace korvato::testing;

namespace {

std::string TrimmedRight(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string Dos(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += Cp(line) + "\r\n";
  return text;
}

ProgramRun Wpercurs(const TempRoot& root, const std::string& keys) {
  return RunHeadless(ProgramPath("WPERCURS"), keys, root.C("KORVATO/DATA"),
                     {{"KORVATO_DATE", "2026-03-07"}, {"KORVATO_PRINTER", root.Root() + "/LPT1.PRN"}});
}

// The general elements and the support points as the data file holds them.
std::vector<std::string> Header(const std::string& instrument) {
  return {"OBRA GRAVADA", "P7", instrument, "07-03-2026", "1", "3", "A", "B",
          " 1000.0000   1200.0000",  // P of A and of B
          " 1000.0000   1000.0000",  // M
          "   50.0000     50.0000",  // C
          "    0.0000      0.0000"}; // R0 and Rn
}

// The answers of the general elements (the EDM question comes after the instrument for
// the T1000) and of the support points.
std::vector<std::string> ElementAnswers(const std::string& instrument) {
  return {"OBRA GRAVADA", "P7", instrument};
}
const std::vector<std::string> kTypeAndPoints = {"07-03-2026", "1",   "3",  "A", "1000", "1000", "50", "0",
                                                 "B",          "1000", "1200", "50", "0"};

// Lines b to e of a station block, after its empty line.
std::vector<std::string> Station(const std::string& name, const std::string& back, const std::string& backDistance,
                                 const std::string& fore, const std::string& foreDistance) {
  return {"", name, "1.520", back + "    0.0000  100.0000" + backDistance + "     1.700",
          fore + "  200.0000  100.0000" + foreDistance + "     1.700"};
}

// The results and coordinate files of a run on an existing data file typed in format 1.
struct Reports {
  std::string results, coordinates;
};
Reports ReportsOfTypedFile(const std::string& dataFile) {
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/RECPOL.DAT"), dataFile);
  const ProgramRun run = Wpercurs(root, Answers({"1", "2", "RECPOL.DAT"}) + "\nN");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  return {ReadBytes(root.C("KORVATO/DATA/RECPOL.RES")), ReadBytes(root.C("KORVATO/DATA/RECPOL.COR"))};
}

// A GSI block: point word 11, Hz 21, V 22, distance 31, correction word 51 (ppm and mm
// values), and for the TC307 the reflector height 87 and the instrument height 88.
std::string GsiBlock(const std::string& point, const std::string& hz, const std::string& distance,
                     const std::string& correction, const std::string& heights = "") {
  return "110001+" + point + " 21.102+" + hz + " 22.102+10000000 31..00+" + distance + " 51..1.+" + correction +
         heights + "\r\n";
}

// T1000: 152 ppm and 170 mm keyed as the heights; the recorded distances carry them, so
// 100.185 m becomes (100.185 − 0.01522812 − 0.170) × (1 + 2.6944 ppm) = 100.00004 m and
// 50.000 m becomes 49.82253 m with the standard parameters 15 °C, 1013 mbar, 0 mm.
std::string T1000Recording(int blocks = 6) {
  const std::string c = "0152+170";
  const std::string all[] = {GsiBlock("00009001", "00000000", "00050000", c),
                             GsiBlock("00000002", "20000000", "00100185", c),
                             GsiBlock("00000001", "00000000", "00100185", c),
                             GsiBlock("00000003", "20000000", "00100185", c),
                             GsiBlock("00000002", "00000000", "00100185", c),
                             GsiBlock("00009002", "20000000", "00050000", c)};
  std::string text;
  for (int i = 0; i < blocks; ++i) text += all[i];
  return text;
}

const std::vector<std::string> kGsiStations[] = {
    Station("E1", " 9001   ", "    49.823", " 2      ", "   100.000"),
    Station("E2", " 1      ", "   100.000", " 3      ", "   100.000"),
    Station("E3", " 2      ", "   100.000", " 9002   ", "    49.823")};

}  // namespace

TEST(RecordedTraverse, T1000RecordingGivesTheDataFileAndTheWholeComputation) {
  TempRoot root;
  root.Write(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
  // A seventh block after the six that three stations need is not read.
  root.Write(root.C("KORVATO/DATA/REG.GSI"),
             T1000Recording() + GsiBlock("00000099", "12345678", "00012345", "0099+099"));
  std::vector<std::string> answers = {"2", "1", "RECPOL.DAT", "REG"};
  const std::string elements = Answers(ElementAnswers("T1000"));
  const std::string keys = Answers(answers) + elements + "N" + Answers(kTypeAndPoints) + Answers({"E1", "E2", "E3"}) +
                           "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;

  std::vector<std::string> expected = Header("T1000");
  for (const auto& station : kGsiStations) expected.insert(expected.end(), station.begin(), station.end());
  const std::string dataFile = Dos(expected);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), dataFile);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/T1000.DAT")), "15.0 1013    0\r\n");  // answered N: untouched

  // The station's name is asked at the top of the cleared screen.
  int prompts = 0;
  for (const ScreenSnapshot& s : run.screens) {
    if (s.kind != "line" || s.row != 1 || s.column != 43) continue;
    ++prompts;
    EXPECT_EQ(s.TextAt(1, 1, 42), "      PONTO ESTAÇÃO -  " + std::to_string(prompts) + "      NOME ..... :");
    EXPECT_EQ(s.Row(2), std::string(80, ' '));
  }
  EXPECT_EQ(prompts, 3);

  // The recorded traverse gives the reports that the same data file typed gives.
  const Reports typed = ReportsOfTypedFile(dataFile);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.RES")), typed.results);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.COR")), typed.coordinates);
}

TEST(RecordedTraverse, Tc307RecordingTakesItsHeightWordsAndIgnoresTheCorrectionWord) {
  TempRoot root;
  const std::string h = " 87..10+00001700 88..10+00001520";
  const std::string c = "0034+005";  // no effect for the TC307
  root.Write(root.C("KORVATO/DATA/REG.GSI"),
             GsiBlock("00009001", "00000000", "00050000", c, h) + GsiBlock("00000002", "20000000", "00100000", c, h) +
                 GsiBlock("00000001", "00000000", "00100000", c, h) +
                 GsiBlock("00000003", "20000000", "00100000", c, h) +
                 GsiBlock("00000002", "00000000", "00100000", c, h) +
                 GsiBlock("00009002", "20000000", "00050000", c, h) + "\r\n");  // an empty line at the end
  const std::string keys = Answers({"3", "1", "RECPOL.DAT", "REG"}) + Answers(ElementAnswers("TC307")) +
                           Answers(kTypeAndPoints) + Answers({"E1", "E2", "E3"}) + "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<std::string> expected = Header("TC307");
  for (const auto& station : {Station("E1", " 9001   ", "    50.000", " 2      ", "   100.000"),
                              Station("E2", " 1      ", "   100.000", " 3      ", "   100.000"),
                              Station("E3", " 2      ", "   100.000", " 9002   ", "    50.000")})
    expected.insert(expected.end(), station.begin(), station.end());
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), Dos(expected));
  EXPECT_FALSE(ReadBytes(root.C("KORVATO/DATA/RECPOL.COR")).empty());
}

namespace {
// An SDR identifier: 16 characters, right-aligned.
std::string Id(const std::string& name) { return std::string(16 - name.size(), ' ') + name; }

std::string SdrStation(const std::string& station, const std::string& back, const std::string& backDistance,
                       const std::string& fore, const std::string& foreDistance) {
  return "02TP" + Id(station) + "1000.000  1000.000  50.000  1.520\r\n" + "03NM1.700\r\n" + "09F1" + Id(station) +
         Id(back) + backDistance + "  100.0000  0.0000\r\n" + "03NM1.700\r\n" + "09F1" + Id(station) + Id(fore) +
         foreDistance + "  100.0000  200.0000\r\n";
}
const std::string kSdrHeader = "00NMSDR33 V04-04.02     07-Mar-26 08:00 213121\r\n10NMPOLIGONAL     121111\r\n"
                               "06NM1.00000000      \r\n01NM:SET500 V01-00    020078\r\n";
}  // namespace

TEST(RecordedTraverse, SdrRecordingGivesStationsFromItsRecords) {
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/REG.SDR"), kSdrHeader + SdrStation("E1", "0009001", " 50.000", "0000002", " 100.000") +
                                                 SdrStation("E2", "0000001", " 100.000", "0000003", " 100.000") +
                                                 SdrStation("E3", "0000002", " 100.000", "0009002", " 50.000"));
  const std::string keys =
      Answers({"4", "1", "RECPOL.DAT", "REG"}) + Answers(ElementAnswers("SET500")) + Answers(kTypeAndPoints) + "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // Station names: the last 12 characters of the identifiers; the backsight names kept as
  // read, the foresight names without their leading zeros.
  std::vector<std::string> expected = Header("SET500");
  const std::string blanks(10, ' ');
  for (const auto& station : {Station(blanks + "E1", " 0009001", "    50.000", " 2      ", "   100.000"),
                              Station(blanks + "E2", " 0000001", "   100.000", " 3      ", "   100.000"),
                              Station(blanks + "E3", " 0000002", "   100.000", " 9002   ", "    50.000")})
    expected.insert(expected.end(), station.begin(), station.end());
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), Dos(expected));
  EXPECT_FALSE(ReadBytes(root.C("KORVATO/DATA/RECPOL.RES")).empty());
  EXPECT_FALSE(ReadBytes(root.C("KORVATO/DATA/RECPOL.COR")).empty());
}

// Recordings that give three stations, the fourth cut short, and one of four stations whose
// third foresight was recorded with a distance of 0 (a side of a traverse of four stations).
namespace {
std::string FourthCutShort() {
  const std::string fourth = SdrStation("E4", "0000003", " 100.000", "0009002", " 50.000");
  return kSdrHeader + SdrStation("E1", "0009001", " 50.000", "0000002", " 100.000") +
         SdrStation("E2", "0000001", " 100.000", "0000003", " 100.000") +
         SdrStation("E3", "0000002", " 100.000", "0000004", " 100.000") + fourth.substr(0, fourth.find("\r\n") + 2);
}
std::string T1000WithThirdForesightWithoutDistance() {
  const std::string c = "0152+170";
  return T1000Recording(5) + GsiBlock("00000004", "20000000", "00000000", "0000+000") +
         GsiBlock("00000003", "00000000", "00100185", c) + GsiBlock("00009002", "20000000", "00050000", c);
}
}  // namespace

// A recording that cannot give the stations typed is said at once, and the number asked
// again (it ran out after the whole entry of the stations before); what it holds is said
// when it is named, under the general elements, and so is a sight without a distance,
// named again with the number it stops.
TEST(RecordedTraverse, ARecordingThatCannotGiveTheStationsTypedIsSaidAndTheNumberAskedAgain) {
  struct Case {
    const char* what;
    int format;
    const char* file;
    std::string recording;
    const char* instrument;
    const char* holds;     // row 14 once it is named
    const char* sight;     // row 15
    const char* gives;     // (47, 6) when 4 stations are asked
    const char* stopping;  // (48, 7)
  } cases[] = {
      {"GSI, seven blocks for four stations", 2, "REG.GSI",
       T1000Recording(6) + GsiBlock("00000099", "12345678", "00012345", "0099+099"), "T1000",
       "A GRAVAÇÃO TEM 7 BLOCOS DE OBSERVAÇÃO: DÁ ATÉ 3 ESTAÇÕES (2 BLOCOS CADA).", "",
       "   (A Gravação só dá 3 Pontos) ", ""},
      {"GSI, six blocks and blank lines", 2, "REG.GSI", T1000Recording(6) + "   \r\n\r\n", "T1000",
       "A GRAVAÇÃO TEM 6 BLOCOS DE OBSERVAÇÃO: DÁ ATÉ 3 ESTAÇÕES (2 BLOCOS CADA).", "",
       "   (A Gravação só dá 3 Pontos) ", ""},
      {"SDR, three stations and the station record of a fourth", 4, "REG.SDR", FourthCutShort(), "SET500",
       "A GRAVAÇÃO TEM 4 ESTAÇÕES (02) E 6 OBSERVAÇÕES (09): DÁ ATÉ 3 ESTAÇÕES.", "",
       "   (A Gravação só dá 3 Pontos) ", ""},
      {"GSI, four stations, the third foresight without a distance", 2, "REG.GSI",
       T1000WithThirdForesightWithoutDistance(), "T1000",
       "A GRAVAÇÃO TEM 8 BLOCOS DE OBSERVAÇÃO: DÁ ATÉ 4 ESTAÇÕES (2 BLOCOS CADA).",
       "A VISADA VANTE DA ESTAÇÃO 3 (LINHA 6) NÃO TEM DISTÂNCIA.", "   (A Gravação só dá 3 Pontos) ",
       "(Estação 3 sem Distância Vante)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRoot root;
    root.Write(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
    root.Write(root.C(std::string("KORVATO/DATA/") + c.file), c.recording);
    std::string keys = Answers({std::to_string(c.format), "1", "RECPOL.DAT", "REG"}) +
                       Answers(ElementAnswers(c.instrument)) + (c.format == 2 ? "N" : "");
    // The date, the traverse type, then 4 stations: asked again; the keys end there.
    keys += Answers({kTypeAndPoints[0], kTypeAndPoints[1], "4"});
    const ProgramRun run = Wpercurs(root, keys);
    EXPECT_EQ(run.exitCode, 100) << run.standardError;
    EXPECT_EQ(run.standardError.rfind("Runtime error 100 at EnterSupportPoints.\n", 0), 0u) << run.standardError;
    bool held = false;
    for (const ScreenSnapshot& s : run.screens)
      held = held || (s.TextAt(2, 14, 78).rfind(c.holds, 0) == 0 && TrimmedRight(s.TextAt(2, 15, 78)) == c.sight &&
                      s.column == 20 && s.row == 22);  // still there when the type is asked
    EXPECT_TRUE(held);
    const ScreenSnapshot& again = run.screens[run.screens.size() - 2];  // the last wait, before the end
    EXPECT_EQ(again.column, 42);
    EXPECT_EQ(again.row, 4);
    EXPECT_EQ(again.TextAt(47, 6, 31), c.gives);
    EXPECT_EQ(TrimmedRight(again.TextAt(48, 7, 33)), c.stopping);
    EXPECT_EQ(ReadBytes(root.C(std::string("KORVATO/DATA/") + c.file)), c.recording);
  }
}

// --- Recordings of today's instruments: words by index, units, blank records, SDR records
//     by type; and the recording checked whole when it is named for the new data file.

namespace {

// A GSI-16 word: index, information (the fourth character the unit code), sign, 16 digits.
std::string Word16(const std::string& head, const std::string& digits) {
  return head + "+" + std::string(16 - digits.size(), '0') + digits;
}

// The fixture traverse recorded by a TC307 in GSI-16, angles in 360° sexagesimal (unit 4:
// 0° and 180°00'00.0", zenith 90°), distances in metres to 1/10 mm (unit 6), the height
// words before the readings, and a blank record after every block.
std::string Tc307Gsi16Recording() {
  const struct {
    const char* point;
    const char* hz;
    const char* distance;
  } blocks[] = {{"9001", "0", "500000"}, {"2", "18000000", "1000000"}, {"1", "0", "1000000"},
                {"3", "18000000", "1000000"}, {"2", "0", "1000000"}, {"9002", "18000000", "500000"}};
  std::string text;
  for (const auto& b : blocks) {
    text += "*" + Word16("110001", b.point) + " " + Word16("87...0", "1700") + " " + Word16("88...0", "1520") + " " +
            Word16("21.324", b.hz) + " " + Word16("22.324", "9000000") + " " + Word16("31...6", b.distance) +
            " \r\n\r\n";
  }
  return text;
}

// What the screen shows when a recording is refused, at the prompt that asks for it again.
struct Refused {
  bool shown = false;
  std::string title;  // (25, 21)
  int titleAttribute = 0;
  std::string sentence;  // rows 22 and 23 from column 2, joined
};
Refused RefusalOnScreen(const ProgramRun& run) {
  Refused refused;
  for (const ScreenSnapshot& s : run.screens) {
    if (s.kind != "line" || s.row != 19 || s.TextAt(25, 21, 19) != "GRAVAÇÃO RECUSADA !") continue;
    refused.shown = true;
    refused.title = s.TextAt(25, 21, 19);
    refused.titleAttribute = s.AttributeAt(25, 21);
    std::string first = s.TextAt(2, 22, 78), second = s.TextAt(2, 23, 78);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    while (!second.empty() && second.back() == ' ') second.pop_back();
    refused.sentence = second.empty() ? first : first + " " + second;
  }
  return refused;
}

}  // namespace

TEST(RecordedTraverse, EmptyRecordingOrHeaderOnlyIsRefusedWhenNamed) {
  struct Case {
    const char* what;
    int format;
    const char* file;
    std::string recording;
    const char* sentence;
  } cases[] = {
      {"empty GSI file", 3, "REG.GSI", "", "Ficheiro REG.GSI: não tem blocos de observação (com a palavra 21)."},
      {"GSI file of blank lines", 3, "REG.GSI", "\r\n   \r\n",
       "Ficheiro REG.GSI: não tem blocos de observação (com a palavra 21)."},
      {"GSI file of coordinates", 3, "REG.GSI", "110004+00000011 81..00+00515836 82..00+00525871 83..00+00003079\r\n",
       "Ficheiro REG.GSI: não tem blocos de observação (com a palavra 21)."},
      {"SDR header only", 4, "REG.SDR", kSdrHeader, "Ficheiro REG.SDR: não tem registos de observação (09)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRoot root;
    root.Write(root.C(std::string("KORVATO/DATA/") + c.file), c.recording);
    // The name is asked again; the keys end there.
    const ProgramRun run = Wpercurs(root, Answers({std::to_string(c.format), "1", "RECPOL.DAT", "REG"}));
    EXPECT_EQ(run.exitCode, 100) << run.standardError;
    const Refused refused = RefusalOnScreen(run);
    ASSERT_TRUE(refused.shown);
    EXPECT_EQ(refused.sentence, c.sentence);
    EXPECT_FALSE(HostFileExists(root.C("KORVATO/DATA/RECPOL.DAT")));
    EXPECT_EQ(ReadBytes(root.C(std::string("KORVATO/DATA/") + c.file)), c.recording);
  }
}

// A recording that cannot give any traverse its three stations, for want of blocks or
// records or because a sight that every type measures a side with has no distance, is
// refused when it is named.
TEST(RecordedTraverse, ARecordingThatCannotGiveThreeStationsIsRefusedWhenNamed) {
  const std::string second = SdrStation("E2", "0000001", " 0.000", "0000003", " 100.000");
  struct Case {
    const char* what;
    int format;
    std::string file;
    std::string recording;
    const char* sentence;
  } cases[] = {
      {"GSI, five blocks", 2, "REG.GSI", T1000Recording(5),
       "Ficheiro REG.GSI: a gravação só dá 2 estações e uma poligonal tem pelo menos 3."},
      {"GSI, four blocks and blank lines", 3, "REG.GSI", T1000Recording(4) + "   \r\n\r\n",
       "Ficheiro REG.GSI: a gravação só dá 2 estações e uma poligonal tem pelo menos 3."},
      {"SDR, the second backsight with a distance of 0", 4, "REG.SDR",
       kSdrHeader + SdrStation("E1", "0009001", " 50.000", "0000002", " 100.000") + second +
           SdrStation("E3", "0000002", " 100.000", "0009002", " 50.000"),
       "Ficheiro REG.SDR, linha 12: a visada atrás da estação 2 (ponto \"0000001\") não tem distância: só dá 1 "
       "estação e uma poligonal tem pelo menos 3."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRoot root;
    root.Write(root.C("KORVATO/DATA/" + c.file), c.recording);
    const ProgramRun run = Wpercurs(root, Answers({std::to_string(c.format), "1", "RECPOL.DAT", "REG"}));
    EXPECT_EQ(run.exitCode, 100) << run.standardError;
    EXPECT_EQ(RefusalOnScreen(run).sentence, c.sentence);
    EXPECT_FALSE(HostFileExists(root.C("KORVATO/DATA/RECPOL.DAT")));
    EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/" + c.file)), c.recording);
  }
}

TEST(RecordedTraverse, Gsi16RecordingInDegreesWithBlankRecordsGivesTheSameDataFile) {
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/REG.GSI"), Tc307Gsi16Recording());
  const std::string keys = Answers({"3", "1", "RECPOL.DAT", "REG"}) + Answers(ElementAnswers("TC307")) +
                           Answers(kTypeAndPoints) + Answers({"E1", "E2", "E3"}) + "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // 180° is 200 gon and 90° 100 gon; the distances 50.0000 and 100.0000 m.
  std::vector<std::string> expected = Header("TC307");
  for (const auto& station : {Station("E1", " 9001   ", "    50.000", " 2      ", "   100.000"),
                              Station("E2", " 1      ", "   100.000", " 3      ", "   100.000"),
                              Station("E3", " 2      ", "   100.000", " 9002   ", "    50.000")})
    expected.insert(expected.end(), station.begin(), station.end());
  const std::string dataFile = Dos(expected);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), dataFile);
  const Reports typed = ReportsOfTypedFile(dataFile);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.RES")), typed.results);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.COR")), typed.coordinates);
}

TEST(RecordedTraverse, RecordingThatCannotFeedTheDataFileIsRefusedAndAskedAgain) {
  TempRoot root;
  root.Write(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
  // Block 3 of the recording has a letter in its zenith reading.
  std::string bad = T1000Recording();
  const std::size_t third = bad.find("\r\n", bad.find("\r\n") + 2) + 2;
  bad.replace(third + 42, 1, "A");
  root.Write(root.C("KORVATO/DATA/MAU.GSI"), bad);
  root.Write(root.C("KORVATO/DATA/REG.GSI"), T1000Recording());
  // The refused name, then one that does not exist, then the good one.
  const std::string keys = Answers({"2", "1", "RECPOL.DAT", "MAU", "NADA", "REG"}) + Answers(ElementAnswers("T1000")) +
                           "N" + Answers(kTypeAndPoints) + Answers({"E1", "E2", "E3"}) + "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const Refused refused = RefusalOnScreen(run);
  ASSERT_TRUE(refused.shown);
  EXPECT_EQ(refused.titleAttribute, 0x9F);  // blinking white on blue
  EXPECT_EQ(refused.sentence,
            "Ficheiro MAU.GSI, linha 3: a palavra 22 (leitura zenital) não é um número: \"22.102+100A0000\".");
  // At the next prompt the sentence is gone and the missing file is said over the title
  // whole (the GSI prompt no longer blanks row 21 from column 45 over its own message).
  std::vector<const ScreenSnapshot*> prompts;
  for (const ScreenSnapshot& s : run.screens)
    if (s.kind == "line" && s.row == 19 && s.TextAt(8, 19, 8) == "Ficheiro") prompts.push_back(&s);
  ASSERT_EQ(prompts.size(), 3u);
  EXPECT_EQ(prompts[2]->TextAt(25, 21, 26), "ESSE FICHEIRO NÃO EXISTE !");
  EXPECT_EQ(prompts[2]->Row(22), std::string(80, ' '));
  EXPECT_EQ(prompts[2]->Row(23), std::string(80, ' '));
  // The recording named next is used.
  std::vector<std::string> expected = Header("T1000");
  for (const auto& station : kGsiStations) expected.insert(expected.end(), station.begin(), station.end());
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), Dos(expected));
}

TEST(RecordedTraverse, CorruptedRecordingsAreRefusedInsteadOfGivingZeros) {
  // What gave a zenith of 0.0000 and a distance of −0.170 in the data file, each refused
  // when the recording is named: no data file is created.
  const std::string good = T1000Recording();
  const std::size_t block2 = good.find("\r\n") + 2;
  struct Case {
    const char* what;
    std::string recording;
    const char* sentence;
  } cases[] = {
      {"ten bytes over a zenith word", good.substr(0, block2 + 36) + "XXXXXXXXXX" + good.substr(block2 + 46),
       "Ficheiro REG.GSI, linha 2: a palavra 22 (leitura zenital) está numa unidade desconhecida: "
       "\"22.1XXXXXXXXXX0\"."},
      {"letters in a zenith reading", good.substr(0, block2 + 40) + "XXXX" + good.substr(block2 + 44),
       "Ficheiro REG.GSI, linha 2: a palavra 22 (leitura zenital) não é um número: \"22.102+1XXXX000\"."},
      {"a block cut in half", good.substr(0, block2 + 40) + "\r\n" + good.substr(good.find("\r\n", block2) + 2),
       "Ficheiro REG.GSI, linha 2: a palavra 22 (leitura zenital) está incompleta: \"22.102+1\"."},
      {"a trailing blank in the distance", good.substr(0, block2 + 62) + " " + good.substr(block2 + 63),
       "Ficheiro REG.GSI, linha 2: a palavra 31 (distância inclinada) não é um número: \"31..00+0010018\"."},
      {"the distance word missing", good.substr(0, block2 + 47) + good.substr(block2 + 63),
       "Ficheiro REG.GSI, linha 2: o bloco não tem a palavra 31 (distância inclinada): observação sem distância."},
      {"a GSI-16 recording as the T1000", Tc307Gsi16Recording(),
       "Ficheiro REG.GSI, linha 1: bloco em GSI-16 (começa por \"*\"): o T1000 só grava GSI-8."},
  };
  for (const Case& c : cases) {
    TempRoot root;
    root.Write(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
    root.Write(root.C("KORVATO/DATA/REG.GSI"), c.recording);
    const ProgramRun run = Wpercurs(root, Answers({"2", "1", "RECPOL.DAT", "REG"}));
    EXPECT_EQ(run.exitCode, 100) << c.what;  // the keys run out while the name is asked again
    EXPECT_EQ(RefusalOnScreen(run).sentence, c.sentence) << c.what;
    EXPECT_FALSE(HostFileExists(root.C("KORVATO/DATA/RECPOL.DAT"))) << c.what;
  }
}

TEST(RecordedTraverse, RecordingNamedForAnExistingDataFileIsNotRead) {
  std::vector<std::string> lines = Header("T1000");
  for (const auto& station : kGsiStations) lines.insert(lines.end(), station.begin(), station.end());
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/RECPOL.DAT"), Dos(lines));
  root.Write(root.C("KORVATO/DATA/REG.GSI"), "not a recording at all\r\n");
  const ProgramRun run = Wpercurs(root, Answers({"2", "2", "RECPOL.DAT", "REG"}) + "\nN");
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_FALSE(RefusalOnScreen(run).shown);
  EXPECT_FALSE(ReadBytes(root.C("KORVATO/DATA/RECPOL.COR")).empty());
}

namespace {
// An SDR33 field: 16 characters, left-aligned.
std::string F(const std::string& text) { return text + std::string(16 - text.size(), ' '); }

// A station of the fixture traverse recorded as a job: notes, a backsight record (07) and
// the computed coordinates (08) between the observations, one 03 for both sights, angles
// in decimal degrees (90° zenith, 0° and 180°).
std::string SdrJobStation(const std::string& station, const std::string& back, const std::string& backDistance,
                          const std::string& fore, const std::string& foreDistance) {
  return "13NMStation " + station + "\r\n" + "02TP" + Id(station) + F("1000.000") + F("1000.000") + F("50.000") +
         F("1.520") + F(station) + "\r\n" + "07TP" + Id(station) + Id(back) + F("0.0000") + F("0.0000") + "\r\n" +
         "03NM" + F("1.700") + "\r\n" + "09F1" + Id(station) + Id(back) + F(backDistance) + F("90.00000000") +
         F("0.00000000") + F(back) + "\r\n" + "08TP" + Id(back) + F("1000.000") + F("950.000") + F("50.000") + "\r\n" +
         "09F1" + Id(station) + Id(fore) + F(foreDistance) + F("90.00000000") + F("180.00000000") + F(fore) + "\r\n";
}
const std::string kSdrDegreesHeader = "00NMSDR33 V04-04.34    25-Nov-15 12:33 111121\r\n10NMPOLIGONAL     121111\r\n"
                                      "06NM1.00000000      \r\n13NMAngle Units: Dec.Degrees\r\n";
}  // namespace

TEST(RecordedTraverse, SdrJobRecordingInDegreesIsTakenByRecordType) {
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/REG.SDR"),
             kSdrDegreesHeader + SdrJobStation("E1", "0009001", "50.000", "0000002", "100.000") +
                 SdrJobStation("E2", "0000001", "100.000", "0000003", "100.000") +
                 SdrJobStation("E3", "0000002", "100.000", "0009002", "50.000"));
  const std::string keys =
      Answers({"4", "1", "RECPOL.DAT", "REG"}) + Answers(ElementAnswers("SET500")) + Answers(kTypeAndPoints) + "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<std::string> expected = Header("SET500");
  const std::string blanks(10, ' ');
  for (const auto& station : {Station(blanks + "E1", " 0009001", "    50.000", " 2      ", "   100.000"),
                              Station(blanks + "E2", " 0000001", "   100.000", " 3      ", "   100.000"),
                              Station(blanks + "E3", " 0000002", "   100.000", " 9002   ", "    50.000")})
    expected.insert(expected.end(), station.begin(), station.end());
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), Dos(expected));
}

TEST(RecordedTraverse, SdrSightsToTheReferencesMayBeAngleOnly) {
  // Station 1's backsight and station N's foresight recorded angle-only, as the SDR33 jobs
  // record their orientation: only their directions count, so the traverse is the one
  // recorded with their distances (50 m), its data file with a distance of 0 for them.
  const auto run = [](const std::string& backDistance, const std::string& foreDistance, TempRoot& root) {
    root.Write(root.C("KORVATO/DATA/REG.SDR"),
               kSdrDegreesHeader + SdrJobStation("E1", "0009001", backDistance, "0000002", "100.000") +
                   SdrJobStation("E2", "0000001", "100.000", "0000003", "100.000") +
                   SdrJobStation("E3", "0000002", "100.000", "0009002", foreDistance));
    return Wpercurs(root, Answers({"4", "1", "RECPOL.DAT", "REG"}) + Answers(ElementAnswers("SET500")) +
                              Answers(kTypeAndPoints) + "\nN");
  };
  TempRoot measured, angleOnly;
  ASSERT_EQ(run("50.000", "50.000", measured).exitCode, 0);
  const ProgramRun result = run("", "", angleOnly);
  ASSERT_EQ(result.exitCode, 0) << result.standardError;
  std::vector<std::string> expected = Header("SET500");
  const std::string blanks(10, ' ');
  for (const auto& station : {Station(blanks + "E1", " 0009001", "     0.000", " 2      ", "   100.000"),
                              Station(blanks + "E2", " 0000001", "   100.000", " 3      ", "   100.000"),
                              Station(blanks + "E3", " 0000002", "   100.000", " 9002   ", "     0.000")})
    expected.insert(expected.end(), station.begin(), station.end());
  EXPECT_EQ(ReadBytes(angleOnly.C("KORVATO/DATA/RECPOL.DAT")), Dos(expected));
  EXPECT_EQ(ReadBytes(angleOnly.C("KORVATO/DATA/RECPOL.COR")), ReadBytes(measured.C("KORVATO/DATA/RECPOL.COR")));
}

TEST(RecordedTraverse, SdrSightOfASideWithoutDistanceIsRefusedNamingItsLine) {
  // E2's backsight is a sighting of side 1: refused when the recording is named.
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/REG.SDR"), kSdrDegreesHeader +
                                                 SdrJobStation("E1", "0009001", "50.000", "0000002", "100.000") +
                                                 SdrJobStation("E2", "0000001", "", "0000003", "100.000") +
                                                 SdrJobStation("E3", "0000002", "100.000", "0009002", "50.000"));
  const ProgramRun run = Wpercurs(root, Answers({"4", "1", "RECPOL.DAT", "REG"}));
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_EQ(RefusalOnScreen(run).sentence,
            "Ficheiro REG.SDR, linha 16: a observação do ponto \"0000001\" (registo 09) não tem distância.");
  EXPECT_FALSE(HostFileExists(root.C("KORVATO/DATA/RECPOL.DAT")));
}

TEST(RecordedTraverse, SdrAngleOnlyFirstBacksightRefusesATraverseClosedOnItselfAtItsType) {
  // In type 3 station 1's backsight is a sighting of the closing side: the recording passes
  // its check (types 1 and 2 may use it), the sight is named under the general elements,
  // and type 3 is asked again at once, naming the sight; type 1 is taken.
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/REG.SDR"), kSdrDegreesHeader +
                                                 SdrJobStation("E1", "0000003", "", "0000002", "100.000") +
                                                 SdrJobStation("E2", "0000001", "100.000", "0000003", "100.000") +
                                                 SdrJobStation("E3", "0000002", "100.000", "0000001", "100.000"));
  const ProgramRun run = Wpercurs(root, Answers({"4", "1", "RECPOL.DAT", "REG"}) + Answers(ElementAnswers("SET500")) +
                                            Answers({"07-03-2026", "3", "1"}));
  EXPECT_EQ(run.exitCode, 100) << run.standardError;
  EXPECT_EQ(run.standardError.rfind("Runtime error 100 at EnterSupportPoints.\n", 0), 0u) << run.standardError;
  bool refused = false;
  for (const ScreenSnapshot& s : run.screens)
    refused = refused || (s.column == 20 && s.row == 22 &&
                          TrimmedRight(s.TextAt(25, 24, 56)) == "(Tipo 3 Impossível: Estação 1 sem Distância Atrás)" &&
                          TrimmedRight(s.TextAt(2, 15, 78)) == "A VISADA ATRÁS DA ESTAÇÃO 1 (LINHA 9) NÃO TEM DISTÂNCIA.");
  EXPECT_TRUE(refused);
  const ScreenSnapshot& last = run.screens[run.screens.size() - 2];
  EXPECT_EQ(last.column, 42);
  EXPECT_EQ(last.row, 4);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")),
            Dos({"OBRA GRAVADA", "P7", "SET500", "07-03-2026", "1"}));
}

namespace {

// The fixture traverse recorded by a Nikon (RAW v2.00, gon, metres): each set-up names its
// backsight, the shots to the next station are named after it, a side shot among them.
std::string NikonRecording(bool withShotToE3 = true) {
  std::string text =
      "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\nCO,Angle Units: Gons\r\nCO,Zero VA: Zenith\r\n"
      "ST,E1,,9001,,1.520,0.0000,0.0000\r\n"
      "SS,9001,1.700,50.000,0.0000,100.0000,10:00:00,\r\n"
      "SS,X1,1.700,12.000,50.0000,100.0000,10:01:00,MURO\r\n"
      "SS,E2,1.700,100.000,200.0000,100.0000,10:02:00,\r\n"
      "ST,E2,,E1,,1.520,0.0000,0.0000\r\n"
      "SS,E1,1.700,100.000,0.0000,100.0000,10:10:00,\r\n";
  if (withShotToE3) text += "SS,E3,1.700,100.000,200.0000,100.0000,10:11:00,\r\n";
  text +=
      "ST,E3,,E2,,1.520,0.0000,0.0000\r\n"
      "SS,E2,1.700,100.000,0.0000,100.0000,10:20:00,\r\n"
      "SS,9002,1.700,50.000,200.0000,100.0000,10:21:00,\r\n";
  return text;
}

}  // namespace

TEST(RecordedTraverse, RecordingOfTodayGivesStationsFromItsSetUps) {
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/REG.RAW"), NikonRecording());
  const std::string keys = Answers({"5", "1", "RECPOL.DAT", "REG.RAW"}) + Answers(ElementAnswers("SET500")) +
                           Answers(kTypeAndPoints) + "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<std::string> expected = Header("SET500");
  // The names as recorded, right-aligned by the data file as typed ones are.
  for (const auto& station : {Station("E1", "    9001", "    50.000", "      E2", "   100.000"),
                              Station("E2", "      E1", "   100.000", "      E3", "   100.000"),
                              Station("E3", "      E2", "   100.000", "    9002", "    50.000")})
    expected.insert(expected.end(), station.begin(), station.end());
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), Dos(expected));
  EXPECT_FALSE(ReadBytes(root.C("KORVATO/DATA/RECPOL.COR")).empty());
}

TEST(RecordedTraverse, RecordingOfTodayWithoutBothSightsOrOfAnotherKindIsRefused) {
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/MAU.RAW"), NikonRecording(false));
  root.Write(root.C("KORVATO/DATA/T1000.GSI"), T1000Recording());
  root.Write(root.C("KORVATO/DATA/REG.TXT"), NikonRecording());  // recognised whatever its extension
  const std::string keys = Answers({"5", "1", "RECPOL.DAT", "MAU.RAW", "T1000.GSI", "REG.TXT"}) +
                           Answers(ElementAnswers("SET500")) + Answers(kTypeAndPoints) + "\nN";
  const ProgramRun run = Wpercurs(root, keys);
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  std::vector<std::string> sentences;
  for (const ScreenSnapshot& s : run.screens) {
    if (s.kind != "line" || s.row != 19 || s.TextAt(25, 21, 19) != "GRAVAÇÃO RECUSADA !") continue;
    std::string first = s.TextAt(2, 22, 78), second = s.TextAt(2, 23, 78);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    while (!second.empty() && second.back() == ' ') second.pop_back();
    sentences.push_back(second.empty() ? first : first + " " + second);
  }
  ASSERT_EQ(sentences.size(), 2u);
  EXPECT_EQ(sentences[0],
            "Ficheiro MAU.RAW, linha 9 (Nikon RAW): a estação \"E2\" não tem visada à frente (à estação seguinte da "
            "poligonal).");
  EXPECT_EQ(sentences[1], "Ficheiro T1000.GSI: é um registo GSI: escolha o formato 2 ou 3.");
  EXPECT_FALSE(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")).empty());
}

namespace {
std::string FirstDosLines(const std::string& text, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count; ++i) end = text.find("\r\n", end) + 2;
  return text.substr(0, end);
}
}  // namespace

TEST(RecordedTraverse, StoppedEntryGoesOnFromTheRecordingAtTheNextStation) {
  const std::string h = " 87..10+00001520 88..10+00001520";
  const std::string c = "0034+005";
  const std::string gsi = GsiBlock("00009001", "00000000", "00050000", c, h) +
                          GsiBlock("00000002", "20000000", "00100000", c, h) +
                          GsiBlock("00000001", "00000000", "00100000", c, h) +
                          GsiBlock("00000003", "20000000", "00100000", c, h) +
                          GsiBlock("00000002", "00000000", "00100000", c, h) +
                          GsiBlock("00009002", "20000000", "00050000", c, h);
  const std::string sdr = kSdrHeader + SdrStation("E1", "0009001", " 50.000", "0000002", " 100.000") +
                          SdrStation("E2", "0000001", " 100.000", "0000003", " 100.000") +
                          SdrStation("E3", "0000002", " 100.000", "0009002", " 50.000");
  struct Case {
    std::string format, instrument, recording, extension, typed;
  };
  // Format 5 (a recording of today, named with its extension): its stations are taken by
  // their number, the ones on disk are not read again.
  for (const Case& kind : {Case{"3", "TC307", gsi, "GSI", "REG"}, Case{"4", "SET500", sdr, "SDR", "REG"},
                           Case{"5", "SET500", NikonRecording(), "RAW", "REG.RAW"}}) {
    // The uninterrupted entry.
    std::string whole, results;
    const std::vector<std::string> names = {"E1", "E2", "E3"};
    const bool typedNames = kind.extension == "GSI";
    {
      TempRoot root;
      root.Write(root.C("KORVATO/DATA/REG." + kind.extension), kind.recording);
      const ProgramRun run = Wpercurs(root, Answers({kind.format, "1", "RECPOL.DAT", kind.typed}) +
                                                Answers(ElementAnswers(kind.instrument)) + Answers(kTypeAndPoints) +
                                                (typedNames ? Answers(names) : "") + "\nN");
      ASSERT_EQ(run.exitCode, 0) << run.standardError;
      whole = ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT"));
      results = ReadBytes(root.C("KORVATO/DATA/RECPOL.RES"));
    }
    // Stopped after the support points, inside station 1, after station 1, inside station 2.
    for (const int k : {12, 13, 15, 17, 19}) {
      SCOPED_TRACE(kind.instrument + ", lines on disk " + std::to_string(k));
      TempRoot root;
      root.Write(root.C("KORVATO/DATA/REG." + kind.extension), kind.recording);
      root.Write(root.C("KORVATO/DATA/RECPOL.DAT"), FirstDosLines(whole, k));
      std::vector<std::string> rest;
      for (int station = 0; station < 3 && typedNames; ++station)
        if (k < 12 + 5 * station + 2) rest.push_back(names[static_cast<std::size_t>(station)]);
      const ProgramRun run =
          Wpercurs(root, Answers({kind.format, "1", "RECPOL.DAT", "s", kind.typed}) + Answers(rest) + "\nN");
      ASSERT_EQ(run.exitCode, 0) << run.standardError;
      EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), whole);
      EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.RES")), results);
    }
  }
}

// A stopped entry whose general elements are not all on disk: the recording named again
// is said under the general elements as for a new file, and a number of stations it cannot
// give is asked again at once.
// A stopped entry whose type, or number of stations, is on disk: a recording that cannot
// give them is refused when it is named (the number would be asked for ever, or the entry
// would stop half-way).
TEST(RecordedTraverse, AStoppedEntryRefusesARecordingThatCannotGiveWhatItsDataFileHolds) {
  const std::string angleOnlyFirstBacksight =
      kSdrDegreesHeader + SdrJobStation("E1", "0000003", "", "0000002", "100.000") +
      SdrJobStation("E2", "0000001", "100.000", "0000003", "100.000") +
      SdrJobStation("E3", "0000002", "100.000", "0000001", "100.000");
  const std::string threeStations = kSdrHeader + SdrStation("E1", "0009001", " 50.000", "0000002", " 100.000") +
                                    SdrStation("E2", "0000001", " 100.000", "0000003", " 100.000") +
                                    SdrStation("E3", "0000002", " 100.000", "0009002", " 50.000");
  struct Case {
    const char* what;
    std::string recording;
    std::vector<std::string> onDisk;
    const char* sentence;
  } cases[] = {
      {"type 3 on disk, station 1's backsight angle-only", angleOnlyFirstBacksight,
       {"OBRA GRAVADA", "P7", "SET500", "07-03-2026", "3"},
       "Ficheiro REG.SDR, linha 9: a visada atrás da estação 1 (ponto \"0000003\") não tem distância: só dá 0 "
       "estações ao tipo 3 do ficheiro de dados."},
      {"4 stations on disk, 3 recorded", threeStations, {"OBRA GRAVADA", "P7", "SET500", "07-03-2026", "1", "4"},
       "Ficheiro REG.SDR: a gravação só dá 3 estações e o ficheiro de dados tem 4."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRoot root;
    root.Write(root.C("KORVATO/DATA/REG.SDR"), c.recording);
    const std::string stopped = Dos(c.onDisk);
    root.Write(root.C("KORVATO/DATA/RECPOL.DAT"), stopped);
    const ProgramRun run = Wpercurs(root, Answers({"4", "1", "RECPOL.DAT", "s", "REG"}));
    EXPECT_EQ(run.exitCode, 100) << run.standardError;
    EXPECT_EQ(RefusalOnScreen(run).sentence, c.sentence);
    EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")), stopped);
  }
  // With its type 1 on disk the same recording is taken: types 1 and 2 need no distance there.
  TempRoot root;
  root.Write(root.C("KORVATO/DATA/REG.SDR"), angleOnlyFirstBacksight);
  root.Write(root.C("KORVATO/DATA/RECPOL.DAT"), Dos({"OBRA GRAVADA", "P7", "SET500", "07-03-2026", "1"}));
  const ProgramRun run = Wpercurs(root, Answers({"4", "1", "RECPOL.DAT", "s", "REG"}));
  EXPECT_FALSE(RefusalOnScreen(run).shown);
  EXPECT_EQ(run.standardError.rfind("Runtime error 100 at EnterSupportPoints.\n", 0), 0u) << run.standardError;
}

TEST(RecordedTraverse, AStoppedEntrySaysWhatTheRecordingHoldsAndAsksAgainForMoreStationsThanItGives) {
  struct Case {
    const char* what;
    int format;
    const char* file;
    std::string recording;
    const char* instrument;
    const char* holds;
  } cases[] = {
      {"GSI, seven blocks", 2, "REG.GSI", T1000Recording(6) + GsiBlock("00000099", "12345678", "00012345", "0099+099"),
       "T1000", "A GRAVAÇÃO TEM 7 BLOCOS DE OBSERVAÇÃO: DÁ ATÉ 3 ESTAÇÕES (2 BLOCOS CADA)."},
      {"SDR, three stations and the station record of a fourth", 4, "REG.SDR", FourthCutShort(), "SET500",
       "A GRAVAÇÃO TEM 4 ESTAÇÕES (02) E 6 OBSERVAÇÕES (09): DÁ ATÉ 3 ESTAÇÕES."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempRoot root;
    root.Write(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
    root.Write(root.C(std::string("KORVATO/DATA/") + c.file), c.recording);
    // The work, the traverse and the instrument on disk; the date, the type and N typed.
    const std::vector<std::string> header = Header(c.instrument);
    const std::string stopped = Dos({header.begin(), header.begin() + 3});
    root.Write(root.C("KORVATO/DATA/RECPOL.DAT"), stopped);
    const std::string keys = Answers({std::to_string(c.format), "1", "RECPOL.DAT", "s", "REG"}) +
                             (c.format == 2 ? "N" : "") + Answers({"07-03-2026", "1", "4"});
    const ProgramRun run = Wpercurs(root, keys);
    EXPECT_EQ(run.exitCode, 100) << run.standardError;
    EXPECT_EQ(run.standardError.rfind("Runtime error 100 at EnterSupportPoints.\n", 0), 0u) << run.standardError;
    bool held = false;
    for (const ScreenSnapshot& s : run.screens)
      held = held || (s.TextAt(2, 14, 78).rfind(c.holds, 0) == 0 && s.TextAt(29, 6, 12) == "OBRA GRAVADA");
    EXPECT_TRUE(held);
    const ScreenSnapshot& again = run.screens[run.screens.size() - 2];
    EXPECT_EQ(again.column, 42);
    EXPECT_EQ(again.row, 4);
    EXPECT_EQ(again.TextAt(47, 6, 31), "   (A Gravação só dá 3 Pontos) ");
    // What was on disk stays, as the recording does.
    EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/RECPOL.DAT")).rfind(stopped, 0), 0u);
    EXPECT_EQ(ReadBytes(root.C(std::string("KORVATO/DATA/") + c.file)), c.recording);
  }
}
