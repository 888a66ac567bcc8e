/*
 * Computes the offset as a polynomial in the time since julian_day_1900, less the nutation in
 * longitude. Nutation comes from the mean longitudes of sun and moon, the moon's node and both
 * anomalies.
 */
#include "common/sidereal_offset.h"

#include <cmath>

#include "common/angles.h"
#include "common/calendar.h"

double sidereal_offset(double julian_day) {
    // d counts days and t centuries; the moon's longitude and the node take their main rate per
    // day, the other angles per century.
    const double d = julian_day - julian_day_1900;
    const double t = d * centuries_per_day;
    const double t2 = t * t;

    const double sun_mean_longitude = mod360(36000.76892 * t + 0.0003025 * t2 + 279.6966778);
    const double moon_mean_longitude =
        mod360(13.176396527 * d + (0.0000019 * t - 0.001133) * t2 + 270.4341639);
    // Narrowed to float only after mod360 has reduced the double; the mixed precision shapes the
    // last digits of the result.
    const float node = static_cast<float>(
        mod360(259.183275 - 0.052953922 * d + (0.000002 * t + 0.002078) * t2));
    const double moon_anomaly = mod360(477198.8491083 * t + 0.00019167 * t2 + 296.1046083);
    const double sun_anomaly = mod360(358.4758444 - 0.00015 * t2 + 35999.04975 * t);

    // Nutation in longitude, arc seconds, in single precision.
    float nutation = -(17.2327f + 0.01737f * static_cast<float>(t)) * sin_deg(node);
    nutation += 0.2088f * sin_deg(2.0f * node);
    nutation -= 1.273f * sin_deg(static_cast<float>(2.0 * sun_mean_longitude));
    nutation -= 0.2037f * sin_deg(static_cast<float>(2.0 * moon_mean_longitude));
    nutation += 0.126f * sin_deg(static_cast<float>(sun_anomaly));
    nutation += 0.0675f * sin_deg(static_cast<float>(moon_anomaly));
    // Arc seconds to degrees: 18 becomes 0.005.
    nutation /= 3600.0f;

    return 336.6560694 - 1.39611 * t - 0.000308736 * t2 - static_cast<double>(nutation);
}
