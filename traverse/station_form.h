#pragma once
// The station form of a traverse typed at the keyboard (input format 1).

#include "traverse/computation/computation_stops.h"
#include "traverse/computation/data_file_writer.h"
#include "traverse/computation/station_observations.h"
#include "traverse/computation/traverse.h"
#include "console/console.h"

namespace korvato {

// Shows the form of station stationIndex (1 to N) on the cleared screen and reads the
// station name (12 characters kept), the instrument height, the backsight and the
// foresight (point names: 8 characters kept). Lines b to d of the station block go to the
// data file once the backsight is complete, line e once the foresight is.
//
// A slope distance under 1 mm (0, or negative) typed for a sight that measures a side of
// the traverse of that type and stationCount stations is asked again: it could give no
// horizontal distance of a side. The sights to the references (types 1 and 2) may have any.
//
// A station block that is partly on disk (an entry taken up again): its first linesOnDisk
// lines (b to e) are onDisk's, shown in their fields and not asked.
StationObservations EnterStationForm(Console& screen, TraverseType type, int stationCount, int stationIndex,
                                     TraverseDataWriter& dataFile, const StationObservations& onDisk = {},
                                     int linesOnDisk = 0);

// The labels of the form of station stationIndex.
void ShowStationFormLabels(Console& screen, int stationIndex);

// Whether a typed slope distance may stand for that sight (see EnterStationForm).
bool TypedSightingDistanceFits(TraverseType type, int stationCount, int stationIndex, SightingRole role,
                               double slopeDistance);

}  // namespace korvato
