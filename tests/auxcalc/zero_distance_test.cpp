// A slope distance of 0 (under half a millimetre: 0.000 in NOME.IN's field) would radiate
// the station itself: WAUXCAL refuses it as it refuses a negative one. Typed, it is asked
// again at its place (in the entry and in the correction); read from NOME.IN, report 106
// names the file and the line (the correction reads it, to be typed right); in a recording it is named as soon as it matters: a first
// observation without a distance refuses the recording when it is named, a later one bounds
// the number of points, and an SDR recording, computed whole, is refused when named.
//
// The points are the worked example of the radiation (station M0 100000, P0 200000,
// H0 100, bearing 50 gon, zenith 95 gon, 500 m: M 100352.501, P 200352.501 and, with
// HI 1.5 and HT 1.3, H 139.446); with HI − HT = 0.06 m H is 0.14 m lower, 139.306, and
// without heights 0.2 m lower, 139.246.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/auxcalc/wauxcal_root.h"
#include "tests/support/test_support.h"

using namespace korvato::testing;

namespace {

using WauxcalZeroDistance = WauxcalRoot;

std::string TextAt(const ScreenSnapshot& s, int column, int row, const std::string& utf8) {
  return s.TextAt(column, row, static_cast<int>(Cp(utf8).size()));
}

// How many times a line was asked again where it had been asked (two answers in a row at
// the same column and row).
int AskedAgain(const ProgramRun& run) {
  int again = 0;
  for (std::size_t i = 1; i < run.screens.size(); ++i)
    if (run.screens[i].kind == "line" && run.screens[i - 1].kind == "line" &&
        run.screens[i].column == run.screens[i - 1].column && run.screens[i].row == run.screens[i - 1].row)
      ++again;
  return again;
}

const std::string kHeaderR = "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nS\r\n";
const std::string kRecordedHeader = "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nC\r\n0.000\r\n";
const std::vector<std::string> kRecordedStation = {"EST", "R", "100000", "200000", "100"};

// --- Typed ------------------------------------------------------------------------------

TEST_F(WauxcalZeroDistance, ATypedDistanceOf0IsAskedAgainAtItsPlace) {
  // 0, 0.0004 (0.000 in the file) and −0 are refused and asked again; 0.001 is a distance.
  const ProgramRun run = Run(Answers({"1", "s", "1", "OBRA", "EST", "R", "100000", "200000", "100", "s", "2", "P1",
                                      "50", "95", "0", "0.0004", "-0", "500", "P2", "50", "95", "0.001", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), kHeaderR + "2\r\nP1         50.0000   95.0000  500.000\r\n"
                                       "P2         50.0000   95.0000    0.001\r\n");
  EXPECT_EQ(AskedAgain(run), 3);
  // Asked again where "DIST INCLINADA = " leaves the cursor, on a blank field.
  int atDistance = 0;
  for (const ScreenSnapshot& s : run.screens)
    if (s.kind == "line" && s.column == 31 && TextAt(s, 1, s.row, "             DIST INCLINADA = ") ==
                                                  "             DIST INCLINADA = ")
      ++atDistance;
  EXPECT_EQ(atDistance, 5);  // P1 four times, P2 once
}

// A stored NOME.IN whose distance is 0 (the computation stops on it with 106) opens in the
// correction, which shows the 0 to be typed right; a value wider than its field is still
// report 106 there, since the file could not hold it again.
TEST_F(WauxcalZeroDistance, TheCorrectionShowsADistanceOf0AndAsksAgainForOneTyped) {
  const std::string before = kHeaderR + "1\r\nP1         50.0000   95.0000    0.000\r\n";
  Put("OBRA.IN", before);
  // The station's page passed (PgDn); on the observation's, the distance: 0 and 0.0004 are
  // asked again, 500 is taken; then the corrections are written.
  const ProgramRun run = Run(Answers({"1", "n", "3", "OBRA", ">>", "", "", "", "0", "0.0004", "500", "s"}) + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), kHeaderR + "1\r\nP1         50.0000   95.0000  500.000\r\n");
  EXPECT_EQ(Get("OBRA.DAT"), "P1          100352.501  200352.501  139.246\r\n");
  // Asked with the 0 of the file shown, then twice again at the same place (each refused
  // answer blanked where it was typed).
  int atDistance = 0;
  for (const ScreenSnapshot& s : run.screens)
    if (s.kind == "line" && s.column == 31 && s.row == 4) {
      if (atDistance++ == 0)
        EXPECT_EQ(TextAt(s, 1, 4, "             DIST INCLINADA = 0.000"), "             DIST INCLINADA = 0.000");
      else
        EXPECT_EQ(TextAt(s, 1, 4, "             DIST INCLINADA = "), "             DIST INCLINADA = ");
    }
  EXPECT_EQ(atDistance, 3);

  const std::string wide = kHeaderR + "1\r\nP1         50.0000   95.0000 10000.000\r\n";
  Put("OBRA.IN", wide);
  const ProgramRun stopped = Run(Answers({"1", "n", "3", "OBRA"}));
  EXPECT_EQ(stopped.exitCode, 106);
  EXPECT_EQ(stopped.standardError, "Runtime error 106 at CorrectDataFile.\nFicheiro OBRA.IN, linha 7: a distância "
                                   "inclinada não cabe no seu campo de 9 caracteres (observação 1): 10000.000.\n");
  EXPECT_EQ(Get("OBRA.IN"), wide);
}

// A stopped entry is taken up again: the number of points on disk is not asked, and the
// next observation's distance of 0 is asked again. A stopped file that holds a distance of
// 0 is no entry to continue: it stays as it is, and its name is refused as any existing one.
TEST_F(WauxcalZeroDistance, AStoppedEntryGoesOnAndOneHoldingADistanceOf0StaysAsItIs) {
  const std::string stopped = kHeaderR + "2\r\nP1         50.0000   95.0000  500.000\r\n";
  Put("OBRA.IN", stopped);
  const ProgramRun run = Run(Answers({"1", "s", "1", "OBRA", "s", "P2", "50", "95", "0", "500", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), stopped + "P2         50.0000   95.0000  500.000\r\n");
  EXPECT_EQ(Get("OBRA.DAT"), "P1          100352.501  200352.501  139.246\r\n"
                             "P2          100352.501  200352.501  139.246\r\n");
  EXPECT_EQ(AskedAgain(run), 1);
  for (const ScreenSnapshot& s : run.screens)
    EXPECT_FALSE(s.kind == "line" && s.column == 26 &&
                 TextAt(s, 1, s.row, "NÚMERO TOTAL DE PONTOS : ") == "NÚMERO TOTAL DE PONTOS : ");

  const std::string withZero = kHeaderR + "2\r\nP1         50.0000   95.0000    0.000\r\n";
  Put("OBRA.IN", withZero);
  const ProgramRun refused = Run(Answers({"1", "s", "1", "OBRA"}));
  bool exists = false;
  for (const ScreenSnapshot& s : refused.screens)
    exists = exists || (s.kind == "line" && s.row == 20 &&
                        TextAt(s, 40, 21, "ESSE FICHEIRO JÁ EXISTE !") == "ESSE FICHEIRO JÁ EXISTE !");
  EXPECT_TRUE(exists);
  EXPECT_EQ(Get("OBRA.IN"), withZero);
}

// --- NOME.IN ----------------------------------------------------------------------------

TEST_F(WauxcalZeroDistance, ANomeInDistanceOf0IsReport106NamingTheLine) {
  struct Case {
    const char* what;
    std::string file;
    std::string report;  // after "Runtime error 106 at ComputeFromDataFile.\nFicheiro OBRA.IN, linha "
  } cases[] = {
      {"0.000 on the first observation", kHeaderR + "1\r\nP1         50.0000   95.0000    0.000\r\n",
       "7: a distância inclinada não pode ser 0, o que daria o próprio ponto de apoio (observação 1): 0.000."},
      {"0.0004 on the second (written by hand)",
       kHeaderR + "2\r\nP1         50.0000   95.0000  500.000\r\nP2         50.0000   95.0000 0.0004\r\n",
       "8: a distância inclinada não pode ser 0, o que daria o próprio ponto de apoio (observação 2): 0.000."},
      {"-0", kHeaderR + "1\r\nP1         50.0000   95.0000       -0\r\n",
       "7: a distância inclinada não pode ser 0, o que daria o próprio ponto de apoio (observação 1): -0.000."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("OBRA.IN", c.file);
    Put("OBRA.DAT", "antigo\r\n");
    Put("OBRA.TXT", "antigo\r\n");
    const ProgramRun run = Run(Answers({"1", "n", "1", "OBRA"}));
    EXPECT_EQ(run.exitCode, 106);
    EXPECT_EQ(run.standardError, "Runtime error 106 at ComputeFromDataFile.\nFicheiro OBRA.IN, linha " + c.report + "\n");
    EXPECT_EQ(Get("OBRA.IN"), c.file);
    EXPECT_EQ(Get("OBRA.DAT"), "antigo\r\n");
    EXPECT_EQ(Get("OBRA.TXT"), "antigo\r\n");
  }
  // Half a millimetre is written 0.001 and is a distance.
  Put("OBRA.IN", kHeaderR + "1\r\nP1         50.0000   95.0000    0.001\r\n");
  const ProgramRun run = Run(Answers({"1", "n", "1", "OBRA", ""}));
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
}

// --- Recordings -------------------------------------------------------------------------

// A TC307 block (GSI-8): point, Hz, V, distance, HT 1.300 (87) and HI 1.500 (88).
std::string Tc307Block(const std::string& point, const std::string& distance) {
  return "110001+" + point + " 21.102+05000000 22.102+09500000 31..00+" + distance +
         " 87..10+00001300 88..10+00001500\r\n";
}

// A REC500 line: the number, the kind field (11), the two name fields (6 and 11), the rest.
std::string Rec500Line(const std::string& number, std::string kind, std::string first, std::string second,
                       const std::string& rest) {
  kind.resize(11, ' ');
  first.resize(6, ' ');
  second.resize(11, ' ');
  return "   " + number + kind + first + second + rest + "\r\n";
}
// HT 1.500, HI 1.560.
const std::string kRec500Heights = Rec500Line("2", "   INSERIR ", "", "", " th       1.500 ih       1.560");
std::string Rec500Observation(const std::string& number, const std::string& name, const std::string& distance) {
  return Rec500Line(number, "", "", name, " SD " + distance + " Hz     50.0000 V1     95.0000");
}

// The words of a refusal on two rows from firstRow, one blank between each.
std::string RefusalWords(const ScreenSnapshot& s, int firstRow) {
  const std::string rows = s.TextAt(1, firstRow, 80) + " " + s.TextAt(1, firstRow + 1, 80);
  std::string words;
  for (const char c : rows)
    if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

struct Bounded {
  const char* what;
  std::string source;      // the create-mode menu's choice
  std::string recordingName;
  std::string recordingFile;
  std::string recording;
  std::vector<std::string> refused;  // numbers of points asked again
  std::string taken;
  std::string note;        // the observations of the recording at (40, row)
  std::string zeroNote;    // the first with a distance of 0, at (40, row + 1)
  std::string nomeIn;
  std::string nomeDat;
};

TEST_F(WauxcalZeroDistance, AZeroDistanceBoundsTheNumberOfPointsAtOnce) {
  const std::string gsiLine1 = "1" + std::string(15, ' ') + "50.0000   95.0000  500.000 -0.200\r\n";
  const std::string gsiLine2 = "2" + std::string(15, ' ') + "50.0000   95.0000  500.000 -0.200\r\n";
  const Bounded cases[] = {
      // Observation 3 of 4 has a distance of 0: 2 points at most; 4 and 3 asked again.
      {"TC307, the third of four", "3", "REG", "REG.GSI",
       Tc307Block("00000001", "00500000") + Tc307Block("00000002", "00500000") + Tc307Block("00000003", "00000000") +
           Tc307Block("00000004", "00500000"),
       {"4", "3"}, "2", "(A GRAVAÇÃO TEM 4 OBSERVAÇÕES)", "(DISTÂNCIA 0 NA 3ª, PONTO 3)",
       kRecordedHeader + "2\r\n" + gsiLine1 + gsiLine2,
       "1       " "    100352.501  200352.501  139.446\r\n" "2       " "    100352.501  200352.501  139.446\r\n"},
      // The heights line and the all-zero line are no observations: P3 is the third.
      {"REC500, the third of four", "4", "ZEISS.R5", "ZEISS.R5",
       "   1 POLAR\r\n" + kRec500Heights + Rec500Observation("3", "P1", "    500.000") +
           Rec500Line("4", "", "", "ZERO", " SD       0.000 Hz      0.0000 V1      0.0000") +
           Rec500Observation("5", "P2", "    500.000") + Rec500Observation("6", "P3", "      0.000") +
           Rec500Observation("7", "P4", "    500.000"),
       {"3"}, "2", "(A GRAVAÇÃO TEM 4 OBSERVAÇÕES)", "(DISTÂNCIA 0 NA 3ª, PONTO P3)",
       kRecordedHeader + "2\r\nP1         50.0000   95.0000  500.000 -0.060\r\n"
                         "P2         50.0000   95.0000  500.000 -0.060\r\n",
       "P1          100352.501  200352.501  139.306\r\nP2          100352.501  200352.501  139.306\r\n"},
      // The last one: all but it.
      {"TC307, the second of two", "3", "REG", "REG.GSI",
       Tc307Block("00000001", "00500000") + Tc307Block("00000002", "00000000"), {"2"}, "1",
       "(A GRAVAÇÃO TEM 2 OBSERVAÇÕES)", "(DISTÂNCIA 0 NA 2ª, PONTO 2)", kRecordedHeader + "1\r\n" + gsiLine1,
       "1       " "    100352.501  200352.501  139.446\r\n"},
      // No distance of 0: the note alone, as before, and every observation a point.
      {"TC307 without a distance of 0", "3", "REG", "REG.GSI",
       Tc307Block("00000001", "00500000") + Tc307Block("00000002", "00500000"), {"3"}, "2",
       "(A GRAVAÇÃO TEM 2 OBSERVAÇÕES)", "", kRecordedHeader + "2\r\n" + gsiLine1 + gsiLine2,
       "1       " "    100352.501  200352.501  139.446\r\n" "2       " "    100352.501  200352.501  139.446\r\n"},
  };
  for (const Bounded& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"OBRA.IN", "OBRA.DAT", "OBRA.TXT", "OBRA.SVG", "OBRA.HTM"})
      if (Has(name)) std::filesystem::remove(Data(name));
    Put(c.recordingFile, c.recording);
    std::vector<std::string> all = {"1", "s", c.source, "OBRA", c.recordingName};
    all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
    all.insert(all.end(), c.refused.begin(), c.refused.end());
    all.push_back(c.taken);
    all.push_back("");
    const ProgramRun run = Run(Answers(all));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(Get("OBRA.IN"), c.nomeIn);
    EXPECT_EQ(Get("OBRA.DAT"), c.nomeDat);
    EXPECT_EQ(Get(c.recordingFile), c.recording);
    // Asked once, and again after each number refused, at the same place with the notes.
    std::size_t asked = 0;
    for (const ScreenSnapshot& s : run.screens) {
      if (s.kind != "line" || TextAt(s, 1, s.row, "NÚMERO TOTAL DE PONTOS : ") != "NÚMERO TOTAL DE PONTOS : ")
        continue;
      ++asked;
      EXPECT_EQ(s.column, 26);
      EXPECT_EQ(s.row, 11);  // under the station's questions (rows 1 to 7) and two blank rows
      EXPECT_EQ(s.TextAt(26, s.row, 14), std::string(14, ' '));  // a blank field
      EXPECT_EQ(TextAt(s, 40, s.row, c.note), c.note);
      if (c.zeroNote.empty())
        EXPECT_EQ(s.TextAt(1, s.row + 1, 80), std::string(80, ' '));
      else
        EXPECT_EQ(TextAt(s, 40, s.row + 1, c.zeroNote), c.zeroNote);
      EXPECT_EQ(s.TextAt(40 + static_cast<int>(Cp(c.note).size()), s.row, 41 - static_cast<int>(Cp(c.note).size())),
                std::string(41 - Cp(c.note).size(), ' '));
    }
    EXPECT_EQ(asked, c.refused.size() + 1);
  }
}

TEST_F(WauxcalZeroDistance, ARecordingWhoseFirstObservationHasADistanceOf0IsRefusedWhenNamed) {
  struct Case {
    const char* what;
    std::string source;
    std::string refusedName;  // as typed
    std::string refusedFile;
    std::string refused;
    std::string goodName;
    std::string goodFile;
    std::string good;
    std::string sentence;  // rows 23 and 24
  } cases[] = {
      {"TC307", "3", "ZERO", "ZERO.GSI", Tc307Block("00000007", "00000000") + Tc307Block("00000002", "00500000"),
       "REG", "REG.GSI", Tc307Block("00000001", "00500000"),
       "Ficheiro ZERO.GSI, linha 1: a primeira observação (ponto 7) tem a distância inclinada 0: a gravação não dá "
       "nenhum ponto."},
      // After blank lines and a code block (passed over), on line 3.
      {"TC307 after a code block", "3", "ZERO", "ZERO.GSI",
       "\r\n410001+00000001 42....+00000000 43....+00001550\r\n" + Tc307Block("00000007", "00000000"), "REG", "REG.GSI",
       Tc307Block("00000001", "00500000"),
       "Ficheiro ZERO.GSI, linha 3: a primeira observação (ponto 7) tem a distância inclinada 0: a gravação não dá "
       "nenhum ponto."},
      {"REC500", "4", "ZERO.R5", "ZERO.R5", "   1 POLAR\r\n" + kRec500Heights + Rec500Observation("3", "P9", "      0.000"),
       "ZEISS.R5", "ZEISS.R5", "   1 POLAR\r\n" + kRec500Heights + Rec500Observation("3", "P1", "    500.000"),
       "Ficheiro ZERO.R5, linha 3: a primeira observação (ponto P9) tem a distância inclinada 0: a gravação não dá "
       "nenhum ponto."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"OBRA.IN", "OBRA.DAT", "OBRA.TXT", "OBRA.SVG", "OBRA.HTM"})
      if (Has(name)) std::filesystem::remove(Data(name));
    Put(c.refusedFile, c.refused);
    Put(c.goodFile, c.good);
    std::vector<std::string> all = {"1", "s", c.source, "OBRA", c.refusedName, c.goodName};
    all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
    for (const char* answer : {"1", ""}) all.push_back(answer);
    const ProgramRun run = Run(Answers(all));
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(Get(c.refusedFile), c.refused);
    EXPECT_TRUE(Has("OBRA.IN"));
    // The name asked again on row 22 under the sentence, which fills row 23 by its words.
    const ScreenSnapshot* refusal = nullptr;
    for (const ScreenSnapshot& s : run.screens)
      if (s.kind == "line" && s.row == 22 && s.TextAt(1, 23, 8) == "Ficheiro") {
        refusal = &s;
        break;
      }
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(RefusalWords(*refusal, 23), c.sentence);
  }
}

// The SDR recording is computed whole: an observation with a recorded distance of 0 refuses
// it when it is named; an angle-only one (the orientation to a backsight) gives no point and
// does not.
TEST_F(WauxcalZeroDistance, AnSdrRecordingWithADistanceOf0IsRefusedWhenNamed) {
  const std::string header =
      "00NMSDR33 V04-04.02     05-Nov-20 08:00 213121\r\n10NMJOB             121111\r\n06NM1.00000000      \r\n"
      "01NM:SET500 V01-00    020078\r\n";
  const auto id = [](const std::string& name) { return std::string(16 - name.size(), ' ') + name; };
  const std::string station = "02TP" + id("E1") + "100000.000 200000.000 100.000 1.500\r\n03NM1.300\r\n";
  const std::string angleOnly = "09F1" + id("E1") + id("RE") + std::string(16, ' ') + "100.0000        0.0000\r\n";
  const auto sight = [&](const std::string& point, const std::string& distance) {
    return "09F1" + id("E1") + id(point) + distance + " 95.0000 50.0000\r\n";
  };
  const std::string zero = header + station + sight("P1", "500.000") + angleOnly + sight("P3", "0.000") +
                           sight("P4", "500.000");
  const std::string good = header + station + angleOnly + sight("P1", "500.000");
  Put("ZERO.SDR", zero);
  Put("BOA.SDR", good);
  const ProgramRun run = Run(Answers({"1", "n", "2", "ZERO", "BOA", "r", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("BOA.DAT"), "P1          100352.501  200352.501  139.446\r\n");
  EXPECT_FALSE(Has("ZERO.DAT"));
  EXPECT_EQ(Get("ZERO.SDR"), zero);
  const ScreenSnapshot* refusal = nullptr;
  for (const ScreenSnapshot& s : run.screens)
    if (s.kind == "line" && s.row == 19 && s.TextAt(1, 22, 8) == "Ficheiro") {
      refusal = &s;
      break;
    }
  ASSERT_NE(refusal, nullptr);
  // Line 9, after the header's four lines, the station, the target height, P1 and the
  // angle-only RE: the third observation record.
  EXPECT_EQ(RefusalWords(*refusal, 22), "Ficheiro ZERO.SDR, linha 9: a observação 3 (ponto P3) tem a distância "
                                        "inclinada 0, o que daria o próprio ponto de apoio.");
}

}  // namespace
