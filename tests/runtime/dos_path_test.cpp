#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/dos_path.h"
#include "tests/support/test_support.h"

using namespace korvato;
using korvato::testing::TempRoot;
namespace fs = std::filesystem;

TEST(DosPath, DrivesAndFixedPaths) {
  TempRoot root("KORVATO/DATA");
  const std::string r = root.Root();
  EXPECT_EQ(ToHostPath("C:\\KORVATO\\T1000.DAT"), r + "/C/KORVATO/T1000.DAT");
  EXPECT_EQ(ToHostPath("c:/korvato/t1000.dat"), r + "/C/KORVATO/t1000.dat");  // KORVATO found whatever its case
  EXPECT_EQ(ToHostPath("a:\\X.GSI"), r + "/A/X.GSI");
  setenv("KORVATO_DRIVE_A", "/media/pen", 1);
  EXPECT_EQ(ToHostPath("A:\\X.GSI"), "/media/pen/X.GSI");
  unsetenv("KORVATO_DRIVE_A");
}

TEST(DosPath, CurrentDirectoryRootRelativeAndRelativeNames) {
  TempRoot root("KORVATO/DATA");
  const std::string r = root.Root();
  const auto current = CurrentDosDirectory();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->drive, 'C');
  EXPECT_EQ(current->directory, "\\KORVATO\\DATA");
  EXPECT_EQ(ToHostPath("POLIG.DAT"), r + "/C/KORVATO/DATA/POLIG.DAT");
  EXPECT_EQ(ToHostPath("OBRA\\POLIG.DAT"), r + "/C/KORVATO/DATA/OBRA/POLIG.DAT");
  EXPECT_EQ(ToHostPath("\\KORVATO\\AJUDATX.TXT"), r + "/C/KORVATO/AJUDATX.TXT");
  EXPECT_EQ(ToHostPath("..\\T1000.DAT"), r + "/C/KORVATO/T1000.DAT");
  EXPECT_EQ(ToHostPath("C:POLIG.DAT"), r + "/C/KORVATO/DATA/POLIG.DAT");
  EXPECT_EQ(ToHostPath("C:\\..\\..\\X"), r + "/C/X");  // stops at the drive's root
}

TEST(DosPath, NamesAreFoundWhateverTheirCase) {
  TempRoot root;
  korvato::testing::WriteBytes(root.C("Obra/Polig.Dat"), "x");
  EXPECT_TRUE(FileExists("POLIG.DAT") == false);
  EXPECT_TRUE(FileExists("OBRA\\POLIG.DAT"));
  EXPECT_TRUE(FileExists("obra/polig.dat"));
  EXPECT_TRUE(FileExists("C:\\OBRA\\Polig.dat"));
  EXPECT_FALSE(FileExists(""));
  EXPECT_FALSE(FileExists("OBRA"));  // a folder is not a file
  // Accented letters too, whatever the locale: "INTERSECÇÃO.DAT" typed in code page 860.
  korvato::testing::WriteBytes(root.C("intersecção.dat"), "x");
  EXPECT_TRUE(FileExists(korvato::testing::Cp("INTERSECÇÃO.DAT")));
}

TEST(DosPath, OutsideTheDrivesRelativeNamesFollowTheWorkingDirectory) {
  TempRoot root;
  const fs::path outside = fs::path(root.Root()) / "fora";
  fs::create_directories(outside);
  fs::current_path(outside);
  EXPECT_FALSE(CurrentDosDirectory());
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_EQ(ToHostPath("X.DAT"), (outside / "X.DAT").string());
  EXPECT_EQ(ToHostPath("\\X.DAT"), root.Root() + "/C/X.DAT");
}

TEST(DosPath, DefaultRootIsUnderHome) {
  TempRoot root;
  unsetenv("KORVATO_ROOT");
  const char* home = std::getenv("HOME");
  EXPECT_EQ(KorvatoRoot(), std::string(home ? home : ".") + "/.korvato");
  setenv("KORVATO_ROOT", root.Root().c_str(), 1);
}

// The drive folders are remembered between lookups: a drive made after a lookup found it
// missing is found, and a drive reached through a link holds the directories under the
// link's target, where the system puts the working directory.
TEST(DosPath, DriveFoldersMadeLaterOrReachedThroughALink) {
  TempRoot root;
  const fs::path d = fs::path(root.Root()) / "D";
  fs::current_path(root.Root());
  EXPECT_FALSE(CurrentDosDirectory());
  fs::create_directories(d / "OBRA");
  fs::current_path(d / "OBRA");
  auto current = CurrentDosDirectory();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->drive, 'D');
  EXPECT_EQ(current->directory, "\\OBRA");
  EXPECT_EQ(ToHostPath("X.DAT"), (d / "OBRA" / "X.DAT").string());

  const fs::path pen = fs::path(root.Root()) / "pen";
  fs::create_directories(pen / "LEV" / "DIA1");
  fs::create_symlink(pen, fs::path(root.Root()) / "link");
  setenv("KORVATO_DRIVE_E", (root.Root() + "/link/").c_str(), 1);
  fs::current_path(pen / "LEV" / "DIA1");
  current = CurrentDosDirectory();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->drive, 'E');
  EXPECT_EQ(current->directory, "\\LEV\\DIA1");
  EXPECT_EQ(ToHostPath("..\\..\\..\\Y.DAT"), (fs::canonical(pen) / "Y.DAT").string());  // stops at E:'s root
  unsetenv("KORVATO_DRIVE_E");
}

// Where the working directory lies is remembered, but only for the same drive folder
// names: the same directory named as a drive of its own, or under another root, is said so
// at the next lookup.
TEST(DosPath, TheWorkingDirectorysDriveFollowsTheDriveFolderNames) {
  TempRoot root("OBRA");
  const std::string r = root.Root();
  ASSERT_TRUE(CurrentDosDirectory());
  EXPECT_EQ(CurrentDosDirectory()->drive, 'C');
  EXPECT_EQ(ToHostPath("X.DAT"), r + "/C/OBRA/X.DAT");

  setenv("KORVATO_DRIVE_B", (r + "/C").c_str(), 1);  // B: and C: the same folder: B comes first
  auto current = CurrentDosDirectory();
  ASSERT_TRUE(current);
  EXPECT_EQ(current->drive, 'B');
  EXPECT_EQ(current->directory, "\\OBRA");
  unsetenv("KORVATO_DRIVE_B");
  EXPECT_EQ(CurrentDosDirectory()->drive, 'C');

  setenv("KORVATO_ROOT", (r + "/C/OBRA").c_str(), 1);  // C: is now another folder: none holds it
  EXPECT_FALSE(CurrentDosDirectory());
  setenv("KORVATO_ROOT", r.c_str(), 1);
  EXPECT_EQ(CurrentDosDirectory()->directory, "\\OBRA");
}
