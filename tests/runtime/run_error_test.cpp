#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/run_error.h"
#include "runtime/system_date.h"

using namespace korvato;

TEST(RunError, ReportNamesCodeAndStep) {
  try {
    StepScope step("ReadAndReduceObservations");
    RaiseRunError(kInvalidNumber, "Ficheiro POLIG.DAT, linha 3: número inválido.");
  } catch (const RunError& e) {
    EXPECT_EQ(e.Report(), "Runtime error 106 at ReadAndReduceObservations.\nFicheiro POLIG.DAT, linha 3: número inválido.\n");
  }
  EXPECT_STREQ(CurrentStep(), "PROGRAMA");
}

TEST(RunError, CheckedArithmetic) {
  EXPECT_DOUBLE_EQ(CheckedDivide(1, 4, "x"), 0.25);
  EXPECT_DOUBLE_EQ(CheckedSqrt(9, "x"), 3);
  try {
    CheckedDivide(1, 0, "o lado 2");
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), 200);
    EXPECT_NE(e.detail().find("o lado 2"), std::string::npos);
  }
  try {
    CheckedSqrt(-1e-9, "sigma");
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.code(), 207);
  }
}

TEST(SystemDate, KorvatoDateReplacesTheClock) {
  setenv("KORVATO_DATE", "2024-03-07", 1);
  const CalendarDate d = SystemDate();
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 3);
  EXPECT_EQ(d.day, 7);
  for (const char* bad : {"2023-02-29", "2024-13-01", "24-03-07", "2024/03/07", "hoje", ""}) {
    setenv("KORVATO_DATE", bad, 1);
    EXPECT_THROW(SystemDate(), RunError) << bad;
  }
  unsetenv("KORVATO_DATE");
  const CalendarDate now = SystemDate();
  EXPECT_GE(now.year, 2024);
}
