// File mode 3: an existing traverse data file corrected in the entry's forms, page by
// page, written back whole and then computed as in file mode 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/traverse_dialogue/traverse_fixtures.h"
#include "tests/traverse_dialogue/wpercurs_run.h"

namespace korvato::testing {
namespace {

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The open traverse with a wrong value in each kind of block: the work name, the M of the
// start point, the zenith of station 3's backsight and the name of station 5's foresight.
// The M is out by 15 mm only, so that the file as it is still computes (a start point
// metres out leaves closures that the adjustment refuses with report 200).
std::string WrongDataFile() {
  std::string wrong = Replaced(OpenTraverseDataFile(), "OBRA DA RIBEIRA", Cp("OBRA ERRADA"));
  wrong = Replaced(wrong, "  100.0000    190.0000", "  100.0150    190.0000");
  wrong = Replaced(wrong, "       B  189.9999  100.0000", "       B  189.9999   99.0000");
  wrong = Replaced(wrong, "      RE   16.6667", "      RX   16.6667");
  return wrong;
}

std::string ResultsOfTheDataTypedRight() {
  TempRoot root;
  const auto run = RunWpercurs(root, Lines(OpenTraverseAnswers()) + "\nN");
  EXPECT_EQ(run.run.exitCode, 0) << run.run.standardError;
  return ReadBytes(root.C("POLIG.RES"));
}

TEST(WpercursCorrection, AValueChangedInEachKindOfFormGivesTheFileAndResultsTypedRight) {
  const std::string rightResults = ResultsOfTheDataTypedRight();
  TempRoot root;
  root.Write(root.C("POLIG.DAT"), WrongDataFile());
  const std::vector<std::string> keys = {
      "1", "3", "POLIG.DAT",
      "OBRA DA RIBEIRA DE SÃO JOÃO", ">>",             // general elements
      "", "100", ">>",                                 // support points: M of the start point
      ">>", ">>",                                      // stations 1 and 2 as they are
      "", "", "", "", "100", ">>",                     // station 3: the backsight's zenith
      ">>",                                            // station 4
      "", "", "", "", "", "", "", "RE", "", "", "", "",  // station 5: the foresight's point, then on
      "s"};
  const auto run = RunWpercurs(root, Lines(keys) + "\nN");
  ASSERT_EQ(run.run.exitCode, 0) << run.run.standardError;
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), OpenTraverseDataFile());
  EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), rightResults);

  // The general elements as the file holds them, the first field asked at its place.
  const ScreenSnapshot& general = Before(run.run, 4);
  EXPECT_EQ(general.column, 29);
  EXPECT_EQ(general.row, 6);
  EXPECT_EQ(general.TextAt(10, 2, 42), "ELEMENTOS GERAIS SOBRE O TRABALHO DE CAMPO");
  EXPECT_EQ(general.TextAt(29, 6, 11), "OBRA ERRADA");
  EXPECT_EQ(general.TextAt(29, 10, 2), "T2");
  EXPECT_EQ(general.TextAt(29, 13, 10), "12/03/2026");
  EXPECT_EQ(general.TextAt(20, 22, 1), "1");
  // Station 3's form, at its zenith.
  const ScreenSnapshot& station = Before(run.run, 15);
  EXPECT_EQ(station.column, 28);
  EXPECT_EQ(station.row, 14);
  EXPECT_EQ(station.TextAt(6, 2, 18), "PONTO ESTAÇÃO -  3");
  EXPECT_EQ(station.TextAt(28, 14, 7), "99.0000");
  EXPECT_EQ(station.TextAt(66, 12, 7), "89.9999");
  // The confirmation.
  const ScreenSnapshot& confirmation = Before(run.run, 30);
  EXPECT_EQ(confirmation.TextAt(12, 14, 29), "GRAVAR AS CORRECÇÕES (s/n) ? ");
  EXPECT_EQ(confirmation.column, 41);
}

TEST(WpercursCorrection, PreviousPageAndAnswerNLeaveTheFileAsItWas) {
  TempRoot root;
  const std::string wrong = WrongDataFile();
  root.Write(root.C("POLIG.DAT"), wrong);
  // A value changed on the support page, back to the general elements with "<<", on to the
  // end, back from the confirmation to the last station, and n.
  const std::vector<std::string> keys = {"1", "3", "POLIG.DAT", ">>", "", "99", "<<", "x", ">>", ">>",
                                         ">>", ">>", ">>", ">>", ">>", ">>", "<<", ">>", "n"};
  const auto run = RunWpercurs(root, Lines(keys) + "\nN");
  ASSERT_EQ(run.run.exitCode, 0) << run.run.standardError;
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), wrong);
  // "<<" on the support page showed the general elements again with nothing lost.
  const ScreenSnapshot& back = Before(run.run, 8);
  EXPECT_EQ(back.TextAt(29, 6, 11), "OBRA ERRADA");
  EXPECT_EQ(back.row, 6);
  // "<<" at the confirmation: the last station again.
  const ScreenSnapshot& last = Before(run.run, 18);
  EXPECT_EQ(last.TextAt(6, 2, 18), "PONTO ESTAÇÃO -  5");
  EXPECT_EQ(last.TextAt(66, 10, 2), "RX");
}

// A distance under 1 mm typed for a sight that measures a side is asked again at its place,
// as the entry asks it; a sight to a reference takes it.
TEST(WpercursCorrection, ADistanceUnderOneMillimetreOfASideIsAskedAgain) {
  TempRoot root;
  root.Write(root.C("POLIG.DAT"), OpenTraverseDataFile());
  const std::vector<std::string> keys = {
      "1", "3", "POLIG.DAT", ">>", ">>",
      "", "", "", "", "", "0", ">>",        // station 1: the backsight's distance, to RA
      "", "", "", "", "", "0", "-1", "41",  // station 2: the backsight's distance, a side
      ">>", ">>", ">>", ">>", "s"};
  const auto run = RunWpercurs(root, Lines(keys) + "\nN");
  const ScreenSnapshot& refused = Before(run.run, 19);
  const ScreenSnapshot& again = Before(run.run, 20);
  EXPECT_EQ(refused.column, 28);
  EXPECT_EQ(refused.row, 16);
  EXPECT_EQ(again.column, 28);
  EXPECT_EQ(again.row, 16);
  std::string expected = Replaced(OpenTraverseDataFile(), "      RA    0.0000  100.0000   100.000",
                                  "      RA    0.0000  100.0000     0.000");
  expected = Replaced(expected, "       A  176.5433  100.0000    40.000", "       A  176.5433  100.0000    41.000");
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), expected);
}

}  // namespace
}  // namespace korvato::testing
