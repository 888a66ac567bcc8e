/*
 * Makes chart files for the tests out of readable values. A text of one item per line is parsed
 * into ChartValues, or the values start from equally spaced cusps, and chart_file_bytes then packs
 * them into two fixed-length records joined in one string. Most numbers are stored as scaled
 * integers, while clock and sidereal times are stored as four-byte reals. Nothing is derived from
 * anything else: the Julian day, for instance, must be given to match the date.
 */
#include "tests/stages/wheel/chart_file_builder.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "common/record_text.h"

namespace {

// Rounds to the nearest unit with halves going up, also below zero: 123.456 at scale 100 becomes
// 12346, and -5.5 becomes -550. Callers narrow the result by a cast, so the scaled value must fit
// the field; at scale 100 an unsigned word holds up to 655.35.
int64_t scaled(double value, double scale) {
    return static_cast<int64_t>(std::floor(value * scale + 0.5));
}

// Stops quietly at the end of the line or at the first word that is no number. It uses up the
// stream, so it can be called only once for a line.
std::vector<double> numbers_of(std::istringstream& in) {
    std::vector<double> values;
    double v = 0;
    while (in >> v) values.push_back(v);
    return values;
}

// Reading the item name leaves the separating blank in the stream. Only that one is removed, so
// further leading blanks belong to the value.
std::string rest_of(std::istringstream& in) {
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    return rest;
}

}  // namespace

ChartValues chart_with_equal_houses(double first_cusp) {
    ChartValues v;
    // Cusps count from 1, and the remainder keeps them below a full circle: with a first cusp of
    // 100, cusp 10 is 370 and becomes 10.
    for (int k = 1; k <= 12; ++k) v.cusps[k] = std::fmod(first_cusp + 30.0 * (k - 1), 360.0);
    return v;
}

std::string chart_file_bytes(const ChartValues& v) {
    namespace f1 = chart_record_1;
    namespace f2 = chart_record_2;
    // Both records start as zeros, so bytes that no field below covers have a fixed value and the
    // result can be compared byte for byte.
    uint8_t r1[chart_record_length] = {};
    uint8_t r2[chart_record_length] = {};
    // A full circle at this scale is 3600000, too large for 16 bits, hence the wider fields for
    // the Sun and Moon.
    put_uint32_le(r1 + f1::sun_x10000, static_cast<uint32_t>(scaled(v.sun, 10000)));
    put_uint32_le(r1 + f1::moon_x10000, static_cast<uint32_t>(scaled(v.moon, 10000)));
    for (int p = f1::first_position_slot; p <= f1::last_position_slot; ++p)
        put_uint16_le(r1 + f1::position_word(p), static_cast<uint16_t>(scaled(v.points[p], 100)));
    for (int p = 1; p <= f1::daily_motion_count; ++p)
        put_int16_le(r1 + f1::daily_motion_word(p), static_cast<int16_t>(v.motion[p]));
    r1[f1::blanks] = r1[f1::blanks + 1] = ' ';

    for (int k = 1; k <= f2::cusp_count; ++k)
        put_uint16_le(r2 + f2::cusp_word(k), static_cast<uint16_t>(scaled(v.cusps[k], 100)));
    put_text_field(r2 + f2::name, v.name, f2::name_width);
    put_text_field(r2 + f2::place, v.place, f2::place_width);
    // A present-day Julian day of about 2446000 becomes 24460000000 at this scale, which is more
    // than 32 bits can hold.
    put_uint48_le(r2 + f2::julian_day_x10000, static_cast<uint64_t>(scaled(v.julian_day, 10000)));
    put_int16_le(r2 + f2::month, static_cast<int16_t>(v.month));
    put_int16_le(r2 + f2::day, static_cast<int16_t>(v.day));
    put_int16_le(r2 + f2::year, static_cast<int16_t>(v.year));
    double_to_real4(v.clock_time, r2 + f2::clock_time_real4);
    put_int16_le(r2 + f2::zone_hours_x100, static_cast<int16_t>(scaled(v.zone_hours, 100)));
    put_text_field(r2 + f2::zone_abbreviation, v.zone, f2::zone_abbreviation_width);
    put_int16_le(r2 + f2::delta_t_seconds, static_cast<int16_t>(v.delta_t));
    put_text_field(r2 + f2::am_pm, v.am_pm, f2::am_pm_width);
    double_to_real4(v.sidereal_time, r2 + f2::local_sidereal_time_real4);
    double_to_real4(v.second_sidereal, r2 + f2::st0_real4);
    put_int16_le(r2 + f2::chart_carry_word, static_cast<int16_t>(v.carry_word));
    put_uint16_le(r2 + f2::longitude_x100, static_cast<uint16_t>(scaled(v.longitude, 100)));
    put_uint16_le(r2 + f2::latitude_x100, static_cast<uint16_t>(scaled(v.latitude, 100)));
    put_uint32_le(r2 + f2::svp_x10000, static_cast<uint32_t>(scaled(v.svp, 10000)));
    put_int16_le(r2 + f2::chart_flags, static_cast<int16_t>(v.flags));
    // The length is passed explicitly because the records contain zero bytes, at which a plain C
    // string would end.
    return std::string(reinterpret_cast<const char*>(r1), chart_record_length) +
           std::string(reinterpret_cast<const char*>(r2), chart_record_length);
}

ChartValues parse_chart_values(const std::string& text) {
    // Items that the text leaves out keep the defaults of ChartValues. A repeated item replaces
    // the earlier value, except for title, which adds to a list that chart_file_bytes does not
    // use.
    ChartValues v;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Text with CR LF line ends would otherwise carry the CR into names and places.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        std::istringstream in(line);
        std::string item;
        in >> item;
        // Demands an exact count, so a value left out of a long row raises an error that names the
        // item instead of shifting the rest.
        auto need = [&](std::size_t n) {
            std::vector<double> values = numbers_of(in);
            if (values.size() != n) throw std::runtime_error("item " + item + " wants " + std::to_string(n) + " numbers");
            return values;
        };
        if (item == "sun") v.sun = need(1)[0];
        else if (item == "moon") v.moon = need(1)[0];
        else if (item == "points") {
            const auto values = need(14);
            // The first of the 14 numbers belongs to slot 3, since the Sun and Moon are items of
            // their own.
            for (int p = 3; p <= 16; ++p) v.points[p] = values[static_cast<std::size_t>(p - 3)];
        } else if (item == "motion") {
            const auto values = need(11);
            for (int p = 1; p <= 11; ++p) v.motion[p] = static_cast<int>(values[static_cast<std::size_t>(p - 1)]);
        } else if (item == "cusps") {
            const auto values = need(12);
            for (int k = 1; k <= 12; ++k) v.cusps[k] = values[static_cast<std::size_t>(k - 1)];
        } else if (item == "name") v.name = rest_of(in);
        else if (item == "place") v.place = rest_of(in);
        else if (item == "title") v.titles.push_back(rest_of(in));
        else if (item == "date") {
            const auto values = need(3);
            v.month = static_cast<int>(values[0]);
            v.day = static_cast<int>(values[1]);
            v.year = static_cast<int>(values[2]);
        } else if (item == "time") {
            in >> v.clock_time >> v.am_pm;
        } else if (item == "zone") {
            in >> v.zone >> v.zone_hours;
        } else if (item == "delta_t") v.delta_t = static_cast<int>(need(1)[0]);
        else if (item == "sidereal_times") {
            const auto values = need(2);
            v.sidereal_time = values[0];
            v.second_sidereal = values[1];
        } else if (item == "position") {
            const auto values = need(2);
            // Longitude comes first in the text, then latitude.
            v.longitude = values[0];
            v.latitude = values[1];
        } else if (item == "svp") v.svp = need(1)[0];
        else if (item == "flags") v.flags = static_cast<int>(need(1)[0]);
        else if (item == "julian_day") v.julian_day = need(1)[0];
        else throw std::runtime_error("unknown chart builder item: " + item);
    }
    return v;
}
