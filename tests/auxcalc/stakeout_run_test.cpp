// The stakeout of WAUXCAL ("2 - DETERMINAÇÃO DE VISADAS (PIQUETAGEM)") driven headless: the
// sheet NOME.PIQ byte for byte, its screens at their places, the upload files read back by
// the suite's coordinate readers, the sheet's values typed into the radiation giving the
// design points back, the points from a file chosen by name, the words of what does not
// fit, and the whole road from WKORVATO.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "recorder/recorded_coordinates.h"
#include "runtime/text_file.h"
#include "tests/support/test_support.h"

using namespace korvato;
using namespace korvato::testing;

namespace {

const ScreenSnapshot* Find(const ProgramRun& run, int column, int row, const std::string& utf8) {
  for (const ScreenSnapshot& s : run.screens)
    if (s.TextAt(column, row, static_cast<int>(Cp(utf8).size())) == utf8) return &s;
  return nullptr;
}

class StakeoutRun : public ::testing::Test {
 protected:
  StakeoutRun() : root_("KORVATO/DATA") { root_.Write(root_.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n"); }
  std::string Data(const std::string& name) const { return root_.C("KORVATO/DATA/" + name); }
  void Put(const std::string& name, const std::string& bytes) const { root_.Write(Data(name), bytes); }
  std::string Get(const std::string& name) const { return ReadBytes(Data(name)); }
  bool Has(const std::string& name) const { return HostFileExists(Data(name)); }
  ProgramRun Run(const std::string& keys) const {
    return RunHeadless(ProgramPath("WAUXCAL"), keys, root_.C("KORVATO/DATA"),
                       {{"KORVATO_DATE", "2027-01-04"}, {"KORVATO_PRINTER", root_.Root() + "/lpt1"}});
  }
  TempRoot root_;
};

// Station S1 (1000, 2000, 100), HI 1.5, HT 1.3, backsight B1 (1000, 2100) read at 50 gon, a
// range of 120 m; a point in each quadrant (SE without a height), one on the backsight line
// and one on the station. The values are those of stakeout_reference.py (stakeout_test.cpp).
const std::vector<std::string> kQuadrantAnswers = {
    "2", "S1", "1000", "2000", "c", "100", "1.5", "1.3", "p", "B1", "1000", "2100", "50", "120",
    "1", "NE", "1100", "2100", "120", "SE", "1100", "1900", "", "SW", "900", "1900", "80", "NW", "900", "2100", "100",
    "BL", "1000", "2050", "101.5", "ST", "1000", "2000", "100", "",
    "OBRA", "", "n"};

const char* const kQuadrantSheet =
    "                     DETERMINAÇÃO DE VISADAS (PIQUETAGEM)\n"
    "\n"
    "PONTO DE APOIO .... S1           M =     1000.000  P =     2000.000\n"
    "COTA .............. 100.000 m   ALT. INSTRUMENTO  1.500 m   ALT. ALVO  1.300 m\n"
    "REFERÊNCIA ........ B1           M =     1000.000  P =     2100.000\n"
    "LEITURA NA REFERÊNCIA   50.0000 gr   RUMO    0.0000 gr   DISTÂNCIA 100.000 m\n"
    "ORIENTAÇÃO (RUMO DO ZERO DO LIMBO)  350.0000 gr\n"
    "ALCANCE MÁXIMO ...... 120.000 m\n"
    "DISTÂNCIA NO TERRENO: A DA PROJECÇÃO A DIVIDIR PELO FACTOR DE ESCALA\n"
    "  1 + (M0² + M0.M1 + M1²) x 4.1018E-15 E LEVADA À COTA DO PONTO DE APOIO,\n"
    "  x (R + H0) / R COM R = 6371000 m; ZENITAL COM ESFERICIDADE E REFRACÇÃO\n"
    "  0.43 x DH² / R, PARA AS ALTURAS DE INSTRUMENTO E ALVO DADAS.\n"
    "DIRECÇÕES A MARCAR NO LIMBO, EM GRADOS; DIR.-REF.: A PARTIR DA REFERÊNCIA.\n"
    "DATA .............. 2027/01/04\n"
    "\n"
    "PONTO                    M             P       COTA\n"
    "          DIRECÇÃO   DIR.-REF.  DIST.HOR.   ZENITAL  DIST.INCL.  DIF.COTA\n"
    "-------------------------------------------------------------------------------\n"
    "NE                1100.000      2100.000    120.000\n"
    "          100.0000     50.0000    141.424   91.1452     142.803    20.000\n"
    "      ** MAIS LONGE DO QUE O ALCANCE MÁXIMO (120.000 m).\n"
    "SE                1100.000      1900.000\n"
    "          200.0000    150.0000    141.424\n"
    "      ** PONTO SEM COTA: SÓ DIRECÇÃO E DISTÂNCIA HORIZONTAL.\n"
    "      ** MAIS LONGE DO QUE O ALCANCE MÁXIMO (120.000 m).\n"
    "SW                 900.000      1900.000     80.000\n"
    "          300.0000    250.0000    141.424  109.0326     142.859   -20.000\n"
    "      ** MAIS LONGE DO QUE O ALCANCE MÁXIMO (120.000 m).\n"
    "NW                 900.000      2100.000    100.000\n"
    "            0.0000    350.0000    141.424  100.0906     141.424     0.000\n"
    "      ** MAIS LONGE DO QUE O ALCANCE MÁXIMO (120.000 m).\n"
    "BL                1000.000      2050.000    101.500\n"
    "           50.0000      0.0000     50.001   98.3454      50.018     1.500\n"
    "ST                1000.000      2000.000    100.000\n"
    "      ** O PONTO COINCIDE COM O PONTO DE APOIO: NÃO HÁ DIRECÇÃO NEM DISTÂNCIA.\n";

TEST_F(StakeoutRun, TheSheetTheScreensAndTheUploadFiles) {
  const ProgramRun run = Run(Answers(kQuadrantAnswers));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(Get("OBRA.PIQ"), DosText(kQuadrantSheet));
  // The first screen's questions at their places; the table under its headings on the
  // screen; the closing counts.
  const ScreenSnapshot* form = Find(run, 5, 20, "ALCANCE MÁXIMO (m; 0 = SEM LIMITE) = ");
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->TextAt(22, 2, 36), "DETERMINAÇÃO DE VISADAS (PIQUETAGEM)");
  EXPECT_EQ(form->TextAt(5, 4, 27), "NOME DO PONTO DE APOIO : S1");
  EXPECT_EQ(form->TextAt(5, 18, 35), "LEITURA AZIMUTAL NA REFERÊNCIA = 50");
  const ScreenSnapshot* table = Find(run, 10, 25, "ENTER = CONTINUAR");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->TextAt(1, 2, 18), "          DIRECÇÃO");
  EXPECT_EQ(table->TextAt(1, 5, 73), "          100.0000     50.0000    141.424   91.1452     142.803    20.000");
  const ScreenSnapshot& end = run.screens.back();
  EXPECT_EQ(end.TextAt(3, 5, 45), "CRIADOS: OBRA.PIQ OBRA.G16 OBRA.G08 OBRA.S33 ");
  EXPECT_EQ(end.TextAt(3, 6, 60), "PONTOS QUE COINCIDEM COM O PONTO DE APOIO (SEM DIRECÇÃO): 1 ");
  EXPECT_EQ(end.TextAt(3, 7, 45), "PONTOS MAIS LONGE DO QUE O ALCANCE MÁXIMO: 4 ");
  EXPECT_FALSE(Has("OBRA.GSI"));
  EXPECT_FALSE(Has("OBRA.SDR"));

  // The three upload files hold the six points as typed, read back by the suite's readers.
  struct Expected {
    const char* name;
    double m, p;
    double h;  // NaN: none
  };
  const Expected points[] = {{"NE", 1100, 2100, 120}, {"SE", 1100, 1900, NAN},  {"SW", 900, 1900, 80},
                             {"NW", 900, 2100, 100},  {"BL", 1000, 2050, 101.5}, {"ST", 1000, 2000, 100}};
  for (const char* name : {"OBRA.G16", "OBRA.G08", "OBRA.S33"}) {
    SCOPED_TRACE(name);
    TextReader file = TextReader::FromText(Get(name), name);
    const RecordedCoordinates back =
        std::string(name).ends_with("S33") ? ReadSdrCoordinates(file) : ReadGsiCoordinates(file);
    ASSERT_FALSE(back.problem);
    ASSERT_EQ(back.points.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(back.points[i].name, points[i].name);
      EXPECT_EQ(back.points[i].m, points[i].m);
      EXPECT_EQ(back.points[i].p, points[i].p);
      EXPECT_EQ(back.points[i].h.has_value(), !std::isnan(points[i].h));
      if (back.points[i].h) {
        EXPECT_EQ(*back.points[i].h, points[i].h);
      }
    }
  }
}

// The sheet's directions, zeniths and slope distances, typed into the radiation with the
// same station and orientation, give the design points back to the millimetre.
TEST_F(StakeoutRun, TheSheetRadiatedGivesTheDesignPointsBack) {
  ASSERT_EQ(Run(Answers(kQuadrantAnswers)).exitCode, 0);
  std::istringstream sheet(Get("OBRA.PIQ"));
  std::string line, name;
  std::vector<std::string> observations;
  std::vector<std::string> names;
  while (std::getline(sheet, line)) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.size() == 4 && (w[0] == "NE" || w[0] == "SW" || w[0] == "NW" || w[0] == "BL")) name = w[0];
    if (!name.empty() && w.size() == 6) {  // direction, from backsight, horizontal, zenith, slope, height difference
      names.push_back(name);
      for (const std::string& v : {name, w[0], w[3], w[4]}) observations.push_back(v);
      name.clear();
    }
  }
  ASSERT_EQ(names.size(), 4u);
  std::vector<std::string> keys = {"1", "s", "1", "IRR", "S1", "A", "1000", "2000", "100", "350", "c", "1.5", "1.3",
                                   "4"};
  keys.insert(keys.end(), observations.begin(), observations.end());
  keys.push_back("");
  const ProgramRun radiation = Run(Answers(keys));
  ASSERT_EQ(radiation.exitCode, 0) << radiation.standardError;
  EXPECT_EQ(Get("IRR.DAT"),
            "NE            1100.000    2100.000  120.000\r\n"
            "SW             900.000    1900.000   80.000\r\n"
            "NW             900.000    2100.000  100.000\r\n"
            "BL            1000.000    2050.000  101.500\r\n");
}

// Points of a coordinate file chosen by name, a typed orientation, no heights; the
// PT-TM06 values do not fit GSI-8, which is said and not written; a backsight on the
// station is said and asked again.
TEST_F(StakeoutRun, PointsChosenFromAFileAndWhatGsi8CannotHold) {
  Put("VERT.COR",
      "          V1  2    -45200.123     -98100.456   402.500\r\n"
      "          V2  2    -46500.000    -123456.789   300.250\r\n"
      "          V3  2    -45000.000     -99000.000   350.000\r\n");
  Put("OBRA.G08", "earlier\r\n");
  const ProgramRun run =
      Run(Answers({"2", "E7", "-45678.901", "-98765.432", "s", "p", "R0", "-45678.901", "-98765.432", "0",
                   "R3", "-45000", "-99000", "123.4567", "0", "2", "NADA.COR", "VERT.COR", "n", "V9", "V2", "V1", "",
                   "OBRA", "", "n"}));
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const ScreenSnapshot* refused = Find(run, 1, 22, "A REFERÊNCIA COINCIDE COM O PONTO DE APOIO");
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->AttributeAt(1, 22) & 0x80, 0x80);  // blinking
  ASSERT_NE(Find(run, 40, 12, "ESSE FICHEIRO NÃO EXISTE !"), nullptr);
  ASSERT_NE(Find(run, 40, 19, "ESSE PONTO NÃO ESTÁ NO FICHEIRO !"), nullptr);
  ASSERT_NE(Find(run, 40, 19, "ESCOLHIDOS: 2"), nullptr);
  const std::string sheet = Get("OBRA.PIQ");
  EXPECT_NE(sheet.find(Cp("SEM COTAS NEM ALTURAS DE INSTRUMENTO E ALVO: SÓ DIRECÇÕES E DISTÂNCIAS")), std::string::npos);
  // V2 first, then V1, as chosen. V1 as T1 of stakeout_reference.py, without heights: the
  // same directions, and the horizontal distance without the reduction to the station's
  // height, 819.427303512 × 6371000 / (6371000 + 350) = 819.382.
  const std::size_t v2 = sheet.find("\r\nV2 "), v1 = sheet.find("\r\nV1 ");
  ASSERT_NE(v1, std::string::npos);
  ASSERT_NE(v2, std::string::npos);
  EXPECT_LT(v2, v1);
  EXPECT_NE(sheet.find("           42.0045    318.5478    819.382\r\n", v1), std::string::npos) << sheet;
  // GSI-8 cannot hold V2's P = -123456.789: said, and the earlier NOME.G08 stays.
  EXPECT_EQ(Get("OBRA.G08"), "earlier\r\n");
  const ScreenSnapshot& end = run.screens.back();
  EXPECT_EQ(end.TextAt(3, 5, 36), "CRIADOS: OBRA.PIQ OBRA.G16 OBRA.S33 ");
  // Broken at a blank between the two rows.
  std::string said = end.Row(7);
  said = said.substr(0, said.find_last_not_of(' ') + 1) + " " + end.Row(8);
  EXPECT_NE(said.find("OBRA.G08 NÃO FOI ESCRITO: O PONTO V2 TEM A COORDENADA P = -123456.789, MAIS DE 8 "
                      "ALGARISMOS (ATÉ 99999.999 m). O QUE JÁ EXISTIA FICA COMO ESTAVA."),
            std::string::npos)
      << said;
  EXPECT_EQ(end.AttributeAt(1, 7) & 0x80, 0x80);
  TextReader g16 = TextReader::FromText(Get("OBRA.G16"), "OBRA.G16");
  const RecordedCoordinates back = ReadGsiCoordinates(g16);
  ASSERT_EQ(back.points.size(), 2u);
  EXPECT_EQ(back.points[0].name, "V2");
  EXPECT_EQ(back.points[0].p, -123456.789);
  EXPECT_EQ(*back.points[1].h, 402.5);
}

// Fifteen points of a NOME.DAT, all in order: the table takes two pages on the screen
// (the first turned by Enter), and the sheet is printed through the paged print.
TEST_F(StakeoutRun, TheTableIsPagedAndTheSheetPrinted) {
  std::string dat;
  for (int i = 1; i <= 15; ++i)
    dat += "P" + std::to_string(i) + std::string(i < 10 ? 6 : 5, ' ') + "    " + std::to_string(1000 + 10 * i) +
           ".000    2100.000   10.000\r\n";
  Put("LOTE.DAT", dat);
  const ProgramRun run = Run(Answers({"2", "S1", "1000", "2000", "s", "r", "0", "0", "2", "LOTE.DAT", "t", "LOTE", "",
                                      "", "s"}) +
                             "\n");
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  const ScreenSnapshot* first = Find(run, 10, 25, "ENTER = PÁGINA SEGUINTE");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->TextAt(1, 4, 3), "P1 ");
  const ScreenSnapshot* second = Find(run, 10, 25, "ENTER = CONTINUAR");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->TextAt(1, 4, 3), "P11");  // ten points of two lines a page
  EXPECT_NE(Find(run, 10, 14, "15 PONTOS: FICHEIRO DE PONTOS MICROSTATION (.DAT)"), nullptr);
  // The printer received the readiness line, then the sheet as it is.
  const std::string printed = ReadBytes(root_.Root() + "/lpt1");
  EXPECT_EQ(printed, "\r\n" + Get("LOTE.PIQ"));
  EXPECT_NE(Get("LOTE.PIQ").find(Cp("ORIENTAÇÃO (RUMO DO ZERO DO LIMBO)    0.0000 gr (DADA)")), std::string::npos);
}

// From the suite's menu: WKORVATO, 4 - COORDENADAS E DIRECÇÕES, then WAUXCAL's 2.
TEST(StakeoutFromTheMenu, WkorvatoThenWauxcalThenTwo) {
  namespace fs = std::filesystem;
  TempRoot root;
  fs::create_directories(root.C("KORVATO/DATA"));
  for (const char* program : {"WKORVATO", "WAUXCAL"})
    fs::create_symlink(ProgramPath(program), root.C(std::string("KORVATO/") + program + ".EXE"));
  WriteBytes(root.C("KORVATO.BAT"), "C:\\KORVATO\\WKORVATO\r\nCLS");
  WriteBytes(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
  const std::string keys = "x" + Answers({"4"}) + Answers(kQuadrantAnswers) + Answers({"8"});
  const ProgramRun run = RunHeadless(root.C("KORVATO/WKORVATO.EXE"), keys, root.C(),
                                     {{"KORVATO_DATE", "2027-01-04"}, {"KORVATO_PRINTER", root.Root() + "/lpt1"}});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/OBRA.PIQ")), DosText(kQuadrantSheet));
  EXPECT_TRUE(HostFileExists(root.C("KORVATO/DATA/OBRA.G16")));
  EXPECT_EQ(run.screens.back().kind, "exit");
}

}  // namespace
