// The default installation that `make run` makes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/test_support.h"

using namespace korvato::testing;
namespace fs = std::filesystem;

namespace {
int InstallInto(const std::string& root, const std::string& bin) {
  const std::string command = "KORVATO_ROOT='" + root + "' " KORVATO_SOURCE_DIR "/tools/install-default.sh '" + bin + "' >/dev/null";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(DefaultInstallation, CreatesTheInstallationTheLauncherAndStandardEdmParameters) {
  TempRoot root;
  const fs::path bin = fs::path(root.Root()) / "bin";
  WriteBytes((bin / "WPERCURS.EXE").string(), "program");
  ASSERT_EQ(InstallInto(root.Root(), bin.string()), 0);
  EXPECT_EQ(ReadBytes(root.C("KORVATO.BAT")), "C:\\KORVATO\\WKORVATO\r\nCLS");
  EXPECT_EQ(ReadBytes(root.C("KORVATO.BAT")).size(), 24u);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/T1000.DAT")), "15.0 1013    0\r\n");
  EXPECT_EQ(ReadBytes(root.C("KORVATO/WPERCURS.EXE")), "program");
  EXPECT_TRUE(fs::is_directory(root.C("KORVATO/DATA")));
  const std::string help = ReadBytes(root.C("KORVATO/AJUDATX.TXT"));
  EXPECT_NE(help.find("\r\n"), std::string::npos);
  EXPECT_NE(help.find(Cp("INTERSECÇÃO INVERSA")), std::string::npos);  // code page 860
}

TEST(DefaultInstallation, NeverReplacesAnExistingEdmParameterFile) {
  TempRoot root;
  WriteBytes(root.C("KORVATO/T1000.DAT"), "20.0 1000  -30\r\n");
  ASSERT_EQ(InstallInto(root.Root(), (fs::path(root.Root()) / "bin").string()), 0);
  EXPECT_EQ(ReadBytes(root.C("KORVATO/T1000.DAT")), "20.0 1000  -30\r\n");
}

TEST(DefaultInstallation, FindsAnExistingInstallationWhateverTheCaseOfItsNames) {
  TempRoot root;
  WriteBytes(root.C("korvato/t1000.dat"), "20.0 1000  -30\r\n");
  ASSERT_EQ(InstallInto(root.Root(), (fs::path(root.Root()) / "bin").string()), 0);
  EXPECT_EQ(ReadBytes(root.C("korvato/t1000.dat")), "20.0 1000  -30\r\n");
  EXPECT_FALSE(fs::exists(root.C("KORVATO")));  // no second installation folder beside it
  EXPECT_TRUE(fs::is_directory(root.C("korvato/DATA")));
}

TEST(DefaultInstallation, GoesWhereDriveCIsMapped) {
  TempRoot root;
  const fs::path elsewhere = fs::path(root.Root()) / "disco-c";
  ScopedEnv driveC("KORVATO_DRIVE_C", elsewhere.string());
  ASSERT_EQ(InstallInto(root.Root(), (fs::path(root.Root()) / "bin").string()), 0);
  EXPECT_EQ(ReadBytes((elsewhere / "KORVATO.BAT").string()), "C:\\KORVATO\\WKORVATO\r\nCLS");
  EXPECT_EQ(ReadBytes((elsewhere / "KORVATO" / "T1000.DAT").string()), "15.0 1013    0\r\n");
  EXPECT_FALSE(fs::exists(root.C("KORVATO")));
}
