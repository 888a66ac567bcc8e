/*
 * Turns a chart file into a ChartRecord and copies a chart into the state block shared by the
 * stages. read_chart_file checks that the file exists, opens and has two records before decoded
 * unpacks them; the flags found there decide whether the full-precision records are tried.
 * put_chart_in_block is a separate step that the caller takes with the finished record.
 */
#include "formats/chart_file.h"

#include "common/binary_fields.h"
#include "common/files.h"
#include "common/record_text.h"
#include "formats/chart_file_layout.h"

namespace {

ChartRecord decoded(const uint8_t* r1, const uint8_t* r2) {
    namespace f1 = chart_record_1;
    namespace f2 = chart_record_2;
    ChartRecord c;
    c.sun_longitude = x10000_32_at(r1 + f1::sun_x10000);
    c.moon_longitude = x10000_32_at(r1 + f1::moon_x10000);
    // Sun and Moon are kept twice: as doubles in their own fields, and narrowed here so that code
    // walking the points finds them in slots 1 and 2.
    c.longitudes[1] = static_cast<float>(c.sun_longitude);
    c.longitudes[2] = static_cast<float>(c.moon_longitude);
    for (int p = f1::first_position_slot; p <= f1::last_position_slot; ++p)
        c.longitudes[p] = angle_x100_at(r1 + f1::position_word(p));
    for (int p = 1; p <= f1::daily_motion_count; ++p) c.daily_motion[p] = get_int16_le(r1 + f1::daily_motion_word(p));

    for (int k = 1; k <= f2::cusp_count; ++k) c.cusps[k] = angle_x100_at(r2 + f2::cusp_word(k));
    // With the first cusp repeated, house k runs from cusp k to cusp k + 1 for house 12 too, with
    // no special case.
    c.cusps[13] = c.cusps[1];
    c.name = text_field(r2 + f2::name, f2::name_width);
    c.place = text_field(r2 + f2::place, f2::place_width);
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

}  // namespace

// The daily motions, the SVP and the full-precision places are not passed on either; code that
// needs them has to keep the ChartRecord.
void put_chart_in_block(const ChartRecord& chart, StageStateBlock& block) {
    block.natal_sun_longitude = chart.sun_longitude;
    block.natal_moon_longitude = chart.moon_longitude;
    block.natal_positions = chart.longitudes;
    block.natal_cusps = chart.cusps;
    block.natal_name = chart.name;
    block.natal_place = chart.place;
    block.natal_julian_day = chart.julian_day;
    block.calendar_date = {chart.month, chart.day, chart.year};
    block.natal_time = chart.clock_time;
    // The block takes the zone in hours: 550 hundredths become 5.5.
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

Outcome<ChartRecord> read_chart_file(const std::string& name) {
    // file_exists removes an empty file, so a chart file of zero bytes is reported as not found,
    // not as too short.
    if (!file_exists(name)) return failure("Chart file " + name + " not found");
    std::optional<RecordFile> file = open_record_file(name, chart_record_length, RecordAccess::read_only);
    if (!file) return failure("Chart file " + name + " cannot be read");
    uint8_t r1[chart_record_length];
    uint8_t r2[chart_record_length];
    // The tests run left to right and stop at the first failure, so decoded sees the two buffers
    // only when both were read in full.
    const bool whole = record_count(*file) >= 2 && read_record(*file, 1, r1) && read_record(*file, 2, r2);
    if (!whole) {
        close_record_file(*file);
        return failure("Chart file " + name + " is shorter than two records");
    }
    ChartRecord chart = decoded(r1, r2);
    // The flags come from record 2, so the chart has to be decoded before this test.
    if ((chart.flags & chart_flag_precise) != 0) {
        namespace rp = chart_record_precise;
        uint8_t r3[chart_record_length];
        uint8_t r4[chart_record_length];
        // Both records are read before any place is taken, so full_precision holds positions and
        // cusps together or stays empty. A precise chart without them is still returned, with its
        // places from records 1 and 2.
        if (read_record(*file, rp::first_record, r3) && read_record(*file, rp::first_record + 1, r4)) {
            ChartRecord::FullPrecision places;
            for (int slot = 1; slot <= 16; ++slot) places.longitudes[slot] = get_double_le(r3 + rp::position_field(slot));
            for (int cusp = 1; cusp <= 12; ++cusp) places.cusps[cusp] = get_double_le(r4 + rp::cusp_field(cusp));
            chart.full_precision = places;
        }
    }
    close_record_file(*file);
    return chart;
}
