#pragma once
// The Moon's geocentric latitude and distance, which the longitude series leave out, for the
// classic mode's eclipses: from the mean lunar arguments that compute_positions has filled.
#include "astronomy/body_records.h"

struct MoonLatitudeDistance {
    double latitude = 0;     // degrees, ecliptic of date
    double distance_km = 0;  // centre to centre
};

// positions: as compute_positions left them for the instant.
MoonLatitudeDistance moon_latitude_and_distance(const Instant& instant, const BodyPositions& positions);
