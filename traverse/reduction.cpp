#include "traverse/reduction.h"

#include <cmath>
#include <string>

#include "runtime/cp860.h"
#include "runtime/run_error.h"

namespace korvato {

namespace {

// What one sighting gives: the horizontal distance and the height difference (m).
struct ReducedSighting {
  double D = 0;
  double d = 0;
};

ReducedSighting ReduceSighting(const Sighting& sighting, double instrumentHeight, bool withCurvature) {
  const double z = GonToRad(sighting.zenithReading);
  const double S = sighting.slopeDistance;
  ReducedSighting out;
  out.D = std::fabs(std::sin(z)) * S;
  const double curvature = withCurvature ? out.D * out.D * kCurvatureRefraction : 0.0;
  out.d = S * std::cos(z) + curvature + instrumentHeight - sighting.targetHeight;
  return out;
}

std::string SideWords(const Traverse& t, int side) {
  return Cp860ToUtf8(t.vertexNames[side]) + " - " + Cp860ToUtf8(t.vertexNames[side + 1]);
}

// D reduced from the running height H to the reference surface.
double ReducedDistance(double forwardD, double backwardD, double H, const Traverse& t, int side) {
  if (kEarthRadius + H == 0)
    RaiseRunError(kDivisionByZero, "Divisão por zero ao reduzir a distância do lado " + SideWords(t, side) +
                                       ": a cota do vértice é igual a menos o raio da Terra.");
  return ((forwardD + backwardD) / 2) * kEarthRadius / (kEarthRadius + H);
}

// σd² of side i from its forward zenith angle z (rad).
double HeightDifferenceVariance(double z, double D, double distanceVariance, double angleVariance, const Traverse& t,
                                int side) {
  const double tanZ = GuardedTan(z);
  const double sin2 = std::sin(z) * std::sin(z);
  if (tanZ == 0 || sin2 == 0)
    RaiseRunError(kDivisionByZero, "Divisão por zero na precisão do desnível do lado " + SideWords(t, side) +
                                       ": a visada a frente tem leitura zenital 0 gr.");
  const double cotZ = 1 / tanZ;
  const double scale = D / sin2;
  return cotZ * cotZ * distanceVariance + scale * scale * angleVariance +
         kHeightDifferenceSigma * kHeightDifferenceSigma;
}

double DistanceVariance(double D, double sigma) {
  return (kDistanceScaleSigma * D) * (kDistanceScaleSigma * D) + sigma * sigma;
}

}  // namespace

double AngleVariance(double angularPrecisionGon) {
  const double sigma = angularPrecisionGon * kPi / 200;
  return sigma * sigma + kCentringVariance;
}

Traverse ReduceObservations(const TraverseData& data) {
  Traverse t;
  t.general = data.general;
  t.type = data.type;
  const int N = data.stationCount;
  t.stationCount = N;
  t.sideCount = data.type == kClosedInternalOrientation ? N : N - 1;
  const int s = t.sideCount;

  t.startPoint = data.startPoint;
  t.endPoint = data.endPoint;
  if (t.type == kClosedExternalOrientation) t.endPoint.azimuth = ReverseAzimuthGon(t.startPoint.azimuth);
  t.startPoint.azimuth = GonToRad(t.startPoint.azimuth);
  t.endPoint.azimuth = GonToRad(t.endPoint.azimuth);

  // A vertex name holds 12 characters, as a station name does; a support point lends it
  // the first 12 of its own name.
  const auto vertexName = [](const std::string& name) { return name.substr(0, kVertexNameLength); };
  for (int j = 1; j <= N; ++j) t.vertexNames[j] = vertexName(data.stations[j].stationName);
  t.vertexNames[1] = vertexName(data.startPoint.name);
  if (t.type == kOpenTraverse) t.vertexNames[N] = vertexName(data.endPoint.name);
  if (t.type == kClosedInternalOrientation) t.vertexNames[s + 1] = vertexName(data.startPoint.name);

  const double angleVariance = AngleVariance(data.general.angularPrecision);
  const auto angleAt = [&](int j) {
    const StationObservations& st = data.stations[j];
    t.observations[t.AngleIndex(j)] =
        GonToRad(AngleFromReadings(st.backsight.horizontalReading, st.foresight.horizontalReading));
    t.variances[t.AngleIndex(j)] = angleVariance;
  };

  // Station 1: no curvature and refraction term on either sighting.
  const StationObservations& first = data.stations[1];
  const ReducedSighting firstBack = ReduceSighting(first.backsight, first.instrumentHeight, false);
  ReducedSighting forward = ReduceSighting(first.foresight, first.instrumentHeight, false);
  double forwardZ = GonToRad(first.foresight.zenithReading);
  angleAt(1);

  double H = data.startPoint.c;
  for (int j = 2; j <= N; ++j) {
    const int i = j - 1;  // side i joins vertex i to vertex j
    const StationObservations& st = data.stations[j];
    const ReducedSighting back = ReduceSighting(st.backsight, st.instrumentHeight, true);

    const double D = ReducedDistance(forward.D, back.D, H, t, i);
    t.observations[t.DistanceIndex(i)] = D;
    t.variances[t.DistanceIndex(i)] = DistanceVariance(D, kDistanceSigma);
    t.observations[t.HeightIndex(i)] = (forward.d - back.d) / 2;
    t.forwardHeightDifferences[i] = forward.d;
    t.backwardHeightDifferences[i] = back.d;
    H += t.observations[t.HeightIndex(i)];
    t.variances[t.HeightIndex(i)] =
        HeightDifferenceVariance(forwardZ, D, t.variances[t.DistanceIndex(i)], angleVariance, t, i);

    forward = ReduceSighting(st.foresight, st.instrumentHeight, true);
    forwardZ = GonToRad(st.foresight.zenithReading);
    angleAt(j);
  }

  if (t.type == kClosedInternalOrientation) {
    // Side N, from station N back to station 1, measured forwards at N and backwards at 1.
    const double D = ReducedDistance(firstBack.D, forward.D, H, t, N);
    t.observations[t.DistanceIndex(N)] = D;
    t.variances[t.DistanceIndex(N)] = DistanceVariance(D, kClosingDistanceSigma);
    t.observations[t.HeightIndex(N)] = (forward.d - firstBack.d) / 2;
    t.forwardHeightDifferences[N] = forward.d;
    t.backwardHeightDifferences[N] = firstBack.d;
    t.variances[t.HeightIndex(N)] =
        HeightDifferenceVariance(forwardZ, D, t.variances[t.DistanceIndex(N)], angleVariance, t, N);
  }
  return t;
}

}  // namespace korvato
