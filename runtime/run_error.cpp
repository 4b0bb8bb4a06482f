#include "runtime/run_error.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace korvato {

namespace {
const char* g_current_step = "PROGRAMA";
std::function<void()>& BeforeReportHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

RunError::RunError(int code, std::string place, std::string detail)
    : std::runtime_error("Runtime error " + std::to_string(code) + " at " + place + "."),
      code_(code),
      place_(std::move(place)),
      detail_(std::move(detail)) {}

std::string RunError::Report() const {
  std::string text = what();
  text += '\n';
  if (!detail_.empty()) text += detail_ + '\n';
  return text;
}

StepScope::StepScope(const char* step) : previous_(g_current_step) { g_current_step = step; }
StepScope::~StepScope() { g_current_step = previous_; }
const char* CurrentStep() { return g_current_step; }

void RaiseRunError(int code, std::string detail) { throw RunError(code, CurrentStep(), std::move(detail)); }

double CheckedDivide(double numerator, double denominator, std::string_view what) {
  if (denominator == 0.0 || !std::isfinite(numerator / denominator))
    RaiseRunError(kDivisionByZero, "Divisão por zero ao calcular " + std::string(what) + ".");
  return numerator / denominator;
}

double CheckedSqrt(double value, std::string_view what) {
  if (!(value >= 0.0))
    RaiseRunError(kInvalidFloatOperation, "Raiz quadrada de um número negativo ao calcular " + std::string(what) + ".");
  return std::sqrt(value);
}

void SetBeforeReportHook(std::function<void()> hook) { BeforeReportHook() = std::move(hook); }

int WriteRunErrorReport(const RunError& error) {
  if (BeforeReportHook()) BeforeReportHook()();
  const std::string text = error.Report();
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
  return error.code();
}

}  // namespace korvato
