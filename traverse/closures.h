#pragma once
// Closures of a traverse: the observed traverse is run from the start point to the end
// point (azimuth transfer, projection correction of the distances, coordinates and heights)
// and compared with the known end values; the same pass fills the condition equations of
// the adjustment, B·v = w.
//
// Rows of B: 1 angle, 2 P, 3 M, 4 height. Column c of side c: (0, cos R, sin R, d/D); column
// of the angle at station c: (1, M − Mn, Pn − P, 0), with P, M the running values at vertex
// c, before its side; column of the height difference of side c: (0, 0, 0, 1). The angle
// at station N turns only the closing side of a type-3 traverse: its column carries the
// lever arms of vertex N there, and (1, 0, 0, 0) in types 1 and 2.

#include "traverse/traverse.h"

namespace korvato {

inline constexpr double kProjectionFactor = 4.1018e-15;      // per m²
inline constexpr double kKnownPointVariance = 0.0009;         // m², known P, M and C of type 1
inline constexpr double kKnownAzimuthSigmaGon = 0.0006;       // gon, each known azimuth of type 1
inline constexpr double kToleranceFactor = 3.4;               // tolerance = 3.4 σ

struct Closures {
  // w: the known end value minus the value reached. 1 angle (rad, in (−π, π]), 2 P, 3 M,
  // 4 height (m).
  ConditionVector misclosures{};
  ConditionMatrix conditionMatrix{};  // B, 4 × n
  double planimetricMisclosure = 0;   // f = √(w2² + w3²), m
  // Propagated standard deviations of the closures: σf (m), σα (rad), σC (m). With f = 0,
  // σf is the mean over all directions, √((VP + VM) / 2).
  double sigmaPlanimetric = 0;
  double sigmaAngular = 0;
  double sigmaHeight = 0;
};

// Also adds the projection correction D·(M1² + M1·M2 + M2²)·4.1018·10⁻¹⁵ to every distance
// of the traverse in place; the adjustment and the coordinates use the corrected values.
// A side whose reduced distance is 0 raises report 200 naming the side.
Closures ComputeClosures(Traverse& traverse);

}  // namespace korvato
