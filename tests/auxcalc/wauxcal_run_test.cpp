// WAUXCAL driven headless from its first menu with key scripts: the radiation from the
// keyboard and from the recordings, the conversions, the screens at their places, the files
// byte for byte, and the names refused or the runs stopped without losing earlier files.
//
// The radiated point of most runs is the worked example of the radiation: station M0 100000,
// P0 200000, H0 100, HI 1.5, HT 1.3, azimuth 50 gon, zenith 95 gon, slope distance 500 m,
// which gives by hand M 100352.501, P 200352.501, H 139.446.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/auxcalc/wauxcal_root.h"
#include "tests/support/test_support.h"

using namespace korvato::testing;

namespace {

constexpr int kGreyOnBlue = 0x17;  // the menu keeps the text colour the program starts with
constexpr int kWhiteOnBlue = 0x1F;
constexpr int kBlinkingOnBlue = 0x9F;

const std::string kExamplePoint = "    100352.501  200352.501  139.446";

class Wauxcal : public WauxcalRoot {
 protected:
  // Nothing but the named files in the data directory (no temporary left).
  void ExpectOnly(std::vector<std::string> names) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(root_.C("KORVATO/DATA")))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(found, names);
  }

  static const ScreenSnapshot& Find(const ProgramRun& run, const std::function<bool(const ScreenSnapshot&)>& test,
                                    std::size_t from = 0) {
    for (std::size_t i = from; i < run.screens.size(); ++i)
      if (test(run.screens[i])) return run.screens[i];
    ADD_FAILURE() << "no such screen";
    static const ScreenSnapshot none = [] {
      ScreenSnapshot s;
      s.text.assign(25, std::u32string(80, U' '));
      s.attributes.assign(25, std::string(160, '0'));
      return s;
    }();
    return none;
  }
  static std::function<bool(const ScreenSnapshot&)> WaitingAt(const char* kind, int column, int row) {
    return [=](const ScreenSnapshot& s) { return s.kind == kind && s.column == column && s.row == row; };
  }
};

void ExpectText(const ScreenSnapshot& s, int column, int row, const std::string& utf8, int attribute) {
  const int length = static_cast<int>(Cp(utf8).size());
  EXPECT_EQ(s.TextAt(column, row, length), utf8) << "at " << column << "," << row;
  for (int i = 0; i < length; ++i)
    ASSERT_EQ(s.AttributeAt(column + i, row), attribute) << "at " << column + i << "," << row;
}

void ExpectAt(const ScreenSnapshot& s, int column, int row, const std::string& utf8) {
  EXPECT_EQ(s.TextAt(column, row, static_cast<int>(Cp(utf8).size())), utf8) << "at " << column << "," << row;
}

// --- The menu -------------------------------------------------------------------------

TEST_F(Wauxcal, TheMenuAndTheChoicesThatEndAtOnce) {
  const ProgramRun stakeout = Run("x\n5\n");
  ASSERT_EQ(stakeout.exitCode, 0) << stakeout.standardError;
  ASSERT_EQ(stakeout.screens.size(), 3u);
  const ScreenSnapshot& menu = stakeout.screens[0];
  EXPECT_EQ(menu.kind, "line");
  EXPECT_EQ(menu.column, 20);
  EXPECT_EQ(menu.row, 13);
  ExpectText(menu, 6, 3, "PROGRAMA AUXILIAR DE CÁLCULO TOPOGRÁFICO", kGreyOnBlue);
  ExpectText(menu, 12, 7, "1 - TRANSPORTE DE COORDENADAS (IRRADIADA)", kGreyOnBlue);
  ExpectText(menu, 12, 9, "2 - DETERMINAÇÃO DE VISADAS (PIQUETAGEM)", kGreyOnBlue);
  ExpectText(menu, 12, 11, "3 - TRANSFORMAÇÃO DE FORMATOS", kGreyOnBlue);
  ExpectText(menu, 12, 13, "OPÇÃO : ", kGreyOnBlue);
  EXPECT_EQ(menu.AttributeAt(80, 25), kGreyOnBlue);
  // "x" is not a number: asked again at (20, 13) on a blanked field.
  const ScreenSnapshot& again = stakeout.screens[1];
  EXPECT_EQ(again.kind, "line");
  EXPECT_EQ(again.column, 20);
  EXPECT_EQ(again.row, 13);
  EXPECT_EQ(again.TextAt(20, 13, 3), "   ");
  // A choice the menu does not list (5) ends without clearing the screen (choice 2, the
  // stakeout, has its own tests in stakeout_run_test.cpp).
  const ScreenSnapshot& end = stakeout.screens[2];
  EXPECT_EQ(end.kind, "exit");
  ExpectAt(end, 12, 13, "OPÇÃO : 5");
  ExpectOnly({});

  // Choice 4, not listed, clears the screen; any other number ends at once.
  const ProgramRun four = Run("4\n");
  ASSERT_EQ(four.exitCode, 0);
  EXPECT_EQ(four.screens.back().Row(3), std::string(80, ' '));
  EXPECT_EQ(four.screens.back().AttributeAt(1, 1), kGreyOnBlue);
  const ProgramRun nine = Run("9\n");
  ASSERT_EQ(nine.exitCode, 0);
  ExpectAt(nine.screens.back(), 12, 13, "OPÇÃO : 9");
}

// --- Radiation from the keyboard --------------------------------------------------------

TEST_F(Wauxcal, KeyboardRadiationOfTypeRWithoutHeights) {
  const ProgramRun run = Run(Answers({"1", "s", "1", "OBRA", "EST 1", "R", "1000", "2000", "50", "s", "1", "P1",
                                      "100.0000", "98.5000", "50.000", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"),
            "EST 1\r\nR\r\n    1000.000    2000.000    50.000\r\n1\r\nS\r\n1\r\n"
            "P1        100.0000   98.5000   50.000\r\n");
  // By hand: Dh = 50 sin(98.5g) · R/(R + 50) = 49.98573 m, bearing 100g: M = 1049.986,
  // P = 2000.000; H = 50 + 50 cos(98.5g) + 0.43 Dh²/R = 51.178.
  EXPECT_EQ(Get("OBRA.DAT"), "P1            1049.986    2000.000   51.178\r\n");  // the name's 8 characters
  EXPECT_EQ(Get("OBRA.TXT"), "      1049.986    2000.000   51.178\r\n");
  ExpectOnly({"OBRA.IN", "OBRA.DAT", "OBRA.TXT", "OBRA.SVG", "OBRA.HTM"});  // the radiation's drawing and page too

  const ScreenSnapshot& create = run.screens[1];
  ExpectText(create, 15, 4, "CÁLCULO DE TRANSPORTE DE COORDENADAS", kGreyOnBlue);
  ExpectText(create, 6, 6, "(Por Irradiada Simples e a partir de um Ponto de Apoio)", kGreyOnBlue);
  ExpectText(create, 12, 10, "CRIAR FICHEIRO DE ENTRADA (s/n) ? ", kGreyOnBlue);
  EXPECT_EQ(create.column, 46);
  const ScreenSnapshot& source = run.screens[2];
  EXPECT_EQ(source.column, 20);
  EXPECT_EQ(source.row, 22);
  ExpectAt(source, 12, 12, "1 - FORMATO KORVATO");
  ExpectAt(source, 12, 14, "2 - FORMATO GSI (WILD T1000)");
  ExpectAt(source, 12, 16, "3 - FORMATO GSI (WILD TC307)");
  ExpectAt(source, 12, 18, "4 - FORMATO REC500 (ZEISS)");
  ExpectAt(source, 12, 20, "5 - OUTRO GRAVADOR");
  ExpectAt(source, 12, 22, "OPÇÃO - ");
  ExpectAt(source, 10, 24, "Sai NOME.[DAT] e NOME.[TXT] com formato para Microstation");
  const ScreenSnapshot& name = run.screens[3];
  EXPECT_EQ(name.column, 44);
  EXPECT_EQ(name.row, 20);
  ExpectAt(name, 10, 20, "Ficheiro de DADOS (nome s/ ext.): ");

  const ScreenSnapshot& observation = Find(run, WaitingAt("line", 21, 4));
  ExpectAt(observation, 1, 1, "OBSERVAÇÕES DAS VISADAS");
  ExpectAt(observation, 1, 4, "PONTO Nº 1,  NOME = ");
  const ScreenSnapshot& bearing = Find(run, WaitingAt("line", 29, 5));
  ExpectAt(bearing, 1, 5, "             RUMO DA DIR. = ");
  Find(run, WaitingAt("line", 28, 6));
  Find(run, WaitingAt("line", 31, 7));

  const ScreenSnapshot& result = Find(run, [](const ScreenSnapshot& s) { return s.kind == "key"; });
  ExpectAt(result, 1, 1, "P1            1049.986    2000.000   51.178");
  EXPECT_EQ(result.column, 1);
  EXPECT_EQ(result.row, 2);
}

TEST_F(Wauxcal, KeyboardRadiationOfTypeAWithHeightsOnTheScreenLineByLine) {
  // The orientation 390 and the direction 60 give the azimuth 450 (50); the zenith 305 of
  // the first point is a second-face reading (95). A decimal comma, an answer that is not a
  // number and a second Enter before the end are part of the script.
  const ProgramRun run =
      Run(Answers({"1", "S", "1", "EXEMPLO", "EST", "a", "abc", "100000", "200000", "100", "390", "C", "1,5", "1.3",
                   "2", "12", "60", "305", "500", "13", "60", "95", "500"}) +
          "x\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("EXEMPLO.IN"),
            "EST\r\nA\r\n  100000.000  200000.000   100.000\r\n390.0000\r\n1\r\nC\r\n1.500\r\n2\r\n"
            "12         60.0000  305.0000  500.000  1.300\r\n"
            "13         60.0000   95.0000  500.000  1.300\r\n");
  EXPECT_EQ(Get("EXEMPLO.DAT"), "12      " + kExamplePoint + "\r\n13      " + kExamplePoint + "\r\n");
  EXPECT_EQ(Get("EXEMPLO.TXT"), kExamplePoint + "\r\n" + kExamplePoint + "\r\n");

  // The questions down the screen.
  const ScreenSnapshot& coordinates = Find(run, WaitingAt("line", 35, 5));
  ExpectText(coordinates, 1, 1, "NOME DO PONTO DE APOIO : EST", kGreyOnBlue);
  ExpectText(coordinates, 1, 3, "TIPO DE DIRECÇÃO AZIMUTAL, ANGULO (A) OU RUMO (R) : a", kGreyOnBlue);
  ExpectAt(coordinates, 1, 5, "COORDENADAS DO PTO DE APOIO:  M = ");
  // "abc" asked again at its place, blanked.
  const ScreenSnapshot& again = Find(run, WaitingAt("line", 35, 5), 1 + (&coordinates - run.screens.data()));
  EXPECT_EQ(again.TextAt(35, 5, 3), "   ");
  const ScreenSnapshot& heights = Find(run, WaitingAt("line", 1, 16));
  ExpectAt(heights, 31, 6, "P = 200000");
  ExpectAt(heights, 28, 7, "COTA = 100");
  ExpectAt(heights, 1, 9, "RUMO DE ORIENTAÇÃO DO GIRO : 390");
  ExpectAt(heights, 1, 12, "COM (c) OU SEM (s) ALTURAS DE INSTR. E ALVO : C");
  ExpectAt(heights, 1, 14, "ALTURA DO INSTRUMENTO = 1,5");
  ExpectAt(heights, 1, 15, "ALTURA DO ALVO = ");
  const ScreenSnapshot& count = Find(run, WaitingAt("line", 26, 18));
  ExpectAt(count, 1, 18, "NÚMERO TOTAL DE PONTOS : ");
  const ScreenSnapshot& second = Find(run, WaitingAt("line", 21, 9));
  ExpectAt(second, 1, 9, "PONTO Nº 2,  NOME = ");
  ExpectAt(second, 1, 5, "             DIR AZIMUTAL = 60");
  ExpectAt(second, 1, 6, "             DIR ZENITAL = 305");
  ExpectAt(second, 1, 7, "             DIST INCLINADA = 500");
  // The wait after the computation takes Enter only: "x" is passed over.
  const ScreenSnapshot& done = run.screens[run.screens.size() - 2];
  EXPECT_EQ(done.kind, "key");
  ExpectAt(done, 1, 1, "12      " + kExamplePoint);
  ExpectAt(done, 1, 2, "13      " + kExamplePoint);
}

TEST_F(Wauxcal, AnExistingDataFileWithoutHeightsAndARefusedName) {
  Put("EXEMPLO.IN", "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nS\r\n1\r\n"
                    "PONTO1     50.0000   95.0000  500.000\r\n");
  // Not creating: the name of a missing file blinks and is asked again.
  const ProgramRun run = Run(Answers({"1", "n", "4", "1", "NADA", "EXEMPLO", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // Without heights HI and HT are 0: 0.2 m below the worked example.
  EXPECT_EQ(Get("EXEMPLO.DAT"), "PONTO1      100352.501  200352.501  139.246\r\n");

  const ScreenSnapshot& source = run.screens[2];
  EXPECT_EQ(source.column, 20);
  EXPECT_EQ(source.row, 18);
  ExpectAt(source, 12, 14, "2 - FORMATO SDR (SOKIA SET500)");
  ExpectAt(source, 12, 16, "3 - CORRIGIR FICHEIRO KORVATO ");
  ExpectAt(source, 12, 18, "OPÇÃO -" + std::string(23, ' '));
  EXPECT_EQ(source.TextAt(12, 20, 30), std::string(30, ' '));
  // "4" is not offered: asked again at (20, 18).
  EXPECT_EQ(run.screens[3].column, 20);
  EXPECT_EQ(run.screens[3].row, 18);
  const ScreenSnapshot& missing = Find(run, WaitingAt("line", 44, 20), 5);
  ExpectText(missing, 40, 21, "ESSE FICHEIRO NÃO EXISTE !", kBlinkingOnBlue);
  EXPECT_EQ(missing.TextAt(44, 20, 4), "    ");  // the earlier answer blanked
  ExpectOnly({"EXEMPLO.IN", "EXEMPLO.DAT", "EXEMPLO.TXT", "EXEMPLO.SVG", "EXEMPLO.HTM"});
}

// --- Recordings -------------------------------------------------------------------------

// A GSI-8 block: point word 11, Hz 21, V 22, distance 31, correction word 51, and for the
// TC307 the words 87 and 88.
std::string GsiBlock(const std::string& point, const std::string& hz, const std::string& v,
                     const std::string& distance, const std::string& correction, const std::string& heights = "") {
  return "110001+" + point + " 21.102+" + hz + " 22.102+" + v + " 31..00+" + distance + " 51..1.+" + correction +
         heights + "\r\n";
}

const std::vector<std::string> kRecordedStation = {"EST", "R", "100000", "200000", "100"};

TEST_F(Wauxcal, GsiT1000RadiationWithTheEdmValuesChanged) {
  // ppm value 0156 and millimetre value 150: instrument height 1.56 m, target height 1.50 m;
  // a recorded 100.000 m is 99.8344 m free of them. With 20 °C, 1013 mbar the correction
  // is 7.4537 ppm, and the prism constant −30 mm: 99.8344 (1 + 7.4537e−6) − 0.030 = 99.805 m;
  // the second block's 500 m, without heights, becomes 500 (1 + 7.4537e−6) − 0.030 = 499.974.
  Put("REC.GSI", GsiBlock("00001234", "12345678", "09500000", "00100000", "0156+150") + "\r\n" +
                     GsiBlock("A0000012", "05000000", "30500000", "00500000", "0000+000"));
  const std::vector<std::string> keys = {"1", "s", "2", "OBRA", "REC"};
  std::vector<std::string> all = keys;
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  for (const char* answer : {"s", "20", "1013", "-30", "2", ""}) all.push_back(answer);
  const ProgramRun run = Run(Answers(all));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nC\r\n0.000\r\n2\r\n"
                            "1234           123.4568   95.0000   99.805 -0.060\r\n"
                            "12              50.0000  305.0000  499.974  0.000\r\n");
  EXPECT_EQ(ReadBytes(root_.C("KORVATO/T1000.DAT")), "20.0 1013  -30\r\n");

  const ScreenSnapshot& recording = Find(run, WaitingAt("line", 39, 22));
  ExpectAt(recording, 10, 22, "Ficheiro GSI (nome s/ ext.): ");
  const ScreenSnapshot& edm = Find(run, WaitingAt("line", 67, 12));
  ExpectAt(edm, 45, 8, "PARAMETROS EDM DO DI1000");
  ExpectAt(edm, 53, 9, "Temp.:   15.0");
  ExpectAt(edm, 53, 10, "Press.: 1013");
  ExpectAt(edm, 53, 11, "Const. Prisma (mm):   0");
  ExpectAt(edm, 1, 7, "                           COTA = 100");
  const ScreenSnapshot& count = Find(run, [](const ScreenSnapshot& s) {
    return s.kind == "line" && s.column == 26 && s.TextAt(1, s.row, 25) == "NÚMERO TOTAL DE PONTOS : ";
  });
  EXPECT_EQ(count.row, 12);  // below the last EDM value typed
}

TEST_F(Wauxcal, GsiTc307Radiation) {
  Put("REC.GSI", GsiBlock("00000001", "05000000", "09500000", "00500000", "0156+150",
                          " 87..10+00001300 88..10+00001500"));
  std::vector<std::string> all = {"1", "s", "3", "OBRA", "REC"};
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  for (const char* answer : {"1", ""}) all.push_back(answer);
  const ProgramRun run = Run(Answers(all));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // The correction word has no effect; the heights are HT 1.300 and HI 1.500.
  EXPECT_EQ(Get("OBRA.IN"), "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nC\r\n0.000\r\n1\r\n"
                            "1               50.0000   95.0000  500.000 -0.200\r\n");
  EXPECT_EQ(Get("OBRA.DAT"), "1       " + kExamplePoint + "\r\n");
}

// A REC500 line: the number, the kind field (11), the two name fields (6 and 11), the rest.
std::string Rec500Line(const std::string& number, std::string kind, std::string first, std::string second,
                       const std::string& rest) {
  kind.resize(11, ' ');
  first.resize(6, ' ');
  second.resize(11, ' ');
  return "   " + number + kind + first + second + rest + "\r\n";
}

TEST_F(Wauxcal, Rec500RadiationCarriesTheHeightsAndPassesOverZeroLines) {
  const std::string rec =
      "   1 POLAR\r\n" + Rec500Line("2", "   INSERIR ", "", "", " th       1.500 ih       1.560") +
      Rec500Line("3", "", "", "P1", " SD     500.000 Hz     50.0000 V1     95.0000") +
      Rec500Line("4", "", "", "P2", " SD       0.000 Hz      0.0000 V1      0.0000") +
      Rec500Line("5", "", "A12 xy", "  00 15", " SD     500.000 Hz     50.0000 V1    305.0000");
  Put("ZEISS.R5", rec);
  std::vector<std::string> all = {"1", "s", "4", "OBRA", "ZEISS.R5"};
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  for (const char* answer : {"2", ""}) all.push_back(answer);
  const ProgramRun run = Run(Answers(all));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nC\r\n0.000\r\n2\r\n"
                            "P1         50.0000   95.0000  500.000 -0.060\r\n"  // the name as the recording gives it
                            "A120015         50.0000  305.0000  500.000 -0.060\r\n");
  // HI 1.56, HT 1.50: 0.06 m above the height of the worked example without its heights.
  EXPECT_EQ(Get("OBRA.DAT"), "P1          100352.501  200352.501  139.306\r\n"
                             "A120015     100352.501  200352.501  139.306\r\n");
  const ScreenSnapshot& recording = Find(run, WaitingAt("line", 36, 22));
  ExpectAt(recording, 10, 22, "Ficheiro ZEISS (c/ ext.): ");
}

TEST_F(Wauxcal, Rec500RecordingSaysWhatItHoldsAndBoundsTheNumberOfPoints) {
  // Two observations (the all-zero line is passed over, the heights line is none): 3
  // points are more than it holds and are asked again at once, at the same place, with
  // the count beside the answer; 2 are taken.
  const std::string rec =
      "   1 POLAR\r\n" + Rec500Line("2", "   INSERIR ", "", "", " th       1.500 ih       1.560") +
      Rec500Line("3", "", "", "P1", " SD     500.000 Hz     50.0000 V1     95.0000") +
      Rec500Line("4", "", "", "P2", " SD       0.000 Hz      0.0000 V1      0.0000") +
      Rec500Line("5", "", "", "P3", " SD     500.000 Hz     50.0000 V1    305.0000");
  Put("ZEISS.R5", rec);
  std::vector<std::string> all = {"1", "s", "4", "OBRA", "ZEISS.R5"};
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  for (const char* answer : {"3", "2", ""}) all.push_back(answer);
  const ProgramRun run = Run(Answers(all));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nC\r\n0.000\r\n2\r\n"
                            "P1         50.0000   95.0000  500.000 -0.060\r\n"
                            "P3         50.0000  305.0000  500.000 -0.060\r\n");
  EXPECT_EQ(Get("ZEISS.R5"), rec);
  int asked = 0;
  for (const ScreenSnapshot& s : run.screens)
    if (s.kind == "line" && s.TextAt(1, s.row, 25) == "NÚMERO TOTAL DE PONTOS : ") {
      ++asked;
      EXPECT_EQ(s.column, 26);
      ExpectAt(s, 40, s.row, "(A GRAVAÇÃO TEM 2 OBSERVAÇÕES)");
    }
  EXPECT_EQ(asked, 2);
}

TEST_F(Wauxcal, RadiationFromARecordingOfTodayRecognisedByItsContent) {
  // A Nikon RAW recording named with any extension: the backsight and the angle-only shot
  // are passed over; HT 1.300 and HI 1.500 as in the TC307 example.
  Put("HOJE.TXT",
      "CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\nCO,Angle Units: Gons\r\n"
      "ST,E,,R,,1.500,0.0000,0.0000\r\nF1,R,1.300,20.000,0.0000,100.0000,10:00:00\r\n"
      "SS,X,1.300,,10.0000,100.0000,10:01:00,\r\nSS,P1,1.300,500.000,50.0000,95.0000,10:02:00,MURO\r\n");
  Put("REC.GSI", GsiBlock("00000001", "05000000", "09500000", "00500000", "0156+150"));
  std::vector<std::string> all = {"1", "s", "5", "OBRA", "REC.GSI", "HOJE.TXT"};
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  for (const char* answer : {"1", ""}) all.push_back(answer);
  const ProgramRun run = Run(Answers(all));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nC\r\n0.000\r\n1\r\n"
                            "P1         50.0000   95.0000  500.000 -0.200\r\n");
  EXPECT_EQ(Get("OBRA.DAT"), "P1      " + kExamplePoint + "\r\n");
  // The GSI recording named first is refused: it has its own choices.
  const ScreenSnapshot& recording = Find(run, WaitingAt("line", 39, 22));
  ExpectAt(recording, 10, 22, "Ficheiro GRAVADOR (c/ ext.): ");
  bool refused = false;
  for (const ScreenSnapshot& s : run.screens)
    refused = refused || s.Row(23).find("REC.GSI: é um registo GSI: escolha o formato 2 ou 3.") != std::string::npos;
  EXPECT_TRUE(refused);
}

const std::string kSdrHeader =
    "00NMSDR33 V04-04.02     05-Nov-20 08:00 213121\r\n10NMJOB             121111\r\n06NM1.00000000      \r\n"
    "01NM:SET500 V01-00    020078\r\n";
// An identifier right-aligned in its 16 characters.
std::string Id(const std::string& name) { return std::string(16 - name.size(), ' ') + name; }
const std::string kSdrStation = "02TP" + Id("E1") + "100000.000 200000.000 100.000 1.500\r\n";
const std::string kSdrObservation = "09F1" + Id("E1") + Id("1001") + "500.000 95.0000 50.0000\r\n";

TEST_F(Wauxcal, SdrRadiationFromItsStationRecord) {
  Put("LEV.SDR", kSdrHeader + kSdrStation + "03NM1.300\r\n" + "08TP" + Id("X1") + "1 2 3\r\n" + kSdrObservation +
                     "09F1" + Id("E1") + Id("P2") + "500.000 305.0000 50.0000\r\n");
  const ProgramRun run = Run(Answers({"1", "n", "2", "LEV", "r", "", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("LEV.DAT"), "1001    " + kExamplePoint + "\r\nP2      " + kExamplePoint + "\r\n");
  EXPECT_EQ(Get("LEV.TXT"), kExamplePoint + "\r\n" + kExamplePoint + "\r\n");
  const ScreenSnapshot& name = run.screens[3];
  ExpectAt(name, 10, 19, "Ficheiro SDR (nome s/ ext.): ");
  EXPECT_EQ(name.column, 39);
  const ScreenSnapshot& type = run.screens[4];
  ExpectAt(type, 1, 2, "TIPO DE DIRECÇÃO AZIMUTAL, ANGULO (A) OU RUMO (R) : ");
  EXPECT_EQ(type.row, 2);
  ExpectOnly({"LEV.SDR", "LEV.DAT", "LEV.TXT", "LEV.SVG", "LEV.HTM"});
}

// The backsight record 07 orients the directions: azimuth 50 gon to RE, the circle read
// 10 gon on it, so the orientation is 40 gon and the direction 10 gon is the bearing 50 gon
// of the worked example; nothing is asked.
TEST_F(Wauxcal, SdrRadiationTakesItsOrientationFromTheBacksightRecord) {
  Put("BS.SDR", kSdrHeader + kSdrStation + "07TP" + Id("E1") + Id("RE") + "50.0000 10.0000\r\n" + "03NM1.300\r\n" +
                    "09F1" + Id("E1") + Id("1001") + "500.000 95.0000 10.0000\r\n");
  const ProgramRun run = Run(Answers({"1", "n", "2", "BS", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("BS.DAT"), "1001    " + kExamplePoint + "\r\n");
  const ScreenSnapshot& done = run.screens[run.screens.size() - 2];
  EXPECT_EQ(done.kind, "key");
  ExpectAt(done, 1, 2, "TIPO DE DIRECÇÃO AZIMUTAL, ANGULO (A) OU RUMO (R) : A");
  ExpectAt(done, 1, 3, "RUMO DE ORIENTAÇÃO DO GIRO : 40.0000 (REGISTO 07)");
  // A circle reading above the azimuth: the orientation comes round to 0 to 400 gon.
  Put("BS2.SDR", kSdrHeader + kSdrStation + "07TP" + Id("E1") + Id("RE") + "10.0000 370.0000\r\n" + "03NM1.300\r\n" +
                     "09F1" + Id("E1") + Id("1001") + "500.000 95.0000 10.0000\r\n");
  const ProgramRun around = Run(Answers({"1", "n", "2", "BS2", ""}));
  ASSERT_EQ(around.exitCode, 0) << around.standardError;
  EXPECT_EQ(Get("BS2.DAT"), "1001    " + kExamplePoint + "\r\n");
}

TEST_F(Wauxcal, SdrRadiationWhoseFirstRecordIsAnObservation) {
  // The station is asked at the keyboard and the first observation is not computed; the
  // angles are directions oriented by 30 gon.
  Put("OBS.SDR", kSdrHeader + "09F1" + Id("E1") + Id("9999") + "10.000 100.0000 0.0000\r\n03NM1.300\r\n" +
                     "09F1" + Id("E1") + Id("1001") + "500.000 95.0000 20.0000\r\n");
  const ProgramRun run =
      Run(Answers({"1", "n", "2", "OBS", "ESTACAO", "100000", "200000", "100", "1.5", "A", "30", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBS.DAT"), "1001    " + kExamplePoint + "\r\n");
  const ScreenSnapshot& hi = Find(run, WaitingAt("line", 35, 8));
  ExpectAt(hi, 1, 1, "NOME DO PONTO DE APOIO : ESTACAO");
  ExpectAt(hi, 1, 4, "COORDENADAS DO PTO DE APOIO:  M = 100000");
  ExpectAt(hi, 1, 5, "                              P = 200000");
  ExpectAt(hi, 1, 6, "                           COTA = 100");
  ExpectAt(hi, 1, 8, "              ALTURA DO INST. HI= ");
  const ScreenSnapshot& orientation = Find(run, WaitingAt("line", 30, 3));
  ExpectAt(orientation, 1, 3, "RUMO DE ORIENTAÇÃO DO GIRO : ");
}

// --- Conversions ------------------------------------------------------------------------

TEST_F(Wauxcal, EnhPtToNomeDatAndOnToNomeOutKeepsEveryPoint) {
  Put("LISTA.MDT", "101,1000.5,2000.25,50.1,\r\n1,317715.612,7030526.470,408.676,\r\nA 1,5,6\r\n"
                   "PONTO_LONGO,1000.5 ,2000.25,50.1,code,DATE:06-01-2018,TIME:15:47:56 5812.75\r\n");
  const ProgramRun run = Run(Answers({"3", "0", "1", "LISTA", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::string dat =
      "101      1000.500    2000.250   50.100\r\n"
      "1    317715.612 7030526.470  408.676\r\n"
      "A 1         5.000       6.000    0.000\r\n"
      "PONTO_LO      1000.500    2000.250   50.100\r\n";
  EXPECT_EQ(Get("LISTA.DAT"), dat);
  EXPECT_EQ(Get("LISTA.TXT"),
            "      1000.500    2000.250   50.100\r\n    317715.612 7030526.470  408.676\r\n"
            "         5.000       6.000    0.000\r\n      1000.500    2000.250   50.100\r\n");
  const ScreenSnapshot& menu = run.screens[1];
  ExpectAt(menu, 25, 6, "TRANSFORMAÇÃO DE FORMATOS");
  ExpectAt(menu, 20, 10, "1 - LEICA enh_pt -> MICROSTATION dat");
  ExpectAt(menu, 20, 12, "2 - SOKIA sdr    -> MICROSTATION dat");
  ExpectAt(menu, 20, 14, "3 - (N,X,Y,Z)  -> (N,C,X,Y,Z)");
  ExpectAt(menu, 10, 24, "É criado um NOME.[DAT] com formato para Microstation");
  // The choices added after the three, and the prompt moved below them.
  ExpectAt(menu, 20, 16, "4 - PONTOS -> CSV / DXF / LandXML");
  ExpectAt(menu, 20, 18, "5 - MUDANÇA DE SISTEMA DE COORDENADAS");
  ExpectAt(menu, 20, 20, "OPÇÃO: ");
  EXPECT_EQ(menu.column, 27);
  EXPECT_EQ(menu.row, 20);
  EXPECT_EQ(run.screens[2].column, 27);  // 0 is asked again
  ExpectAt(run.screens[3], 14, 20, "Ficheiro MDT (nome s/ ext.): ");
  const ScreenSnapshot& shown = run.screens[4];
  EXPECT_EQ(shown.kind, "key");
  ExpectAt(shown, 1, 2, "1    317715.612 7030526.470  408.676");
  // The name cut to its field said once, then the count.
  ExpectAt(shown, 1, 5, "1 NOME CORTADO A 8 CARACTERES (PONTO_LONGO -> PONTO_LO)");
  ExpectAt(shown, 1, 6, "4 PONTOS CONVERTIDOS");
  // The wait for Enter says so on the last row; the cursor stays under the list.
  ExpectAt(shown, 1, 25, "PRIMA ENTER PARA CONTINUAR");
  EXPECT_EQ(shown.Row(24), std::string(80, ' '));
  EXPECT_EQ(shown.column, 1);
  EXPECT_EQ(shown.row, 7);
  EXPECT_EQ(run.screens.back().Row(1), std::string(80, ' '));  // cleared at the end

  const ProgramRun coded = Run(Answers({"3", "3", "LISTA"}));
  ASSERT_EQ(coded.exitCode, 0) << coded.standardError;
  EXPECT_EQ(Get("LISTA.OUT"),
            "101       1      1000.500    2000.250   50.100\r\n"
            "1         1    317715.612 7030526.470  408.676\r\n"
            "A 1       1         5.000       6.000    0.000\r\n"
            "PONTO_LO  1      1000.500    2000.250   50.100\r\n");
  ExpectAt(coded.screens[2], 10, 24, "É criado um NOME.[OUT] com formato para Microstation");
  ExpectAt(coded.screens[2], 14, 20, "Ficheiro DAT (nome s/ ext.): ");
}

TEST_F(Wauxcal, ARadiationNomeDatConvertsAsItStands) {
  Put("RAD.DAT", "12      " + kExamplePoint + "\r\n1001    " + kExamplePoint + "\r\n");
  const ProgramRun run = Run(Answers({"3", "3", "RAD"}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("RAD.OUT"), "12        1" + kExamplePoint + "\r\n1001      1" + kExamplePoint + "\r\n");
  ExpectOnly({"RAD.DAT", "RAD.OUT"});
}

TEST_F(Wauxcal, SdrStationsToNomeDat) {
  Put("EST.SDR", kSdrHeader + kSdrStation + kSdrObservation +
                     "02TP        00000031509.97000000    937.27400000    20.05300000     1.50500000      11\r\n");
  const ProgramRun run = Run(Answers({"3", "2", "EST", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("EST.DAT"), "E1          100000.000  200000.000  100.000\r\n"
                            "00000031       509.970     937.274   20.053\r\n");
  ExpectAt(run.screens[2], 14, 20, "Ficheiro SDR (nome s/ ext.): ");
}

// --- Names refused, runs stopped: nothing lost -------------------------------------------

TEST_F(Wauxcal, RefusedNamesLeaveTheEarlierOutputsAsTheyWere) {
  Put("OBRA.IN", "existente\r\n");
  Put("OBRA.DAT", "antigo DAT\r\n");
  Put("OBRA.TXT", "antigo TXT\r\n");
  const std::string heights = " 87..10+00001300 88..10+00001500";
  Put("BAD.GSI", GsiBlock("00000001", "0500000A", "09500000", "00500000", "0000+000", heights));
  Put("GOOD.GSI", GsiBlock("00000001", "05000000", "09500000", "00500000", "0000+000", heights));
  std::vector<std::string> all = {"1", "s", "3", "OBRA", "", "NOVA", "NENHUM", "BAD", "GOOD"};
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  for (const char* answer : {"1", ""}) all.push_back(answer);
  const ProgramRun run = Run(Answers(all));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), "existente\r\n");
  EXPECT_EQ(Get("OBRA.DAT"), "antigo DAT\r\n");
  EXPECT_EQ(Get("OBRA.TXT"), "antigo TXT\r\n");
  EXPECT_EQ(Get("NOVA.DAT"), "1       " + kExamplePoint + "\r\n");

  const ScreenSnapshot& exists = Find(run, [](const ScreenSnapshot& s) {
    return s.kind == "line" && s.row == 20 && s.TextAt(40, 21, 25) == "ESSE FICHEIRO JÁ EXISTE !";
  });
  EXPECT_EQ(exists.TextAt(44, 20, 4), "    ");
  const ScreenSnapshot& missing = Find(run, [](const ScreenSnapshot& s) {
    return s.kind == "line" && s.row == 22 && s.TextAt(40, 23, 26) == "ESSE FICHEIRO NÃO EXISTE !";
  });
  EXPECT_EQ(missing.column, 39);
  const ScreenSnapshot& refused = Find(run, [](const ScreenSnapshot& s) {
    return s.kind == "line" && s.row == 22 && s.TextAt(1, 23, 8) == "Ficheiro";
  });
  // The sentence of the whole-recording check (the word as recorded), on past the 80
  // columns of row 23: the word that does not fit goes whole to row 24.
  ExpectText(refused, 1, 23, "Ficheiro BAD.GSI, linha 1: a palavra 21 (leitura azimutal) não é um número:",
             kBlinkingOnBlue);
  ExpectAt(refused, 76, 23, std::string(5, ' '));
  ExpectText(refused, 1, 24, "\"21.102+0500000A\".", kBlinkingOnBlue);
  ExpectOnly({"OBRA.IN", "OBRA.DAT", "OBRA.TXT", "BAD.GSI", "GOOD.GSI", "NOVA.IN", "NOVA.DAT", "NOVA.TXT", "NOVA.SVG",
              "NOVA.HTM"});
}

TEST_F(Wauxcal, AMissingSdrNameLeavesItsEarlierOutputs) {
  Put("A.DAT", "antigo\r\n");
  Put("B.SDR", kSdrHeader + kSdrStation + kSdrObservation);
  const ProgramRun run = Run(Answers({"1", "n", "2", "A", "B", "r", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("A.DAT"), "antigo\r\n");
  EXPECT_FALSE(Has("A.TXT"));
  // HI 1.5 from the station record, no target height: 1.5 m above the example without heights.
  EXPECT_EQ(Get("B.DAT"), "1001        100352.501  200352.501  140.746\r\n");
  const ScreenSnapshot& missing = run.screens[4];
  ExpectAt(missing, 55, 21, "ESSE FICHEIRO NÃO EXISTE !");
  EXPECT_EQ(missing.column, 39);
  EXPECT_EQ(missing.row, 19);
}

TEST_F(Wauxcal, AnUnreadableNameIsSaidSoAndAResultsNameThatIsALinkIsReplaced) {
  std::filesystem::create_directories(Data("PASTA.SDR"));
  Put("B.SDR", kSdrHeader + kSdrStation + "03NM1.300\r\n" + kSdrObservation);
  root_.Write(root_.C("ALVO.TXT"), "intocado\r\n");
  std::filesystem::create_symlink(root_.C("ALVO.TXT"), Data("B.DAT"));
  const ProgramRun run = Run(Answers({"1", "n", "2", "PASTA", "B", "r", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // The message is kept inside the 80 columns.
  ExpectAt(run.screens[4], 47, 21, "NÃO É POSSÍVEL LER ESSE FICHEIRO !");
  EXPECT_FALSE(std::filesystem::is_symlink(Data("B.DAT")));
  EXPECT_EQ(Get("B.DAT"), "1001    " + kExamplePoint + "\r\n");
  EXPECT_EQ(ReadBytes(root_.C("ALVO.TXT")), "intocado\r\n");
}

TEST_F(Wauxcal, ADataFileShorterThanItsCountStopsAndKeepsTheEarlierOutputs) {
  Put("CURTO.IN", "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nS\r\n3\r\n"
                  "P1         50.0000   95.0000  500.000\r\n");
  Put("CURTO.DAT", "antigo\r\n");
  const ProgramRun run = Run(Answers({"1", "n", "1", "CURTO"}));
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_EQ(run.standardError,
            "Runtime error 100 at ComputeFromDataFile.\n"
            "Ficheiro CURTO.IN, linha 8: o ficheiro terminou antes da observação 2 (de 3).\n");
  EXPECT_EQ(Get("CURTO.DAT"), "antigo\r\n");
  ExpectOnly({"CURTO.IN", "CURTO.DAT"});
}

TEST_F(Wauxcal, KeysThatRunOutLeaveTheDataTypedSoFar) {
  Put("PARCIAL.DAT", "antigo\r\n");
  const ProgramRun run = Run(Answers({"1", "s", "1", "PARCIAL", "EST", "R", "1000", "2000", "50", "s", "2", "P1",
                                      "100", "98.5", "50", "P2", "120"}));
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_EQ(Get("PARCIAL.IN"), "EST\r\nR\r\n    1000.000    2000.000    50.000\r\n1\r\nS\r\n2\r\n"
                               "P1        100.0000   98.5000   50.000\r\n");
  EXPECT_EQ(Get("PARCIAL.DAT"), "antigo\r\n");
  ExpectOnly({"PARCIAL.IN", "PARCIAL.DAT"});
}

TEST_F(Wauxcal, ARecordingWithFewerObservationsThanTypedIsAskedTheNumberAgain) {
  // Counted when the recording is named: 3 points of a recording of one block are asked
  // again at once (it stopped with report 100 at the second point); the keys end there.
  Put("UM.GSI", GsiBlock("00000001", "05000000", "09500000", "00500000", "0000+000",
                         " 87..10+00001300 88..10+00001500"));
  std::vector<std::string> all = {"1", "s", "3", "OBRA", "UM"};
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  all.push_back("3");
  const ProgramRun run = Run(Answers(all));
  EXPECT_EQ(run.exitCode, 100);
  EXPECT_EQ(run.standardError.rfind("Runtime error 100 at CreateRadiationDataFile.\n", 0), 0u) << run.standardError;
  // The recording is the safe copy: a data file made from it is there complete or not at
  // all, never cut short.
  ExpectOnly({"UM.GSI"});
}

TEST_F(Wauxcal, ListsAndPointFilesThatAreNotNumbersStopWith106) {
  Put("L.MDT", "1,2,3,4\r\n2,abc,3,4\r\n");
  Put("L.DAT", "antigo\r\n");
  const ProgramRun list = Run(Answers({"3", "1", "L"}));
  EXPECT_EQ(list.exitCode, 106);
  EXPECT_EQ(list.standardError, "Runtime error 106 at ConvertEnhPt.\n"
                                "Ficheiro L.MDT, linha 2: a coordenada X não é um número (\"abc\").\n");
  EXPECT_EQ(Get("L.DAT"), "antigo\r\n");

  Put("W.DAT", "P1      " "    100000.000" "12345678.900" "    1.000\r\n");
  const ProgramRun wide = Run(Answers({"3", "3", "W"}));
  EXPECT_EQ(wide.exitCode, 106);
  EXPECT_EQ(wide.standardError,
            "Runtime error 106 at ConvertToCoded.\n"
            "Ficheiro W.DAT, linha 1: a coordenada Y é mais larga do que o seu campo e encosta ao campo anterior "
            "(\"100000.00012345678.900\").\n");
  ExpectOnly({"L.MDT", "L.DAT", "W.DAT"});
}

// --- Real recordings of the samples folder, end to end ----------------------------------

class WauxcalSamples : public Wauxcal {
 protected:
  // The sample into the data directory under asName; false when it is not there.
  bool Bring(const std::string& relative, const std::string& asName) const {
    const auto dir = SamplesDir();
    if (!dir || !std::filesystem::exists(*dir + "/" + relative)) return false;
    Put(asName, ReadBytes(*dir + "/" + relative));
    return true;
  }
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

#define BRING_OR_SKIP(relative, asName) \
  if (!Bring(relative, asName)) GTEST_SKIP() << "sample recording " << relative << " not available"

TEST_F(WauxcalSamples, AGsi16RecordingInSexagesimalDegreesFeedsTheTc307) {
  BRING_OR_SKIP("gsi16/leica_gsi16_gurob.gsi", "GUROB.GSI");
  std::vector<std::string> all = {"1", "s", "3", "OBRA", "GUROB"};
  all.insert(all.end(), kRecordedStation.begin(), kRecordedStation.end());
  for (const char* answer : {"343", ""}) all.push_back(answer);
  const ProgramRun run = Run(Answers(all));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> in = Lines(Get("OBRA.IN"));
  ASSERT_EQ(in.size(), 7u + 343u);
  // First block: Hz 035°45'10.0" = 39.72531 gon, V 091°17'51.0" = 101.44167 gon, 13.825 m,
  // reflector 1.300 less instrument 1.324; the name from the last seven data characters.
  EXPECT_EQ(in[7], "DEM5415         39.7253  101.4417   13.825 -0.024");
  // Last: Hz 270°56'59.0" = 301.05525 gon, V 090°00'43.0" = 100.01327 gon, 375.995 m.
  EXPECT_EQ(in.back(), "DEM5829        301.0552  100.0133  375.995  0.176");
  EXPECT_EQ(Lines(Get("OBRA.DAT")).size(), 343u);
}

TEST_F(Wauxcal, ARefusedRecordingIsSaidInWholeWords) {
  std::string block = GsiBlock("00001234", "12345678", "09500000", "00100000", "0156+150");
  block.replace(block.find(" 21.102+"), 8, " 21.109+");  // an unknown unit
  Put("REC.GSI", block);
  const ProgramRun run = Run(Answers({"1", "s", "2", "OBRA", "REC"}));
  EXPECT_EQ(run.exitCode, 100);  // the keys run out at the name asked again
  const ScreenSnapshot& refused = Find(run, [](const ScreenSnapshot& s) {
    return s.kind == "line" && s.row == 22 && s.TextAt(1, 23, 8) == "Ficheiro";
  });
  // 110 characters: the first row ends before the word that does not fit in its 80.
  ExpectText(refused, 1, 23, "Ficheiro REC.GSI, linha 1: a palavra 21 (leitura azimutal) está numa unidade", kBlinkingOnBlue);
  EXPECT_EQ(refused.TextAt(77, 23, 4), "    ");
  ExpectText(refused, 1, 24, "desconhecida: \"21.109+12345678\".", kBlinkingOnBlue);
}

TEST_F(WauxcalSamples, AGsi16RecordingIsRefusedForTheT1000AndTheNameAskedAgain) {
  BRING_OR_SKIP("gsi16/leica_gsi16_gurob.gsi", "GUROB.GSI");
  const ProgramRun run = Run(Answers({"1", "s", "2", "OBRA", "GUROB"}));
  EXPECT_EQ(run.exitCode, 100);  // the keys run out at the name asked again
  const ScreenSnapshot& refused = Find(run, [](const ScreenSnapshot& s) {
    return s.kind == "line" && s.row == 22 && s.TextAt(1, 23, 8) == "Ficheiro";
  });
  ExpectText(refused, 1, 23, "Ficheiro GUROB.GSI, linha 1: bloco em GSI-16 (começa por \"*\"): o T1000 só grava",
             kBlinkingOnBlue);
  ExpectText(refused, 1, 24, "GSI-8.", kBlinkingOnBlue);
  ExpectOnly({"GUROB.GSI"});
}

TEST_F(WauxcalSamples, AnSdr33RecordingInDegreesRadiatesFromItsStation) {
  BRING_OR_SKIP("sdr/20151125.sdr", "LEV.SDR");
  // Its backsight record 07 gives the orientation: nothing is asked.
  const ProgramRun run = Run(Answers({"1", "n", "2", "LEV", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const std::vector<std::string> dat = Lines(Get("LEV.DAT"));
  // 14 observations; the first, to the backsight KRYSHA, has no distance and gives no point.
  ASSERT_EQ(dat.size(), 13u);
  EXPECT_EQ(dat.front().substr(0, 8), "0004    ");
  EXPECT_EQ(dat.back().substr(0, 8), "0016    ");
  // Point 0004 from station STLEV (6594.363, 15102.106): its direction 212.36416667°
  // oriented by the backsight record (azimuth 202.31844673° to KRYSHA, the circle read
  // 201.27666667° on it): bearing 212.36416667 + 1.04178006 = 213.40594673°, whatever the
  // reduction of the distance.
  const double m = std::stod(dat.front().substr(8, 14)), p = std::stod(dat.front().substr(22, 12));
  const double bearingDegrees = std::atan2(m - 6594.363, p - 15102.106) * 180 / M_PI + 360;
  EXPECT_NEAR(bearingDegrees, 213.40594673, 0.002);
  // Its horizontal distance: 79.323 m · sin 122.85694444° = 66.652 m (to a few cm).
  EXPECT_NEAR(std::hypot(m - 6594.363, p - 15102.106), 79.323 * std::sin(122.85694444 * M_PI / 180), 0.1);
}

TEST_F(WauxcalSamples, AngleOnlyObservationsGiveNoPoints) {
  BRING_OR_SKIP("sdr/1.sdr", "FOCUS.SDR");
  const ProgramRun run = Run(Answers({"1", "n", "2", "FOCUS", "r", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // 17 observations, 15 of them without distance.
  const std::vector<std::string> dat = Lines(Get("FOCUS.DAT"));
  ASSERT_EQ(dat.size(), 2u);
  EXPECT_EQ(dat[0].substr(0, 8), "1011    ");
  EXPECT_EQ(dat[1].substr(0, 8), "1012    ");
}

TEST_F(WauxcalSamples, SdrStationsOfARecordingInDegreesConvert) {
  BRING_OR_SKIP("sdr/20151125.sdr", "LEV.SDR");
  const ProgramRun run = Run(Answers({"3", "2", "LEV", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  // The one station record: 02TP STLEV 6594.363 15102.106 163.403.
  EXPECT_EQ(Get("LEV.DAT"), "STLEV         6594.363   15102.106  163.403\r\n");
}

TEST_F(WauxcalSamples, AnSdrRecordingOfCoordinatesAloneIsRefusedForTheRadiation) {
  BRING_OR_SKIP("sdr/sokkia_sdr33.tops", "COORD.SDR");
  const ProgramRun run = Run(Answers({"1", "n", "2", "COORD"}));
  EXPECT_EQ(run.exitCode, 100);
  const ScreenSnapshot& refused = Find(run, [](const ScreenSnapshot& s) {
    return s.kind == "line" && s.row == 19 && s.TextAt(1, 22, 8) == "Ficheiro";
  });
  ExpectText(refused, 1, 22, "Ficheiro COORD.SDR: não tem registos de observação (09).", kBlinkingOnBlue);
  ExpectOnly({"COORD.SDR"});
}


// --- Files and devices ---------------------------------------------------------------------

TEST_F(Wauxcal, ADataFileNamedByALinkThatLeadsNowhereIsTakenAndNothingIsWrittenThroughIt) {
  // The link leads out of the drives: creating NOME.IN through it would write there.
  const std::string outside = root_.Root() + "/FORA.IN";
  std::filesystem::create_symlink(outside, Data("OBRA.IN"));
  const ProgramRun run = Run(Answers({"1", "s", "3", "OBRA"}));
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.exitCode, 100);  // the name is asked again, and the keys run out
  Find(run, [](const ScreenSnapshot& s) { return s.TextAt(40, 21, 25) == "ESSE FICHEIRO JÁ EXISTE !"; });
  EXPECT_EQ(std::filesystem::read_symlink(Data("OBRA.IN")), outside);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(outside)));
  ExpectOnly({"OBRA.IN"});
}

TEST_F(Wauxcal, ALineLongerThanMemoryIsReadOnlyAsFarAsItsLayoutReads) {
  // A list whose second line is 128 MiB of a hole (NUL bytes): a reader that held the
  // line would grow by as much. WAUXCAL's peak memory is measured where it is waited for.
  const std::string list = Data("LONGA.MDT");
  const int fd = ::open(list.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string first = "1,1000.5,2000.25,50.1,\r\n";
  ASSERT_EQ(::write(fd, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  ::lseek(fd, off_t{128} << 20, SEEK_CUR);
  const std::string rest = "\r\n2,5,6,7,\r\n";
  ASSERT_EQ(::write(fd, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  ::close(fd);
  constexpr int kWrongExit = 10, kTooMuchMemory = 11, kHung = 12;
  const int code = RunInChild([&] {
    const ProgramRun run = Run(Answers({"3", "1", "LONGA", ""}));
    if (run.timedOut) return kHung;
    rusage usage{};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    if (run.exitCode != 0) return kWrongExit;
    return usage.ru_maxrss > 64 * 1024 ? kTooMuchMemory : 0;
  });
  EXPECT_EQ(code, 0) << "10: the run did not end normally, 11: more than 64 MB, 12: a hang";
  // The long line is read as any line without numbers: its name (eight characters, here
  // NUL bytes) and zeros.
  EXPECT_EQ(Get("LONGA.DAT"), "1      1000.500    2000.250   50.100\r\n" + std::string(8, '\0') +
                                  "         0.000       0.000    0.000\r\n"
                                  "2         5.000       6.000    7.000\r\n");
  EXPECT_EQ(Get("LONGA.TXT"), "      1000.500    2000.250   50.100\r\n         0.000       0.000    0.000\r\n"
                              "         5.000       6.000    7.000\r\n");
  ExpectOnly({"LONGA.MDT", "LONGA.DAT", "LONGA.TXT"});
}

TEST_F(Wauxcal, AFileSizeLimitIsAFailedWriteThatKeepsTheEarlierOutputs) {
  std::string points;
  for (int i = 1; i <= 3000; ++i) points += std::to_string(i) + ",1000.5,2000.25,50.1,\r\n";
  Put("GRANDE.MDT", points);
  Put("GRANDE.DAT", "antigo DAT\r\n");
  Put("GRANDE.TXT", "antigo TXT\r\n");
  ProgramRun run;
  const int code = RunInChild([&] {
    // The limit of the process, handed to WAUXCAL: its 100 KB of results do not fit.
    const rlimit limit{32768, 32768};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    run = Run(Answers({"3", "1", "GRANDE", ""}));
    if (run.timedOut) return 12;
    if (run.standardError.find("Runtime error 101 at ConvertEnhPt.\n") != 0) return 13;
    return run.exitCode;
  });
  EXPECT_EQ(code, 101) << "12: a hang, 13: not the report 101 (153: ended by SIGXFSZ)";
  EXPECT_EQ(Get("GRANDE.DAT"), "antigo DAT\r\n");
  EXPECT_EQ(Get("GRANDE.TXT"), "antigo TXT\r\n");
  ExpectOnly({"GRANDE.MDT", "GRANDE.DAT", "GRANDE.TXT"});
}

}  // namespace

// A NOME.IN typed at the keyboard whose entry stopped after each of its lines (and with a
// last line cut short) is continued: only what is not on disk is asked, and the file and
// the point files are those of one entry without a stop. The target height, kept on the
// observation lines only, is asked again while no observation is on disk.
TEST_F(Wauxcal, AStoppedKeyboardEntryIsContinuedAfterEachKindOfLine) {
  const std::string whole = "EST\r\nA\r\n  100000.000  200000.000   100.000\r\n390.0000\r\n1\r\nC\r\n1.500\r\n2\r\n"
                            "12         60.0000  305.0000  500.000  1.300\r\n"
                            "13         60.0000   95.0000  500.000  1.300\r\n";
  const std::vector<std::pair<std::string, int>> answers = {
      {"EST", 0}, {"A", 1}, {"100000", 2}, {"200000", 2}, {"100", 2}, {"390", 3}, {"C", 5}, {"1.5", 6},
      {"1.3", 8}, {"2", 7}, {"12", 8}, {"60", 8}, {"305", 8}, {"500", 8}, {"13", 9}, {"60", 9}, {"95", 9},
      {"500", 9}};
  std::vector<std::size_t> lineStarts = {0};
  for (std::size_t at = whole.find("\r\n"); at != std::string::npos; at = whole.find("\r\n", at + 2))
    lineStarts.push_back(at + 2);
  ASSERT_EQ(lineStarts.size(), 11u);
  for (int k = 0; k < 10; ++k) {
    for (const bool cutLine : {false, true}) {
      SCOPED_TRACE("lines on disk " + std::to_string(k) + (cutLine ? " and a cut line" : ""));
      const std::size_t at = lineStarts[static_cast<std::size_t>(k)];
      std::string onDisk = whole.substr(0, at);
      if (cutLine) onDisk += whole.substr(at, lineStarts[static_cast<std::size_t>(k) + 1] - at - 1);
      Put("EXEMPLO.IN", onDisk);
      std::vector<std::string> keys = {"1", "S", "1", "EXEMPLO", "s"};
      for (const auto& [answer, line] : answers)
        if (line >= k) keys.push_back(answer);
      const ProgramRun run = Run(Answers(keys) + "\n");
      ASSERT_EQ(run.exitCode, 0) << run.standardError;
      EXPECT_EQ(Get("EXEMPLO.IN"), whole);
      EXPECT_EQ(Get("EXEMPLO.DAT"), "12      " + kExamplePoint + "\r\n13      " + kExamplePoint + "\r\n");
      EXPECT_EQ(Get("EXEMPLO.TXT"), kExamplePoint + "\r\n" + kExamplePoint + "\r\n");
      const ScreenSnapshot& question = Find(run, WaitingAt("line", 71, 21));
      ExpectAt(question, 40, 21, "INCOMPLETO - CONTINUAR (s/n) ? ");
    }
  }
  // A complete file, the answer n, and a recording's source keep the refusal.
  for (const auto& [onDisk, keys] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {whole, {"1", "S", "1", "EXEMPLO"}},
           {whole.substr(0, lineStarts[5]), {"1", "S", "1", "EXEMPLO", "n"}},
           {whole.substr(0, lineStarts[5]), {"1", "S", "3", "EXEMPLO"}}}) {
    Put("EXEMPLO.IN", onDisk);
    const ProgramRun run = Run(Answers(keys));
    const ScreenSnapshot& exists = Find(run, [](const ScreenSnapshot& s) {
      return s.kind == "line" && s.row == 20 && s.TextAt(40, 21, 25) == "ESSE FICHEIRO JÁ EXISTE !";
    });
    (void)exists;
    EXPECT_EQ(Get("EXEMPLO.IN"), onDisk);
  }
}

// "3 - CORRIGIR FICHEIRO KORVATO": a NOME.IN corrected in the entry's screens, a value
// changed in the station's screen and in an observation's, gives the file and the point
// files of the data typed right.
TEST_F(Wauxcal, ANomeInCorrectedInTheEntryScreensGivesTheFileAndPointsTypedRight) {
  const std::string right = "EST\r\nA\r\n  100000.000  200000.000   100.000\r\n390.0000\r\n1\r\nC\r\n1.500\r\n2\r\n"
                            "12         60.0000  305.0000  500.000  1.300\r\n"
                            "13         60.0000   95.0000  500.000  1.300\r\n";
  const std::string wrong = "ESX\r\nA\r\n  100000.000  200000.000   100.000\r\n391.0000\r\n1\r\nC\r\n1.500\r\n2\r\n"
                            "12         60.0000  305.0000  500.000  1.300\r\n"
                            "13         60.0000   96.0000  500.000  1.200\r\n";
  Put("EXEMPLO.IN", wrong);
  const ProgramRun run = Run(Answers({"1", "n", "3", "EXEMPLO",
                                      "EST", "", "", "", "", "390", ">>",  // the station
                                      ">>",                                // observation 1
                                      "", "", "95", "", "1.3",             // observation 2
                                      "s"}) + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("EXEMPLO.IN"), right);
  EXPECT_EQ(Get("EXEMPLO.DAT"), "12      " + kExamplePoint + "\r\n13      " + kExamplePoint + "\r\n");
  EXPECT_EQ(Get("EXEMPLO.TXT"), kExamplePoint + "\r\n" + kExamplePoint + "\r\n");
  // The station's values where the entry asks them.
  const ScreenSnapshot& station = Find(run, WaitingAt("line", 26, 1));
  ExpectAt(station, 1, 1, "NOME DO PONTO DE APOIO : ESX");
  ExpectAt(station, 1, 3, "TIPO DE DIRECÇÃO AZIMUTAL, ANGULO (A) OU RUMO (R) : A");
  ExpectAt(station, 1, 5, "COORDENADAS DO PTO DE APOIO:  M = 100000.000");
  ExpectAt(station, 1, 9, "RUMO DE ORIENTAÇÃO DO GIRO : 391.0000");
  ExpectAt(station, 1, 12, "COM (c) OU SEM (s) ALTURAS DE INSTR. E ALVO : C");
  ExpectAt(station, 1, 18, "NÚMERO TOTAL DE PONTOS : 2");
  const ScreenSnapshot& second = Find(run, WaitingAt("line", 28, 3));
  ExpectAt(second, 1, 1, "PONTO Nº 2,  NOME = 13");
  ExpectAt(second, 1, 3, "             DIR ZENITAL = 96.0000");
  ExpectAt(second, 1, 5, "             ALTURA DO ALVO = 1.200");
}
