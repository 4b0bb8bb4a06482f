// The correction of a traverse data file in a terminal (a tmux pane): the value edited in
// place, ↑ back one field, PgDn and PgUp between the forms, the pause that says what to
// press; and at the EDM question a key that is no answer becoming the date's first letter.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"
#include "tests/support/tmux_pane.h"
#include "tests/traverse_dialogue/traverse_fixtures.h"

namespace korvato::testing {
namespace {

// The cursor of the pane, from (1, 1).
std::pair<int, int> Cursor(const TmuxPane& pane) {
  const std::string out = pane.Tmux({"display-message", "-p", "-t", "pane", "#{cursor_x} #{cursor_y}"}).output;
  const std::size_t blank = out.find(' ');
  if (blank == std::string::npos) return {0, 0};
  return {std::stoi(out.substr(0, blank)) + 1, std::stoi(out.substr(blank + 1)) + 1};
}

bool WaitForCursor(const TmuxPane& pane, int column, int row) {
  return pane.WaitFor([&](const Pane&) { return Cursor(pane) == std::pair{column, row}; });
}

TEST(WpercursTerminal, CorrectionEditsInPlaceAndMovesByFieldAndPage) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: the terminal path is not tried";
  const auto terminals = TerminalTypes();
  if (terminals.empty()) GTEST_SKIP() << "no terminfo entry for screen or xterm-256color";
  TempRoot root;
  std::string wrong = OpenTraverseDataFile();
  wrong.replace(wrong.find("RIBEIRA"), 7, "RIBEIRX");
  root.Write(root.C("POLIG.DAT"), wrong);
  TmuxPane pane(root.Root() + "/pane", {ProgramPath("WPERCURS")}, root.C(), terminals.back(), 80, 25,
                {{"KORVATO_DATE", "2026-03-07"}});
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("OPÇÃO :"));
  pane.Keys("1");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitForText("3 - CORRIGIR FICHEIRO"));
  ASSERT_TRUE(WaitForCursor(pane, 24, 18));
  pane.Keys("3");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitForText("Nome do ficheiro de DADOS"));
  pane.Keys("POLIG.DAT");
  pane.Key("Enter");
  // The work name stands in its field, the cursor after it, to be edited in place.
  Pane screen;
  ASSERT_TRUE(pane.WaitForText("ELEMENTOS GERAIS SOBRE O TRABALHO DE CAMPO", &screen));
  const std::string workName = "OBRA DA RIBEIRX DE SÃO JOÃO";
  EXPECT_EQ(screen.Text(29, 6, 27), workName);
  ASSERT_TRUE(WaitForCursor(pane, 29 + 27, 6));
  for (int i = 0; i < 12; ++i) pane.Key("Left");  // after the X
  pane.Key("BSpace");
  pane.Keys("A");
  pane.Key("Enter");
  ASSERT_TRUE(WaitForCursor(pane, 29 + 1, 8));  // the traverse number "7", the cursor after it
  // ↑ goes back to the work name, corrected; Shift-Tab at the first field stays there.
  pane.Key("Up");
  ASSERT_TRUE(pane.WaitFor([](const Pane& p) { return p.Text(29, 6, 27) == "OBRA DA RIBEIRA DE SÃO JOÃO"; }));
  ASSERT_TRUE(WaitForCursor(pane, 29 + 27, 6));
  pane.Key("BTab");
  ASSERT_TRUE(WaitForCursor(pane, 29 + 27, 6));
  // PgDn: the support points; PgUp: back; then PgDn through every form to the question.
  pane.Key("NPage");
  ASSERT_TRUE(pane.WaitForText("ELEMENTOS DO PONTO DE PARTIDA", &screen));
  EXPECT_EQ(screen.Text(53, 10, 8), "100.0000");
  pane.Key("PPage");
  ASSERT_TRUE(pane.WaitForText("ELEMENTOS GERAIS SOBRE O TRABALHO DE CAMPO"));
  for (int page = 0; page < 7; ++page) pane.Key("NPage");
  ASSERT_TRUE(pane.WaitForText("GRAVAR AS CORRECÇÕES (s/n) ?"));
  pane.Keys("s");
  pane.Key("Enter");
  // The pause says what to press.
  ASSERT_TRUE(pane.WaitForText("PRIMA UMA TECLA PARA CONTINUAR", &screen));
  EXPECT_EQ(screen.Text(1, 25, 30), "PRIMA UMA TECLA PARA CONTINUAR");
  pane.Keys("x");
  ASSERT_TRUE(pane.WaitForText("PRETENDE IMPRIMIR O FICHEIRO DE SAIDA (S/N) ?"));
  pane.Keys("N");
  ASSERT_TRUE(pane.WaitFor([&](const Pane&) { return pane.ExitCode().has_value(); }));
  EXPECT_EQ(pane.ExitCode(), 0);
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), OpenTraverseDataFile());
}

TEST(WpercursTerminal, AKeyThatIsNoAnswerToMudarStartsTheNextAnswer) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: the terminal path is not tried";
  const auto terminals = TerminalTypes();
  if (terminals.empty()) GTEST_SKIP() << "no terminfo entry for screen or xterm-256color";
  TempRoot root;
  root.Write(root.C("KORVATO/T1000.DAT"), "15.0 1013    0\r\n");
  // Six blocks: the three stations that the fewest of a traverse needs.
  std::string recording;
  for (int block = 0; block < 6; ++block)
    recording += "110001+00000001 21.102+00000000 22.102+10000000 31..00+00010000 51..1.+0000+000\r\n";
  root.Write(root.C("REG.GSI"), recording);
  TmuxPane pane(root.Root() + "/pane", {ProgramPath("WPERCURS")}, root.C(), terminals.back(), 80, 25,
                {{"KORVATO_DATE", "2026-03-07"}});
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("OPÇÃO :"));
  for (const char* answer : {"2", "1", "P.DAT", "REG", "OBRA", "7", "T1000"}) {
    pane.Keys(answer);
    pane.Key("Enter");
  }
  ASSERT_TRUE(pane.WaitForText("MUDAR (s/n) ?"));
  // "1" is no answer: the parameters stay, and it is the date's first character.
  pane.Keys("1");
  Pane screen;
  ASSERT_TRUE(pane.WaitFor([](const Pane& p) { return p.Text(29, 13, 1) == "1"; }, &screen));
  pane.Keys("2/03/2026");
  pane.Key("Enter");
  ASSERT_TRUE(pane.WaitForText("TIPO DE POLIGONAL"));
  pane.Key("C-c");
  ASSERT_TRUE(pane.WaitFor([&](const Pane&) { return pane.ExitCode().has_value(); }));
  EXPECT_EQ(ReadBytes(root.C("P.DAT")), DosText("OBRA\n7\nT1000\n12/03/2026\n"));
  EXPECT_EQ(ReadBytes(root.C("KORVATO/T1000.DAT")), "15.0 1013    0\r\n");
}

TEST(WpercursTerminal, UpGoesBackOneFieldOfTheFormBeingTyped) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed: the terminal path is not tried";
  const auto terminals = TerminalTypes();
  if (terminals.empty()) GTEST_SKIP() << "no terminfo entry for screen or xterm-256color";
  TempRoot root;
  TmuxPane pane(root.Root() + "/pane", {ProgramPath("WPERCURS")}, root.C(), terminals.back(), 80, 25,
                {{"KORVATO_DATE", "2026-03-07"}});
  ASSERT_TRUE(pane.Started());
  ASSERT_TRUE(pane.WaitForText("OPÇÃO :"));
  for (const char* answer : {"1", "1", "P.DAT", "OBRA", "7", "T2", "12/03/2026", "2", "3", "A", "100"}) {
    pane.Keys(answer);
    pane.Key("Enter");
  }
  // At P: ↑ back to M, shown with its answer; corrected in place.
  ASSERT_TRUE(WaitForCursor(pane, 53, 11));
  pane.Key("Up");
  ASSERT_TRUE(WaitForCursor(pane, 53 + 3, 10));
  pane.Key("BSpace");
  pane.Keys("1");
  pane.Key("Enter");
  ASSERT_TRUE(WaitForCursor(pane, 53, 11));
  for (const char* answer : {"200", "0", "50"}) {
    pane.Keys(answer);
    pane.Key("Enter");
  }
  // Station 1: the name and the height, then ↑ from the backsight's point to the height.
  ASSERT_TRUE(pane.WaitForText("PONTO ESTAÇÃO -  1"));
  for (const char* answer : {"E1", "1.5"}) {
    pane.Keys(answer);
    pane.Key("Enter");
  }
  ASSERT_TRUE(WaitForCursor(pane, 28, 10));
  pane.Key("BTab");
  ASSERT_TRUE(WaitForCursor(pane, 27 + 3, 4));
  pane.Key("C-c");
  ASSERT_TRUE(pane.WaitFor([&](const Pane&) { return pane.ExitCode().has_value(); }));
  EXPECT_EQ(ReadBytes(root.C("P.DAT")), DosText("OBRA\n7\nT2\n12/03/2026\n2\n3\nA\n  200.0000\n  101.0000\n"
                                                "    0.0000\n   50.0000\n\n"));
}

}  // namespace
}  // namespace korvato::testing
