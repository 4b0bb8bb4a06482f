#pragma once
// The screen of the number of stations and the support points of a traverse.

#include <optional>
#include <string_view>

#include "console/console.h"
#include "traverse/recorded_station_limits.h"
#include "traverse/computation/station_observations.h"
#include "traverse/computation/traverse.h"

namespace korvato {

struct SupportPointsEntry {
  int stationCount = 0;  // N, 3 to 80
  SupportPointValues start;
  SupportPointValues end;  // an open traverse (type 1) only
};

// What a data file taken up again holds of this screen: its lines N, the start name, the
// end name (open traverse) and the four coordinate lines P, M, C, azimuth, of which the
// first lines are on disk.
struct SupportPointsOnDisk {
  SupportPointsEntry values;
  int lines = 0;
};

// The labels of one point block whose first row is row (10 for the start point, 19 for
// the end point), as the screen of the support points shows them.
void ShowPointLabels(Console& screen, int row, std::string_view title, std::string_view nameLabel,
                     std::string_view azimuthLabel, std::string_view azimuthNote);

// Clears the screen and asks N (asked again below 3 and above 80), then the start point
// and, for an open traverse, the end point. What is on disk is shown in its field and not
// asked.
// recorded, when given: the stations that the recording can give the type; a larger
// number of stations is asked again at once, the note at (47, 6) saying how many it gives
// and, when a sight without a distance stops it, the note at (48, 7) naming the sight.
SupportPointsEntry EnterSupportPoints(Console& screen, TraverseType type, const SupportPointsOnDisk& onDisk = {},
                                      const std::optional<RecordedStationsLimit>& recorded = std::nullopt);

}  // namespace korvato
