#pragma once
// How many stations a recording named for a new data file can give a traverse of each
// type. Its walk gives RecordingContents::traverseStations; a sight recorded without a
// distance (RecordingContents::zeroDistances) gives fewer when the traverse would measure
// a side with it (SightingMeasuresSide): in types 1 and 2 station 1's backsight and
// station N's foresight are directions to the references and may have none, in type 3
// every sight measures a side.
//
// The program says it in its own words at each step: the line under the general elements
// names the first sight without a distance when the recording is named; the type question
// refuses type 3 when such a sight leaves it fewer than 3 stations; the number of stations
// is asked again above what the type can have, the sight that stops it named; and a
// recording that cannot give 3 stations to any type, or, for an entry taken up again, the
// type or the number of stations on disk, is refused when it is named.

#include <optional>
#include <string>
#include <string_view>

#include "recorder/recording_check.h"
#include "traverse/computation/traverse.h"

namespace korvato {

struct RecordedStationsLimit {
  int stations = 0;  // the largest number of stations of the type
  // The sight that keeps the number from being larger, when the recording's end does not.
  std::optional<ZeroDistanceObservation> stoppingSight;
};

RecordedStationsLimit RecordedStationsFor(const RecordingContents& contents, TraverseType type);

// The words, code page 860.
// Under the general elements: "A VISADA ATRÁS DA ESTAÇÃO 1 (LINHA 7) NÃO TEM DISTÂNCIA."
// and " (E MAIS 2 VISADAS)" when there are others; empty when every sight has one.
std::string SightsWithoutDistanceLine(const RecordingContents& contents);
// The sight that stops a number or a type: "Estação 4 sem Distância Atrás"; beside the
// number refused, between brackets: "(Estação 4 sem Distância Atrás)".
std::string SightWithoutDistanceWords(const ZeroDistanceObservation& sight);
std::string SightWithoutDistanceNote(const ZeroDistanceObservation& sight);
// The refusal of a recording that cannot give 3 stations to any type, when it is named:
// the sentence that names the file (and the line of the sight, when a sight stops it).
std::string TooFewRecordedStationsSentence(std::string_view fileName, const RecordedStationsLimit& limit);
// The same for an entry taken up again whose type (and, when stationCount is given, its
// number of stations) is on disk already: what the data file asks that the recording
// cannot give.
std::string TooFewForTheDataFileSentence(std::string_view fileName, const RecordedStationsLimit& limit,
                                         TraverseType type, std::optional<int> stationCount);

}  // namespace korvato
