#include "wheel/chart_data.h"

#include "common/binary_fields.h"
#include "common/chart_points.h"
#include "common/files.h"
#include "wheel/sign_texts.h"

namespace wheel {

namespace {

constexpr int chart_record_length = 128;

// Byte positions in the chart file count from 1 within a record, as in its layout table.
const uint8_t* at(const uint8_t* record, int byte_position) { return record + byte_position - 1; }

double value32(const uint8_t* p) { return static_cast<double>(get_uint32_le(p)); }

float hundredths(const uint8_t* p) { return static_cast<float>(get_uint16_le(p)) / 100.0f; }

std::string text_at(const uint8_t* record, int byte_position, int width) {
    return std::string(reinterpret_cast<const char*>(at(record, byte_position)),
                       static_cast<std::size_t>(width));
}

}  // namespace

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
    const bool whole = record_count(*file) >= 2 && read_record(*file, 1, r1) && read_record(*file, 2, r2);
    close_record_file(*file);
    if (!whole) {
        result.problem = "Chart file " + name + " is shorter than two records: no chart wheel printed.";
        return result;
    }

    WheelChart c;
    c.sun_longitude = value32(at(r1, 1)) / 10000.0;
    c.moon_longitude = value32(at(r1, 5)) / 10000.0;
    c.longitudes[1] = static_cast<float>(c.sun_longitude);
    c.longitudes[2] = static_cast<float>(c.moon_longitude);
    for (int p = 3; p <= 16; ++p) c.longitudes[p] = hundredths(at(r1, 9 + 2 * (p - 3)));
    for (int p = 1; p <= 11; ++p) c.daily_motion[p] = get_int16_le(at(r1, 105 + 2 * (p - 1)));

    for (int k = 1; k <= 12; ++k) c.cusps[k] = hundredths(at(r2, 1 + 2 * (k - 1)));
    c.cusps[13] = c.cusps[1];
    c.name = text_at(r2, 25, 24);
    c.place = text_at(r2, 49, 24);
    c.julian_day = static_cast<double>(get_uint48_le(at(r2, 73))) / 10000.0;
    c.month = get_int16_le(at(r2, 89));
    c.day = get_int16_le(at(r2, 91));
    c.year = get_int16_le(at(r2, 93));
    c.clock_time = real4_to_float(at(r2, 95));
    c.zone_hundredths = get_int16_le(at(r2, 99));
    c.zone_abbreviation = text_at(r2, 101, 4);
    c.delta_t = get_int16_le(at(r2, 105));
    c.am_pm = text_at(r2, 107, 2);
    c.sidereal_time = real4_to_float(at(r2, 109));
    c.second_sidereal = real4_to_float(at(r2, 113));
    c.carry_word = get_int16_le(at(r2, 117));
    c.geo_longitude = hundredths(at(r2, 119));
    c.geo_latitude = hundredths(at(r2, 121));
    c.svp = value32(at(r2, 123)) / 10000.0;
    c.flags = get_int16_le(at(r2, 127));
    result.chart = c;
    return result;
}

Table<std::string, 3> load_title_lines() {
    Table<std::string, 3> titles;
    if (!file_exists(title_file_name)) return titles;
    const std::optional<std::vector<std::string>> lines = read_text_lines(title_file_name);
    if (!lines) return titles;
    for (int i = 1; i <= 3 && static_cast<std::size_t>(i) <= lines->size(); ++i)
        titles[i] = (*lines)[static_cast<std::size_t>(i - 1)].substr(0, title_width);
    return titles;
}

int house_system_of(int16_t flags) {
    const int system = flags & 15;
    return system >= 1 && system <= 8 ? system : 0;
}

bool is_sidereal(int16_t flags) { return (flags & 16) != 0; }

const char* house_system_name(int system) {
    static const Table<const char*, 8> names{{"Koch", "Placidus", "Regiomontanus", "Campanus",
                                              "Meridian", "Topocentric", "Equal", "Porphyry"}};
    return system >= 1 && system <= 8 ? names[system] : "Unknown";
}

Table<ChartPoint, 16> chart_points(const WheelChart& chart) {
    const int system = house_system_of(chart.flags);
    Table<ChartPoint, 16> points;
    for (int p = 1; p <= 16; ++p) {
        ChartPoint& point = points[p];
        point.code = std::string(point_code(p));
        point.longitude = chart.longitudes[p];
        point.retrograde = p <= 11 && chart.daily_motion[p] < 0 ? 'R' : ' ';
        if (p <= 11 || p == 16) point.shown = true;
        else if (p == 12) point.shown = system == 5;
        else if (p == 13) point.shown = system == 7;
        else point.shown = false;
    }
    return points;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string printed_name(const WheelChart& chart) {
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
