#pragma once
// The chi-square test of a round's a-posteriori variance against its reference standard
// error, at 95 % confidence.

namespace korvato {

// The upper 5 % point of chi-square for df = 1 to 4 (3.84, 5.99, 7.81, 9.49), and 1.00
// for df = 0. df outside 0 to 4 has no value (0 is returned).
double ChiSquareCriticalValue(int df);

struct VarianceTestResult {
  double ratio = 0;     // df × So² / σref²
  double critical = 0;  // ChiSquareCriticalValue(df)
  bool accepted = false;  // ratio ≤ critical (equality accepts)
};

// df = nd − 3; So and referenceError in seconds of arc. A zero reference error raises
// report 200.
VarianceTestResult TestVariance(int df, double So, double referenceError);

}  // namespace korvato
