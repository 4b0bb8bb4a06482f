#include "recorder/gsi_block.h"

#include "recorder/point_names.h"
#include "runtime/numbers.h"

namespace korvato {

namespace {

// Positions first to last (counted from 1) of the line; the part beyond its end is empty.
std::string_view Field(std::string_view line, std::size_t first, std::size_t last) {
  if (first > line.size()) return {};
  const std::size_t end = last < line.size() ? last : line.size();
  return line.substr(first - 1, end - first + 1);
}

}  // namespace

double AtmosphericallyCorrected(double d0, double atmosphericPpm, int prismConstant) {
  return atmosphericPpm * 1e-6 * d0 + d0 + prismConstant / 1000.0;
}

double T1000SlopeDistance(double recorded, double h, double t, double atmosphericPpm, int prismConstant) {
  const double d0 = (recorded - h * 1e-6 * recorded) - t / 1000.0;
  return AtmosphericallyCorrected(d0, atmosphericPpm, prismConstant);
}

GsiObservation ParseGsiBlock(std::string_view line, GsiVariant variant, double atmosphericPpm, int prismConstant) {
  GsiObservation block;
  block.pointName = StripLeadingZeros(Field(line, 9, 15));
  block.horizontalReading = LenientReal(Field(line, 24, 31)) / 100000.0;
  block.zenithReading = LenientReal(Field(line, 40, 47)) / 100000.0;
  const double distance = LenientReal(Field(line, 56, 63)) / 1000.0;
  if (variant == GsiVariant::kT1000) {
    const double h = LenientReal(Field(line, 72, 75));  // ppm value: instrument height, cm
    const double t = LenientReal(Field(line, 77, 79));  // millimetre value: target height, cm
    block.slopeDistance = T1000SlopeDistance(distance, h, t, atmosphericPpm, prismConstant);
    block.instrumentHeight = h / 100.0;
    block.targetHeight = t / 100.0;
  } else {
    block.slopeDistance = distance;
    block.targetHeight = LenientReal(Field(line, 88, 95)) / 1000.0;
    block.instrumentHeight = LenientReal(Field(line, 104, 111)) / 1000.0;
  }
  return block;
}

GsiObservation ReadGsiBlock(TextReader& file, GsiVariant variant, double atmosphericPpm, int prismConstant) {
  return ParseGsiBlock(file.ReadLine(std::string::npos), variant, atmosphericPpm, prismConstant);
}

}  // namespace korvato
