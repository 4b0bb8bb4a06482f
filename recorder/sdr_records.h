#pragma once
// SDR records of the Sokkia recorders (SDR33 layout): one record a line, its first two
// characters the record type. A record begins with a fixed part (type, a 2-character
// derivation code, point identifiers of 16 characters); its numbers follow, free format.
// Angles in gon, distances and heights in metres, as recorded. The records are read by
// SdrRecordReader (recorder/sdr_recording.h), which says the header, the units and the
// order of the coordinates; these are the values that it gives and the record layouts:
//
//   02 station:       3–4 code, 5–20 station identifier, then M, P, height (cota),
//                     instrument height
//   03 target height: 3–4 code, then the target height
//   09 observation:   3–4 code, 5–20 station identifier, 21–36 observed point's identifier,
//                     then slope distance, zenith reading, horizontal reading
//
// Names are cut from the right-hand end of the identifiers (identifiers are right-aligned):
//   traverse:   02 → positions 9–20 as they stand; 09 → positions 30–36 as they stand
//   radiation:  09 → positions 29–36, StripLeadingBlanks (02: no name)
//   conversion: 02 → positions 13–20, StripLeadingBlanks

#include <string>
#include <string_view>

namespace korvato {

struct SdrStation {
  std::string stationName;       // as the reader cuts it (empty for the radiation reader)
  double firstCoordinate = 0;    // M, metres
  double secondCoordinate = 0;   // P, metres
  double height = 0;             // cota, metres
  double instrumentHeight = 0;   // metres (the conversion reader does not read it: 0)
};

struct SdrObservation {
  std::string pointName;         // as the reader cuts it
  double slopeDistance = 0;      // metres
  double zenithReading = 0;      // gon
  double horizontalReading = 0;  // gon
};

// The record types that the readers take, by the number of their two type characters.
enum class SdrRecordKind : int {
  kStation = 2,
  kTargetHeight = 3,
  kObservation = 9,
};
// The number of the type characters of a record of that kind.
constexpr int SdrRecordCode(SdrRecordKind kind) { return static_cast<int>(kind); }

// The record type from the text of its type characters (the first two of the line are
// looked at): a whole number, leading blanks and a sign allowed; two characters that are
// not a number, and an empty text, give 0.
int SdrRecordType(std::string_view typeCharacters);

}  // namespace korvato
