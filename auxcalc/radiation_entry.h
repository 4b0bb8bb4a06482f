#pragma once
// The radiation data file NOME.IN written from the keyboard, from a GSI recording of a
// Wild T1000 or TC307, or from a Zeiss REC500 recording: the station's questions down the
// screen, then the observations, each line written to the file as soon as it is known.

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "formats/radiation_data_file.h"
#include "recorder/recording_check.h"
#include "runtime/text_file.h"

namespace korvato {

// The source of the radiation data ("1 - FORMATO KORVATO" ... ; 5 is the SDR recording,
// computed without a data file).
enum class RadiationSource : int {
  kKeyboard = 1,
  kGsiT1000 = 2,
  kGsiTc307 = 3,
  kRec500 = 4,
  kSdr = 5,
  kOtherRecorder = 6,  // "5 - OUTRO GRAVADOR" of the create-mode menu: a recording of today
  kCorrectKeyboard = 7,  // an existing NOME.IN corrected in the entry's screens, then computed
};

// The points that a recording named can give (sources 2 to 4): its observations, but
// none from the first recorded with a distance of 0 on, which would radiate the station
// itself (the entry takes observation i for point i).
long RecordedPointsLimit(const RecordingContents& contents);

// The refusal of a recording named whose first observation has a distance of 0: it can
// give no point (code page 860, as the name is given: "Ficheiro NAME, linha N: a primeira
// observação (ponto P) tem a distância inclinada 0: a gravação não dá nenhum ponto.");
// nothing when the first observation has its distance.
std::optional<std::string> FirstObservationWithoutDistanceText(const RecordingContents& contents,
                                                                std::string_view recordingName);

// Writes the whole file; recording is the open recording for sources 2 to 4 and 6
// (unused for the keyboard). Source 6 takes the observations of the recording in their
// order, passing over the backsights and the sights without a distance, each with the
// target and instrument heights in force, in gon and metres. The recordings give the heights as C with an instrument height of 0 and,
// on each observation, the target height less the instrument height. A recording with
// fewer observations than the number typed stops with report 100 naming the observation,
// the recording and its line; the lines written until then stay. recorded, when given
// (sources 2 to 4), is what the recording holds (counted when it was named): beside the
// number of points "(A GRAVAÇÃO TEM K OBSERVAÇÕES)" at column 40 and, under it, the first
// observation with a distance of 0, "(DISTÂNCIA 0 NA 3ª, PONTO P3)"; a number of points
// beyond RecordedPointsLimit is asked again at once.
//
// resume (the keyboard only): a file whose entry stopped, that the user chose to continue,
// with data opened to continue it: what it holds is shown as it was typed and not asked
// again. The target height, which the file keeps on each observation, is asked again only
// when no observation is on disk.
void CreateRadiationDataFile(Console& console, RadiationSource source, RadiationDataWriter& data,
                             TextReader* recording, const RecordingContents* recorded = nullptr,
                             const RadiationDataSoFar* resume = nullptr);

}  // namespace korvato
