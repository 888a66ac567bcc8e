/*
 * Picks the ephemeris file to use for a year and checks it before anyone reads positions from it.
 * find_year_file tries the complete file, then the partial one; year_file_fault tests length and
 * values, and set_aside renames a damaged file so that the search can go on. The day map tells
 * which days of a file are filled and whether a partial file can take the complete name.
 */
#include "formats/year_file.h"

#include <cmath>
#include <cstdint>

#include "common/binary_fields.h"
#include "common/calendar.h"
#include "common/files.h"
#include "common/number_form.h"
#include "formats/day_map.h"
#include "formats/file_names.h"
#include "formats/precise_year_record.h"

namespace {

bool classic_record_sound(const uint8_t* record) {
    // Whole arc seconds and arc minutes below a full circle.
    if (get_uint24_be(record) >= 1296000 || get_uint24_be(record + 3) >= 1296000) return false;
    // Slot 3 starts at byte 6, right after the two 3-byte values, and slot 11 ends the record at
    // byte 24. The limit is 360 x 60 minutes, as 1296000 is 360 x 3600 seconds.
    for (int slot = 3; slot <= 11; ++slot)
        if (get_uint16_be(record + 2 * slot) >= 21600) return false;
    return true;
}

bool precise_record_sound(const uint8_t* record) {
    const PreciseDay day = decode_precise_day(record);
    for (int body = 1; body <= 11; ++body) {
        const double l = day.longitude[body];
        // No body of the report moves 30 degrees in a day.
        if (!(l >= 0.0 && l < 360.0) || !(std::fabs(day.speed[body]) <= 30.0)) return false;
    }
    return true;
}

// The damaged file renamed and the notice that says so; empty when the rename failed, and the
// file is then left to the reader.
std::string set_aside(const std::string& name, const std::string& fault) {
    const std::string aside = damaged_file_name(name);
    // An earlier file already set aside under this name is replaced.
    if (!rename_file(name, aside)) return {};
    return "Ephemeris file " + name + " is damaged (" + fault + "); it is set aside as " + aside +
           " and its year computed again.";
}

}  // namespace

std::string year_file_fault(const std::string& name, int16_t leap_year) {
    const std::optional<std::string> bytes = read_whole_file(name);
    if (!bytes) return {};
    const EphemerisMode mode = mode_of_year_file(name);
    const std::size_t record_length = static_cast<std::size_t>(
        mode == EphemerisMode::precise ? precise_year_record_length : classic_year_record_length);
    const int days = 365 + leap_year;
    const std::size_t expected = static_cast<std::size_t>(days + 8) * record_length;
    // The exact length has to be settled first, since the loop below reads records without
    // checking bounds. A classic leap year needs (366 + 8) x 24 = 8976 bytes.
    if (bytes->size() != expected)
        return "its length is " + std::to_string(bytes->size()) + " bytes, not " + std::to_string(expected);
    DayMap map;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    for (int i = 1; i <= 48; ++i) map[i] = data[i - 1];
    for (int day = -2; day <= days + 3; ++day) {
        // A day missing from the map has no positions to judge; the days before and after the year
        // have no map bit and are checked regardless.
        if (day >= 1 && day <= days && !day_map_bit(map, day)) continue;
        // Day -2 falls on index 2, just past the two map records, and day N + 3 on the last
        // record.
        const uint8_t* record = data + static_cast<std::size_t>(day + 4) * record_length;
        const bool sound = mode == EphemerisMode::precise ? precise_record_sound(record)
                                                          : classic_record_sound(record);
        if (!sound) return "day " + std::to_string(day) + " holds positions out of range";
    }
    return {};
}

YearFileLookup find_year_file(const std::string& year_text, EphemerisMode mode) {
    const int16_t leap_year = leap_year_of(static_cast<int>(leading_number(year_text)));
    std::string notice;
    const std::string complete = complete_year_file_name(year_text, mode);
    if (file_exists(complete)) {
        const std::string fault = year_file_fault(complete, leap_year);
        if (fault.empty()) return YearFileLookup{complete, true, notice};
        notice = set_aside(complete, fault);
        // The rename failed, so the damaged file still holds its name and is returned as present.
        if (notice.empty()) return YearFileLookup{complete, true, notice};
    }
    const std::string partial = partial_year_file_name(year_text, mode);
    if (!file_exists(partial)) return YearFileLookup{partial, false, notice};
    if (const std::string fault = year_file_fault(partial, leap_year); !fault.empty()) {
        const std::string more = set_aside(partial, fault);
        // Both files can be damaged; the two notices then go out together on separate lines.
        if (!more.empty()) return YearFileLookup{partial, false, notice.empty() ? more : notice + "\n" + more};
    }
    DayMap map;
    // If the rename fails, the full file is still returned under its partial name.
    if (load_day_map(partial, map) && day_map_complete(map) && rename_file(partial, complete))
        return YearFileLookup{complete, true, notice};
    return YearFileLookup{partial, true, notice};
}

bool load_day_map(const std::string& year_file_name, DayMap& map) {
    // The map is the first 48 bytes of the file in either mode, so two reads of 24 fetch it
    // whatever the length of the day records.
    constexpr int record_length = 24;
    std::optional<RecordFile> file =
        open_record_file(year_file_name, record_length, RecordAccess::read_only);
    if (!file) return false;
    uint8_t bytes[2 * record_length];
    (void)read_record(*file, 1, bytes);
    (void)read_record(*file, 2, bytes + record_length);
    close_record_file(*file);
    for (int i = 1; i <= 48; ++i) map[i] = bytes[i - 1];
    return true;
}

bool day_map_complete(const DayMap& map) {
    // 46 bytes cover 368 days, enough for 366; a writer that left the spare bits clear would keep
    // its file partial.
    for (int i = 1; i <= 46; ++i)
        if (map[i] != 255) return false;
    return true;
}
