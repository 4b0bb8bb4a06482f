// How many stations a recording gives each type of traverse when some of its sights were
// recorded without a distance: worked out from which sights measure a side of a traverse
// of N stations (types 1 and 2: the backsights of stations 2 to N and the foresights of
// stations 1 to N − 1; type 3: all 2N sights).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "traverse/recorded_station_limits.h"

using namespace korvato;

namespace {

ZeroDistanceObservation Sight(int station, bool foresight) {
  return {.observation = 2 * station - (foresight ? 0 : 1), .station = station, .foresight = foresight,
          .line = 10 * station + (foresight ? 1 : 0), .pointName = "P"};
}

}  // namespace

TEST(RecordedStationLimits, SightsWithoutDistanceBoundTheStationsOfEachType) {
  struct Case {
    const char* what;
    int recorded;
    std::vector<ZeroDistanceObservation> zero;
    int openOrExternal;  // types 1 and 2
    int internal;        // type 3
    std::optional<int> stoppingStation;  // of type 3
  } cases[] = {
      {"every sight with a distance", 6, {}, 6, 6, std::nullopt},
      {"station 1's backsight: a reference of types 1 and 2", 6, {Sight(1, false)}, 6, 0, 1},
      {"the last station's foresight", 6, {Sight(6, true)}, 6, 5, 6},
      {"station 4's backsight", 6, {Sight(4, false)}, 3, 3, 4},
      {"station 4's foresight", 6, {Sight(4, true)}, 4, 3, 4},
      {"station 2's backsight and station 5's foresight", 8, {Sight(2, false), Sight(5, true)}, 1, 1, 2},
      {"a sight outside the walk (radiation order only)", 5, {{.observation = 3, .line = 7}}, 5, 5, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingContents contents;
    contents.traverseStations = c.recorded;
    contents.zeroDistances = c.zero;
    EXPECT_EQ(RecordedStationsFor(contents, TraverseType::kOpen).stations, c.openOrExternal);
    EXPECT_EQ(RecordedStationsFor(contents, TraverseType::kClosedExternalOrientation).stations, c.openOrExternal);
    const RecordedStationsLimit internal = RecordedStationsFor(contents, TraverseType::kClosedInternalOrientation);
    EXPECT_EQ(internal.stations, c.internal);
    ASSERT_EQ(internal.stoppingSight.has_value(), c.stoppingStation.has_value());
    if (c.stoppingStation) EXPECT_EQ(internal.stoppingSight->station, *c.stoppingStation);
  }
}
