#pragma once
// The whole-recording check, made when a recording is named for creating a data file: the
// recording is read to its end as the program will read it, and the first thing that
// keeps it from feeding the chosen format is returned (nothing: it may be used). The
// caller shows RecordingProblemText and asks for the name again. A recording with fewer
// blocks or records than the stations or points asked later is not refused here: its
// reading stops when it runs out, as before.
//
// GSI (T1000 or TC307, for the traverse and the radiation alike): every block as
// ParseGsiBlockByIndex reads it, and every block must have its distance (word 31).
// SDR: the header's units and every record that the use takes, as SdrRecordReader reads
// it. The traverse and the radiation refuse records without any observation record (09),
// the traverse and the conversion records without any station record (02). The traverse
// walks its stations (SdrTraverseReader): every sight it takes needs a target height, and
// a distance but for the two that may be sights to the references (whose directions
// alone count): the backsight of the first station and the foresight of the last station
// of the recording when it is not the first; a station whose two sights are cut off by the
// next station is refused. The program, which knows the traverse's type and number of
// stations, asks the same of the sights it takes. A recording of the header alone (or of
// blank lines) is refused as one without observations (or, for the conversion, without
// stations): it could give nothing.
// REC500 (for the radiation): every line as Rec500Reader reads it, and at least one
// observation (a line whose three values are not all 0).
// An observation recorded with a distance of 0 is not refused here: it is listed in the
// contents, and the program that knows which distances it will use names it as soon as
// the number of stations or points is known.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recorder/gsi_block.h"
#include "recorder/recording_problem.h"
#include "recorder/sdr_recording.h"
#include "recorder/survey_traverse.h"
#include "runtime/text_file.h"

namespace korvato {

// A slope distance under half a millimetre is a distance of 0: the files that the programs
// write hold it as 0.000 m.
inline constexpr double kZeroDistanceBelow = 0.0005;  // metres

// An observation of the recording whose slope distance is 0 (from 0 up to kZeroDistanceBelow;
// a negative one is not listed), or that has none (an SDR angle-only observation).
struct ZeroDistanceObservation {
  int observation = 0;     // its order among the observations that the use takes, 1 for the first
  // The traverse's walk (GSI: blocks 2k − 1 and 2k are station k's backsight and
  // foresight; SDR: SdrTraverseReader): the station it is a sight of, 0 outside the walk,
  // and which of its two sights.
  int station = 0;
  bool foresight = false;
  int line = 0;            // the file's own line
  std::string pointName;   // the observed point, as the reader of the use gives it
  bool angleOnly = false;  // recorded without a distance field (SDR), not with a 0 in it
};

// What a recording holds, as the check counted it: stations (GSI: code and station blocks
// passed over; SDR: 02 records) and observations (GSI: blocks with word 21; SDR: 09).
struct RecordingContents {
  int stations = 0;
  int observations = 0;
  // The traverse's stations that it can give: GSI, two observation blocks a station; SDR,
  // the stations of the traverse's walk with both their sights.
  int traverseStations = 0;
  // The observations without a distance, in the order of the recording (counted up to the
  // problem, when there is one). Which of them matter is for the program to say: the
  // traverse does not use the distance of a sight to a reference, the radiation uses every
  // one.
  std::vector<ZeroDistanceObservation> zeroDistances;
};

// file at its start. contents, when given, gets what the recording holds (counted up to
// the problem, when there is one). A GSI recording without any observation block is
// refused (kNoObservations).
std::optional<RecordingProblem> GsiRecordingProblem(TextReader& file, GsiVariant variant,
                                                    RecordingContents* contents = nullptr);
std::optional<RecordingProblem> SdrRecordingProblem(TextReader& file, SdrUse use,
                                                    RecordingContents* contents = nullptr);

// The sights without a distance of a traverse read from a recording of today's recorders
// (ReadSurveyTraverse), in the order of its set-ups, as the checks above list them.
std::vector<ZeroDistanceObservation> SightsWithoutDistance(const SurveyTraverse& traverse);

// REC500 (for the radiation): every line readable by Rec500Reader, and at least one
// observation. contents, when given, gets the observations (the lines Rec500Reader gives,
// counted up to the problem, when there is one); its stations are left as they were.
std::optional<RecordingProblem> Rec500RecordingProblem(TextReader& file, RecordingContents* contents = nullptr);

// The recording named by a DOS path (that exists: a missing file is report 2).
std::optional<RecordingProblem> GsiRecordingProblem(std::string_view dosPath, GsiVariant variant,
                                                    RecordingContents* contents = nullptr);
std::optional<RecordingProblem> SdrRecordingProblem(std::string_view dosPath, SdrUse use,
                                                    RecordingContents* contents = nullptr);
std::optional<RecordingProblem> Rec500RecordingProblem(std::string_view dosPath,
                                                       RecordingContents* contents = nullptr);

}  // namespace korvato
