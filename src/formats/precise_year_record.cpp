/*
 * Packs one day's longitudes and speeds into a 176-byte record and back. Neither direction checks
 * the values; precise_day_in_range is the separate test, and day_longitudes narrows the longitudes
 * to single precision.
 */
#include "formats/precise_year_record.h"

#include <cmath>
#include <cstring>

#include "common/binary_fields.h"
#include "common/chart_points.h"

void encode_precise_day(const PreciseDay& day, uint8_t* record) {
    std::memset(record, 0, precise_year_record_length);
    for (int b = 1; b <= transiting_body_count; ++b) {
        put_double_le(record + 16 * (b - 1), day.longitude[b]);
        put_double_le(record + 16 * (b - 1) + 8, day.speed[b]);
    }
}

PreciseDay decode_precise_day(const uint8_t* record) {
    PreciseDay day;
    for (int b = 1; b <= transiting_body_count; ++b) {
        day.longitude[b] = get_double_le(record + 16 * (b - 1));
        day.speed[b] = get_double_le(record + 16 * (b - 1) + 8);
    }
    return day;
}

bool precise_day_in_range(const PreciseDay& day) {
    for (int body = 1; body <= transiting_body_count; ++body) {
        const double l = day.longitude[body];
        // The comparisons are negated so that a NaN, which fails every comparison, is refused too.
        if (!(l >= 0.0 && l < 360.0) || !(std::fabs(day.speed[body]) <= 30.0)) return false;
    }
    return true;
}

Table<float, 11> day_longitudes(const PreciseDay& day) {
    Table<float, 11> longitudes;
    for (int body = 1; body <= transiting_body_count; ++body) {
        longitudes[body] = static_cast<float>(day.longitude[body]);
        // Floats just below 360 lie about 0.00003 apart, so 359.99999 rounds up to 360 and must
        // wrap to 0 to stay below 360.
        if (longitudes[body] >= 360.0f) longitudes[body] = 0.0f;
    }
    return longitudes;
}
