/*
 * Converts a natal chart between its file of fixed-length records and the ChartRecord in memory.
 * Records 1 and 2 hold scaled integers, short floats and text; two further records may hold the
 * longitudes and cusps as doubles. Reading decodes the records first and then passes the result
 * through check_chart_record, so a chart that is returned has met its ranges. Writing encodes the
 * whole file in memory and replaces the old one in a single step. A separate function copies a
 * chart into the state block that the stages share.
 */
#include "formats/chart_file.h"

#include <cmath>
#include <cstring>

#include "common/binary_fields.h"
#include "common/calendar.h"
#include "common/chart_points.h"
#include "common/files.h"
#include "common/record_text.h"
#include "formats/chart_file_layout.h"

namespace {

namespace f1 = chart_record_1;
namespace f2 = chart_record_2;
namespace fp = chart_record_precise;

// Decodes field by field without judging the values; read_chart_file checks the result afterwards.
// Each line has its counterpart in encode_records_1_and_2, and the two must change together.
ChartRecord decoded(const uint8_t* r1, const uint8_t* r2) {
    ChartRecord c;
    // The Sun and Moon are stored in ten-thousandths of a degree, finer than the hundredths of the
    // other points: 123.4567 is kept as 1234567, where another point would keep 12346.
    c.sun_longitude = x10000_32_at(r1 + f1::sun_x10000);
    c.moon_longitude = x10000_32_at(r1 + f1::moon_x10000);
    // Slots 1 and 2 of the table are copies of the Sun and Moon narrowed to float. They let the
    // table be used for all points alike, and the two doubles remain the finer values.
    c.longitudes[1] = static_cast<float>(c.sun_longitude);
    c.longitudes[2] = static_cast<float>(c.moon_longitude);
    for (int p = f1::first_position_slot; p <= f1::last_position_slot; ++p)
        c.longitudes[p] = angle_x100_at(r1 + f1::position_word(p));
    for (int k = 1; k <= f1::heliocentric_count; ++k) {
        // Longitudes are read as angles from 0 to 360, latitudes as signed values, since a
        // latitude may lie south of the ecliptic.
        c.heliocentric_longitudes[k] = angle_x100_at(r1 + f1::heliocentric_longitude_word(k));
        c.heliocentric_latitudes[k] = signed_x100_at(r1 + f1::heliocentric_latitude_word(k));
    }
    for (int p = 1; p <= f1::daily_motion_count; ++p) c.daily_motion[p] = get_int16_le(r1 + f1::daily_motion_word(p));

    for (int k = 1; k <= f2::cusp_count; ++k) c.cusps[k] = angle_x100_at(r2 + f2::cusp_word(k));
    // The first cusp is repeated as a thirteenth, so the end of house 12 can be looked up as the
    // next cusp like that of any other house. It is not stored in the file.
    c.cusps[13] = c.cusps[1];
    c.name = text_field(r2 + f2::name, f2::name_width);
    c.place = text_field(r2 + f2::place, f2::place_width);
    // A Julian day in ten-thousandths needs more than 32 bits: 2451545.0 becomes 24515450000,
    // while 32 bits end at 4294967295.
    c.julian_day = x10000_48_at(r2 + f2::julian_day_x10000);
    c.month = get_int16_le(r2 + f2::month);
    c.day = get_int16_le(r2 + f2::day);
    c.year = get_int16_le(r2 + f2::year);
    c.clock_time = real4_to_float(r2 + f2::clock_time_real4);
    c.zone_hundredths = get_int16_le(r2 + f2::zone_hours_x100);
    c.zone_abbreviation = text_field(r2 + f2::zone_abbreviation, f2::zone_abbreviation_width);
    c.delta_t = get_int16_le(r2 + f2::delta_t_seconds);
    c.am_pm = text_field(r2 + f2::am_pm, f2::am_pm_width);
    c.sidereal_time = real4_to_float(r2 + f2::local_sidereal_time_real4);
    c.second_sidereal = real4_to_float(r2 + f2::st0_real4);
    c.carry_word = get_int16_le(r2 + f2::chart_carry_word);
    c.geo_longitude = angle_x100_at(r2 + f2::longitude_x100);
    c.geo_latitude = angle_x100_at(r2 + f2::latitude_x100);
    c.svp = x10000_32_at(r2 + f2::svp_x10000);
    c.flags = get_int16_le(r2 + f2::chart_flags);
    return c;
}

// Writes into zero-filled records; bytes that belong to no field are left as they are. The Sun and
// Moon come from their own doubles, so a change made only to slots 1 and 2 of the longitudes is
// not stored.
void encode_records_1_and_2(const ChartRecord& c, uint8_t* r1, uint8_t* r2) {
    put_x10000_32(r1 + f1::sun_x10000, c.sun_longitude);
    put_x10000_32(r1 + f1::moon_x10000, c.moon_longitude);
    for (int slot = f1::first_position_slot; slot <= f1::last_position_slot; ++slot)
        put_angle_x100(r1 + f1::position_word(slot), c.longitudes[slot]);
    for (int k = 1; k <= f1::heliocentric_count; ++k) {
        put_angle_x100(r1 + f1::heliocentric_longitude_word(k), c.heliocentric_longitudes[k]);
        put_signed_x100(r1 + f1::heliocentric_latitude_word(k), static_cast<double>(c.heliocentric_latitudes[k]));
    }
    for (int point = 1; point <= f1::daily_motion_count; ++point)
        put_int16_le(r1 + f1::daily_motion_word(point), c.daily_motion[point]);
    // These two bytes are blanks in the file, not the zeros the buffer starts with.
    r1[f1::blanks] = ' ';
    r1[f1::blanks + 1] = ' ';

    for (int k = 1; k <= f2::cusp_count; ++k) put_angle_x100(r2 + f2::cusp_word(k), c.cusps[k]);
    put_text_field(r2 + f2::name, c.name, f2::name_width);
    put_text_field(r2 + f2::place, c.place, f2::place_width);
    put_x10000_48(r2 + f2::julian_day_x10000, c.julian_day);
    put_int16_le(r2 + f2::month, c.month);
    put_int16_le(r2 + f2::day, c.day);
    put_int16_le(r2 + f2::year, c.year);
    double_to_real4(static_cast<double>(c.clock_time), r2 + f2::clock_time_real4);
    put_int16_le(r2 + f2::zone_hours_x100, c.zone_hundredths);
    put_text_field(r2 + f2::zone_abbreviation, c.zone_abbreviation, f2::zone_abbreviation_width);
    put_int16_le(r2 + f2::delta_t_seconds, c.delta_t);
    put_text_field(r2 + f2::am_pm, c.am_pm, f2::am_pm_width);
    double_to_real4(static_cast<double>(c.sidereal_time), r2 + f2::local_sidereal_time_real4);
    double_to_real4(static_cast<double>(c.second_sidereal), r2 + f2::st0_real4);
    put_int16_le(r2 + f2::chart_carry_word, c.carry_word);
    // Both geographic coordinates are stored as angles from 0 to 360, the latitude included,
    // unlike the signed heliocentric latitudes.
    put_angle_x100(r2 + f2::longitude_x100, c.geo_longitude);
    put_angle_x100(r2 + f2::latitude_x100, c.geo_latitude);
    // A negative offset would keep its two's complement low 32 bits.
    put_x10000_32(r2 + f2::svp_x10000, c.svp);
    put_int16_le(r2 + f2::chart_flags, c.flags);
}

// The flag bits the writer sets: the house system, the zodiac, the two options and the mode.
constexpr int flag_bits_written = chart_flag_house_system_mask | chart_flag_sidereal |
                                  (3 << chart_flag_two_bit_option_shift) | chart_flag_precise |
                                  (1 << chart_flag_one_bit_option_shift);

// An angle of the chart: degrees 0 to 360, 360 itself being what 359.99999 rounds to.
bool is_angle(double degrees) { return degrees >= 0.0 && degrees <= 360.0; }


std::string numbered(const char* what, int n) { return std::string(what) + " " + std::to_string(n); }

}  // namespace

// Returns at the first value out of range, with a message written to follow a prefix such as the
// one read_chart_file puts before it. The tests on floating-point values that ask for a value
// inside its range also turn away a NaN, for which every comparison is false.
Outcome<Done> check_chart_record(const ChartRecord& c) {
    if (!is_angle(c.sun_longitude)) return failure("the Sun's longitude is out of range");
    if (!is_angle(c.moon_longitude)) return failure("the Moon's longitude is out of range");
    // The Sun and Moon were tested above from their doubles, so the loop covers just the slots
    // that have stored words of their own.
    for (int p = f1::first_position_slot; p <= f1::last_position_slot; ++p)
        if (!is_angle(static_cast<double>(c.longitudes[p])))
            return failure(numbered("the longitude of point", p) + " is out of range");
    for (int k = 1; k <= f1::heliocentric_count; ++k) {
        if (!is_angle(static_cast<double>(c.heliocentric_longitudes[k])))
            return failure(numbered("heliocentric longitude", k) + " is out of range");
        if (std::fabs(c.heliocentric_latitudes[k]) > 90.0f)
            return failure(numbered("heliocentric latitude", k) + " is out of range");
    }
    // The motion of a day is brought into -180 .. 180 degrees.
    for (int p = 1; p <= f1::daily_motion_count; ++p)
        if (c.daily_motion[p] < -18000 || c.daily_motion[p] > 18000)
            return failure(numbered("the daily motion of point", p) + " is out of range");
    for (int k = 1; k <= f2::cusp_count; ++k)
        if (!is_angle(static_cast<double>(c.cusps[k]))) return failure(numbered("cusp", k) + " is out of range");
    if (has_control_character(c.name)) return failure("the name holds a control character");
    if (has_control_character(c.place)) return failure("the place holds a control character");
    // The month is tested first because it is the index into the month lengths; a month of 13 must
    // not reach that lookup. The year decides the length of February.
    if (c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > month_lengths(leap_year_of(c.year))[c.month])
        return failure("the date of birth " + std::to_string(c.month) + "/" + std::to_string(c.day) + "/" +
                       std::to_string(c.year) + " is no calendar date");
    // The natal data file's own ranges, which the chart copies.
    if (!(c.clock_time >= 0.0f && c.clock_time <= 10000.0f)) return failure("the time of birth is out of range");
    if (c.zone_hundredths < -2400 || c.zone_hundredths > 2400) return failure("the zone hours are out of range");
    if (has_control_character(c.zone_abbreviation)) return failure("the zone abbreviation holds a control character");
    if (has_control_character(c.am_pm)) return failure("the AM/PM marker holds a control character");
    // Written as a negated range so that a NaN fails as well. Both ends count as valid, 24
    // included, and the same holds for the second sidereal time.
    if (!(c.sidereal_time >= 0.0f && c.sidereal_time <= 24.0f))
        return failure("the local sidereal time is out of range");
    if (!(c.second_sidereal >= 0.0f && c.second_sidereal <= 24.0f))
        return failure("the sidereal time at Greenwich is out of range");
    if (!is_angle(static_cast<double>(c.geo_longitude))) return failure("the geographic longitude is out of range");
    if (!is_angle(static_cast<double>(c.geo_latitude))) return failure("the geographic latitude is out of range");
    if (!is_angle(c.svp)) return failure("the synetic vernal point is out of range");
    // The mask cuts the house system number out of the flags word. Its field can also hold values
    // outside 1 to 8, so the number is tested on its own, apart from the test for unknown bits.
    const int system = c.flags & chart_flag_house_system_mask;
    if (system < 1 || system > 8) return failure("house system " + std::to_string(system) + " is not 1 to 8");
    // A bit outside the known set marks a damaged file. A new flag has to be added to
    // flag_bits_written too, or charts that carry it will be refused on reading.
    if ((c.flags & ~flag_bits_written) != 0) return failure("the flags word holds bits its writer never sets");
    // Tested only when the doubles are present; a chart without them is complete.
    if (c.full_precision) {
        for (int slot = 1; slot <= chart_point_count; ++slot)
            if (!is_angle(c.full_precision->longitudes[slot]))
                return failure(numbered("the full-precision longitude of point", slot) + " is out of range");
        for (int k = 1; k <= house_count; ++k)
            if (!is_angle(c.full_precision->cusps[k]))
                return failure(numbered("full-precision cusp", k) + " is out of range");
    }
    return done();
}

// Presence of full_precision decides the length of the file, while read_chart_file goes by
// chart_flag_precise. The caller has to keep the two in step, or the added records are not read
// back. No range is tested here.
std::string encoded_chart_file(const ChartRecord& chart) {
    const int records = chart.full_precision ? 2 + fp::record_count : 2;
    std::string bytes(static_cast<std::size_t>(records * chart_record_length), '\0');
    auto* r1 = reinterpret_cast<uint8_t*>(bytes.data());
    encode_records_1_and_2(chart, r1, r1 + chart_record_length);
    if (chart.full_precision) {
        // Records are numbered from 1, so record n starts at (n - 1) times the record length: the
        // third record begins after two whole ones. The longitudes go into the first added record
        // and the cusps into the one after it.
        uint8_t* r3 = r1 + (fp::first_record - 1) * chart_record_length;
        uint8_t* r4 = r3 + chart_record_length;
        for (int slot = 1; slot <= chart_point_count; ++slot)
            put_double_le(r3 + fp::position_field(slot), chart.full_precision->longitudes[slot]);
        for (int k = 1; k <= house_count; ++k) put_double_le(r4 + fp::cusp_field(k), chart.full_precision->cusps[k]);
    }
    return bytes;
}

// The file is built completely before anything is written, so encoding never works on a
// half-written file.
Outcome<Done> write_chart_file(const std::string& name, const ChartRecord& chart) {
    if (!replace_file(name, encoded_chart_file(chart))) return failure("Chart file " + name + " cannot be written");
    return done();
}

// Copies the natal part of the state block and leaves its other fields alone. The heliocentric
// places, daily motions, delta T, vernal point and full-precision values of the chart are not
// passed on.
void put_chart_in_block(const ChartRecord& chart, StageStateBlock& block) {
    block.natal_sun_longitude = chart.sun_longitude;
    block.natal_moon_longitude = chart.moon_longitude;
    block.natal_positions = chart.longitudes;
    block.natal_cusps = chart.cusps;
    block.natal_name = chart.name;
    block.natal_place = chart.place;
    block.natal_julian_day = chart.julian_day;
    // The order is month, day, year.
    block.calendar_date = {chart.month, chart.day, chart.year};
    block.natal_time = chart.clock_time;
    // Hundredths of an hour become hours: -550 gives -5.5.
    block.natal_zone_hours = static_cast<float>(chart.zone_hundredths) / 100.0f;
    block.natal_zone_abbreviation = chart.zone_abbreviation;
    block.natal_am_pm = chart.am_pm;
    block.local_sidereal_time = chart.sidereal_time;
    block.sidereal_time_greenwich = chart.second_sidereal;
    block.chart_carry_word = chart.carry_word;
    block.natal_longitude = chart.geo_longitude;
    block.natal_latitude = chart.geo_latitude;
    block.chart_flags = chart.flags;
}

// Once the file is open, every way out closes it first; a new early return must do the same.
Outcome<ChartRecord> read_chart_file(const std::string& name) {
    if (!exists_removing_empty(name)) return failure("Chart file " + name + " not found");
    std::optional<RecordFile> file = open_record_file(name, chart_record_length, RecordAccess::read_only);
    if (!file) return failure("Chart file " + name + " cannot be read");
    uint8_t r1[chart_record_length];
    uint8_t r2[chart_record_length];
    // The count is tested before the reads, and the && stops at the first failure, so r1 and r2
    // are decoded only when both were filled.
    const bool whole = record_count(*file) >= 2 && read_record(*file, 1, r1) && read_record(*file, 2, r2);
    if (!whole) {
        close_record_file(*file);
        return failure("Chart file " + name + " is shorter than two records");
    }
    ChartRecord chart = decoded(r1, r2);
    if ((chart.flags & chart_flag_precise) != 0) {
        uint8_t r3[chart_record_length];
        uint8_t r4[chart_record_length];
        // A file whose flag promises the added records but which does not yield both is still
        // accepted, just without full_precision. Users of the chart therefore have to test the
        // optional, not the flag.
        if (read_record(*file, fp::first_record, r3) && read_record(*file, fp::first_record + 1, r4)) {
            ChartRecord::FullPrecision places;
            for (int slot = 1; slot <= chart_point_count; ++slot)
                places.longitudes[slot] = get_double_le(r3 + fp::position_field(slot));
            for (int cusp = 1; cusp <= house_count; ++cusp)
                places.cusps[cusp] = get_double_le(r4 + fp::cusp_field(cusp));
            chart.full_precision = places;
        }
    }
    close_record_file(*file);
    // The check runs last, on the complete chart, so it covers the full-precision values too
    // whenever they were read.
    if (const Outcome<Done> sound = check_chart_record(chart); !sound)
        return failure("Chart file " + name + " is damaged: " + sound.message);
    return chart;
}
