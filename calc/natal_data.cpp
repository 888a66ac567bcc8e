/*
 * Loads the first record of a natal data file and lets it through only if a chart can be
 * calculated from its values. read_natal_data reads the record whole, decodes its fields from
 * fixed offsets and then runs the range checks. Its caller may use the data only when it returns
 * true, since a refused record has already filled some of the fields. clock_hour_of is a separate
 * step, because the clock time is stored as read.
 */
#include "calc/natal_data.h"

#include <cmath>

#include "common/binary_fields.h"
#include "common/files.h"
#include "common/record_text.h"

namespace {

// Both limits count as inside; NaN and infinities are refused.
bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

}  // namespace

bool read_natal_data(const std::string& name, NatalData& data, std::string& failure) {
    const std::string about = "The natal data file " + name;
    std::optional<RecordFile> file;
    if (file_exists(name)) file = open_record_file(name, natal_record_length, RecordAccess::read_only);
    if (!file) {
        failure = about + " is missing.";
        return false;
    }
    uint8_t record[natal_record_length];
    const bool whole = read_record(*file, 1, record);
    // Closed before the result is tested, so the short-record exit does not leave the file open.
    close_record_file(*file);
    if (!whole) {
        failure = about + " is shorter than one record of 128 bytes.";
        return false;
    }
    data.name = text_field(record + natal_record::name, natal_record::name_width);
    data.month = get_int16_le(record + natal_record::month);
    data.day = get_int16_le(record + natal_record::day);
    data.year = get_int16_le(record + natal_record::year);
    const double clock_time = real4_to_double(record + natal_record::clock_time_real4);
    data.am_pm = text_field(record + natal_record::am_pm, natal_record::am_pm_width);
    data.zone_abbreviation = text_field(record + natal_record::zone_abbreviation, natal_record::zone_abbreviation_width);
    const double zone_hours = real4_to_double(record + natal_record::zone_hours_real4);
    data.delta_t = get_int16_le(record + natal_record::delta_t_seconds);
    data.house_system = get_int16_le(record + natal_record::house_system);
    const double latitude = real4_to_double(record + natal_record::latitude_real4);
    const double longitude = real4_to_double(record + natal_record::longitude_real4);
    data.place = text_field(record + natal_record::place, natal_record::place_width);
    data.zodiac = get_int16_le(record + natal_record::zodiac);
    data.option_111 = get_int16_le(record + natal_record::option_111);
    data.option_122 = get_int16_le(record + natal_record::option_122);

    // The first check that fails sets the message, so a record with several bad values reports
    // only one of them.
    if (data.month < 1 || data.month > 12 || data.day < 1 || data.day > 31) {
        failure = about + " holds no valid date of birth.";
    } else if (data.house_system < 1 || data.house_system > 8) {
        failure = about + " holds house system " + std::to_string(data.house_system) +
                  "; it must be 1 to 8.";
    } else if (!within(clock_time, 0, 10000) || !within(zone_hours, -24, 24)) {
        failure = about + " holds no valid time of birth or time zone.";
    } else if (!within(latitude, 0, 360) || !within(longitude, 0, 360)) {
        // Both angles must lie in 0 to 360, so a value of -0.5 ends here.
        failure = about + " holds no valid latitude or longitude.";
    } else {
        // These four are narrowed to single only after their range checks; on a refusal they keep
        // the values they had before the call.
        data.clock_time = static_cast<float>(clock_time);
        data.zone_hours = static_cast<float>(zone_hours);
        data.latitude = static_cast<float>(latitude);
        data.longitude = static_cast<float>(longitude);
        return true;
    }
    return false;
}

// The hour from 12 to 1 is the special case: 12.0 AM becomes 0.0, while 12.0 PM already fits the
// 24-hour clock and stays.
float clock_hour_of(float clock_time, const std::string& am_pm) {
    if (am_pm == "AM" && clock_time >= 12.0f) return clock_time - 12.0f;
    if (am_pm == "PM" && clock_time < 12.0f) return clock_time + 12.0f;
    return clock_time;
}
