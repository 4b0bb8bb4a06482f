#pragma once
// Adjusted azimuths and coordinates of a traverse, with the precision of every vertex.
//
// From the start point and R0 the adjusted angles are transferred along the traverse:
// R_c = TransferAzimuth(R_{c−1}, α_c), P_{c+1} = P_c + D_c·cos R_c, M_{c+1} = M_c + D_c·sin R_c,
// C_{c+1} = C_c + d_c, for the sides c = 1 to N − 1 (the closing side of a type-3 traverse
// is not run). The variances of P and M are carried from the nearer end, vertices 1 and N
// counting as fixed: vertices 2 to ⌈N/2⌉ from vertex 1, the others from vertex N, with
//   VP += (ΔP / D)²·σD² + ΔM²·S,  VM += (ΔM / D)²·σD² + ΔP²·S,
// S the sum of the adjusted angle variances passed on the way.

#include "traverse/traverse.h"

namespace korvato {

struct AdjustedTraverse {
  VertexArray p{};          // vertices 1..N, m
  VertexArray m{};
  VertexArray c{};          // height, m
  VertexArray varianceP{};  // m²
  VertexArray varianceM{};
  VertexArray azimuths{};   // sides 1..N − 1, rad
};

// traverse: the adjusted observations and their adjusted variances.
AdjustedTraverse ComputeAdjustedTraverse(const Traverse& traverse);

}  // namespace korvato
