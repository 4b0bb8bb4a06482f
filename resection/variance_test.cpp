#include "resection/variance_test.h"

#include "runtime/run_error.h"

namespace korvato {

double ChiSquareCriticalValue(int df) {
  switch (df) {
    case 0: return 1.00;
    case 1: return 3.84;
    case 2: return 5.99;
    case 3: return 7.81;
    case 4: return 9.49;
    default: return 0.0;
  }
}

VarianceTestResult TestVariance(int df, double So, double referenceError) {
  VarianceTestResult result;
  result.ratio = CheckedDivide(df * So * So, referenceError * referenceError,
                               "a razão de variância (o E.M.Q. de referência do giro é zero)");
  result.critical = ChiSquareCriticalValue(df);
  result.accepted = result.ratio <= result.critical;
  return result;
}

}  // namespace korvato
