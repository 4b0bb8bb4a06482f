// Results replaced only by complete results: whatever stops a writer before its Close (a
// run-time error, a stop signal, a full disk, an output that cannot be written), the
// earlier file is there byte for byte and nothing is left beside it. And typed data on the
// disk line by line, whatever ends the program.
#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "runtime/run_error.h"
#include "runtime/text_file.h"
#include "tests/support/test_support.h"

using namespace korvato;
using namespace korvato::testing;
namespace fs = std::filesystem;

namespace {

const std::string kOld = "RESULTADOS ANTERIORES\r\nLINHA 2\r\n";

std::set<std::string> Names(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// "LINHA 1" to "LINHA count", each ended by CR LF.
std::string NumberedLines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "LINHA " + std::to_string(i) + "\r\n";
  return text;
}

void WriteNumberedLines(TextWriter& writer, int count) {
  for (int i = 1; i <= count; ++i) writer.WriteLine("LINHA " + std::to_string(i));
}

// A writer in a child process: the body runs up to its pause, where the test looks at the
// files and may stop the child with a signal, or let it go on.
class PausedChild {
 public:
  explicit PausedChild(const std::function<void(const std::function<void()>& pause)>& body) {
    int ready[2], hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
    std::fflush(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      const rlimit noCore{0, 0};  // SIGQUIT would leave a core file beside the results
      ::setrlimit(RLIMIT_CORE, &noCore);
      int code = 0;
      try {
        body([&] {
          const char byte = 'p';
          if (::write(ready[1], &byte, 1) != 1) ::_exit(90);
          char ignored = 0;
          while (::read(hold[0], &ignored, 1) < 0 && errno == EINTR) {
          }
        });
      } catch (const RunError& error) {
        code = error.code();
      }
      ::_exit(code);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    ready_ = ready[0];
    hold_ = hold[1];
  }
  ~PausedChild() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
    if (ready_ >= 0) ::close(ready_);
    if (hold_ >= 0) ::close(hold_);
  }

  bool WaitUntilPaused() {
    char byte = 0;
    ssize_t got = 0;
    while ((got = ::read(ready_, &byte, 1)) < 0 && errno == EINTR) {
    }
    return got == 1;
  }
  void Kill(int signalNumber) { ::kill(pid_, signalNumber); }
  void Release() {
    ::close(hold_);
    hold_ = -1;
  }
  // The exit code, or 128 + the signal that ended the child.
  int Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int ready_ = -1;
  int hold_ = -1;
  bool waited_ = false;
};

// Runs as an ordinary user from here on when the test runs as root (permissions mean
// nothing to root); false when that cannot be done.
bool BecomeUnprivileged() {
  if (::geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

TEST(ResultsReplacement, CompleteResultsReplaceTheOldFileOnlyAtClose) {
  TempRoot root;
  WriteBytes(root.C("POLIG.RES"), kOld);
  TextWriter writer("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
  WriteNumberedLines(writer, 2000);
  writer.Flush();
  EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), kOld);  // the new results are still beside it
  EXPECT_EQ(Names(root.C()).size(), 2u);
  writer.Close();
  EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), NumberedLines(2000));
  EXPECT_EQ(Names(root.C()), std::set<std::string>{"POLIG.RES"});
}

TEST(ResultsReplacement, TheNewResultsWaitHiddenBesideTheOldFileUnderANameOfThisProcess) {
  TempRoot root;
  const std::string pid = std::to_string(::getpid());
  const std::string longName(230, 'L');
  struct Case {
    std::string folder;  // host folder of the file
    std::string file;    // its name
    std::string kept;    // what of the name the temporary keeps
  };
  for (const Case& c : {Case{root.C(), "POLIG.RES", "POLIG.RES"}, Case{root.C("SUB"), "POLIG.RES", "POLIG.RES"},
                        Case{root.C("LONGO"), longName, longName.substr(0, 200)}}) {
    WriteBytes(c.folder + "/" + c.file, kOld);
    TextWriter writer = TextWriter::OpenHostPath(c.folder + "/" + c.file, "RESULTADOS", TextWriter::Mode::kReplaceAtomically);
    writer.WriteLine("NOVO");
    std::set<std::string> names = Names(c.folder);
    ASSERT_EQ(names.size(), 2u) << c.folder;
    names.erase(c.file);
    const std::string temporary = *names.begin();
    const std::string start = "." + c.kept + "." + pid + "-";
    EXPECT_EQ(temporary.substr(0, start.size()), start);
    ASSERT_GT(temporary.size(), start.size() + 4);
    const std::string serial = temporary.substr(start.size(), temporary.size() - start.size() - 4);
    EXPECT_EQ(serial.find_first_not_of("0123456789"), std::string::npos) << temporary;
    EXPECT_EQ(temporary.substr(temporary.size() - 4), ".tmp");
    writer.Close();
    EXPECT_EQ(Names(c.folder), std::set<std::string>{c.file});
    EXPECT_EQ(ReadBytes(c.folder + "/" + c.file), "NOVO\r\n");
  }
}

TEST(ResultsReplacement, AWriterLeftByARunTimeErrorRemovesItsTemporary) {
  TempRoot root;
  WriteBytes(root.C("POLIG.RES"), kOld);
  const RunError error = CaughtRunError([] {
    TextWriter writer("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
    WriteNumberedLines(writer, 2000);
    RaiseRunError(kInvalidNumber, "Ficheiro POLIG.DAT, linha 3: número inválido.");
  });
  EXPECT_EQ(error.code(), kInvalidNumber);
  EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), kOld);
  EXPECT_EQ(Names(root.C()), std::set<std::string>{"POLIG.RES"});
}

TEST(ResultsReplacement, StopSignalsWhileResultsAreWrittenLeaveTheOldFileAndNoTemporary) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    TempRoot root;
    WriteBytes(root.C("POLIG.RES"), kOld);
    WriteBytes(root.C("POLIG.COR"), "COORDENADAS ANTERIORES\r\n");
    PausedChild child([](const std::function<void()>& pause) {
      TextWriter results("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
      TextWriter coordinates("POLIG.COR", TextWriter::Mode::kReplaceAtomically);
      WriteNumberedLines(results, 2000);
      WriteNumberedLines(coordinates, 10);
      pause();
      TextWriter::CloseTogether({&results, &coordinates});
    });
    ASSERT_TRUE(child.WaitUntilPaused()) << signalNumber;
    EXPECT_EQ(Names(root.C()).size(), 4u) << signalNumber;  // both temporaries are there
    child.Kill(signalNumber);
    // The signal takes its usual course once the temporaries are gone.
    EXPECT_EQ(child.Wait(), 128 + signalNumber);
    EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), kOld) << signalNumber;
    EXPECT_EQ(ReadBytes(root.C("POLIG.COR")), "COORDENADAS ANTERIORES\r\n") << signalNumber;
    EXPECT_EQ(Names(root.C()), (std::set<std::string>{"POLIG.COR", "POLIG.RES"})) << signalNumber;
  }
}

TEST(ResultsReplacement, AChildLetGoOnPutsBothFilesInPlace) {
  TempRoot root;
  WriteBytes(root.C("POLIG.RES"), kOld);
  PausedChild child([](const std::function<void()>& pause) {
    TextWriter results("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
    TextWriter coordinates("POLIG.COR", TextWriter::Mode::kReplaceAtomically);
    WriteNumberedLines(results, 3);
    coordinates.WriteLine("P1");
    pause();
    TextWriter::CloseTogether({&results, &coordinates});
  });
  ASSERT_TRUE(child.WaitUntilPaused());
  child.Release();
  EXPECT_EQ(child.Wait(), 0);
  EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), NumberedLines(3));
  EXPECT_EQ(ReadBytes(root.C("POLIG.COR")), "P1\r\n");
  EXPECT_EQ(Names(root.C()), (std::set<std::string>{"POLIG.COR", "POLIG.RES"}));
}

TEST(ResultsReplacement, AFullFileSystemLeavesTheOldFile) {
  // A file system of a few kilobytes of its own, mounted in a mount namespace of the
  // child's; the child looks at the files itself, since the test cannot see that mount.
  constexpr int kCannotMount = 77, kNoReport = 10, kOldChanged = 11, kTemporaryLeft = 12;
  TempRoot root;
  const std::string disk = root.Root() + "/disco";
  fs::create_directories(disk);
  const int code = RunInChild([&] {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (::unshare(uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS) != 0) return kCannotMount;
    if (uid != 0) {
      std::ofstream("/proc/self/setgroups") << "deny";
      std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
      std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kCannotMount;
    if (::mount("korvato", disk.c_str(), "tmpfs", 0, "size=32k") != 0) return kCannotMount;
    WriteBytes(disk + "/POLIG.RES", kOld);
    const RunError error = CaughtRunError([&] {
      TextWriter writer = TextWriter::OpenHostPath(disk + "/POLIG.RES", "POLIG.RES", TextWriter::Mode::kReplaceAtomically);
      WriteNumberedLines(writer, 20000);  // some 250 KB
      writer.Close();
    });
    if (error.code() != kDiskWriteError || error.detail().find("disco cheio") == std::string::npos) return kNoReport;
    if (ReadBytes(disk + "/POLIG.RES") != kOld) return kOldChanged;
    if (Names(disk) != std::set<std::string>{"POLIG.RES"}) return kTemporaryLeft;
    return 0;
  });
  if (code == kCannotMount) GTEST_SKIP() << "no small file system can be mounted here (the size-limit test stands in)";
  EXPECT_EQ(code, 0) << "10: no report 101, 11: the old file changed, 12: a temporary was left";
}

TEST(ResultsReplacement, AWriteThatFailsHalfwayLeavesEveryOldFile) {
  // The file-size limit of the process makes the writes fail (EFBIG) as a full disk does.
  TempRoot root;
  WriteBytes(root.C("POLIG.RES"), kOld);
  WriteBytes(root.C("POLIG.COR"), "COORDENADAS ANTERIORES\r\n");
  const int code = RunInChild([] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16384, 16384};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    TextWriter results("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
    TextWriter coordinates("POLIG.COR", TextWriter::Mode::kReplaceAtomically);
    WriteNumberedLines(results, 100);  // 1.2 KB: fits
    WriteNumberedLines(coordinates, 5000);  // 60 KB: fails
    TextWriter::CloseTogether({&results, &coordinates});
    return 0;
  });
  EXPECT_EQ(code, kDiskWriteError);
  EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), kOld);  // complete, but its partner is not
  EXPECT_EQ(ReadBytes(root.C("POLIG.COR")), "COORDENADAS ANTERIORES\r\n");
  EXPECT_EQ(Names(root.C()), (std::set<std::string>{"POLIG.COR", "POLIG.RES"}));
}

TEST(ResultsReplacement, AnOutputThatCannotBeWrittenIsRefusedAtTheOpenAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::function<void(const TempRoot&)> prepare;
    std::string folder;  // under <root>/C
  };
  const std::vector<Case> cases = {
      {"pasta só de leitura",
       [](const TempRoot& root) {
         WriteBytes(root.C("RO/POLIG.RES"), kOld);
         fs::permissions(root.C("RO/POLIG.RES"), fs::perms(0666));  // only the folder refuses
         fs::permissions(root.C("RO"), fs::perms(0555));
       },
       "RO"},
      {"ficheiro só de leitura",
       [](const TempRoot& root) {
         WriteBytes(root.C("RW/POLIG.RES"), kOld);
         fs::permissions(root.C("RW"), fs::perms(0777));
         fs::permissions(root.C("RW/POLIG.RES"), fs::perms(0444));
       },
       "RW"},
      {"directório com esse nome",
       [](const TempRoot& root) {
         fs::create_directories(root.C("DIR/POLIG.RES"));
         WriteBytes(root.C("DIR/POLIG.RES/DENTRO"), kOld);
       },
       "DIR"},
  };
  for (const Case& c : cases) {
    TempRoot root;
    fs::permissions(root.Root(), fs::perms(0755));  // an ordinary user may look in
    fs::permissions(root.C(), fs::perms(0755));
    c.prepare(root);
    const std::string dosName = c.folder + "\\POLIG.RES";
    const int code = RunInChild([&] {
      if (!BecomeUnprivileged()) return 99;
      TextWriter writer(dosName, TextWriter::Mode::kReplaceAtomically);
      writer.WriteLine("NOVO");
      writer.Close();
      return 0;
    });
    EXPECT_EQ(code, kAccessDenied) << c.name;
    const std::string folder = root.C(c.folder);
    if (fs::is_directory(folder + "/POLIG.RES")) {
      EXPECT_EQ(ReadBytes(folder + "/POLIG.RES/DENTRO"), kOld) << c.name;
    } else {
      EXPECT_EQ(ReadBytes(folder + "/POLIG.RES"), kOld) << c.name;
    }
    EXPECT_EQ(Names(folder), std::set<std::string>{"POLIG.RES"}) << c.name;
    fs::permissions(folder, fs::perms(0755));
  }
}

TEST(ResultsReplacement, ASymbolicLinkIsReplacedAndItsTargetNeverWritten) {
  TempRoot root;
  WriteBytes(root.C("OUTRO/ALVO.TXT"), "ALVO\r\n");
  fs::create_symlink(root.C("OUTRO/ALVO.TXT"), root.C("POLIG.RES"));
  CaughtRunError([] {
    TextWriter abandoned("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
    abandoned.WriteLine("PARCIAL");
    RaiseRunError(kReadPastEnd, "A entrada do teclado terminou antes do fim do diálogo.");
  });
  EXPECT_TRUE(fs::is_symlink(root.C("POLIG.RES")));
  TextWriter writer("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
  writer.WriteLine("NOVO");
  writer.Close();
  EXPECT_FALSE(fs::is_symlink(root.C("POLIG.RES")));
  EXPECT_EQ(ReadBytes(root.C("POLIG.RES")), "NOVO\r\n");
  EXPECT_EQ(ReadBytes(root.C("OUTRO/ALVO.TXT")), "ALVO\r\n");
  EXPECT_EQ(Names(root.C()), (std::set<std::string>{"OUTRO", "POLIG.RES"}));
}

TEST(ResultsReplacement, TheFileOfTheNameInAnotherCaseIsReplacedWithItsPermissions) {
  TempRoot root;
  WriteBytes(root.C("Polig.Res"), kOld);
  fs::permissions(root.C("Polig.Res"), fs::perms(0640));
  TextWriter writer("POLIG.RES", TextWriter::Mode::kReplaceAtomically);
  writer.WriteLine("NOVO");
  writer.Close();
  EXPECT_EQ(Names(root.C()), std::set<std::string>{"Polig.Res"});
  EXPECT_EQ(ReadBytes(root.C("Polig.Res")), "NOVO\r\n");
  EXPECT_EQ(fs::status(root.C("Polig.Res")).permissions() & fs::perms::all, fs::perms(0640));
}

TEST(TypedData, EveryLineWrittenIsInTheFileWhateverEndsTheProgram) {
  // SIGKILL: no handler, no flush at the end can run; what is in the file got there as it
  // was written.
  TempRoot root;
  PausedChild child([](const std::function<void()>& pause) {
    TextWriter data("POLIG.DAT", TextWriter::Mode::kReplaceLineByLine);
    data.WriteLine("T2");
    data.WriteLine("  1000.000  2000.000");
    data.Write("PONTO");  // a line not ended yet may wait
    data.WriteLine();
    pause();
    data.WriteLine("NUNCA ESCRITA");
  });
  ASSERT_TRUE(child.WaitUntilPaused());
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), "T2\r\n  1000.000  2000.000\r\nPONTO\r\n");
  child.Kill(SIGKILL);
  EXPECT_EQ(child.Wait(), 128 + SIGKILL);
  EXPECT_EQ(ReadBytes(root.C("POLIG.DAT")), "T2\r\n  1000.000  2000.000\r\nPONTO\r\n");
}

}  // namespace
