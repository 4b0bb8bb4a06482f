#include "traverse/computation/reduction.h"

#include <cmath>
#include <optional>

#include "geodesy/sighting_reduction.h"

namespace korvato {

namespace {

ReducedSighting Reduce(const Sighting& sighting, double instrumentHeight, bool withCurvature) {
  return ReduceSighting(GonToRad(sighting.zenithReading), sighting.slopeDistance, instrumentHeight,
                        sighting.targetHeight,
                        withCurvature ? std::optional<double>(kTraverseCurvatureRefraction) : std::nullopt);
}

TraverseStop SideStop(TraverseStopKind kind, const Traverse& t, int side) {
  return TraverseStop{.kind = kind, .side = side, .from = t.vertexNames[side], .to = t.vertexNames[side + 1]};
}

TraverseStop NotFinite(TraverseQuantity quantity, const Traverse& t, int side) {
  TraverseStop stop = SideStop(TraverseStopKind::kNotFinite, t, side);
  stop.quantity = quantity;
  return stop;
}

TraverseStop NotFiniteAtStation(TraverseQuantity quantity, const Traverse& t, int station) {
  return TraverseStop{.kind = TraverseStopKind::kNotFinite, .quantity = quantity, .station = t.vertexNames[station]};
}

// σd² of a side from its forward zenith angle z (rad), which a sighting of at least 1 mm
// keeps away from 0 and π.
double HeightDifferenceVariance(double z, double D, double distanceVariance, double angleVariance) {
  const double cotZ = 1 / GuardedTan(z);
  const double sinZ = std::sin(z);
  const double scale = D / (sinZ * sinZ);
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

bool SightingMeasuresSide(TraverseType type, int stationCount, int station, SightingRole role) {
  if (type == TraverseType::kClosedInternalOrientation) return true;
  return role == SightingRole::kBacksight ? station > 1 : station < stationCount;
}

Outcome<Traverse> ReduceObservations(const TraverseData& data) {
  Outcome<Traverse> outcome;
  Traverse& t = outcome.value;
  t.general = data.general;
  t.type = data.type;
  const int N = data.stationCount;
  t.stationCount = N;
  t.sideCount = data.type == TraverseType::kClosedInternalOrientation ? N : N - 1;
  const int s = t.sideCount;
  const bool closingSide = t.type == TraverseType::kClosedInternalOrientation;

  const auto supportPoint = [](const SupportPointValues& point, double azimuthGon) {
    return SupportPoint{point.name, point.p, point.m, point.c, GonToRad(azimuthGon)};
  };
  t.startPoint = supportPoint(data.startPoint, data.startPoint.azimuthGon);
  const double endAzimuthGon = data.type == TraverseType::kClosedExternalOrientation
                                   ? ReverseAzimuthGon(data.startPoint.azimuthGon)
                                   : data.endPoint.azimuthGon;
  t.endPoint = supportPoint(data.endPoint, endAzimuthGon);

  // A vertex name holds 12 characters, as a station name does; a support point lends it
  // the first 12 of its own name.
  const auto vertexName = [](const std::string& name) { return name.substr(0, kVertexNameLength); };
  for (int j = 1; j <= N; ++j) t.vertexNames[j] = vertexName(data.stations[j].stationName);
  t.vertexNames[1] = vertexName(data.startPoint.name);
  if (t.type == TraverseType::kOpen) t.vertexNames[N] = vertexName(data.endPoint.name);
  if (closingSide) t.vertexNames[s + 1] = vertexName(data.startPoint.name);

  const auto stop = [&](TraverseStop found) {
    outcome.stop = std::move(found);
    return false;
  };
  const double angleVariance = AngleVariance(data.general.angularPrecision);
  if (!std::isfinite(angleVariance)) {
    stop(TraverseStop{.kind = TraverseStopKind::kNotFinite, .quantity = TraverseQuantity::kAngleVariance});
    return outcome;
  }

  const auto angleAt = [&](int j) {
    const StationObservations& st = data.stations[j];
    const double angle = GonToRad(AngleFromReadings(st.backsight.horizontalReading, st.foresight.horizontalReading));
    if (!std::isfinite(angle)) return stop(NotFiniteAtStation(TraverseQuantity::kAngle, t, j));
    t.observations[t.AngleIndex(j)] = angle;
    t.variances[t.AngleIndex(j)] = angleVariance;
    return true;
  };
  // One of the two sightings of side i: forwards from vertex i, backwards from the far end.
  const auto sightingOfSide = [&](int i, SightingRole role, const Sighting& sighting, const ReducedSighting& reduced) {
    const bool shortSighting = !(reduced.horizontalDistance >= kMinimumSightingDistance);
    if (!shortSighting && std::isfinite(reduced.heightDifference)) return true;
    TraverseStop found = SideStop(TraverseStopKind::kShortSighting, t, i);
    found.sighting = role;
    found.station = role == SightingRole::kForesight ? found.from : found.to;
    if (shortSighting) {
      found.zenithReading = sighting.zenithReading;
      found.slopeDistance = sighting.slopeDistance;
    } else {
      found.kind = TraverseStopKind::kNotFinite;
      found.quantity = TraverseQuantity::kSightingHeightDifference;
    }
    return stop(std::move(found));
  };
  // Side i from the forward sighting at vertex i and the backward one at the far end, at the
  // running height H of vertex i.
  const auto side = [&](int i, const ReducedSighting& forward, const ReducedSighting& back, double H,
                        double distanceSigma) {
    const std::optional<double> D = ToReferenceSurface((forward.horizontalDistance + back.horizontalDistance) / 2, H,
                                                        kTraverseEarthRadius);
    if (!D) return stop(SideStop(TraverseStopKind::kHeightCancelsEarthRadius, t, i));
    if (!std::isfinite(*D)) return stop(NotFinite(TraverseQuantity::kSideDistance, t, i));
    const double q = DistanceVariance(*D, distanceSigma);
    if (!std::isfinite(q)) return stop(NotFinite(TraverseQuantity::kSideDistanceVariance, t, i));
    const double d = (forward.heightDifference - back.heightDifference) / 2;
    if (!std::isfinite(d)) return stop(NotFinite(TraverseQuantity::kSideHeightDifference, t, i));
    t.observations[t.DistanceIndex(i)] = *D;
    t.variances[t.DistanceIndex(i)] = q;
    t.observations[t.HeightIndex(i)] = d;
    t.forwardHeightDifferences[i] = forward.heightDifference;
    t.backwardHeightDifferences[i] = back.heightDifference;
    return true;
  };
  const auto heightVariance = [&](int i, double zForward) {
    const double q = HeightDifferenceVariance(zForward, t.observations[t.DistanceIndex(i)],
                                              t.variances[t.DistanceIndex(i)], angleVariance);
    if (!std::isfinite(q)) return stop(NotFinite(TraverseQuantity::kSideHeightDifferenceVariance, t, i));
    t.variances[t.HeightIndex(i)] = q;
    return true;
  };

  // Station 1: no curvature and refraction term on either sighting. Its backsight is a
  // sighting of the closing side in type 3, and in the other types the direction to the
  // backward reference, whose distance and zenith angle the traverse does not use.
  const StationObservations& first = data.stations[1];
  const ReducedSighting firstBack = Reduce(first.backsight, first.instrumentHeight, false);
  if (SightingMeasuresSide(t.type, N, 1, SightingRole::kBacksight) &&
      !sightingOfSide(N, SightingRole::kBacksight, first.backsight, firstBack))
    return outcome;
  ReducedSighting forward = Reduce(first.foresight, first.instrumentHeight, false);
  if (!sightingOfSide(1, SightingRole::kForesight, first.foresight, forward)) return outcome;
  double forwardZ = GonToRad(first.foresight.zenithReading);
  if (!angleAt(1)) return outcome;

  double H = data.startPoint.c;
  for (int j = 2; j <= N; ++j) {
    const int i = j - 1;  // side i joins vertex i to vertex j
    const StationObservations& st = data.stations[j];
    const ReducedSighting back = Reduce(st.backsight, st.instrumentHeight, true);
    if (!sightingOfSide(i, SightingRole::kBacksight, st.backsight, back)) return outcome;
    if (!side(i, forward, back, H, kDistanceSigma)) return outcome;
    H += t.observations[t.HeightIndex(i)];
    if (!std::isfinite(H)) {
      stop(NotFiniteAtStation(TraverseQuantity::kVertexHeight, t, j));
      return outcome;
    }
    if (!heightVariance(i, forwardZ)) return outcome;

    // The foresight of the last station of types 1 and 2 is the direction to the forward
    // reference.
    forward = Reduce(st.foresight, st.instrumentHeight, true);
    if (SightingMeasuresSide(t.type, N, j, SightingRole::kForesight) &&
        !sightingOfSide(j, SightingRole::kForesight, st.foresight, forward))
      return outcome;
    forwardZ = GonToRad(st.foresight.zenithReading);
    if (!angleAt(j)) return outcome;
  }

  if (closingSide) {
    // Side N, from station N back to station 1, measured forwards at N and backwards at 1;
    // H is not carried on.
    if (!side(N, forward, firstBack, H, kClosingDistanceSigma)) return outcome;
    if (!heightVariance(N, forwardZ)) return outcome;
  }
  return outcome;
}

}  // namespace korvato
