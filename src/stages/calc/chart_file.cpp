/*
 * Gathers the birth data and the computed chart into one flat record; beyond copying, it only
 * rounds, scales to hundredths and repeats the first cusp.
 */
#include "stages/calc/chart_file.h"

#include "formats/chart_file_layout.h"
#include "formats/natal_data_file.h"
#include "common/chart_points.h"

ChartRecord chart_record_of(const NatalData& data, const NatalChartValues& chart) {
    ChartRecord r;
    r.sun_longitude = chart.sun;
    r.moon_longitude = chart.moon;
    r.longitudes = chart.positions;
    // The Sun and Moon slots are overwritten from the double values, so the list agrees with the
    // two separate longitudes to float precision.
    r.longitudes[1] = static_cast<float>(chart.sun);
    r.longitudes[2] = static_cast<float>(chart.moon);
    for (int k = 1; k <= 9; ++k) {
        r.heliocentric_longitudes[k] = chart.heliocentric[k].longitude;
        r.heliocentric_latitudes[k] = chart.heliocentric[k].latitude;
    }
    for (int point = 1; point <= transiting_body_count; ++point)
        r.daily_motion[point] = signed_x100(static_cast<double>(chart.daily_motions[point]));
    for (int k = 1; k <= house_count; ++k) r.cusps[k] = chart.cusps[k];
    // The first cusp again, so house k runs from cusps[k] to cusps[k + 1] for the twelfth house
    // too.
    r.cusps[13] = chart.cusps[1];
    r.name = data.name;
    r.place = data.place;
    r.julian_day = chart.julian_day;
    r.month = data.month;
    r.day = data.day;
    r.year = data.year;
    r.clock_time = data.clock_time;
    r.zone_hundredths = signed_x100(static_cast<double>(data.zone_hours));
    r.zone_abbreviation = data.zone_abbreviation;
    r.delta_t = data.delta_t;
    r.am_pm = data.am_pm;
    r.sidereal_time = chart.local_sidereal_time;
    r.second_sidereal = chart.st0;
    r.carry_word = chart.chart_carry_word;
    r.geo_longitude = data.longitude;
    r.geo_latitude = data.latitude;
    // Without the sidereal flag the record holds 0, whatever chart.svp contains.
    r.svp = (chart.chart_flags & chart_flag_sidereal) != 0 ? chart.svp : 0.0;
    r.flags = chart.chart_flags;
    // Without this flag the double tables are not copied, even if filled.
    if ((chart.chart_flags & chart_flag_precise) != 0) {
        ChartRecord::FullPrecision places;
        places.longitudes = chart.precise_positions;
        places.cusps = chart.precise_cusps;
        r.full_precision = places;
    }
    return r;
}
