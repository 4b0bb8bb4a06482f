// The printer that stands for LPT1: a host file that receives the bytes, or the print
// system's lp; "not ready" when it cannot be opened or a write fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "console/printer.h"
#include "tests/console/probe_support.h"

using namespace korvato;
using namespace korvato::testing;
namespace fs = std::filesystem;

namespace {

TEST(PrinterFile, ReceivesTheBytesAppendedWithCrLf) {
  TempRoot root;
  const std::string file = root.Root() + "/LPT1.TXT";
  WriteBytes(file, "ANTES\r\n");
  ScopedEnv printer("KORVATO_PRINTER", file);
  Printer lpt;
  ASSERT_TRUE(lpt.Open());
  EXPECT_TRUE(lpt.WriteLine(Cp("INTERSECÇÃO INVERSA")));
  EXPECT_TRUE(lpt.WriteLine(""));
  EXPECT_TRUE(lpt.Close());
  EXPECT_EQ(ReadBytes(file), "ANTES\r\nINTERSEC\x80\x8E" "O INVERSA\r\n\r\n");
}

struct NotReadyCase {
  const char* name;
  std::string (*path)(const TempRoot&);
};
void PrintTo(const NotReadyCase& c, std::ostream* os) { *os << c.name; }


class PrinterNotReady : public ::testing::TestWithParam<NotReadyCase> {};

TEST_P(PrinterNotReady, CannotBeOpened) {
  TempRoot root;
  fs::create_directories(root.Root() + "/PASTA");
  ScopedEnv printer("KORVATO_PRINTER", GetParam().path(root));
  Printer lpt;
  EXPECT_FALSE(lpt.Open());
  EXPECT_FALSE(lpt.IsOpen());
  EXPECT_FALSE(lpt.WriteLine("LINHA"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrinterNotReady,
    ::testing::Values(NotReadyCase{"AFolder", [](const TempRoot& r) { return r.Root() + "/PASTA"; }},
                      NotReadyCase{"UnderAMissingFolder", [](const TempRoot& r) { return r.Root() + "/NADA/LPT1.TXT"; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrinterFile, AWriteThatFailsIsReportedInsteadOfAsked) {
  ScopedEnv printer("KORVATO_PRINTER", std::string("/dev/full"));
  Printer lpt;
  ASSERT_TRUE(lpt.Open());
  EXPECT_FALSE(lpt.WriteLine("LINHA"));
}

// lp on a PATH of its own: the fake one of the tests, or none at all.
class PrintSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(bin);
    fs::create_symlink(FakeLpPath(), bin + "/lp");
  }
  TempRoot root;
  const std::string bin = root.Root() + "/bin";
  const std::string log = root.Root() + "/lp.log";
  ScopedEnv path{"PATH", bin};
  ScopedEnv lpLog{"FAKE_LP_LOG", log};
};

TEST_F(PrintSystem, TheDefaultQueueGetsTheJobWhenThePrinterCloses) {
  ScopedEnv printer("KORVATO_PRINTER", std::nullopt);
  Printer lpt;
  ASSERT_TRUE(lpt.Open());
  EXPECT_TRUE(lpt.WriteLine(Cp("ÂNGULO")));
  EXPECT_TRUE(lpt.Close());
  EXPECT_EQ(ReadBytes(log), "ARGS: -s\n\x8FNGULO\r\n");
}

TEST_F(PrintSystem, ANamedQueue) {
  ScopedEnv printer("KORVATO_PRINTER", std::string("lp:escritorio"));
  Printer lpt;
  ASSERT_TRUE(lpt.Open());
  EXPECT_TRUE(lpt.WriteLine("A"));
  EXPECT_TRUE(lpt.Close());
  EXPECT_EQ(ReadBytes(log), "ARGS: -s -d escritorio\nA\r\n");
}

TEST_F(PrintSystem, NoLpOnThePathIsNotReady) {
  fs::remove(bin + "/lp");
  ScopedEnv printer("KORVATO_PRINTER", std::nullopt);
  Printer lpt;
  EXPECT_FALSE(lpt.Open());
}

TEST_F(PrintSystem, AJobThatLpRefusesFailsOnClose) {
  ScopedEnv printer("KORVATO_PRINTER", std::nullopt);
  ScopedEnv mode("FAKE_LP_MODE", std::string("fail"));
  Printer lpt;
  ASSERT_TRUE(lpt.Open());
  EXPECT_TRUE(lpt.WriteLine("A"));
  EXPECT_FALSE(lpt.Close());
}

TEST_F(PrintSystem, AnLpThatWentAwayFailsTheWriteWithoutEndingTheProgram) {
  ScopedEnv printer("KORVATO_PRINTER", std::nullopt);
  ScopedEnv mode("FAKE_LP_MODE", std::string("early"));
  Printer lpt;
  ASSERT_TRUE(lpt.Open());
  bool failed = false;
  // The pipe takes what lp has not read until lp is gone; from then on writes fail.
  for (int i = 0; i < 10000 && !failed; ++i) failed = !lpt.WriteLine(std::string(100, 'x'));
  EXPECT_TRUE(failed);
  lpt.Close();
}

}  // namespace
