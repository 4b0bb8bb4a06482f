#pragma once
// The run-time error report: a failure that the programs do not check ends the program
// with "Runtime error <code> at <place>." and a Portuguese line that says what failed.

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace korvato {

// Error codes of the report; the exit code of the program equals the code.
enum RunErrorCode : int {
  kFileNotFound = 2,
  kPathNotFound = 3,
  kAccessDenied = 5,
  kReadPastEnd = 100,
  kDiskWriteError = 101,
  kInvalidNumber = 106,
  kDivisionByZero = 200,
  kInvalidFloatOperation = 207,
};

// Thrown by the computations and the run time; caught once, by the program's driver.
class RunError : public std::runtime_error {
 public:
  // detail: what failed, in Portuguese, UTF-8.
  RunError(int code, std::string place, std::string detail);
  int code() const { return code_; }
  const std::string& place() const { return place_; }
  const std::string& detail() const { return detail_; }
  // The two lines of the report, each ended by a line feed.
  std::string Report() const;

 private:
  int code_;
  std::string place_;
  std::string detail_;
};

// The name of the step that runs now (such as "ReadAndReduceObservations"); a step
// names itself for its lifetime with a StepScope, and errors raised inside it carry it.
class StepScope {
 public:
  explicit StepScope(const char* step);
  ~StepScope();
  StepScope(const StepScope&) = delete;
  StepScope& operator=(const StepScope&) = delete;

 private:
  const char* previous_;
};
const char* CurrentStep();

// Raises the report at the current step. detail in Portuguese, UTF-8.
[[noreturn]] void RaiseRunError(int code, std::string detail);

// Checked arithmetic for data that the computation cannot take: raise 200 or 207 naming
// what was being computed instead of producing an infinity or a NaN.
double CheckedDivide(double numerator, double denominator, std::string_view what);
double CheckedSqrt(double value, std::string_view what);

// Called just before the report is written (the console gives the terminal back here).
void SetBeforeReportHook(std::function<void()> hook);
// Runs the hook, then writes the report to standard error. Returns the exit code.
int WriteRunErrorReport(const RunError& error);

}  // namespace korvato
