#pragma once
// One station of a traverse as the field data give it: the instrument height and the two
// sightings, backwards to the previous station and forwards to the next.

#include <string>

namespace korvato {

struct Sighting {
  std::string pointName;         // up to 8 characters, code page 860
  double horizontalReading = 0;  // gon
  double zenithReading = 0;      // gon
  double slopeDistance = 0;      // metres
  double targetHeight = 0;       // metres
};

struct StationObservations {
  std::string stationName;       // up to 12 characters, code page 860
  double instrumentHeight = 0;   // metres
  Sighting backsight;
  Sighting foresight;
};

}  // namespace korvato
