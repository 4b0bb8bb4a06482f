#pragma once
// The example data file of the resection program and small builders of rounds.

#include <cmath>
#include <initializer_list>
#include <string>

#include "common/angles.h"
#include "resection/data_file.h"
#include "resection/resection_data.h"
#include "resection/sexagesimal.h"

namespace korvato::testing {

// Four sighted points, two rounds of four directions, the second weighted (CR LF).
inline const std::string kExampleDataFile =
    "E1\r\n"
    "4\r\n"
    "LOCAL\r\n"
    "            V1      1500.00     2600.00\r\n"
    "            V2      1800.00     1900.00\r\n"
    "            V3      1200.00     1300.00\r\n"
    "            V4       600.00     1800.00\r\n"
    "2\r\n"
    " 4 0   3.0 EQUIPA 1\r\n"
    " 1     2 48 21.26\r\n"
    " 2    60  7 28.06\r\n"
    " 3   127  3 17.37\r\n"
    " 4   206 26  6.32\r\n"
    " 4 1   3.0 EQUIPA 1\r\n"
    " 1   278 18 19.36  1.00\r\n"
    " 2   335 37 31.56  2.00\r\n"
    " 3    42 33 15.47  1.00\r\n"
    " 4   121 56  6.72  0.50\r\n";

struct PointSpec {
  const char* name;
  double M, P;
};

inline ResectionData MakeData(std::initializer_list<PointSpec> points) {
  ResectionData data;
  data.pointToDetermine = "E1";
  data.coordinateSystem = "LOCAL";
  data.rounds = 1;
  for (const PointSpec& p : points) {
    SightedPoint& s = data.points[data.n++];
    s.name = std::string(kPointNameLength - std::string(p.name).size(), ' ') + p.name;
    s.M = p.M;
    s.P = p.P;
  }
  return data;
}

struct DirectionSpec {
  int point;
  long degrees, minutes;
  double seconds;
  double weight = 1;
};

inline ResectionRound MakeRound(std::initializer_list<DirectionSpec> directions, bool weighted = false,
                                double referenceError = 3.0) {
  ResectionRound round;
  round.weighted = weighted;
  round.referenceError = referenceError;
  round.operatorText = " EQUIPA 1";
  for (const DirectionSpec& d : directions) round.directions[round.nd++] = {d.point, d.degrees, d.minutes, d.seconds, d.weight};
  return round;
}

// The reading (degrees, minutes and unrounded seconds, in 0 to 360°) that a circle of
// orientation roDegrees shows towards (Mi, Pi) from the station (M, P): exact directions.
inline DirectionSpec ExactDirection(int point, double Mi, double Pi, double M, double P, double roDegrees) {
  double degrees = std::atan2(Mi - M, Pi - P) * 180.0 / kPi - roDegrees;
  degrees = std::fmod(std::fmod(degrees, 360.0) + 360.0, 360.0);
  const long d = static_cast<long>(degrees);
  const long m = static_cast<long>((degrees - d) * 60.0);
  return {point, d, m, ((degrees - d) * 60.0 - m) * 60.0};
}

}  // namespace korvato::testing
