/*
 * Keeps the daily longitudes around the day being searched, taken from a copy of the whole year
 * file. locate_year_file sets the file name, load_day_map reads which days are present, and
 * fill_window then loads all the slots. After that the caller raises the current day by one before
 * each advance_window, which reads a single new day. Sidereal conversion changes the slots in
 * place and so follows each fill or advance. A step that asks for a pause has not touched the
 * slots.
 */
#include "stages/report/ephemeris_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/angles.h"
#include "common/calendar.h"
#include "formats/day_map.h"
#include "formats/ephemeris_mode.h"
#include "formats/precise_year_record.h"
#include "common/files.h"
#include "common/sidereal_offset.h"
#include "formats/year_file.h"
#include "stages/report/report_tables.h"
#include "formats/file_names.h"

namespace report {

namespace {

int days_in_year(const StageStateBlock& block) { return 365 + block.leap_year; }

// A precise year file has records of its own length.
int record_length_of(const StageStateBlock& block) {
    return mode_of_year_file(block.ephemeris_file_name) == EphemerisMode::precise
               ? precise_year_record_length
               : classic_year_record_length;
}

void read_day(const std::string& year_file, int length, int day, BodyLongitudes& into) {
    // Zeroed first, so a day before -2 or a record cut short by the end of the file decodes from
    // zero bytes wherever nothing was copied.
    uint8_t record[precise_year_record_length] = {};
    // A record past the end of the file reads as zero bytes; only the window's last slot can
    // ask for one, and that slot feeds no computation.
    if (day >= -2) {
        // Records count from 1, hence the subtraction: record 5 starts after 4 record lengths.
        const std::size_t at = static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) * static_cast<std::size_t>(length);
        if (at < year_file.size())
            std::memcpy(record, year_file.data() + at,
                        std::min<std::size_t>(static_cast<std::size_t>(length), year_file.size() - at));
    }
    into = length == precise_year_record_length ? day_longitudes(decode_precise_day(record))
                                                : day_longitudes(decode_day_record(record));
}

bool read_year_file(DayWindow& window, const StageStateBlock& block) {
    std::optional<std::string> bytes = read_whole_file(block.ephemeris_file_name);
    if (!bytes) return false;
    window.year_file = std::move(*bytes);
    return true;
}

}  // namespace

bool locate_year_file(StageStateBlock& block, Console& console) {
    const std::string year = std::to_string(block.current_year);
    // The next year's file is kept where the job's first year is (the ephemeris cache, or the
    // working directory).
    const YearFileLookup found =
        find_year_file(year, working_directory_mode(), folder_of_year_file(block.ephemeris_file_name));
    // The old name is replaced only now, because the lookup above takes its folder from it. The
    // new name is stored even when the file is not present.
    block.ephemeris_file_name = found.name;
    if (!found.notice.empty()) {
        // Ends a partly written console line so that the notice starts on a line of its own.
        if (console.column != 1) show_line(console);
        show_line(console, found.notice);
    }
    if (found.present) return true;
    block.ephemeris_request = yes;
    if (console.column != 1) show_line(console);
    show_line(console, "Initializing ephemeris file for year " + year + " ...");
    return false;
}

Outcome<Done> load_day_map(StageStateBlock& block) {
    // The leading :: selects the function of the global namespace rather than this one.
    if (::load_day_map(block.ephemeris_file_name, block.ephemeris_day_map)) return done();
    return failure("Ephemeris file " + block.ephemeris_file_name + " cannot be read");
}

std::optional<int> first_missing_day(const StageStateBlock& block, int from_day, int to_day) {
    for (int day = from_day; day <= to_day; ++day) {
        // Days outside the year are passed over, not reported missing. With current day 1 the
        // window spans days -1 to 4, and only 1 to 4 are looked up.
        if (day < 1 || day > days_in_year(block)) continue;
        if (!day_map_bit(block.ephemeris_day_map, day)) return day;
    }
    return std::nullopt;
}

WindowOutcome fill_window(DayWindow& window, const StageStateBlock& block) {
    // Cleared before the checks, so a fill that ends early leaves no older day marked as valid.
    window.has_before = false;
    const int day = block.current_day;
    if (first_missing_day(block, day - 2, day + 3)) return WindowOutcome::pause_for_days;
    if (!read_year_file(window, block)) return WindowOutcome::file_unreadable;
    for (int n = day - 2; n <= day + 3; ++n)
        read_day(window.year_file, record_length_of(block), n, window.slot[static_cast<std::size_t>(n - day + 2)]);
    // The year file begins with day -2.
    const int before = day - 3;
    // Current day 1 reaches back to day -2, the first in the file; current day 0 would need day -3
    // and goes without.
    if (before >= -2 && !first_missing_day(block, before, before)) {
        read_day(window.year_file, record_length_of(block), before, window.before);
        window.has_before = true;
    }
    return WindowOutcome::ready;
}

WindowOutcome advance_window(DayWindow& window, const StageStateBlock& block, bool check_day) {
    const int day = block.current_day;
    // The other five days are already in the slots, so only the incoming one is looked up.
    if (check_day && first_missing_day(block, day + 3, day + 3))
        return WindowOutcome::pause_for_days;
    // A copy already held is used without comparing it with the block's file name, so a change of
    // year file needs a fill first.
    if (window.year_file.empty() && !read_year_file(window, block)) return WindowOutcome::file_unreadable;
    // Slot 0 is saved before the shift overwrites it, and the shift runs upwards so that each slot
    // is copied before it is replaced.
    window.before = window.slot[0];
    window.has_before = true;
    for (std::size_t k = 0; k < 5; ++k) window.slot[k] = window.slot[k + 1];
    read_day(window.year_file, record_length_of(block), day + 3, window.slot[5]);
    return WindowOutcome::ready;
}

CalendarDate date_of_day(int day, const StageStateBlock& block) {
    const MonthLengths lengths = report_month_lengths(block.leap_year);
    int month = 1;
    int n = day;
    // In a 365-day year, day 60 loses 31 and 28 and becomes March 1, and day 366 becomes day 1 of
    // month 13. The month test comes first, so the table is not read at 13. Days below 1 stay in
    // month 1 unchanged.
    while (month <= 12 && lengths[static_cast<std::size_t>(month)] < n) {
        n -= lengths[static_cast<std::size_t>(month)];
        ++month;
    }
    return {static_cast<int16_t>(month), static_cast<int16_t>(n), block.current_year};
}

double sidereal_offset_of_day(int day, const StageStateBlock& block) {
    const CalendarDate date = date_of_day(day, block);
    // Month 13 of a year is the January after it, as the Julian day rule counts months.
    const JulianInstant instant = julian_day(date.year, date.month, date.day, 0.0f,
                                             block.natal_zone_hours, block.delta_t);
    return sidereal_offset(instant.julian_day);
}

// The offset is added in place, so a slot must be converted just once after it is read: from slot
// 0 after a fill, from slot 5 after an advance. Converting it again would add the offset twice.
void sidereal_conversion(DayWindow& window, const StageStateBlock& block, int first_slot) {
    auto convert = [&](BodyLongitudes& longitudes, int day) {
        const double offset = sidereal_offset_of_day(day, block);
        for (int body = 1; body <= 11; ++body)
            longitudes[body] = reduce_360(static_cast<float>(static_cast<double>(longitudes[body]) + offset));
    };
    for (int k = first_slot; k <= 5; ++k)
        convert(window.slot[static_cast<std::size_t>(k)], block.current_day - 2 + k);
    // A fill's day before slot 0 too; an advance keeps the converted slot 0.
    if (first_slot == 0 && window.has_before) convert(window.before, block.current_day - 3);
}

}  // namespace report
