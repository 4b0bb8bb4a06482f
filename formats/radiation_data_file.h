#pragma once
// The radiation data file NOME.IN ("FORMATO KORVATO" of the auxiliary calculations): one
// station and the observations made from it, CR LF lines.
//
//   1  the station's name, as typed
//   2  A (the horizontal values are circle directions) or R (they are bearings)
//   3  M 12:3, P 12:3, cota 10:3, no separators
//   4  only with A: the orientation (bearing of the circle's zero) 8:4, gon
//   .  the integer 1 (read and not used)
//   .  C (instrument and target heights given) or S (none)
//   .  only with C: the instrument height 5:3
//   .  the number of observations, as many digits as it needs
//   .  one line an observation: the name (at most 8 characters, the first 8 characters of
//      the line when read back), the horizontal value 16:4, the zenith reading 10:4, the
//      slope distance 9:3 and, with C, the target height 7:3
//
// Read back, numbers are free format (blanks and line ends before a number are skipped,
// the number ends at the next blank) and each header item takes the rest of its line;
// only an upper-case A means directions and only an upper-case C means heights.

#include <string>
#include <string_view>
#include <vector>

#include "runtime/text_file.h"

namespace korvato {

inline constexpr std::size_t kRadiationPointNameLength = 8;
inline constexpr long kRadiationStationsValue = 1;  // the integer line of the header

struct RadiationHeader {
  std::string stationName;       // code page 860, at most 255 characters
  bool directions = false;       // A: circle directions, oriented; R: bearings
  double m = 0;                  // metres
  double p = 0;                  // metres
  double cota = 0;               // metres
  double orientation = 0;        // gon, with A only
  bool heightsPresent = false;   // C
  double instrumentHeight = 0;   // metres, with C only
  long pointCount = 0;           // 16-bit; 0 or less: no observation lines
};

struct RadiationObservation {
  std::string pointName;         // 8 characters when read back
  double horizontalReading = 0;  // gon: a direction (A) or a bearing (R)
  double zenithReading = 0;      // gon
  double slopeDistance = 0;      // metres
  double targetHeight = 0;       // metres, with C only (0 otherwise)
};

// The values of NOME.IN, and why one cannot stand there: impossible in the field, or wider
// than its field (it would run into the field before it and read back as something else).
enum class RadiationValue {
  kStationM,          // line 3, first: 12:3, any width (nothing before it)
  kStationP,          // 12:3
  kStationCota,       // 10:3; R + H0 ≤ 0 puts the station at or below the earth's centre
  kOrientation,       // 8:4; 400 gon or more in size is no orientation
  kInstrumentHeight,  // 5:3, alone on its line
  kHorizontal,        // 16:4 after the name: a circle direction (A)
  kBearing,           // the same field holding a bearing (R)
  kZenith,            // 10:4; a zenith reading lies within 0 to 400 gon
  kDistance,          // 9:3; a slope distance is more than 0 (0.000 would radiate the station itself)
  kTargetHeight,      // 7:3
};
enum class RadiationValueFault {
  kNone,
  kNegativeDistance,
  kZenithOutOfRange,
  kOrientationOutOfRange,
  kStationBelowEarthCentre,
  kTooWide,  // the number needs its whole field or more: no blank would keep it apart
  kNotFinite,
  // A slope distance under half a millimetre, which the field holds as 0.000: the point
  // would be the station itself, no observation of a point.
  kZeroDistance,
};
// What keeps value from standing as that value of NOME.IN (kNone: it may).
RadiationValueFault RadiationValueProblem(RadiationValue which, double value);
// The words of a refusal, UTF-8: "a distância inclinada não pode ser negativa", "a distância
// inclinada não pode ser 0, o que daria o próprio ponto de apoio".
std::string RadiationValueWords(RadiationValue which, RadiationValueFault fault);

// The lines as written, without their CR LF.
std::string AngleTypeLine(bool directions);
std::string StationCoordinatesLine(double m, double p, double cota);
std::string OrientationLine(double orientationGon);
std::string HeightsFlagLine(bool heightsPresent);
std::string InstrumentHeightLine(double metres);
std::string PointCountLine(long count);
std::string ObservationLine(const RadiationObservation& observation, bool heightsPresent);

// Writes NOME.IN item by item; every line reaches the disk as soon as it is written, so a
// run that stops keeps what was entered before.
class RadiationDataWriter {
 public:
  // Creates the file where no name is (a link that leads nowhere included: report 5
  // otherwise), every line handed to the system as it is written (typed data). fromRecording: the recording is the safe copy, and the file is given its name
  // complete on Close, never replacing one (TextWriter::Mode::kCreateWhole).
  explicit RadiationDataWriter(std::string_view dosPath, bool fromRecording = false);
  // Goes on with a file typed at the keyboard whose entry stopped after linesOnDisk whole
  // lines (a last line without its line end is cut off): the entry writes every item
  // again from the first, and the lines already on disk are passed over.
  RadiationDataWriter(std::string_view dosPath, int linesOnDisk);
  // Writes a corrected file whole: beside the file, put in its place on Close (an earlier
  // file stays as it was until then).
  enum class Replacement { kWholeOnClose };
  RadiationDataWriter(std::string_view dosPath, Replacement);
  // Whether the next line to write is on disk already.
  bool NextOnDisk() const { return written_ < onDisk_; }
  void WriteStationName(std::string_view name);
  void WriteAngleType(bool directions);
  void WriteStationCoordinates(double m, double p, double cota);
  void WriteOrientation(double orientationGon);
  void WriteStationsValue();
  void WriteHeightsFlag(bool heightsPresent);
  void WriteInstrumentHeight(double metres);
  void WritePointCount(long count);
  void WriteObservation(const RadiationObservation& observation, bool heightsPresent);
  void Close();

 private:
  void Line(std::string_view text);
  TextWriter file_;
  int onDisk_ = 0;
  int written_ = 0;
};

// How the readers take a value that RadiationValueProblem refuses: kRefused, report 106;
// kToCorrect (the correction, which shows the values to be typed right), a value that its
// field holds is read (a negative distance or one of 0, a zenith outside 0 to 400 gon, an
// orientation of 400 gon or more, a station at the earth's centre), and one wider than its
// field or not finite is report 106 all the same.
enum class ImpossibleValues { kRefused, kToCorrect };

// The header, up to and with the count line. A file that ends before an item stops with
// report 100, a number that is not a number (or a count beyond 16 bits, or a value that
// RadiationValueProblem refuses) with 106, both naming the file and the line.
RadiationHeader ReadRadiationHeader(TextReader& file, ImpossibleValues values = ImpossibleValues::kRefused);

// Observation index (1 to pointCount). A file with no line left for it stops with report
// 100 naming the observation, the file and the line; a number that is not a number, that
// is missing from the observation's own line (the next line's numbers are never taken),
// or that RadiationValueProblem refuses, with 106. The name is the first 8 characters of
// the line, blank-padded when it is shorter.
RadiationObservation ReadRadiationObservation(TextReader& file, const RadiationHeader& header, long index,
                                              ImpossibleValues values = ImpossibleValues::kRefused);

// A file as far as it goes, for an entry that was stopped and is continued: read as the
// two readers above read it, except that an end of the file where a line begins is no
// fault. header: its items on the lines read (linesRead of them); observations: the whole
// observation lines; complete: the whole file is there. A fault of a line raises its
// report as the readers do, and so does an end of the file inside a line.
struct RadiationDataSoFar {
  RadiationHeader header;
  std::vector<RadiationObservation> observations;
  int linesRead = 0;
  bool headerComplete = false;
  bool complete = false;
};
RadiationDataSoFar ReadRadiationDataSoFar(TextReader& file);

}  // namespace korvato
