// StartProgram: a DOS program path run as a child that reads the rest of the same keys,
// draws on its own blank screen and appends to the same screen file.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/console/probe_support.h"

using namespace korvato::testing;
namespace fs = std::filesystem;

namespace {

class ChildProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root.C("KORVATO/DATA"));
    fs::create_symlink(ProbePath(), root.C("KORVATO/FILHO.EXE"));
  }
  TempRoot root;
};

TEST_F(ChildProgram, ReadsTheRestOfTheSameKeysOnItsOwnScreenInTheNewDirectory) {
  const ProgramRun run = RunProbe("parent", "um\ndois\ntres\n", root.C(),
                                  {{"PROBE_CHILD", "c:\\korvato\\filho.exe"},  // found whatever its case
                                   {"PROBE_PARENT_COMMAND", "/C CD\\KORVATO\\DATA"}});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  ASSERT_EQ(run.screens.size(), 5u);

  EXPECT_EQ(run.screens[0].TextAt(1, 1, 5), "PAI: ");
  // The child: a blank screen of its own, started in the directory that the parent set.
  const ScreenSnapshot& child = run.screens[1];
  EXPECT_EQ(child.kind, "line");
  EXPECT_EQ(Trimmed(child, 1), "FILHO");
  EXPECT_EQ(Trimmed(child, 3), "C:\\KORVATO\\DATA");
  EXPECT_EQ(child.AttributeAt(40, 10), 0x07);
  EXPECT_EQ(run.screens[2].kind, "exit");
  EXPECT_EQ(Trimmed(run.screens[2], 7), "    LIDO: dois");
  // The parent's screen as it left it.
  const ScreenSnapshot& back = run.screens[3];
  EXPECT_EQ(back.kind, "line");
  EXPECT_EQ(Trimmed(back, 1), "PAI: um");
  EXPECT_EQ(back.AttributeAt(40, 10), 0x1F);
  EXPECT_EQ(Trimmed(run.screens[4], 5), "[um][tres]");
}

TEST_F(ChildProgram, AProgramThatIsNotThereIsPassedOverInSilence) {
  const ProgramRun run = RunProbe("parent", "um\ndois\n", root.C(), {{"PROBE_CHILD", "C:\\KORVATO\\WADIANT.EXE"}});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  EXPECT_EQ(run.standardError, "");
  ASSERT_EQ(run.screens.size(), 3u);  // the parent's two lines and its exit
  EXPECT_EQ(Trimmed(run.screens[2], 3), "DE VOLTA: dois");
  EXPECT_EQ(Trimmed(run.screens[2], 5), "[um][dois]");
}

TEST_F(ChildProgram, ThePathIsCutTo79Characters) {
  const std::string folder(66, 'D');  // C:\DDD…D\FILHO.EXE is 79 characters
  fs::create_directories(root.C(folder));
  fs::create_symlink(ProbePath(), root.C(folder + "/FILHO.EXE"));
  const std::string path = "C:\\" + folder + "\\FILHO.EXE";
  ASSERT_EQ(path.size(), 79u);
  const ProgramRun run = RunProbe("parent", "um\ndois\ntres\n", root.C(), {{"PROBE_CHILD", path + "XYZ"}});
  EXPECT_EQ(run.exitCode, 0) << run.standardError;
  ASSERT_EQ(run.screens.size(), 5u);
  EXPECT_EQ(Trimmed(run.screens[2], 7), "    LIDO: dois");
}

}  // namespace
