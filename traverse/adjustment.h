#pragma once
// Least-squares adjustment of a traverse by condition equations, and the variance-ratio
// test of its a-posteriori variance of unit weight.
//
// With B (4 × n) and w from the closures and Q = diag(q) the a-priori variances:
//   Nm = B·Q·Bᵀ,  v = Q·Bᵀ·Nm⁻¹·w,  σ̂0² = vᵀ·Q⁻¹·v / 4  (redundancy 4 for every type),
//   variance of the adjusted observation j: σ̂0²·(1 − r_j)·q_j,  r_j = (Q·Bᵀ·Nm⁻¹·B)_jj in [0, 1].

#include <array>

#include "traverse/traverse.h"

namespace korvato {

inline constexpr int kRedundancy = kConditionCount;
inline constexpr double kCriticalVarianceRatio = 4.62;  // F(0.0001, 4, ∞)

struct Adjustment {
  ObservationArray residuals{};          // v, m or rad
  ObservationArray adjustedVariances{};  // m² or rad²
  double sigmaNought = 0;                // σ̂0
};

// n observations (at most 240); B, q and w indexed from 1.
Adjustment AdjustTraverse(int n, const ConditionMatrix& B, const ObservationArray& q, const ConditionVector& w);

// A square matrix of size m ≤ 4, indexed from 1.
using SmallMatrix = std::array<std::array<double, kConditionCount + 1>, kConditionCount + 1>;
using SmallVector = std::array<double, kConditionCount + 1>;

// A⁻¹ by Gauss elimination without row exchanges, then back substitution column by column.
// A zero pivot raises report 200 naming its row.
SmallMatrix InvertMatrix(SmallMatrix A, int m);
// x with U·x = b for an upper-triangular U of size m; a zero pivot raises report 200.
SmallVector BackSubstitute(const SmallMatrix& U, const SmallVector& b, int m);

// l + v into the observations, and the adjusted variances over the a-priori ones.
void ApplyAdjustment(Traverse& traverse, const Adjustment& adjustment);
// The sum of the (adjusted) distances, m.
double TraverseLength(const Traverse& traverse);

struct VarianceRatioTest {
  double ratio = 0;  // σ̂0² / 1
  bool accepted = false;  // ratio < 4.62; a ratio of exactly 4.62 is rejected
};
VarianceRatioTest TestVarianceRatio(double sigmaNought);

}  // namespace korvato
