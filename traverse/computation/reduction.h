#pragma once
// Reduction of the field observations of a traverse to its observation vector: for every
// side the horizontal distance reduced to the reference surface and the mean height
// difference, for every station the angle, each with its a-priori variance (the a-priori
// variance of unit weight is 1).
//
// Per sighting (z zenith angle, S slope distance, h instrument height, t target height):
//   D = |sin z|·S,  d = S·cos z + k·D² + h − t,  k = (1 − 0.14) / (2·R)
// with no curvature and refraction term k·D² on the two sightings of station 1; R and k
// are the traverse's earth model (geodesy/sighting_reduction.h). Side i:
//   D_i = ((D_forward + D_backward) / 2) · R / (R + H_i),   d_i = (d_forward − d_backward) / 2
// with H_i the height of vertex i carried from the start point by the mean height
// differences. Variances:
//   σα² = (σ·π/200)² + (π·10⁻⁵)²                       (σ: precision of a direction, gon)
//   σD² = (5·10⁻⁶·D)² + 0.003²    (0.005² for the closing side of type 3)
//   σd² = cot² z·σD² + (D / sin² z)²·σα² + 0.004²      (z: forward zenith angle of the side)

#include "geodesy/angles.h"
#include "traverse/computation/computation_stops.h"
#include "traverse/computation/traverse.h"
#include "traverse/computation/traverse_data_reader.h"

namespace korvato {

// The traverse's model of its observations' precision.
// Centring of instrument and target on every angle: 0.002 gon, π·10⁻⁵ rad.
inline constexpr double kCentringSigma = kPi * 1e-5;                       // rad
inline constexpr double kCentringVariance = kCentringSigma * kCentringSigma;  // rad²
// Distances: 5 ppm and 3 mm, the distance meter's stated accuracy; the closing side of a
// type-3 traverse, measured once each way from its two ends, 5 mm.
inline constexpr double kDistanceScaleSigma = 5e-6;      // per m of distance
inline constexpr double kDistanceSigma = 0.003;          // m
inline constexpr double kClosingDistanceSigma = 0.005;   // m
// Height differences: 4 mm for the heights of instrument and target.
inline constexpr double kHeightDifferenceSigma = 0.004;  // m

// The shortest horizontal distance |sin z|·S of a sighting of a side: 1 mm, the resolution
// of the distances in the data file. A sighting below it (a zenith angle of 0 or 200 gon,
// a slope distance of 0) measures no side, and every later step would divide by it.
inline constexpr double kMinimumSightingDistance = 0.001;  // m

// Whether the distance of a sighting of station (1 to stationCount) measures a side: every
// backsight but station 1's and every foresight but station N's, which are the directions
// to the references of types 1 and 2; in type 3 those two are the sightings of the closing
// side and count as well.
bool SightingMeasuresSide(TraverseType type, int stationCount, int station, SightingRole role);

// The variance of one angle (rad²) from the precision of a direction (gon).
double AngleVariance(double angularPrecisionGon);

// The traverse with its vertex names of up to 12 characters (vertex 1 is the start point;
// in type 1 vertex N is the end point; in type 3 vertex N + 1 is the start point again),
// the support points with their azimuths in radians (type 2: the end azimuth is the
// reverse of the start azimuth), and the observations and variances. Stops, in the order
// of the data file and naming the side: kShortSighting for a sighting of a side whose
// horizontal distance is below 1 mm (the two sightings to the references of types 1 and
// 2, of which only the directions count, are not sightings of a side);
// kHeightCancelsEarthRadius for a running height of −R; kNotFinite for a value that
// overflows (a sighting's height difference, a side's distance, height difference or
// their variances, a vertex's height, an angle, the angle variance).
Outcome<Traverse> ReduceObservations(const TraverseData& data);

}  // namespace korvato
