/*
 * Packs and unpacks the day records of a yearly ephemeris file, checks such a file and finds the
 * one to use for a year. find_year_file leads: it runs check_year_file on a file before relying on
 * it, sets a damaged one aside in the working directory, and gives a partial file its complete
 * name once the day map is full. The record functions share one layout and one rule, that a full
 * circle is stored as 0, and the range check depends on it.
 */
#include "formats/year_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/binary_fields.h"
#include "common/calendar.h"
#include "common/chart_points.h"
#include "common/files.h"
#include "common/number_form.h"
#include "formats/day_map.h"
#include "formats/file_names.h"
#include "formats/precise_year_record.h"

// find_year_file reads the empty text as the sign that the damaged file still stands under its old
// name.
std::string set_aside_damaged_year_file(const std::string& name, const std::string& fault) {
    const std::string aside = damaged_file_name(name);
    if (!rename_file(name, aside)) return {};
    return "Ephemeris file " + name + " is damaged (" + fault + "); it is set aside as " + aside +
           " and its year computed again.";
}

// Records count from 1 and the first two hold the day map, so day -2 is record 3 and day 365 is
// record 370.
int ephemeris_record_of_day(int day) { return day + 5; }
// The 8 are two map records, three days before the year and three after it: 373 records in a
// common year, 374 in a leap year.
long complete_ephemeris_records(int16_t leap_year) { return 365 + (leap_year != 0 ? 1 : 0) + 8; }

uint32_t arc_seconds_of(double longitude) {
    const double s = longitude * 3600.0;
    // The fraction is compared with 0.5 directly because adding 0.5 first can itself round up a
    // value just below the half. The longitude must lie in 0 to 360 degrees: a negative one has no
    // defined conversion to unsigned, and only an exact full circle is wrapped.
    const double whole = std::floor(s);
    uint32_t value = static_cast<uint32_t>(s - whole < 0.5 ? whole : whole + 1.0);
    if (value == arc_seconds_per_circle) value = 0;
    return value;
}

uint16_t arc_minutes_of(float longitude) {
    // A longitude of 359.995 gives 21599.7 minutes, which rounds to 21600 and is then stored as 0.
    uint16_t value = static_cast<uint16_t>(std::floor(static_cast<double>(longitude) * 60.0 + 0.5));
    if (value == arc_minutes_per_circle) value = 0;
    return value;
}

DayRecord day_record_of(double sun, double moon, const Table<float, 16>& positions) {
    DayRecord day;
    day.sun_arc_seconds = arc_seconds_of(sun);
    day.moon_arc_seconds = arc_seconds_of(moon);
    // Slots 1 and 2 of the positions are not read: the Sun and the Moon come in as doubles of
    // their own.
    for (int slot = 3; slot <= transiting_body_count; ++slot) day.arc_minutes[slot] = arc_minutes_of(positions[slot]);
    return day;
}

void encode_day_record(const DayRecord& day, uint8_t* record) {
    put_uint24_be(record + 0, day.sun_arc_seconds);
    put_uint24_be(record + 3, day.moon_arc_seconds);
    // The two 3-byte fields fill bytes 0 to 5, so slot 3 starts at byte 6 and slot 11 ends the
    // record at byte 23. decode_day_record must keep the same offsets.
    for (int slot = 3; slot <= transiting_body_count; ++slot) put_uint16_be(record + 2 * slot, day.arc_minutes[slot]);
}

DayRecord decode_day_record(const uint8_t* record) {
    DayRecord day;
    day.sun_arc_seconds = get_uint24_be(record + 0);
    day.moon_arc_seconds = get_uint24_be(record + 3);
    for (int slot = 3; slot <= transiting_body_count; ++slot) day.arc_minutes[slot] = get_uint16_be(record + 2 * slot);
    return day;
}

bool day_record_in_range(const DayRecord& day) {
    // Three bytes can hold up to 16777215 and two bytes up to 65535, so a damaged record can well
    // decode to a value beyond the circle.
    if (day.sun_arc_seconds >= arc_seconds_per_circle ||
        day.moon_arc_seconds >= arc_seconds_per_circle) return false;
    for (int slot = 3; slot <= transiting_body_count; ++slot)
        if (day.arc_minutes[slot] >= arc_minutes_per_circle) return false;
    return true;
}

Table<float, 11> day_longitudes(const DayRecord& day) {
    Table<float, 11> longitudes;
    longitudes[1] = static_cast<float>(day.sun_arc_seconds / 3600.0);
    longitudes[2] = static_cast<float>(day.moon_arc_seconds / 3600.0);
    for (int body = 3; body <= transiting_body_count; ++body)
        longitudes[body] = static_cast<float>(day.arc_minutes[body] / 60.0);
    return longitudes;
}

Outcome<Done> check_year_file(const std::string& name, int16_t leap_year) {
    const std::optional<std::string> bytes = read_whole_file(name);
    if (!bytes) return done();
    const EphemerisMode mode = mode_of_year_file(name);
    const std::size_t record_length = static_cast<std::size_t>(
        mode == EphemerisMode::precise ? precise_year_record_length : classic_year_record_length);
    // Here the addend is used as it is, so it must be 0 or 1 to agree with
    // complete_ephemeris_records.
    const int days = 365 + leap_year;
    const std::size_t expected = static_cast<std::size_t>(complete_ephemeris_records(leap_year)) * record_length;
    // This must come before any record is read: the loop below indexes the bytes without further
    // checks, and its last day, N + 3, ends exactly at the expected length. A classic common year
    // has 373 x 24 = 8952 bytes.
    if (bytes->size() != expected)
        return failure("its length is " + std::to_string(bytes->size()) + " bytes, not " +
                       std::to_string(expected));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    const DayMap map = day_map_from(data);
    for (int day = -2; day <= days + 3; ++day) {
        // Only days 1 to N may be missing. The three days on either side have to be there in a
        // partial file too.
        if (day >= 1 && day <= days && !day_map_bit(map, day)) continue;
        const uint8_t* record = data + static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * record_length;
        // No body stands at 0 degrees with every other one, and none stands still: a record of
        // zeros was never written, whatever the map says.
        if (std::all_of(record, record + record_length, [](uint8_t b) { return b == 0; }))
            return failure("day " + std::to_string(day) + " holds no positions");
        const bool sound = mode == EphemerisMode::precise ? precise_day_in_range(decode_precise_day(record))
                                                          : day_record_in_range(decode_day_record(record));
        if (!sound) return failure("day " + std::to_string(day) + " holds positions out of range");
    }
    return done();
}

std::string year_file_in(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// Undoes year_file_in by cutting at the last slash, so a folder with slashes of its own comes back
// whole; a plain name gives the empty folder.
std::string folder_of_year_file(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

YearFileLookup find_year_file(const std::string& year_text, EphemerisMode mode, const std::string& folder) {
    const int16_t leap_year = leap_year_of(static_cast<int>(leading_number(year_text)));
    std::string notice;
    if (!folder.empty()) {
        // The cache holds complete files only; a damaged one is set aside by the run that
        // computes the year again, under the year's lock.
        const std::string cached = year_file_in(folder, complete_year_file_name(year_text, mode));
        // The presence test has to stand first, because check_year_file counts a file it cannot
        // read as sound.
        return YearFileLookup{cached, exists_removing_empty(cached) && check_year_file(cached, leap_year), notice};
    }
    const std::string complete = complete_year_file_name(year_text, mode);
    if (exists_removing_empty(complete)) {
        const Outcome<Done> sound = check_year_file(complete, leap_year);
        if (sound) return YearFileLookup{complete, true, notice};
        notice = set_aside_damaged_year_file(complete, sound.message);
        if (notice.empty()) return YearFileLookup{complete, true, notice};
    }
    const std::string partial = partial_year_file_name(year_text, mode);
    // Also reached after a damaged complete file was set aside; its notice then goes along with
    // whatever is found here.
    if (!exists_removing_empty(partial)) return YearFileLookup{partial, false, notice};
    if (const Outcome<Done> sound = check_year_file(partial, leap_year); !sound) {
        const std::string more = set_aside_damaged_year_file(partial, sound.message);
        // Both files of a year can be damaged, and the console then gets the two notices on
        // separate lines.
        if (!more.empty()) return YearFileLookup{partial, false, notice.empty() ? more : notice + "\n" + more};
    }
    DayMap map;
    // The rename is tried only when the map loads and is full. Should it fail, the file is still
    // usable and is returned under its partial name.
    if (load_day_map(partial, map) && day_map_complete(map) && rename_file(partial, complete))
        return YearFileLookup{complete, true, notice};
    return YearFileLookup{partial, true, notice};
}

bool load_day_map(const std::string& year_file_name, DayMap& map) {
    // The classic length serves both modes here, as check_year_file also takes the map from the
    // first bytes of either kind of file.
    constexpr int record_length = classic_year_record_length;
    std::optional<RecordFile> file =
        open_record_file(year_file_name, record_length, RecordAccess::read_only);
    if (!file) return false;
    uint8_t bytes[2 * record_length];
    (void)read_record(*file, 1, bytes);
    (void)read_record(*file, 2, bytes + record_length);
    close_record_file(*file);
    map = day_map_from(bytes);
    return true;
}

bool day_map_complete(const DayMap& map) {
    // 46 bytes hold 368 bits, enough for 366 days; 45 would end at day 360.
    for (int i = 1; i <= 46; ++i)
        if (map[i] != 255) return false;
    return true;
}
