// The command interpreter: the command tails that the programs give, run against a
// temporary root through the probe, with the messages checked where they land on screen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <vector>

#include "tests/console/probe_support.h"

using namespace korvato::testing;
namespace fs = std::filesystem;

namespace {

class Interpreter : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.C("KORVATO/DATA"));
    fs::create_directories(root.Root() + "/D/MAPAS");
  }

  // Runs the tails one after the other in the probe, started in workingDirectory.
  ProgramRun Run(const std::vector<std::string>& tails, const std::string& workingDirectory) {
    std::string script;
    for (const std::string& tail : tails) script += tail + "\n";
    const std::string scriptFile = root.Root() + "/script.txt";
    WriteBytes(scriptFile, script);
    ProgramRun run = RunProbe("shell", std::string(tails.size(), '\n'), workingDirectory, {{"PROBE_SCRIPT", scriptFile}});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    return run;
  }

  // The rows of the final screen from row 1 down to the last one written.
  static std::vector<std::string> ScreenRows(const ProgramRun& run) {
    std::vector<std::string> rows;
    if (run.screens.empty()) return rows;
    for (int row = 1; row <= 25; ++row) rows.push_back(Trimmed(run.screens.back(), row));
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  TempRoot root;
};

using Rows = std::vector<std::string>;

TEST_F(Interpreter, EachDriveKeepsItsOwnDirectory) {
  const ProgramRun run = Run({"/C CD\\KORVATO\\DATA", "/C D:", "/C CD MAPAS", "/C CD", "/C c:", "/C CD", "/C CD D:",
                              "/C D:", "/C CD", "/C Q:", "/C CD C:"},
                             root.C());
  EXPECT_EQ(ScreenRows(run), (Rows{"D:\\MAPAS", "C:\\KORVATO\\DATA", "D:\\MAPAS", "D:\\MAPAS", "Unidade inválida",
                             "C:\\KORVATO\\DATA"}));
}

TEST_F(Interpreter, ChangesDirectoryTheWaysDosDid) {
  const ProgramRun run =
      Run({"/C CD \\KORVATO", "/C CD", "/C CD DATA", "/C CD", "/C CD..", "/C CD", "/C cd\\korvato\\data", "/C CD",
           "/C CD\\NADA", "/C CD", "/C CD\\", "/C CD", "/C CD..", "/C CD", "/C CD D:\\MAPAS", "/C CD", "/C CD D:",
           "/C CD Q:\\X", "/C CD \\KORVATO DATA"},
          root.C());
  EXPECT_EQ(ScreenRows(run), (Rows{"C:\\KORVATO", "C:\\KORVATO\\DATA", "C:\\KORVATO", "C:\\KORVATO\\DATA",
                             "Directório inválido", "C:\\KORVATO\\DATA", "C:\\", "C:\\", "C:\\", "D:\\MAPAS",
                             "Unidade inválida", "Demasiados parâmetros - DATA"}));
}

TEST_F(Interpreter, MakesDirectoriesOneLevelAtATime) {
  fs::remove_all(root.C("KORVATO"));
  const ProgramRun run = Run({"/C MD C:\\KORVATO", "/C MD C:\\KORVATO\\DATA", "/C MD C:\\KORVATO", "/C md c:\\korvato\\data",
                              "/C MD C:\\NADA\\X", "/C MD", "/C MD Q:\\X", "/C MD Novo"},
                             root.C());
  EXPECT_EQ(ScreenRows(run), (Rows{"Não foi possível criar o directório", "Não foi possível criar o directório",
                             "Não foi possível criar o directório", "Falta um parâmetro obrigatório",
                             "Unidade inválida"}));
  EXPECT_TRUE(fs::is_directory(root.C("KORVATO/DATA")));
  EXPECT_TRUE(fs::is_directory(root.C("Novo")));  // created with the name as typed
  EXPECT_FALSE(fs::exists(root.C("NADA")));
}

TEST_F(Interpreter, CopiesFilesIntoDirectoriesAndOverFiles) {
  const std::string program = std::string("MZ\x90\0programa\r\n", 14);
  const std::string help = Cp("AJUDA DO KORVATO\r\nINTERSECÇÃO INVERSA\r\n");
  WriteBytes(root.C("ORIGEM/WKORVATO.EXE"), program);
  ::chmod(root.C("ORIGEM/WKORVATO.EXE").c_str(), 0755);
  WriteBytes(root.C("ORIGEM/AJUDATX.TXT"), help);
  WriteBytes(root.C("KORVATO/ajudatx.txt"), "antigo\r\n");

  const ProgramRun run = Run({"/C COPY WKORVATO.EXE C:\\KORVATO", "/C COPY WRESSEC.EXE C:\\KORVATO",
                              "/C COPY AJUDATX.TXT C:\\KORVATO\\", "/C COPY AJUDATX.TXT C:\\KORVATO\\AJUDA2.TXT",
                              "/C COPY C:\\KORVATO\\AJUDA2.TXT c:\\korvato\\ajuda2.txt",
                              "/C COPY AJUDATX.TXT C:\\NADA\\X.TXT", "/C COPY", "/C COPY /Y WKORVATO.EXE D:", "/C COPY /ORIGEM/AJUDATX.TXT D:\\"},
                             root.C("ORIGEM"));
  EXPECT_EQ(ScreenRows(run), (Rows{"        1 ficheiro(s) copiado(s)", "Ficheiro não encontrado - WRESSEC.EXE",
                             "        0 ficheiro(s) copiado(s)", "        1 ficheiro(s) copiado(s)",
                             "        1 ficheiro(s) copiado(s)", "Não é possível copiar um ficheiro sobre si próprio",
                             "        0 ficheiro(s) copiado(s)", "Erro ao criar o ficheiro",
                             "        0 ficheiro(s) copiado(s)", "Falta um parâmetro obrigatório",
                             "        1 ficheiro(s) copiado(s)", "        1 ficheiro(s) copiado(s)"}));

  EXPECT_EQ(ReadBytes(root.C("KORVATO/WKORVATO.EXE")), program);
  EXPECT_NE(fs::status(root.C("KORVATO/WKORVATO.EXE")).permissions() & fs::perms::owner_exec, fs::perms::none);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/ajudatx.txt")), help);  // replaced under its own name
  EXPECT_EQ(ReadBytes(root.C("KORVATO/AJUDA2.TXT")), help);   // not emptied by the copy onto itself
  EXPECT_EQ(ReadBytes(root.Root() + "/D/WKORVATO.EXE"), program);
  EXPECT_EQ(ReadBytes(root.Root() + "/D/AJUDATX.TXT"), help);  // a path with / from the root
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(root.C("KORVATO"))) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"AJUDA2.TXT", "DATA", "WKORVATO.EXE", "ajudatx.txt"}));
}

TEST_F(Interpreter, ClsClearsTheScreenAndTheNextMessageStartsAtTheTop) {
  const ProgramRun run = Run({"/C ECHO UM", "/C ECHO DOIS", "/C CLS", "/C ECHO TRES"}, root.C());
  ASSERT_EQ(run.screens.size(), 5u);
  EXPECT_EQ(Trimmed(run.screens[1], 2), "DOIS");
  const ScreenSnapshot& cleared = run.screens[2];
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Trimmed(cleared, row), "") << row;
  EXPECT_EQ(cleared.column, 1);
  EXPECT_EQ(cleared.row, 1);
  EXPECT_EQ(ScreenRows(run), Rows{"TRES"});
}

TEST_F(Interpreter, UnknownCommandsAreRefusedAndNothingReachesAHostShell) {
  WriteBytes(root.C("DADOS.TXT"), "1 2 3\r\n");
  const ProgramRun run = Run({"/C FORMAT C:", "/C DIR", "/C ls; touch HACKED", "/C DADOS.TXT", "/C $(touch HACKED)",
                              "/C CD \\ && touch HACKED"},
                             root.C());
  const std::string invalid = "Comando ou nome de ficheiro inválido";
  EXPECT_EQ(ScreenRows(run), (Rows{invalid, invalid, invalid, invalid, invalid, "Demasiados parâmetros - &&"}));
  for (const auto& entry : fs::recursive_directory_iterator(root.Root()))
    EXPECT_NE(entry.path().filename().string(), "HACKED");
}

TEST_F(Interpreter, TheTailIsCutTo79Characters) {
  const std::string name(73, 'A');  // "/C MD " and 73 characters make 79
  const ProgramRun run = Run({"/C MD " + name + "BBBB"}, root.C());
  EXPECT_EQ(ScreenRows(run), Rows{});
  EXPECT_TRUE(fs::is_directory(root.C(name)));
  EXPECT_FALSE(fs::exists(root.C(name + "B")));
}

TEST_F(Interpreter, EditWithoutATerminalNamesTheHostFileOnStandardError) {
  WriteBytes(root.C("KORVATO/DATA/POLIG.DAT"), "1\r\n");
  const ProgramRun run = Run({"/C EDIT polig.dat", "/C EDIT NOVO.DAT", "/C EDIT C:\\KORVATO\\AJUDATX.TXT"},
                             root.C("KORVATO/DATA"));
  const std::string data = fs::canonical(root.C("KORVATO/DATA")).string();
  const std::string korvato = root.C("KORVATO");  // a drive path starts at the drive's folder
  EXPECT_EQ(run.standardError, "EDIT " + data + "/POLIG.DAT\nEDIT " + data + "/NOVO.DAT\nEDIT " + korvato +
                                   "/AJUDATX.TXT\n");
  EXPECT_EQ(ScreenRows(run), Rows{});
  EXPECT_EQ(ReadBytes(root.C("KORVATO/DATA/POLIG.DAT")), "1\r\n");
  EXPECT_FALSE(fs::exists(root.C("KORVATO/DATA/NOVO.DAT")));
}

TEST_F(Interpreter, BatchFilesRunLineByLineAndABatchNamedInsideTakesOver) {
  WriteBytes(root.C("A.BAT"), "@ECHO OFF\r\nREM um comentário\r\nECHO UM\r\nb\r\nECHO NUNCA\r\n");
  WriteBytes(root.C("B.BAT"), "ECHO DOIS\nECHO TRES\x1A" "ECHO DEPOIS DO FIM");
  const ProgramRun run = Run({"/C A"}, root.C());
  EXPECT_EQ(ScreenRows(run), (Rows{"UM", "DOIS", "TRES"}));
}

TEST_F(Interpreter, TheLauncherStartsItsProgramAndClearsTheScreenAfterIt) {
  fs::create_symlink(ProbePath(), root.C("KORVATO/FILHO.EXE"));
  WriteBytes(root.C("KORVATO.BAT"), "C:\\KORVATO\\FILHO\r\nCLS");
  const ProgramRun run = RunProbe("batch", "filho\n\n", root.C("KORVATO/DATA"), {{"PROBE_BATCH", "C:\\KORVATO.BAT"}});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  ASSERT_EQ(run.screens.size(), 4u);  // the child's line and exit, the parent's key and exit
  EXPECT_EQ(Trimmed(run.screens[0], 1), "FILHO");
  EXPECT_EQ(Trimmed(run.screens[0], 3), "C:\\KORVATO\\DATA");
  EXPECT_EQ(Trimmed(run.screens[1], 7), "    LIDO: filho");
  const ScreenSnapshot& parent = run.screens[2];
  EXPECT_EQ(parent.kind, "key");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(Trimmed(parent, row), "") << row;  // "ANTES" cleared by CLS
}

}  // namespace
