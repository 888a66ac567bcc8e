/*
 * Turns a natal data file into a chart file and the natal fields of the stage state block.
 * compute_natal_chart reads the data and has natal_chart_values do the arithmetic, which follows
 * one of two paths: the precise one works in double and rounds to single at the end, the classic
 * one works from the planet tables mostly in single. Both paths fill the same chart, apply the
 * sidereal shift when zodiac is 1, and meet again for the flags and a final test for finite
 * numbers. The block's natal fields are set only after the chart file has been written.
 */
#include "stages/calc/natal_chart.h"

#include <cmath>

#include "astronomy/houses.h"
#include "astronomy/positions.h"
#include "astronomy/precise_positions.h"
#include "formats/chart_file_layout.h"
#include "formats/file_names.h"
#include "common/chart_points.h"
#include "formats/ephemeris_mode.h"
#include "common/angles.h"
#include "common/calendar.h"

namespace {

// The sum is formed in double and narrowed before the wrap: longitude 100 with svp 335 gives 435,
// which comes back as 75.
float sidereal(float longitude, double svp) {
    return real_mod(static_cast<float>(static_cast<double>(longitude) + svp), 360.0f);
}

// Later minus earlier, in single, brought into -180..180.
float daily_motion(float later, float earlier) {
    // Corrects the jump at 0 degrees: from 359 to 1 the raw difference is -358, and adding 360
    // gives a motion of 2. A retrograde step from 1 to 359 gives -2 in the same way.
    float motion = later - earlier;
    if (motion < -180.0f) motion = motion + 360.0f;
    if (motion > 180.0f) motion = motion - 360.0f;
    return motion;
}

// A double angle in single: one a hair below 360 can round up to 360.
float single_angle(double degrees) {
    const float single = static_cast<float>(degrees);
    return single >= 360.0f ? 0.0f : single;
}

// One NaN or infinity anywhere makes the result false. The precise tables are tested in both
// modes; the classic path does not write them, so there they are tested as the caller's chart held
// them and must start out finite.
bool all_finite(const NatalChartValues& chart) {
    bool finite = std::isfinite(chart.sun) && std::isfinite(chart.moon) &&
                  std::isfinite(chart.local_sidereal_time) && std::isfinite(chart.svp);
    for (int slot = 1; slot <= chart_point_count; ++slot) finite = finite && std::isfinite(chart.positions[slot]);
    for (int k = 1; k <= house_count; ++k) finite = finite && std::isfinite(chart.cusps[k]);
    for (int slot = 1; slot <= chart_point_count; ++slot) finite = finite && std::isfinite(chart.precise_positions[slot]);
    for (int k = 1; k <= house_count; ++k) finite = finite && std::isfinite(chart.precise_cusps[k]);
    for (int k = 1; k <= 9; ++k) {
        finite = finite && std::isfinite(chart.heliocentric[k].longitude) &&
                 std::isfinite(chart.heliocentric[k].latitude);
    }
    return finite;
}

}  // namespace

// 12.5 AM becomes 0.5 and 1.5 PM becomes 13.5, while 12.5 PM stays 12.5. The marker is compared
// exactly, so it has to be in upper case.
float clock_hour_of(float clock_time, const std::string& am_pm) {
    if (am_pm == "AM" && clock_time >= 12.0f) return clock_time - 12.0f;
    if (am_pm == "PM" && clock_time < 12.0f) return clock_time + 12.0f;
    return clock_time;
}

// With t = 1 and no nutation this gives about 335.2597, so a tropical longitude of 100 becomes
// about 75.2597 once wrapped at 360.
double synetic_vernal_point(double t, double t_squared, double nutation_longitude) {
    return 336.6560694 - 1.39611 * t - 0.000308736 * t_squared - nutation_longitude;
}

Outcome<Done> natal_chart_values(const NatalData& data, int16_t chart_carry_word, PlanetTableReader& reader,
                                 NatalChartValues& chart, std::string& fallback_notice, EphemerisMode mode) {
    const float hour = clock_hour_of(data.clock_time, data.am_pm);
    const JulianInstant day = julian_day(data.year, data.month, data.day, hour, data.zone_hours, data.delta_t);
    const Instant instant = instant_of(day);
    BodyPositions birth;
    SiderealTime time;
    HouseOutcome outcome;
    if (mode == EphemerisMode::precise) {
        const Outcome<PreciseNatalPositions> found = precise_natal_positions(day.julian_day);
        if (!found) return failure(found.message);
        const PreciseNatalPositions& precise = *found;
        // Kept outside the branch because the heliocentric places are copied from birth after both
        // paths have joined.
        birth = precise.positions;
        for (int point = 1; point <= transiting_body_count; ++point)
            chart.daily_motions[point] = precise.daily_motions[point];
        time = precise_sidereal_time(day.julian_day, data.delta_t, hour, data.zone_hours, data.longitude);
        // The factor 15 turns sidereal hours into degrees, so 6 hours become 90 degrees for the
        // house calculation.
        const double ramc = 15.0 * precise_local_sidereal_time(day.julian_day, data.delta_t, data.longitude);
        const PreciseHouses houses =
            precise_houses(ramc, precise.true_obliquity, static_cast<double>(data.latitude), data.house_system);
        outcome = houses.outcome;
        Table<double, 16>& exact = chart.precise_positions;
        for (int b = 1; b <= transiting_body_count; ++b) exact[b] = precise.longitudes[b];
        exact[slot_ascendant] = houses.ascendant;
        exact[slot_midheaven] = houses.midheaven;
        exact[slot_vertex] = houses.vertex;
        exact[slot_east_point] = houses.east_point;
        // Ascendant minus Sun plus Moon: 100 - 30 + 310 is 380, which wraps to 20. It is taken
        // from the tropical values, so the shift below moves it once, together with the other
        // slots.
        exact[slot_pars_fortuna] = real_mod_d(houses.ascendant - exact[slot_sun] + exact[slot_moon], 360.0);
        chart.precise_cusps = houses.cusps;
        chart.sun = exact[slot_sun];
        chart.moon = exact[slot_moon];
        if (data.zodiac == 1) {
            chart.svp = synetic_vernal_point(instant.t, instant.t_squared, precise.nutation_longitude);
            for (int slot = 1; slot <= chart_point_count; ++slot) exact[slot] = real_mod_d(exact[slot] + chart.svp, 360.0);
            for (int k = 1; k <= house_count; ++k) chart.precise_cusps[k] = real_mod_d(chart.precise_cusps[k] + chart.svp, 360.0);
            // The Sun and Moon were copied before the shift, so they are read again here;
            // otherwise chart.sun and chart.moon would stay tropical beside sidereal positions.
            chart.sun = exact[slot_sun];
            chart.moon = exact[slot_moon];
        }
        // Rounding to single comes after the shift, so the single tables are rounded once from the
        // final double values.
        for (int slot = 1; slot <= chart_point_count; ++slot) chart.positions[slot] = single_angle(exact[slot]);
        for (int k = 1; k <= house_count; ++k) chart.cusps[k] = single_angle(chart.precise_cusps[k]);
    } else {
        // The classic path has no motions of its own, so it computes the positions a second time
        // exactly one day on and takes the difference. Both day counts must advance together.
        const Instant one_day_later = instant_of({day.julian_day + 1.0, day.days_since_1900 + 1.0});
        const Outcome<BodyPositions> at_birth = compute_positions(instant, reader);
        if (!at_birth) return failure(at_birth.message);
        birth = *at_birth;
        const Outcome<BodyPositions> later = compute_positions(one_day_later, reader);
        if (!later) return failure(later.message);
        const BodyPositions& next_day = *later;
        // Taken before the zodiac shift, from two tropical sets, so the shift does not enter the
        // motions.
        for (int point = 1; point <= transiting_body_count; ++point) {
            chart.daily_motions[point] = daily_motion(next_day.positions[point], birth.positions[point]);
        }
        time = local_sidereal_time(instant.t, instant.t_squared, hour, data.zone_hours, data.longitude);
        HouseWork houses = house_work(time.ramc, birth.obliquity, data.latitude);
        // The order matters: the angles are worked out with birth.positions before that table is
        // copied into the chart, and the cusps are read from houses only after house_cusps has
        // run.
        chart_angles(houses, birth.positions);
        outcome = house_cusps(houses, data.house_system);
        chart.sun = birth.apparent_sun;
        chart.moon = birth.moon;
        chart.positions = birth.positions;
        for (int k = 1; k <= house_count; ++k) chart.cusps[k] = houses.cusps[static_cast<std::size_t>(k)];
        if (data.zodiac == 1) {
            chart.svp = synetic_vernal_point(instant.t, instant.t_squared, birth.nutation_longitude);
            for (int slot = 1; slot <= chart_point_count; ++slot) chart.positions[slot] = sidereal(chart.positions[slot], chart.svp);
            // The sum is narrowed to single before the wrap, so a sidereal Sun or Moon has only
            // single accuracy here although the field is double.
            chart.sun = static_cast<double>(real_mod(static_cast<float>(chart.sun + chart.svp), 360.0f));
            chart.moon = static_cast<double>(real_mod(static_cast<float>(chart.moon + chart.svp), 360.0f));
            for (int k = 1; k <= house_count; ++k) chart.cusps[k] = sidereal(chart.cusps[k], chart.svp);
        }
    }
    // A fallback is not a failure: the notice names the system that was asked for, while the flags
    // word below records outcome.system_used, the one the cusps really follow.
    if (outcome.fell_back) {
        fallback_notice = std::string(house_system_name(data.house_system)) +
                          " houses cannot be computed for this latitude; the chart uses Porphyry houses.";
    }
    chart.heliocentric = birth.heliocentric;
    chart.julian_day = day.julian_day;
    chart.local_sidereal_time = time.lst;
    chart.st0 = time.st0;
    chart.chart_carry_word = chart_carry_word;
    chart.chart_flags = chart_flags_word(outcome.system_used, data.zodiac, data.option_111, data.option_122);
    if (mode == EphemerisMode::precise) chart.chart_flags = static_cast<int16_t>(chart.chart_flags | chart_flag_precise);
    // A tropical chart has no shift. This has to come before the finite test, which reads svp as
    // well.
    if (data.zodiac != 1) chart.svp = 0;
    if (!all_finite(chart))
        return failure("The chart of " + data.name + " cannot be computed for its latitude and time.");
    return done();
}

// A failure at any step returns before the block's fields are assigned, so the block never
// describes a chart whose file could not be written. A fallback notice is shown before the write
// and does not stop it.
Outcome<Done> compute_natal_chart(StageStateBlock& block, Console& console, PlanetTableReader& reader) {
    const std::string natal_name = natal_file_name_of(block.chart_file_name);
    if (natal_name.empty())
        return failure("The chart file name \"" + block.chart_file_name + "\" has no natal data file.");
    const Outcome<NatalData> read = read_natal_data(natal_name);
    if (!read) return failure(read.message);
    const NatalData& data = *read;

    NatalChartValues chart;
    std::string notice;
    // The mode must be passed explicitly, because the parameter defaults to classic whatever the
    // working directory uses.
    if (const Outcome<Done> computed =
            natal_chart_values(data, block.chart_carry_word, reader, chart, notice, working_directory_mode());
        !computed)
        return computed;
    if (!notice.empty()) show_line(console, notice);
    if (const Outcome<Done> written = write_chart_file(block.chart_file_name, chart_record_of(data, chart));
        !written)
        return failure(written.message + ".");

    block.natal_name = data.name;
    block.natal_place = data.place;
    block.calendar_date = {data.month, data.day, data.year};
    block.natal_time = data.clock_time;
    block.natal_am_pm = data.am_pm;
    block.natal_zone_abbreviation = data.zone_abbreviation;
    block.natal_zone_hours = data.zone_hours;
    block.delta_t = data.delta_t;
    block.natal_latitude = data.latitude;
    block.natal_longitude = data.longitude;
    block.natal_julian_day = chart.julian_day;
    block.local_sidereal_time = chart.local_sidereal_time;
    block.sidereal_time_greenwich = chart.st0;
    block.natal_sun_longitude = chart.sun;
    block.natal_moon_longitude = chart.moon;
    block.chart_flags = chart.chart_flags;
    return done();
}
