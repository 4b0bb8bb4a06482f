#pragma once
// The radiation's computing, from the radiation data file NOME.IN or straight from an SDR
// recording: each point computed from its station, the orientation and its observation,
// written to NOME.DAT and NOME.TXT and then handed on (WAUXCAL shows it), in file order.
// Nothing here asks or shows: the station and orientation that a recording lacks are
// asked by the caller.

#include <functional>
#include <optional>
#include <string_view>

#include "auxcalc/radiation/point_files.h"
#include "geodesy/radiation.h"
#include "recorder/sdr_recording.h"
#include "runtime/text_file.h"

namespace korvato {

struct RadiationStation {
  RadiationStationPoint point;
  double instrumentHeight = 0;  // metres
};

// How the horizontal values of a run are taken.
struct RadiationOrientation {
  bool directions = false;  // A: circle directions plus the orientation; R: bearings
  double orientationGon = 0;
};

// Where each point's NOME.DAT line goes once the point is in the files.
using PointLineShown = std::function<void(std::string_view line)>;

// The data file open at its start. Directions (A) are oriented by the header's orientation;
// a second-face zenith reading (above 200 gon) is taken as 400 − reading; without heights
// (S) HI and HT are 0.
void RadiateDataFile(TextReader& data, PointFiles& outputs, const PointLineShown& shown);

// An SDR recording read for the radiation: every 02 changes the station, every 03 the
// target height, every 09 with a distance is one point (an angle-only observation, a
// backsight's orientation, gives none). The recording was checked whole when it was named;
// a record that cannot feed the radiation all the same (the file changed since) stops with
// report 106.
class SdrRadiation {
 public:
  // The recording just opened: its header is read here.
  explicit SdrRadiation(TextReader& sdr);

  // What the first record that the radiation takes gives: a station (02), or else a first
  // target height (03) that is kept; a first observation is not computed.
  struct Start {
    std::optional<RadiationStation> station;
    double targetHeight = 0;
  };
  Start ReadStart();
  // The recording's units, and the reader where the radiation stands.
  const SdrUnits& Units() const { return records_.Units(); }
  const TextReader& Reader() const { return sdr_; }

  // The records after the first, from the station and target height in force.
  void RadiateRest(RadiationStation station, double targetHeight, const RadiationOrientation& orientation,
                   PointFiles& outputs, const PointLineShown& shown);

 private:
  bool NextRecord();

  TextReader& sdr_;
  SdrRecordReader records_;
  SdrTakenRecord record_;
};

}  // namespace korvato
