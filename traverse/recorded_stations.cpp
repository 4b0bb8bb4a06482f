// Placeholder: the recording input is being built.
#include "traverse/recorded_stations.h"

#include "runtime/run_error.h"

namespace korvato {
struct RecordedStations::State {};
RecordedStations::RecordedStations(int, std::string_view, EdmCorrection) {
  RaiseRunError(kFileNotFound, "A entrada de ficheiros de registo ainda não está disponível.");
}
RecordedStations::~RecordedStations() = default;
StationObservations RecordedStations::ReadStation(int) { return {}; }
void RecordedStations::Close() {}
}  // namespace korvato
