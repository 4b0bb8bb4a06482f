#pragma once
// The stations of a traverse taken from a total-station recording (input formats 2 to 4):
// GSI blocks of the Wild T1000 or TC307, or SDR records of the Sokkia SET500.

#include <memory>
#include <string_view>

#include "common/edm_parameters.h"
#include "traverse/station_observations.h"

namespace korvato {

class RecordedStations {
 public:
  // inputFormat 2 (GSI T1000, with the EDM correction), 3 (GSI TC307) or 4 (SDR, whose
  // four header lines are skipped here). recorderFile: the DOS name with its extension.
  RecordedStations(int inputFormat, std::string_view recorderFile, EdmCorrection edm);
  ~RecordedStations();
  RecordedStations(const RecordedStations&) = delete;
  RecordedStations& operator=(const RecordedStations&) = delete;

  // Station stationIndex (1 to N) from the recording. GSI asks for the station's name on
  // the current screen; SDR shows and asks nothing.
  StationObservations ReadStation(int stationIndex);

  void Close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace korvato
