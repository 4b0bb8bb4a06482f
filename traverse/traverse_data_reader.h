#pragma once
// Reads the traverse data file ("FORMATO KORVATO") into the field data of one traverse:
// general elements, type, support points and the station blocks, as the file holds them.
//
// Layout, one item a line: work name, traverse number, instrument, [angular precision in
// gon, only for an instrument other than T2, T16, T1000, TC307, SET500], date, type, N,
// start point name, [end point name, type 1 only], then four lines P, M, C, azimuth (gon)
// of the start point (type 1: each followed by the same number of the end point), then for
// each station an empty line, the station name, the instrument height, and the backsight
// and foresight lines: 8 characters of point name, horizontal reading, zenith reading
// (gon), slope distance, target height (m).

#include <array>
#include <optional>
#include <string_view>

#include "runtime/text_file.h"
#include "traverse/station_observations.h"
#include "traverse/traverse.h"

namespace korvato {

struct TraverseData {
  GeneralElements general;
  int type = kOpenTraverse;
  int stationCount = 0;  // N, 3 to 80
  // Azimuths in gon, as in the file. For types 2 and 3 the end point is a copy of the
  // start point (name included).
  SupportPoint startPoint;
  SupportPoint endPoint;
  std::array<StationObservations, kMaxStations + 1> stations;  // 1..N
};

// The angular precision (gon) that an instrument implies: 0.0006 for "T2", 0.002 for
// "T16", "T1000", "TC307" and "SET500" (exact text); none for any other instrument, whose
// precision is the data file's line 4.
std::optional<double> InstrumentAngularPrecision(std::string_view instrument);

// Reads the whole file from its first line. A number field that holds text raises report
// 106, a file that ends before its last station block report 100, a type other than 1, 2
// or 3 or a number of stations outside 3 to 80 report 106; each names the file and line.
TraverseData ReadTraverseData(TextReader& file);

}  // namespace korvato
