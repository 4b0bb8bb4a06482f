// A named file told apart: missing, readable, or there but not readable.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/file_state.h"
#include "runtime/text_file.h"
#include "tests/support/test_support.h"

using namespace korvato;
using namespace korvato::testing;
namespace fs = std::filesystem;

namespace {

TEST(FileState, MissingReadableAndUnreadableNamesAreToldApart) {
  TempRoot root;
  fs::permissions(root.Root(), fs::perms(0755));  // an ordinary user may look in
  fs::permissions(root.C(), fs::perms(0755));
  WriteBytes(root.C("Polig.Dat"), "T2\r\n");
  WriteBytes(root.C("FECHADO.DAT"), "T2\r\n");
  fs::permissions(root.C("FECHADO.DAT"), fs::perms(0200));
  fs::create_directories(root.C("PASTA.DAT"));
  fs::create_symlink(root.C("NADA.DAT"), root.C("PARTIDO.DAT"));
  fs::create_symlink(root.C("Polig.Dat"), root.C("LIGADO.DAT"));
  fs::create_symlink(root.C("PASTA.DAT"), root.C("LIGPASTA.DAT"));
  WriteBytes(root.C("VEDADA/POLIG.DAT"), "T2\r\n");
  fs::permissions(root.C("VEDADA"), fs::perms(0744));  // its names can be read, not reached
  ASSERT_EQ(::mkfifo(root.C("FIFO.DAT").c_str(), 0666), 0);
  struct Case {
    const char* name;
    FileState state;
  };
  const Case cases[] = {
      {"POLIG.DAT", FileState::kReadable},     // found whatever its case
      {"NADA.DAT", FileState::kMissing},
      {"", FileState::kMissing},
      {"NAO\\EXISTE\\NADA.DAT", FileState::kMissing},
      {"POLIG.DAT\\X", FileState::kMissing},   // a file on the way
      {"PARTIDO.DAT", FileState::kMissing},    // a link to nothing
      {"LIGADO.DAT", FileState::kReadable},    // a link to a readable file
      {"LIGPASTA.DAT", FileState::kUnreadable},  // a link to a directory
      {"VEDADA\\POLIG.DAT", FileState::kUnreadable},  // in a folder that cannot be searched
      {"VEDADA\\NADA.DAT", FileState::kMissing},      // not among its names
      {"PASTA.DAT", FileState::kUnreadable},   // a directory of that name
      {"FIFO.DAT", FileState::kUnreadable},    // not opened: it would wait for a writer
      {"FECHADO.DAT", FileState::kUnreadable}, // no permission to read
  };
  // Permissions mean nothing to root: the cases are looked at as an ordinary user.
  const int code = RunInChild([&] {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) return 99;
    int wrong = 0;
    for (const Case& c : cases) {
      const FileState state = ProbeFile(c.name);
      if (state != c.state) {
        ADD_FAILURE() << c.name << ": " << static_cast<int>(state);
        ++wrong;
      }
    }
    return wrong;
  });
  EXPECT_EQ(code, 0) << "cases that came out wrong (99: no ordinary user)";
  EXPECT_EQ(kUnreadableFile, Cp("NÃO É POSSÍVEL LER ESSE FICHEIRO !"));
}

// A readable file that the probe keeps is the one its reader reads: an editor that puts a
// new file in its place meanwhile (by a rename) does not change what the run reads; the
// next reader of the name reads the new one.
TEST(FileState, TheReaderReadsTheFileThatTheProbeKept) {
  TempRoot root;
  WriteBytes(root.C("Dados.Dat"), "ANTES\r\n");
  ProbedFile kept;
  ASSERT_EQ(ProbeFile("DADOS.DAT", kept), FileState::kReadable);
  ASSERT_TRUE(kept.IsOpen());
  WriteBytes(root.C("NOVO.DAT"), "DEPOIS\r\n");
  fs::rename(root.C("NOVO.DAT"), root.C("Dados.Dat"));
  TextReader probed("DADOS.DAT", std::move(kept));
  EXPECT_FALSE(kept.IsOpen());  // NOLINT: the reader took it
  EXPECT_EQ(probed.ReadLine(), "ANTES");
  EXPECT_EQ(probed.Name(), "DADOS.DAT");
  TextReader again("DADOS.DAT", ProbedFile());
  EXPECT_EQ(again.ReadLine(), "DEPOIS");
}

// Only a readable file is kept, and a probe lets go of what an earlier one kept.
TEST(FileState, OnlyAReadableFileIsKept) {
  TempRoot root;
  WriteBytes(root.C("POLIG.DAT"), "T2\r\n");
  fs::create_directories(root.C("PASTA.DAT"));
  ProbedFile kept;
  ASSERT_EQ(ProbeFile("POLIG.DAT", kept), FileState::kReadable);
  EXPECT_TRUE(kept.IsOpen());
  EXPECT_EQ(ProbeFile("NADA.DAT", kept), FileState::kMissing);
  EXPECT_FALSE(kept.IsOpen());
  ASSERT_EQ(ProbeFile("POLIG.DAT", kept), FileState::kReadable);
  EXPECT_EQ(ProbeFile("PASTA.DAT", kept), FileState::kUnreadable);
  EXPECT_FALSE(kept.IsOpen());
  // Probing again and again holds one descriptor at most.
  const int before = ::open("/dev/null", O_RDONLY);
  ::close(before);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(ProbeFile("POLIG.DAT", kept), FileState::kReadable);
  kept = ProbedFile();
  const int after = ::open("/dev/null", O_RDONLY);
  ::close(after);
  EXPECT_EQ(after, before);
}

}  // namespace
