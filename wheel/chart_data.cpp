/*
 * Decodes records 1 and 2 of a chart file into a WheelChart and derives from it the values a wheel
 * page needs. The chart is either complete or absent: a failed read leaves a message in its place.
 * The low bits of the chart's flags choose the house system, which in turn decides the heading and
 * which optional points are shown. The remaining functions take a finished chart and hold no state
 * of their own, so they may be called in any order once the read has succeeded.
 */
#include "wheel/chart_data.h"

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "common/chart_points.h"
#include "common/files.h"
#include "common/record_text.h"
#include "wheel/sign_texts.h"

namespace wheel {

ChartFileRead read_chart_file(const std::string& name) {
    ChartFileRead result;
    if (!file_exists(name)) {
        result.problem = "Chart file " + name + " not found: no chart wheel printed.";
        return result;
    }
    std::optional<RecordFile> file = open_record_file(name, chart_record_length, RecordAccess::read_only);
    if (!file) {
        result.problem = "Chart file " + name + " cannot be read: no chart wheel printed.";
        return result;
    }
    uint8_t r1[chart_record_length];
    uint8_t r2[chart_record_length];
    // The tests run left to right, so record 2 is read only after the count and record 1 have
    // passed. The outcome is kept in a flag so that the file is closed before either return.
    const bool whole = record_count(*file) >= 2 && read_record(*file, 1, r1) && read_record(*file, 2, r2);
    close_record_file(*file);
    if (!whole) {
        result.problem = "Chart file " + name + " is shorter than two records: no chart wheel printed.";
        return result;
    }

    namespace f1 = chart_record_1;
    namespace f2 = chart_record_2;
    WheelChart c;
    c.sun_longitude = x10000_32_at(r1 + f1::sun_x10000);
    c.moon_longitude = x10000_32_at(r1 + f1::moon_x10000);
    // Sun and Moon are stored in ten-thousandths of a degree and kept as doubles; the table gets
    // them narrowed to float.
    c.longitudes[1] = static_cast<float>(c.sun_longitude);
    c.longitudes[2] = static_cast<float>(c.moon_longitude);
    for (int p = f1::first_position_slot; p <= f1::last_position_slot; ++p)
        c.longitudes[p] = angle_x100_at(r1 + f1::position_word(p));
    for (int p = 1; p <= f1::daily_motion_count; ++p) c.daily_motion[p] = get_int16_le(r1 + f1::daily_motion_word(p));

    for (int k = 1; k <= f2::cusp_count; ++k) c.cusps[k] = angle_x100_at(r2 + f2::cusp_word(k));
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
    // The chart is set only here, after every field is filled, so an engaged chart goes with an
    // empty problem text.
    result.chart = c;
    return result;
}

Table<std::string, 3> load_title_lines() {
    Table<std::string, 3> titles;
    if (!file_exists(title_file_name)) return titles;
    const std::optional<std::vector<std::string>> lines = read_text_lines(title_file_name);
    if (!lines) return titles;
    // Titles count from 1 and the vector from 0. A file with two lines fills titles 1 and 2 and
    // leaves 3 empty; a line shorter than the width is taken whole.
    for (int i = 1; i <= 3 && static_cast<std::size_t>(i) <= lines->size(); ++i)
        titles[i] = (*lines)[static_cast<std::size_t>(i - 1)].substr(0, title_width);
    return titles;
}

int house_system_of(int16_t flags) {
    const int system = flags & chart_flag_house_system_mask;
    // Flags of 21 give system 5 with the sidereal bit set; masked values of 0 or 9 to 15 become 0.
    return system >= 1 && system <= 8 ? system : 0;
}

bool is_sidereal(int16_t flags) { return (flags & chart_flag_sidereal) != 0; }

std::string house_system_heading(int system) {
    const std::string_view name = house_system_name(system);
    if (name.empty()) return "Unknown Houses";
    // "Equal House" names its houses already.
    return std::string(name) + (name.ends_with(" House") ? "s" : " Houses");
}

Table<ChartPoint, 16> chart_points(const WheelChart& chart) {
    const int system = house_system_of(chart.flags);
    Table<ChartPoint, 16> points;
    for (int p = 1; p <= 16; ++p) {
        ChartPoint& point = points[p];
        point.code = std::string(point_code(p));
        point.longitude = chart.longitudes[p];
        // The test on p comes first because daily_motion ends at 11. A motion of exactly zero is
        // marked with a blank.
        point.retrograde = p <= 11 && chart.daily_motion[p] < 0 ? 'R' : ' ';
        // Point 12 is shown only under system 5 and point 13 only under system 7; 14 and 15 stay
        // hidden. System 0 shows neither 12 nor 13.
        if (p <= 11 || p == 16) point.shown = true;
        else if (p == 12) point.shown = system == 5;
        else if (p == 13) point.shown = system == 7;
        else point.shown = false;
    }
    return points;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    // An all-blank text must leave here, since substr would throw on npos. For "  Ann " first is 2
    // and last is 4, giving three characters.
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string printed_name(const WheelChart& chart) {
    // Trimming serves the test alone; a name that is not blank is returned with its blanks.
    return trimmed(chart.name).empty() ? "Name not given" : chart.name;
}

std::string printed_place(const WheelChart& chart) {
    return trimmed(chart.place).empty() ? "Place not given" : chart.place;
}

void copy_chart_into_block(const WheelChart& chart, StageStateBlock& block) {
    block.natal_sun_longitude = chart.sun_longitude;
    block.natal_moon_longitude = chart.moon_longitude;
    block.natal_positions = chart.longitudes;
    block.natal_cusps = chart.cusps;
    block.natal_name = chart.name;
    block.natal_place = chart.place;
    block.natal_julian_day = chart.julian_day;
    block.calendar_date = {chart.month, chart.day, chart.year};
    block.natal_time = chart.clock_time;
    // The sign is kept: 550 becomes 5.5 and -550 becomes -5.5.
    block.natal_zone_hours = static_cast<float>(chart.zone_hundredths) / 100.0f;
    block.natal_zone_abbreviation = chart.zone_abbreviation;
    block.natal_am_pm = chart.am_pm;
    block.local_sidereal_time = chart.sidereal_time;
    block.sidereal_time_greenwich = chart.second_sidereal;
    block.chart_carry_word = chart.carry_word;
    block.natal_longitude = chart.geo_longitude;
    block.natal_latitude = chart.geo_latitude;
    block.chart_flags = chart.flags;
    block.delta_t = chart.delta_t;
}

}  // namespace wheel
