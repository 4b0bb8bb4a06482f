#include "traverse/adjustment.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/run_error.h"

namespace korvato {

namespace {
[[noreturn]] void ZeroPivot(int row) {
  RaiseRunError(kDivisionByZero, "Divisão por zero: a matriz normal do ajustamento tem o pivô " + std::to_string(row) +
                                     " nulo (as condições não são independentes).");
}
}  // namespace

SmallVector BackSubstitute(const SmallMatrix& U, const SmallVector& b, int m) {
  SmallVector x{};
  for (int e = m; e >= 1; --e) {
    double sum = b[e];
    for (int c = e + 1; c <= m; ++c) sum -= U[e][c] * x[c];
    if (U[e][e] == 0) ZeroPivot(e);
    x[e] = sum / U[e][e];
  }
  return x;
}

SmallMatrix InvertMatrix(SmallMatrix A, int m) {
  SmallMatrix I{};
  for (int k = 1; k <= m; ++k) I[k][k] = 1;
  for (int c = 1; c <= m; ++c) {
    if (A[c][c] == 0) ZeroPivot(c);
    for (int e = c + 1; e <= m; ++e) {
      const double f = -A[e][c] / A[c][c];
      for (int k = 1; k <= m; ++k) {
        A[e][k] += f * A[c][k];
        I[e][k] += f * I[c][k];
      }
    }
  }
  SmallMatrix inverse{};
  for (int k = 1; k <= m; ++k) {
    SmallVector column{};
    for (int e = 1; e <= m; ++e) column[e] = I[e][k];
    const SmallVector x = BackSubstitute(A, column, m);
    for (int e = 1; e <= m; ++e) inverse[e][k] = x[e];
  }
  return inverse;
}

Adjustment AdjustTraverse(int n, const ConditionMatrix& B, const ObservationArray& q, const ConditionVector& w) {
  constexpr int m = kConditionCount;
  // T = Q·Bᵀ, n × 4.
  std::array<SmallVector, kMaxObservations + 1> T{};
  for (int j = 1; j <= n; ++j)
    for (int k = 1; k <= m; ++k) T[j][k] = q[j] * B[k][j];

  SmallMatrix Nm{};
  for (int a = 1; a <= m; ++a)
    for (int c = 1; c <= m; ++c) {
      double sum = 0;
      for (int e = 1; e <= n; ++e) sum += B[a][e] * T[e][c];
      Nm[a][c] = sum;
    }
  const SmallMatrix Ninv = InvertMatrix(Nm, m);

  Adjustment out;
  double vPv = 0;
  for (int j = 1; j <= n; ++j) {
    SmallVector K{};  // row j of T·Nm⁻¹
    for (int c = 1; c <= m; ++c)
      for (int e = 1; e <= m; ++e) K[c] += T[j][e] * Ninv[e][c];
    double v = 0;
    double r = 0;
    for (int c = 1; c <= m; ++c) {
      v += K[c] * w[c];
      r += K[c] * B[c][j];
    }
    out.residuals[j] = v;
    out.adjustedVariances[j] = r;  // r_j for now
    vPv += v * v / q[j];
  }
  out.sigmaNought = std::sqrt(vPv / kRedundancy);
  const double s2 = out.sigmaNought * out.sigmaNought;
  // 0 ≤ r ≤ 1; an observation that the conditions fix (r = 1) may come out a rounding
  // error above 1, and keeps no variance rather than a negative one.
  for (int j = 1; j <= n; ++j) out.adjustedVariances[j] = s2 * std::max(0.0, 1 - out.adjustedVariances[j]) * q[j];
  return out;
}

void ApplyAdjustment(Traverse& traverse, const Adjustment& adjustment) {
  const int n = traverse.ObservationCount();
  for (int j = 1; j <= n; ++j) {
    traverse.observations[j] += adjustment.residuals[j];
    traverse.variances[j] = adjustment.adjustedVariances[j];
  }
}

double TraverseLength(const Traverse& traverse) {
  double length = 0;
  for (int i = 1; i <= traverse.sideCount; ++i) length += traverse.observations[traverse.DistanceIndex(i)];
  return length;
}

VarianceRatioTest TestVarianceRatio(double sigmaNought) {
  VarianceRatioTest test;
  test.ratio = sigmaNought * sigmaNought / 1.0;
  test.accepted = test.ratio < kCriticalVarianceRatio;
  return test;
}

}  // namespace korvato
