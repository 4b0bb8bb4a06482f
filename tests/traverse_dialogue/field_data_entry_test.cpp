// The field-data entry of WPERCURS, driven headless: the forms at their columns and rows,
// the answers asked again, and the data file that the answers give, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/traverse_dialogue/traverse_fixtures.h"
#include "tests/traverse_dialogue/wpercurs_run.h"

namespace korvato::testing {
namespace {

std::string Spaces(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

TEST(FieldDataEntry, OpenTraverseGivesTheDataFileOfItsLayout) {
  TempRoot root;
  RunWpercurs(root, Lines(OpenTraverseAnswers()));
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), OpenTraverseDataFile());
}

TEST(FieldDataEntry, ClosedTraverseWithExternalOrientationAndAnUnknownInstrument) {
  // "t2" is not T2: the precision is asked and option 1 writes line 4. A closed traverse has
  // no end point; 12.5 m widens its field, 123.45678 gon is stored to 0.0001.
  TempRoot root;
  RunWpercurs(root, Lines({"1", "1", "FECHADA.DAT",
                           "QUINTA", "P-12", "t2", "1", "2026-01-05", "2",
                           "3",
                           "S1", "-1500.5", "98765.43216", "12.5", "123.45678",
                           "X", "12.5", "REF", "0", "99.8765", "250.1", "1.7", "S2", "123.4567", "100.2", "80.25", "1.7",
                           "S2", "1.6", "S1", "10", "99.8", "80.3", "1.7", "S3", "200", "100.1", "60", "1.7",
                           "Y", "1.55", "S2", "0.5", "99.9", "60.1", "1.7", "REF", "300", "100", "250", "1.7"}));
  EXPECT_EQ(ReadBytes(root.C("FECHADA.DAT")),
            DosText("QUINTA\n"
                    "P-12\n"
                    "t2\n"
                    " 6.0000000000E-04\n"
                    "2026-01-05\n"
                    "2\n"
                    "3\n"
                    "S1\n"
                    "98765.4322\n"
                    "-1500.5000\n"
                    "   12.5000\n"
                    "  123.4568\n"
                    "\n"
                    "X\n"
                    "12.500\n"
                    "     REF    0.0000   99.8765   250.100     1.700\n"
                    "      S2  123.4567  100.2000    80.250     1.700\n"
                    "\n"
                    "S2\n"
                    "1.600\n"
                    "      S1   10.0000   99.8000    80.300     1.700\n"
                    "      S3  200.0000  100.1000    60.000     1.700\n"
                    "\n"
                    "Y\n"
                    "1.550\n"
                    "      S2    0.5000   99.9000    60.100     1.700\n"
                    "     REF  300.0000  100.0000   250.000     1.700\n"));
}

TEST(FieldDataEntry, ClosedLoopKeepsNamesToTheirFieldsAndOptionTwoStoresTwoMilligon) {
  // Names typed longer than their fields keep 12 (station) and 8 (sighted point)
  // characters; option 2 ("0.0015 cc") stores 0.002 gon.
  TempRoot root;
  RunWpercurs(root, Lines({"1", "1", "ANEL.DAT",
                           "ANEL", "3", "OUTRO", "2", "hoje", "3",
                           "3",
                           "V1", "10", "20", "30", "40",
                           "VERTICE-NORTE-1", "1.5", "VERTICE-SUL", "1", "100", "10", "1.5", "V2", "2", "100", "11", "1.5",
                           "V2", "1.5", "V1", "3", "100", "11", "1.5", "V3", "4", "100", "12", "1.5",
                           "V3", "1.5", "V2", "5", "100", "12", "1.5", "VERTICE-NORTE-1", "6", "100", "10", "1.5"}));
  EXPECT_EQ(ReadBytes(root.C("ANEL.DAT")),
            DosText("ANEL\n"
                    "3\n"
                    "OUTRO\n"
                    " 2.0000000000E-03\n"
                    "hoje\n"
                    "3\n"
                    "3\n"
                    "V1\n"
                    "   20.0000\n"
                    "   10.0000\n"
                    "   30.0000\n"
                    "   40.0000\n"
                    "\n"
                    "VERTICE-NORT\n"
                    "1.500\n"
                    "VERTICE-    1.0000  100.0000    10.000     1.500\n"
                    "      V2    2.0000  100.0000    11.000     1.500\n"
                    "\n"
                    "V2\n"
                    "1.500\n"
                    "      V1    3.0000  100.0000    11.000     1.500\n"
                    "      V3    4.0000  100.0000    12.000     1.500\n"
                    "\n"
                    "V3\n"
                    "1.500\n"
                    "      V2    5.0000  100.0000    12.000     1.500\n"
                    "VERTICE-    6.0000  100.0000    10.000     1.500\n"));
}

TEST(FieldDataEntry, SdrRecordingGivesTheStationBlocks) {
  // Three stations of five records each (02 station, 03 and 09 backwards, 03 and 09
  // forwards) after the four header lines; identifiers of 16 characters, right-aligned.
  // The station name is the last 12 characters of the station identifier; the backsight
  // name the last 7 of the observed identifier as they stand, the foresight name the same
  // without its leading zeros, padded to 7.
  std::string sdr = "00NMSDR33 V04-04.02\r\n10NMPOLIGONAL\r\n06NM1.00000000\r\n01NM:SET500 V31-10\r\n";
  const char* stations[][3] = {{"00000000E501", "0000012", "0000013"},
                               {"0000000000E2", "0000501", "0000014"},
                               {"  ESTACAO-E3", "ABC0013", "0000E02"}};
  for (int i = 0; i < 3; ++i) {
    const std::string id = std::string("    ") + stations[i][0];
    const std::string h = std::to_string(i + 1);
    sdr += "02TP" + id + "  1000.000  2000.000  50.000  1.5" + h + "\r\n";
    sdr += "03NM  1.70" + h + "\r\n";
    sdr += "09F1" + id + "         " + stations[i][1] + "  152.34" + h + "  100.123" + h + "  0.0000 ALVO\r\n";
    sdr += "03NM  1.60" + h + "\r\n";
    sdr += "09F1" + id + "         " + stations[i][2] + "  98.76" + h + "  99.876" + h + "  123.456" + h + "\r\n";
  }
  TempRoot root;
  root.Write(root.C("REG.SDR"), sdr);
  const auto result = RunWpercurs(root, Lines({"4", "1", "SDRPOL.DAT", "REG", "OBRA", "1", "SET500", "DATA", "2", "3",
                                               "S1", "10", "20", "30", "40"}));
  EXPECT_EQ(ReadBytes(root.C("SDRPOL.DAT")),
            DosText("OBRA\n1\nSET500\nDATA\n2\n3\nS1\n   20.0000\n   10.0000\n   30.0000\n   40.0000\n"
                    "\n"
                    "00000000E501\n"
                    "1.510\n"
                    " 0000012    0.0000  100.1231   152.341     1.701\n"
                    " 13       123.4561   99.8761    98.761     1.601\n"
                    "\n"
                    "0000000000E2\n"
                    "1.520\n"
                    " 0000501    0.0000  100.1232   152.342     1.702\n"
                    " 14       123.4562   99.8762    98.762     1.602\n"
                    "\n"
                    "  ESTACAO-E3\n"
                    "1.530\n"
                    " ABC0013    0.0000  100.1233   152.343     1.703\n"
                    " E02      123.4563   99.8763    98.763     1.603\n"));
  // Nothing is asked for the stations: the answers end with the start point.
  for (const auto& screen : result.run.screens) EXPECT_NE(screen.TextAt(6, 2, 13), "PONTO ESTAÇÃO");
}

// One GSI block: the point word (its first data character is never part of the name),
// the horizontal and vertical readings (gon × 100000), the slope distance (mm), the
// correction word (ppm, mm) and, for the TC307, the reflector and instrument heights (mm).
std::string GsiBlock(const std::string& name7, const std::string& hz, const std::string& v, const std::string& d,
                     const std::string& ppm, const std::string& mm, const std::string& tc307Heights = "") {
  return "110001+0" + name7 + " 21.322+" + hz + " 22.322+" + v + " 31..00+" + d + " 51....+" + ppm + "+" + mm +
         tc307Heights + "\r\n";
}

TEST(FieldDataEntry, GsiRecordingsGiveTheStationBlocksAndTheT1000AsksForItsEdmParameters) {
  struct GsiCase {
    std::string format;
    std::string recording;
    std::string instrument;
    std::string edmKey;  // the single-key answer to the EDM question (T1000 only)
    std::string stations;  // the station blocks expected in the data file
  };
  // T1000: heights in the correction word (1.50 m instrument, 1.70 and 1.60 m targets, in
  // cm); the distance of 100.000 m loses the instrument's own correction,
  // 100 − 150·10⁻⁶·100 − 0.170 = 99.815 (99.825 with 0.160), then gains the atmospheric
  // correction of 15 °C and 1013 mbar, 2.69445 ppm: 99.815269 and 99.825269 m.
  std::string t1000;
  std::string t1000Stations;
  // TC307: the heights in their own words, the distance as recorded.
  std::string tc307;
  std::string tc307Stations;
  const char* names[] = {"E1", "E2", "E3"};
  for (int i = 0; i < 3; ++i) {
    const std::string back = "000000" + std::to_string(i == 0 ? 9 : i);
    const std::string fore = "000000" + std::to_string(i + 2);
    const std::string hz = std::to_string(1 + i);  // readings 1.23456, 2.23456, 3.23456 gon
    t1000 += GsiBlock(back, "00" + hz + "23456", "09987650", "00100000", "0150", "170");
    t1000 += GsiBlock(fore, "01" + hz + "23456", "10012340", "00100000", "0150", "160");
    tc307 += GsiBlock(back, "00" + hz + "23456", "09987650", "00152345", "0000", "000",
                      " 87...0+00001700 88...0+00001550");
    tc307 += GsiBlock(fore, "01" + hz + "23456", "10012340", "00098765", "0000", "000",
                      " 87...0+00001600 88...0+00001450");
    const std::string backName = i == 0 ? "9      " : std::to_string(i) + "      ";
    const std::string foreName = std::to_string(i + 2) + "      ";
    t1000Stations += std::string("\n") + names[i] + "\n1.500\n" + " " + backName + "    " + hz + ".2346   99.8765    99.815     1.700\n" +
                     " " + foreName + "   1" + hz + ".2346  100.1234    99.825     1.600\n";
    tc307Stations += std::string("\n") + names[i] + "\n1.550\n" + " " + backName + "    " + hz + ".2346   99.8765   152.345     1.700\n" +
                     " " + foreName + "   1" + hz + ".2346  100.1234    98.765     1.600\n";
  }
  const GsiCase cases[] = {{"2", t1000, "T1000", "N", t1000Stations}, {"3", tc307, "TC307", "", tc307Stations}};
  for (const auto& c : cases) {
    TempRoot root;
    root.Write(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
    root.Write(root.C("REG.GSI"), c.recording);
    const auto result = RunWpercurs(root, Lines({c.format, "1", "GSIPOL.DAT", "REG", "OBRA", "1", c.instrument}) + c.edmKey +
                                              Lines({"DATA", "2", "3", "S1", "10", "20", "30", "40", "E1", "E2", "E3"}));
    EXPECT_EQ(ReadBytes(root.C("GSIPOL.DAT")),
              DosText("OBRA\n1\n" + c.instrument + "\nDATA\n2\n3\nS1\n   20.0000\n   10.0000\n   30.0000\n   40.0000\n" +
                      c.stations))
        << "format " << c.format;
    // The T1000's EDM question comes on the general-elements screen between the
    // instrument and the date; the TC307 goes straight to the date.
    const ScreenSnapshot& next = Before(result.run, 8);
    if (c.format == "2") {
      EXPECT_EQ(next.kind, "key");
      EXPECT_EQ(next.TextAt(45, 8, 24), "PARÂMETROS EDM DO DI1000");
      EXPECT_EQ(next.TextAt(4, 10, 24), "INSTRUMENTO .......... :");
      EXPECT_EQ(ReadBytes(root.C("KORVATO/T1000.DAT")), "15.0 1013    0\r\n");
      ExpectReadsAt(result.run, 9, {{29, 13}});
    } else {
      ExpectReadsAt(result.run, 8, {{29, 13}});
    }
  }
}

TEST(FieldDataEntry, GeneralElementsAndTraverseTypeAtTheirPlaces) {
  TempRoot root;
  // Precision option: 3, nothing and x are refused; traverse type: 4, 0 and -1 are refused.
  const auto result = RunWpercurs(root, Lines({"1", "1", "P.DAT", "OBRA", "1", "OUTRO", "3", "", "x", "1", "DATA",
                                               "4", "0", "-1", "1"}));
  ExpectReadsAt(result.run, 4, {{29, 6}, {29, 8}, {29, 10}, {56, 12}, {56, 12}, {56, 12}, {56, 12}, {29, 13},
                                {20, 22}, {20, 22}, {20, 22}, {20, 22}, {42, 4}});
  const ScreenSnapshot& form = Before(result.run, 4);
  EXPECT_EQ(form.TextAt(10, 2, 42), "ELEMENTOS GERAIS SOBRE O TRABALHO DE CAMPO");
  EXPECT_EQ(form.TextAt(4, 6, 24), "NOME DO TRABALHO ..... :");
  EXPECT_EQ(form.TextAt(4, 8, 24), "Nº DA POLIGONAL ...... :");
  EXPECT_EQ(form.TextAt(4, 10, 24), "INSTRUMENTO .......... :");
  EXPECT_EQ(form.TextAt(8, 11, 38), "(T2, T16, T1000, TC307, SET500, OUTRO)");
  EXPECT_EQ(form.TextAt(4, 13, 24), "DATA DE REALIZAÇÃO ... :");
  EXPECT_EQ(form.TextAt(1, 16, 80), Spaces(80));  // the type question comes after the date
  EXPECT_EQ(form.TextAt(1, 1, 80), Spaces(80));   // the menu is gone
  const ScreenSnapshot& precision = Before(result.run, 7);
  EXPECT_EQ(precision.TextAt(43, 8, 25), "PRECISÃO ANGULAR DO INST.");
  EXPECT_EQ(precision.TextAt(48, 9, 13), "1 - 0.0006 cc");
  EXPECT_EQ(precision.TextAt(48, 10, 13), "2 - 0.0015 cc");
  EXPECT_EQ(precision.TextAt(48, 12, 8), "OPÇÃO : ");
  EXPECT_EQ(Before(result.run, 8).TextAt(48, 12, 9), "OPÇÃO :  ");  // the refused 3 is blanked
  const ScreenSnapshot& type = Before(result.run, 12);
  EXPECT_EQ(type.TextAt(4, 16, 19), "TIPO DE POLIGONAL :");
  EXPECT_EQ(type.TextAt(12, 18, 10), "1 - ABERTA");
  EXPECT_EQ(type.TextAt(12, 19, 33), "2 - FECHADA C/ ORIENTAÇÃO EXTERNA");
  EXPECT_EQ(type.TextAt(12, 20, 33), "3 - FECHADA C/ ORIENTAÇÃO INTERNA");
  EXPECT_EQ(type.TextAt(12, 22, 8), "OPÇÃO - ");
  EXPECT_EQ(type.TextAt(25, 24, 31), Spaces(31));
  for (std::size_t answer : {13u, 14u, 15u})
    EXPECT_EQ(Before(result.run, answer).TextAt(25, 24, 31), "(Tipo de Poligonal = 1, 2 ou 3)") << answer;
  EXPECT_EQ(ReadBytes(root.C("P.DAT")), DosText("OBRA\n1\nOUTRO\n 6.0000000000E-04\nDATA\n1\n"));
}

TEST(FieldDataEntry, StationCountOutsideThreeToEightyIsAskedAgainWithItsMessage) {
  TempRoot root;
  const auto result = RunWpercurs(root, Lines({"1", "1", "P.DAT", "O", "1", "T2", "D", "2", "2", "81", "0", "80"}));
  ExpectReadsAt(result.run, 9, {{42, 4}, {42, 4}, {42, 4}, {42, 4}, {13, 10}});
  const ScreenSnapshot& first = Before(result.run, 9);
  EXPECT_EQ(first.TextAt(6, 4, 37), "NUMERO TOTAL DE PONTOS ESTACINADOS : ");
  EXPECT_EQ(first.TextAt(47, 6, 34), Spaces(34));
  const std::pair<std::size_t, std::string> messages[] = {{10, "   (Numero Minimo de Pontos = 3)  "},
                                                          {11, "   (Numero Maximo de Pontos = 80) "},
                                                          {12, "   (Numero Minimo de Pontos = 3)  "}};
  for (const auto& [answer, message] : messages) EXPECT_EQ(Before(result.run, answer).TextAt(47, 6, 34), message);
  // 80 is taken: the message goes with it.
  EXPECT_EQ(Before(result.run, 13).TextAt(47, 6, 34), Spaces(34));
}

TEST(FieldDataEntry, SupportPointFormsOfOpenAndClosedTraverses) {
  for (const std::string type : {"1", "3"}) {
    TempRoot root;
    const auto result = RunWpercurs(root, Lines({"1", "1", "P.DAT", "O", "1", "T2", "D", type, "3",
                                                 "A", "1", "2", "3", "4", "E", "5", "6", "7", "8"}));
    const bool open = type == "1";
    std::vector<Position> reads = {{13, 10}, {53, 10}, {53, 11}, {53, 12}, {53, 13}};
    if (open) reads.insert(reads.end(), {{13, 19}, {53, 19}, {53, 20}, {53, 21}, {53, 22}});
    reads.push_back({43, 2});  // the station form of station 1
    ExpectReadsAt(result.run, 10, reads);
    const ScreenSnapshot& form = Before(result.run, 10);
    // The answer is typed over the last blank of the label.
    EXPECT_EQ(form.TextAt(6, 4, 38), "NUMERO TOTAL DE PONTOS ESTACINADOS :3 ");
    EXPECT_EQ(form.TextAt(6, 8, 31), "ELEMENTOS DO PONTO DE PARTIDA :");
    EXPECT_EQ(form.TextAt(6, 10, 7), "NOME : ");
    EXPECT_EQ(form.TextAt(34, 10, 19), "COORDENADAS     M= ");
    EXPECT_EQ(form.TextAt(50, 11, 3), "P= ");
    EXPECT_EQ(form.TextAt(50, 12, 3), "C= ");
    EXPECT_EQ(form.TextAt(34, 13, 19), "RUMO           R0= ");
    EXPECT_EQ(form.TextAt(34, 14, 14), "(Rumo Inverso)");
    if (open) {
      EXPECT_EQ(form.TextAt(6, 17, 31), "ELEMENTOS DO PONTO DE CHEGADA :");
      EXPECT_EQ(form.TextAt(6, 19, 6), "NOME :");
      EXPECT_EQ(form.TextAt(34, 19, 19), "COORDENADAS     M= ");
      EXPECT_EQ(form.TextAt(50, 20, 3), "P= ");
      EXPECT_EQ(form.TextAt(50, 21, 3), "C= ");
      EXPECT_EQ(form.TextAt(34, 22, 19), "RUMO           Rn= ");
      EXPECT_EQ(form.TextAt(34, 23, 14), "(Rumo Directo)");
    } else {
      for (int row = 15; row <= 25; ++row) EXPECT_EQ(form.Row(row), Spaces(80)) << "row " << row;
    }
    // The closed loop reads "E" as its first station name and then the numbers as readings.
    const std::string points = open ? "3\nA\nE\n    2.0000      6.0000\n    1.0000      5.0000\n"
                                      "    3.0000      7.0000\n    4.0000      8.0000\n"
                                    : "3\nA\n    2.0000\n    1.0000\n    3.0000\n    4.0000\n";
    EXPECT_EQ(ReadBytes(root.C("P.DAT")), DosText("O\n1\nT2\nD\n" + type + "\n" + points + "\n"));
  }
}

TEST(FieldDataEntry, StationFormAtItsPlaces) {
  TempRoot root;
  // The open traverse up to the first answer of station 2.
  std::vector<std::string> answers = OpenTraverseAnswers();
  answers.resize(32);
  const auto result = RunWpercurs(root, Lines(answers));
  ExpectReadsAt(result.run, 20, {{43, 2}, {27, 4}, {28, 10}, {28, 12}, {28, 14}, {28, 16}, {28, 18},
                                 {66, 10}, {66, 12}, {66, 14}, {66, 16}, {66, 18}, {43, 2}});
  const ScreenSnapshot& form = Before(result.run, 32);  // station 2, on a cleared screen
  EXPECT_EQ(form.TextAt(6, 2, 18), "PONTO ESTAÇÃO -  2");
  EXPECT_EQ(form.TextAt(30, 2, 13), "NOME ..... : ");
  EXPECT_EQ(form.TextAt(6, 4, 21), "ALT. DO INSTR. ... : ");
  EXPECT_EQ(form.TextAt(10, 8, 12), "VISADA ATRÁS");
  EXPECT_EQ(form.TextAt(49, 8, 15), "VISADA A FRENTE");
  const char* labels[] = {"PTO. VISADO ...... :", "LEITURA AZIM. .... :", "LEITURA VERT. .... :",
                          "DIST. INCLIN. .... :", "ALT. DO ALVO ..... :"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(form.TextAt(6, 10 + 2 * k, 21), std::string(labels[k]) + " ");
    EXPECT_EQ(form.TextAt(45, 10 + 2 * k, 36), std::string(labels[k]) + Spaces(16));
  }
  EXPECT_EQ(form.TextAt(1, 12, 5), Spaces(5));
  // Station 1 is in the file, with the empty line a of station 2 after it.
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), FirstLines(OpenTraverseDataFile(), 18));
}

TEST(FieldDataEntry, NumberTypedAsTextIsAskedAgainAtItsPlace) {
  // A typo never ends the run: the word is asked again at the same place, its text
  // blanked, and the traverse goes on to the same data file.
  struct TextCase {
    std::size_t answer;  // index into the answers of the open traverse
    std::string typed;
  };
  const TextCase cases[] = {
      {8, "cinco"},   // the number of stations
      {10, "1OO"},    // M of the start point
      {20, "1.5.0"},  // the instrument height of station 1
      {40, "cem"},    // a zenith reading of station 2
  };
  for (const auto& c : cases) {
    TempRoot root;
    std::vector<std::string> answers = OpenTraverseAnswers();
    answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(c.answer), c.typed);
    const auto result = RunWpercurs(root, Lines(answers));
    EXPECT_EQ(result.run.standardError.find("Runtime error 106"), std::string::npos) << c.typed;
    const ScreenSnapshot& first = Before(result.run, c.answer + 1);
    const ScreenSnapshot& again = Before(result.run, c.answer + 2);
    EXPECT_EQ(again.column, first.column) << c.typed;
    EXPECT_EQ(again.row, first.row) << c.typed;
    const int length = static_cast<int>(c.typed.size());
    EXPECT_EQ(again.TextAt(again.column, again.row, length), Spaces(length)) << c.typed;
    EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), OpenTraverseDataFile()) << c.typed;
  }
}

TEST(FieldDataEntry, ADistanceUnderOneMillimetreOfASideIsAskedAgain) {
  // A sight that measures a side cannot have a slope distance under 1 mm (the reduction
  // would divide by its horizontal distance): asked again at its place, blanked, and the
  // traverse goes on to the same data file.
  struct Case {
    std::size_t answer;  // index into the answers of the open traverse
    std::string typed;
  };
  const Case cases[] = {
      {29, "0"},       // station 1's foresight (side 1)
      {36, "-40"},     // station 2's backsight (side 1)
      {41, "0.0004"},  // station 2's foresight (side 2)
      {41, "0.0009"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TempRoot root;
    std::vector<std::string> answers = OpenTraverseAnswers();
    answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(c.answer), c.typed);
    const auto result = RunWpercurs(root, Lines(answers) + "\nN");
    EXPECT_EQ(result.run.exitCode, 0) << result.run.standardError;
    const ScreenSnapshot& first = Before(result.run, c.answer + 1);
    const ScreenSnapshot& again = Before(result.run, c.answer + 2);
    EXPECT_EQ(again.column, first.column);
    EXPECT_EQ(again.row, first.row);
    EXPECT_EQ(again.row, 16);
    const int length = static_cast<int>(c.typed.size());
    EXPECT_EQ(again.TextAt(again.column, again.row, length), Spaces(length));
    EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), OpenTraverseDataFile());
  }
  // The sights to the references of an open traverse measure no side: 0 stands there, and
  // the traverse computes as before.
  TempRoot root;
  std::vector<std::string> answers = OpenTraverseAnswers();
  answers[24] = "0";                   // station 1's backsight, to RA
  answers[answers.size() - 2] = "0";   // station 5's foresight, to RE
  const auto result = RunWpercurs(root, Lines(answers) + "\nN");
  EXPECT_EQ(result.run.exitCode, 0) << result.run.standardError;
  std::string expected = OpenTraverseDataFile();
  for (const char* line : {"      RA    0.0000  100.0000   100.000     1.500", "      RE   16.6667  100.0000   100.000     1.500"}) {
    std::string zero = line;
    zero.replace(zero.find("   100.000"), 10, "     0.000");
    expected.replace(expected.find(line), zero.size(), zero);
  }
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), expected);
}

TEST(FieldDataEntry, ADecimalCommaTypedIsADecimalPoint) {
  TempRoot root;
  std::vector<std::string> answers = OpenTraverseAnswers();
  answers[20] = "1,5";  // the instrument height of station 1
  RunWpercurs(root, Lines(answers));
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), OpenTraverseDataFile());
}

}  // namespace
}  // namespace korvato::testing
