/*
 * Converts a natal chart between NatalData and a fixed record of 128 bytes, and writes and reads
 * files of it. natal_data_record and decoded work from the same offsets in natal_record, so a
 * field that moves or changes type must change in both. Both ways of reading go through
 * checked_record, which decodes, lets fault test the values and only then narrows the reals to
 * single precision. read_natal_data gives the chart from the first record of a file, while
 * natal_data_at wants a file of exactly one record and gives its bytes.
 */
#include "formats/natal_data_file.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "common/binary_fields.h"
#include "common/calendar.h"
#include "common/files.h"
#include "common/regular_file.h"
#include "common/record_text.h"

namespace {

// The reals as read, in double, for the checks before they are narrowed to single.
struct NatalReals {
    double clock_time = 0, zone_hours = 0, latitude = 0, longitude = 0;
};

// r must point to a full record, as no offset is tested. The four reals go to reals and not into
// the result, whose own fields for them stay unset until checked_record has tested the values. The
// reserved bytes and the sidereal mark are not read.
NatalData decoded(const uint8_t* r, NatalReals& reals) {
    namespace f = natal_record;
    NatalData d;
    d.name = text_field(r + f::name, f::name_width);
    d.month = get_int16_le(r + f::month);
    d.day = get_int16_le(r + f::day);
    d.year = get_int16_le(r + f::year);
    reals.clock_time = real4_to_double(r + f::clock_time_real4);
    d.am_pm = text_field(r + f::am_pm, f::am_pm_width);
    d.zone_abbreviation = text_field(r + f::zone_abbreviation, f::zone_abbreviation_width);
    reals.zone_hours = real4_to_double(r + f::zone_hours_real4);
    d.delta_t = get_int16_le(r + f::delta_t_seconds);
    d.house_system = get_int16_le(r + f::house_system);
    reals.latitude = real4_to_double(r + f::latitude_real4);
    reals.longitude = real4_to_double(r + f::longitude_real4);
    d.place = text_field(r + f::place, f::place_width);
    d.zodiac = get_int16_le(r + f::zodiac);
    d.option_111 = get_int16_le(r + f::option_111);
    d.option_122 = get_int16_le(r + f::option_122);
    return d;
}

// Both ends belong to the range; infinity and NaN are refused.
bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// A control character of a text field, with its column (from 1) in the field.
std::optional<std::string> control_character(std::string_view text, const std::string& field) {
    const std::size_t at = first_control_character(text);
    if (at == std::string_view::npos) return std::nullopt;
    // The index counts from 0 and the message from 1, hence the + 1.
    return "a control character in the " + field + " at column " + std::to_string(at + 1);
}

std::string real_text(double value) {
    char text[32];
    // Seven significant digits are about what a single holds: 90.0000076 is shown as 90.00001. The
    // longest result, with sign and exponent, stays well under 32 characters.
    std::snprintf(text, sizeof text, "%.7g", value);
    return text;
}

// What is wrong with the record, in the order of its fields; nothing when it holds a chart.
std::optional<std::string> fault(const NatalData& d, const NatalReals& reals) {
    const auto must = [](const std::string& what, const std::string& range) {
        return what + "; it must be " + range;
    };
    if (auto wrong = control_character(d.name, "name")) return wrong;
    if (d.month < 1 || d.month > 12) return must("month " + std::to_string(d.month), "1 to 12");
    if (d.year < first_birth_year || d.year > last_birth_year)
        return must("year " + std::to_string(d.year),
                    std::to_string(first_birth_year) + " to " + std::to_string(last_birth_year));
    // The limit follows the year as well as the month, so February 29 passes only in a leap year.
    const int16_t length = month_lengths(leap_year_of(d.year))[d.month];
    if (d.day < 1 || d.day > length)
        return must("day " + std::to_string(d.day),
                    "1 to " + std::to_string(length) + " in month " + std::to_string(d.month) + " of " +
                        std::to_string(d.year));
    // Job entry does not range-test times: only a value no clock can mean is refused.
    if (!within(reals.clock_time, 0, 10000))
        return must("clock time " + real_text(reals.clock_time), "0 to 10000 hours");
    if (auto wrong = control_character(d.am_pm, "AM/PM marker")) return wrong;
    if (auto wrong = control_character(d.zone_abbreviation, "time zone abbreviation")) return wrong;
    if (!within(reals.zone_hours, -24, 24))
        return must("zone hours " + real_text(reals.zone_hours), "-24 to 24");
    if (d.house_system < 1 || d.house_system > 8)
        return must("house system " + std::to_string(d.house_system), "1 to 8");
    // North as it is, south as 360 minus it: nothing lies between 90 and 270. Job entry sums
    // degrees, minutes and seconds in single precision, which can pass 90 by a unit of the last
    // place (1 N 3790 93000 gives 90.0000076).
    constexpr double single_rounding = 1e-4;
    // 45 degrees south is stored as 315 and passes, as does 90.0000076, while 90.001 and 180 are
    // refused. The allowance applies only at the two inner ends; 0 and 360 are exact limits.
    if (!within(reals.latitude, 0, 90 + single_rounding) && !within(reals.latitude, 270 - single_rounding, 360))
        return must("latitude " + real_text(reals.latitude), "0 to 90 (north) or 270 to 360 (south)");
    if (!within(reals.longitude, 0, 360))
        return must("longitude " + real_text(reals.longitude), "0 to 360");
    if (auto wrong = control_character(d.place, "place")) return wrong;
    // The message names the byte because these options have no better name a user could look for.
    if (d.option_111 < 0 || d.option_111 > 3)
        return must("chart option " + std::to_string(d.option_111) + " at byte 111", "0 to 3");
    if (d.option_122 < 0 || d.option_122 > 1)
        return must("chart option " + std::to_string(d.option_122) + " at byte 122", "0 or 1");
    return std::nullopt;
}

}  // namespace

// Fills a record field by field. Nothing is range-tested here, so values that fault would refuse
// are written as they are and noticed only on reading.
std::array<uint8_t, natal_record_length> natal_data_record(const NatalData& data) {
    namespace f = natal_record;
    // The braces set each byte to zero, so a byte that no line below writes has a fixed value and
    // equal charts give equal records.
    std::array<uint8_t, natal_record_length> r{};
    uint8_t* p = r.data();
    put_text_field(p + f::name, data.name, f::name_width);
    put_int16_le(p + f::month, data.month);
    put_int16_le(p + f::day, data.day);
    put_int16_le(p + f::year, data.year);
    double_to_real4(data.clock_time, p + f::clock_time_real4);
    put_text_field(p + f::am_pm, data.am_pm, f::am_pm_width);
    put_text_field(p + f::zone_abbreviation, data.zone_abbreviation, f::zone_abbreviation_width);
    double_to_real4(data.zone_hours, p + f::zone_hours_real4);
    put_int16_le(p + f::delta_t_seconds, data.delta_t);
    put_int16_le(p + f::house_system, data.house_system);
    double_to_real4(data.latitude, p + f::latitude_real4);
    double_to_real4(data.longitude, p + f::longitude_real4);
    put_text_field(p + f::place, data.place, f::place_width);
    put_int16_le(p + f::zodiac, data.zodiac);
    // From here on the reserved fields get fixed contents. NatalData has no members for them, so a
    // record that is read and written again gets these values whatever it held before.
    put_text_field(p + f::reserved_blanks_1, "", f::reserved_blanks_width);
    put_int16_le(p + f::reserved_word_1, 0);
    put_int16_le(p + f::reserved_word_2, 0);
    p[f::reserved_n_1] = 'N';
    double_to_real4(0.0, p + f::reserved_real4);
    p[f::reserved_code_0] = 0;
    p[f::reserved_n_2] = 'N';
    p[f::reserved_n_3] = 'N';
    p[f::reserved_n_4] = 'N';
    put_text_field(p + f::reserved_blanks_2, "", f::reserved_blanks_width);
    put_int16_le(p + f::option_111, data.option_111);
    p[f::reserved_blank_1] = ' ';
    p[f::reserved_blank_2] = ' ';
    put_int16_le(p + f::reserved_word_3, 0);
    put_int16_le(p + f::reserved_word_4, 0);
    put_int16_le(p + f::reserved_word_5, 0);
    // Derived from zodiac and not kept on its own: 1 gives 'Y', any other value a blank. Since
    // decoded ignores the mark, the zodiac word alone decides on reading.
    p[f::sidereal_mark] = data.zodiac == 1 ? 'Y' : ' ';
    put_int16_le(p + f::option_122, data.option_122);
    put_int16_le(p + f::reserved_word_6, 0);
    p[f::reserved_n_5] = 'N';
    return r;
}

bool write_natal_data(const std::string& file_name, const NatalData& data) {
    const auto record = natal_data_record(data);
    // The string is built from a range, not from a pointer to characters, because the record
    // contains zero bytes and would otherwise be cut at the first one.
    return replace_file(file_name, std::string(record.begin(), record.end()));
}

namespace {

// The record checked; messages begin with about.
Outcome<NatalData> checked_record(const uint8_t* record, const std::string& about) {
    NatalReals reals;
    NatalData data = decoded(record, reals);
    if (const std::optional<std::string> wrong = fault(data, reals)) return failure(about + " holds " + *wrong + ".");
    // Narrowed only after the test, when each value is known to be finite and small enough for a
    // float. A latitude a trace above 90 is kept as it is, not cut back to 90.
    data.clock_time = static_cast<float>(reals.clock_time);
    data.zone_hours = static_cast<float>(reals.zone_hours);
    data.latitude = static_cast<float>(reals.latitude);
    data.longitude = static_cast<float>(reals.longitude);
    return data;
}

}  // namespace

Outcome<NatalData> read_natal_data(const std::string& file_name) {
    const std::string about = "The natal data file " + file_name;
    // The existence test removes an empty file, so that case is reported as missing and not as too
    // short.
    if (!exists_removing_empty(file_name)) return failure(about + " is missing.");
    std::optional<RecordFile> file = open_record_file(file_name, natal_record_length, RecordAccess::read_only);
    if (!file) return failure(about + " cannot be read.");
    uint8_t record[natal_record_length];
    const bool whole = read_record(*file, 1, record);
    // Closed before the result is looked at, so that a short file does not leave it open.
    close_record_file(*file);
    // Only a file that is too short is refused; whatever follows the first record is not looked
    // at.
    if (!whole) return failure(about + " is shorter than one record of 128 bytes.");
    return checked_record(record, about);
}

Outcome<std::string> natal_data_at(const std::string& path) {
    const std::string one_record = " is not a natal data file (" + std::to_string(natal_record_length) + " bytes)";
    constexpr std::size_t length = natal_record_length;
    // The record length is also the reading limit: a longer file comes back as too_long, a shorter
    // one is caught by the size test below, and both get the same message.
    const RegularFileRead read = read_regular_file(path, length);
    switch (read.status) {
        case RegularFileStatus::read: break;
        case RegularFileStatus::not_regular: return failure(path + " is not a natal data file (not a regular file)");
        case RegularFileStatus::too_long: return failure(path + one_record);
        default: return failure(path + " cannot be read");
    }
    if (read.bytes.size() != length) return failure(path + one_record);
    const Outcome<NatalData> checked =
        checked_record(reinterpret_cast<const uint8_t*>(read.bytes.data()), "The natal data file " + path);
    if (!checked) return failure(checked.message);
    // The decoded chart served only for the check. Returning the bytes as read keeps the reserved
    // fields too, which a pass through natal_data_record would reset.
    return read.bytes;
}
