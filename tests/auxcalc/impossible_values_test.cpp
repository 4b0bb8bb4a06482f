// WAUXCAL refuses the values that cannot be: typed, each is asked again at its place; read
// from NOME.IN or a recording, report 106 names the file and the line, and the earlier
// outputs stay as they were. A NOME.IN observation line is read within itself, and no
// value is written that its field cannot hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/auxcalc/wauxcal_root.h"
#include "tests/support/test_support.h"

using namespace korvato::testing;

namespace {

using WauxcalValues = WauxcalRoot;

const std::string kHeaderR = "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nS\r\n";

TEST_F(WauxcalValues, NomeInValuesThatCannotBeAreReport106NamingTheLine) {
  struct Case {
    const char* what;
    std::string file;
    std::string report;  // after "Runtime error 106 at ComputeFromDataFile.\nFicheiro OBRA.IN, linha "
  } cases[] = {
      {"a negative slope distance", kHeaderR + "1\r\nP1         50.0000   95.0000 -500.000\r\n",
       "7: a distância inclinada não pode ser negativa (observação 1): -500.000."},
      {"a zenith beyond 400 gon", kHeaderR + "1\r\nP1         50.0000  401.0000  500.000\r\n",
       "7: a direcção zenital tem de estar entre 0 e 400 gr (observação 1): 401.0000."},
      {"a negative zenith", kHeaderR + "1\r\nP1         50.0000   -5.0000  500.000\r\n",
       "7: a direcção zenital tem de estar entre 0 e 400 gr (observação 1): -5.0000."},
      {"an orientation of 400 gon", "EST\r\nA\r\n  100000.000  200000.000   100.000\r\n400.0000\r\n1\r\nS\r\n1\r\n"
                                    "P1         50.0000   95.0000  500.000\r\n",
       "4: o rumo de orientação do giro tem de ser menor que 400 gr em grandeza: 400.0000."},
      {"an orientation of -400 gon", "EST\r\nA\r\n  100000.000  200000.000   100.000\r\n-400.5\r\n1\r\nS\r\n1\r\n"
                                     "P1         50.0000   95.0000  500.000\r\n",
       "4: o rumo de orientação do giro tem de ser menor que 400 gr em grandeza: -400.5000."},
      {"a station below the earth's centre", "EST\r\nR\r\n  100000.000  200000.000 -7000000.000\r\n1\r\nS\r\n1\r\n"
                                             "P1         50.0000   95.0000  500.000\r\n",
       "3: a cota do ponto de apoio põe o ponto no centro da Terra ou abaixo dele (R + H0 ≤ 0): -7000000.000."},
      // (1e20 written as 16:4 would run into the name, "P1100000...", and read back as point
      // P1100000 with direction 0: such a value is refused when typed, below.)
      {"a horizontal value wider than its field", kHeaderR + "1\r\nP1       123456789012345.0000   95.0000  500.000\r\n",
       "7: o rumo não cabe no seu campo de 16 caracteres (observação 1): 123456789012345.0000."},
      {"a distance of 10 km", kHeaderR + "1\r\nP1         50.0000   95.0000 10000.000\r\n",
       "7: a distância inclinada não cabe no seu campo de 9 caracteres (observação 1): 10000.000."},
      // A line that holds only a name no longer takes its numbers from the next line.
      {"a line of a name alone", kHeaderR + "2\r\nP1\r\nP2         50.0000   95.0000  500.000\r\n",
       "7: falta o rumo da observação 1 nesta linha (os números de uma observação ficam na linha do "
       "seu nome)."},
      {"a line cut after its zenith", kHeaderR + "2\r\nP1         50.0000   95.0000\r\nP2         50.0000   95.0000  500.000\r\n",
       "7: falta a distância inclinada da observação 1 nesta linha (os números de uma observação ficam na linha do "
       "seu nome)."},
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
}

TEST_F(WauxcalValues, TypedValuesThatCannotBeAreAskedAgain) {
  // Each refused answer is followed by the good one; the file holds the good ones only.
  const ProgramRun run = Run(Answers({"1", "s", "1", "OBRA", "EST", "A", "100000", "200000", "-6371000", "100",
                                      "400", "-400", "390", "s", "1", "P1", "1e20", "50", "-1", "401", "95", "-500",
                                      "10000", "500", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"),
            "EST\r\nA\r\n  100000.000  200000.000   100.000\r\n390.0000\r\n1\r\nS\r\n1\r\n"
            "P1         50.0000   95.0000  500.000\r\n");
  // Orientation 390 + direction 50 = 440 = 40 gon: no longer the worked example's 50 gon,
  // so only its existence is checked here.
  EXPECT_TRUE(Has("OBRA.DAT"));
  // Each refusal is asked again at the place of the first answer (same column and row).
  int again = 0;
  for (std::size_t i = 1; i < run.screens.size(); ++i)
    if (run.screens[i].kind == "line" && run.screens[i - 1].kind == "line" &&
        run.screens[i].column == run.screens[i - 1].column && run.screens[i].row == run.screens[i - 1].row)
      ++again;
  EXPECT_EQ(again, 8);  // -6371000; 400, -400; 1e20; -1, 401; -500, 10000
}

TEST_F(WauxcalValues, ARecordedZenithBeyond400GonIsReport106NamingTheRecordingsLine) {
  // TC307 blocks: the second has a zenith reading of 450 gon.
  const std::string gsi = "110001+00000001 21.102+05000000 22.102+09500000 31..00+00500000\r\n"
                          "110002+00000002 21.102+05000000 22.102+45000000 31..00+00500000\r\n";
  Put("REG.GSI", gsi);
  const ProgramRun run =
      Run(Answers({"1", "s", "3", "OBRA", "REG", "EST", "R", "100000", "200000", "100", "2"}));
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.standardError, "Runtime error 106 at CreateRadiationDataFile.\n"
                               "Ficheiro REG.GSI, linha 2: a direcção zenital tem de estar entre 0 e 400 gr.\n");
  EXPECT_EQ(Get("REG.GSI"), gsi);
}

}  // namespace

namespace {

TEST_F(WauxcalValues, NomeDatLinesThatCannotGiveAPointAreReport106NamingTheLine) {
  const std::string good = "12          100352.501  200352.501  139.446\r\n";
  struct Case {
    const char* what;
    std::string line;
    std::string report;  // after "Ficheiro RAD.DAT, linha 2: "
  } cases[] = {
      // Extra columns: today the last three were taken, a wrong point.
      {"four numbers after the name", "P1          100352.501  200352.501  139.446    1.500\r\n",
       "a linha tem mais de três números depois do nome (\"100352.501\" antes das coordenadas X, Y e Z)."},
      {"a code column between the name and X", "P1          7   100352.501  200352.501  139.446\r\n",
       "a linha tem mais de três números depois do nome (\"7\" antes das coordenadas X, Y e Z)."},
      // Read whole, but too wide for the 12 characters of Y in NOME.OUT.
      {"a Y of 12 characters", "P1          100352.501 12345678.123  139.446\r\n",
       "a coordenada Y (12345678.123) não cabe no seu campo de NOME.DAT, NOME.TXT e NOME.OUT (12 caracteres)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dat = good + c.line;
    Put("RAD.DAT", dat);
    Put("RAD.OUT", "antigo\r\n");
    const ProgramRun run = Run(Answers({"3", "3", "RAD"}));
    EXPECT_EQ(run.exitCode, 106);
    EXPECT_EQ(run.standardError, "Runtime error 106 at ConvertToCoded.\nFicheiro RAD.DAT, linha 2: " + c.report + "\n");
    EXPECT_EQ(Get("RAD.DAT"), dat);
    EXPECT_EQ(Get("RAD.OUT"), "antigo\r\n");
  }
  // Names of up to eight characters, blanks and digits among them, still read from the right.
  Put("RAD.DAT", "EST 1 2     100352.501  200352.501  139.446\r\n");
  const ProgramRun run = Run(Answers({"3", "3", "RAD"}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("RAD.OUT"), "EST 1 2   1    100352.501  200352.501  139.446\r\n");
}

TEST_F(WauxcalValues, ARadiatedPointTooWideForNomeDatIsReport106) {
  // A station whose height fits NOME.IN (10:3) but whose point's height does not fit the
  // 9 characters of Z: 99999 m high. By hand: 99999 + 500 cos 95g + 0.43 Dh²/R, Dh =
  // 500 sin 95g · R/(R + 99999): 100038.246.
  const std::string in = "EST\r\nR\r\n  100000.000  200000.000 99999.000\r\n1\r\nS\r\n1\r\n"
                         "P1         50.0000   95.0000  500.000\r\n";
  Put("OBRA.IN", in);
  Put("OBRA.DAT", "antigo\r\n");
  const ProgramRun run = Run(Answers({"1", "n", "1", "OBRA"}));
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.standardError,
            "Runtime error 106 at ComputeFromDataFile.\nO ponto 1 (P1): a coordenada Z (100038.246) não cabe no seu campo "
            "de NOME.DAT, NOME.TXT e NOME.OUT (9 caracteres).\n");
  EXPECT_EQ(Get("OBRA.DAT"), "antigo\r\n");
  EXPECT_EQ(Get("OBRA.IN"), in);
}

}  // namespace

namespace {

TEST_F(WauxcalValues, AnSdrStationBelowTheEarthsCentreOrAZenithBeyond400GonIsReport106) {
  const std::string header = "00NMSDR33 V04-04.02     05-Nov-20 08:00 213121\r\n";
  const std::string observation = "09F1            E1            1001 150.0 99.5 123.4\r\n";
  struct Case {
    const char* what;
    std::string sdr;
    std::string report;
  } cases[] = {
      {"a station 7000 km down", header + "02TP            E1 1000.0 2000.0 -7000000.0 1.55\r\n03NM1.700\r\n" + observation,
       "Ficheiro LEV.SDR, linha 2: a cota do ponto de apoio põe o ponto no centro da Terra ou abaixo dele (R + H0 ≤ 0)."},
      {"a zenith reading of 450 gon", header + "02TP            E1 1000.0 2000.0 50.0 1.55\r\n03NM1.700\r\n"
                                               "09F1            E1            1001 150.0 450.0 123.4\r\n",
       "Ficheiro LEV.SDR, linha 4: a direcção zenital tem de estar entre 0 e 400 gr."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Put("LEV.SDR", c.sdr);
    Put("LEV.DAT", "antigo\r\n");
    const ProgramRun run = Run(Answers({"1", "n", "2", "LEV", "r", "", ""}));
    EXPECT_EQ(run.exitCode, 106);
    EXPECT_EQ(run.standardError, "Runtime error 106 at ComputeFromSdr.\n" + c.report + "\n");
    EXPECT_EQ(Get("LEV.DAT"), "antigo\r\n");
    EXPECT_EQ(Get("LEV.SDR"), c.sdr);
  }
}

}  // namespace

namespace {

TEST_F(WauxcalValues, ANumberOfPointsBeyondTheRecordingIsAskedAgainAtOnce) {
  // One TC307 block: 2 points are more than it holds (today the entry stopped at the
  // second point with report 100); 1 is taken.
  Put("REC.GSI", "110001+00000001 21.102+05000000 22.102+09500000 31..00+00500000 87..10+00001300 88..10+00001500\r\n");
  const ProgramRun run = Run(Answers({"1", "s", "3", "OBRA", "REC", "EST", "R", "100000", "200000", "100", "2", "1", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.IN"), "EST\r\nR\r\n  100000.000  200000.000   100.000\r\n1\r\nC\r\n0.000\r\n1\r\n"
                            "1               50.0000   95.0000  500.000 -0.200\r\n");
  // The count asked twice at the same place, what the recording holds beside it.
  int count = 0;
  for (const ScreenSnapshot& s : run.screens)
    if (s.kind == "line" && s.TextAt(1, s.row, 25) == "NÚMERO TOTAL DE PONTOS : ") {
      ++count;
      EXPECT_EQ(s.column, 26);
      const std::string note = "(A GRAVAÇÃO TEM 1 OBSERVAÇÃO)";
      EXPECT_EQ(s.TextAt(40, s.row, static_cast<int>(Cp(note).size())), note);
    }
  EXPECT_EQ(count, 2);
}

}  // namespace
