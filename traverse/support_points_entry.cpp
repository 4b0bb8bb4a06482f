#include "traverse/support_points_entry.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "console/answers.h"
#include "console/console.h"
#include "runtime/cp860.h"
#include "runtime/numbers.h"
#include "runtime/run_error.h"

namespace korvato {

using namespace korvato::literals;

namespace {

constexpr int kSightNoteColumn = 48, kSightNoteRow = 7, kSightNoteWidth = 33;

int AskStationCount(Console& screen, const std::optional<RecordedStationsLimit>& recorded) {
  screen.WriteAt(6, 4, "NUMERO TOTAL DE PONTOS ESTACINADOS : "_cp);
  for (;;) {
    const long n = ReadIntegerAt(screen, 42, 4, "o número total de pontos estacionados");
    screen.WriteAt(kSightNoteColumn, kSightNoteRow, std::string(kSightNoteWidth, ' '));
    if (n < kMinStations) {
      screen.WriteAt(47, 6, "   (Numero Minimo de Pontos = 3)  "_cp);
    } else if (n > kMaxStations) {
      screen.WriteAt(47, 6, "   (Numero Maximo de Pontos = 80) "_cp);
    } else if (recorded && n > recorded->stations) {
      screen.WriteAt(47, 6, std::string("   (A Gravação só dá "_cp) + std::to_string(recorded->stations) + " Pontos) ");
      if (recorded->stoppingSight)
        screen.WriteAt(kSightNoteColumn, kSightNoteRow, SightWithoutDistanceNote(*recorded->stoppingSight));
    } else {
      // A message of an earlier answer goes once the number is taken.
      screen.WriteAt(47, 6, std::string(34, ' '));
      return static_cast<int>(n);
    }
  }
}


// What of one point is on disk: its name, and the first of its coordinate lines (P, M,
// C, azimuth, in the order of the file).
struct PointOnDisk {
  bool name = false;
  int coordinateLines = 0;
};

// One value: shown when on disk, else asked.
double PointValue(Console& screen, int row, bool onDisk, double value, int decimals, std::string_view what) {
  if (!onDisk) return ReadRealAt(screen, 53, row, what);
  screen.WriteAt(53, row, FormatFixed(value, 0, decimals));
  return value;
}

// Shows what of the point is on disk and adds the answers of the rest, in the order of
// the screen (name, M, P, C, azimuth).
void AddPointAnswers(Console& screen, std::vector<FormAnswer>& answers, int row, SupportPointValues& point,
                     PointOnDisk onDisk) {
  const SupportPointValues& known = point;
  if (onDisk.name) screen.WriteAt(13, row, known.name);
  const int lines = onDisk.coordinateLines;
  // Shown first, asked after, so that the whole point stands on the screen.
  if (lines >= 2) PointValue(screen, row, true, known.m, 4, {});
  if (lines >= 1) PointValue(screen, row + 1, true, known.p, 4, {});
  if (lines >= 3) PointValue(screen, row + 2, true, known.c, 4, {});
  if (lines >= 4) PointValue(screen, row + 3, true, known.azimuthGon, 4, {});
  if (!onDisk.name) answers.push_back({.column = 13, .row = row, .text = &point.name});
  if (lines < 2) answers.push_back({.column = 53, .row = row, .number = true, .value = &point.m});
  if (lines < 1) answers.push_back({.column = 53, .row = row + 1, .number = true, .value = &point.p});
  if (lines < 3) answers.push_back({.column = 53, .row = row + 2, .number = true, .value = &point.c});
  if (lines < 4) answers.push_back({.column = 53, .row = row + 3, .number = true, .value = &point.azimuthGon});
}

}  // namespace

// The labels of one point block whose first row is row (10 for the start point, 19 for
// the end point).
void ShowPointLabels(Console& screen, int row, std::string_view title, std::string_view nameLabel, std::string_view azimuthLabel,
                     std::string_view azimuthNote) {
  screen.WriteAt(6, row - 2, title);
  screen.WriteAt(6, row, nameLabel);
  screen.WriteAt(34, row, "COORDENADAS     M= "_cp);
  screen.WriteAt(50, row + 1, "P= "_cp);
  screen.WriteAt(50, row + 2, "C= "_cp);
  screen.WriteAt(34, row + 3, azimuthLabel);
  screen.WriteAt(34, row + 4, azimuthNote);
}

SupportPointsEntry EnterSupportPoints(Console& screen, TraverseType type, const SupportPointsOnDisk& onDisk,
                                      const std::optional<RecordedStationsLimit>& recorded) try {
  screen.ClearScreen();
  SupportPointsEntry entry;
  const bool open = type == TraverseType::kOpen;
  // The lines of the file: N, the start name, the end name (open), then P, M, C, azimuth.
  const int namesLines = open ? 3 : 2;
  const int coordinateLines = std::clamp(onDisk.lines - namesLines, 0, 4);
  if (onDisk.lines >= 1) {
    screen.WriteAt(6, 4, "NUMERO TOTAL DE PONTOS ESTACINADOS : "_cp);
    screen.WriteAt(42, 4, FormatInteger(onDisk.values.stationCount));
    entry.stationCount = onDisk.values.stationCount;
  } else {
    entry.stationCount = AskStationCount(screen, recorded);
  }
  ShowPointLabels(screen, 10, "ELEMENTOS DO PONTO DE PARTIDA :"_cp, "NOME : "_cp, "RUMO           R0= "_cp,
                  "(Rumo Inverso)"_cp);
  if (open)
    ShowPointLabels(screen, 19, "ELEMENTOS DO PONTO DE CHEGADA :"_cp, "NOME :"_cp, "RUMO           Rn= "_cp,
                    "(Rumo Directo)"_cp);
  // The points are written once the screen is complete: ↑ goes back over all of it.
  entry.start = onDisk.values.start;
  entry.end = onDisk.values.end;
  std::vector<FormAnswer> answers;
  AddPointAnswers(screen, answers, 10, entry.start, {.name = onDisk.lines >= 2, .coordinateLines = coordinateLines});
  if (open)
    AddPointAnswers(screen, answers, 19, entry.end, {.name = onDisk.lines >= 3, .coordinateLines = coordinateLines});
  ReadFormAnswers(screen, answers);
  return entry;
} catch (RunError& stop) {
  stop.PlaceIn("EnterSupportPoints");
  throw;
}

}  // namespace korvato
