/*
 * Finds time zone names in the system's zone database and answers offset and abbreviation through
 * cctz, either for an instant or for a local clock reading. Typed names go through zone_name_of,
 * which yields the database's own spelling; the lookups take such a name and return nothing when
 * it cannot be loaded. Instants are counted in seconds, and offsets are positive east until
 * hours_west_of turns the sign.
 */
#include "common/time_zones.h"

#include <cctz/civil_time.h>
#include <cctz/time_zone.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "common/calendar.h"

namespace {

// Keeps a typed name inside the zone folder: a leading slash would make the joined path absolute,
// and since a dot is not accepted, ".." cannot climb out.
bool plain_zone_text(std::string_view text) {
    if (text.empty() || text.size() > 64 || text.front() == '/' || text.back() == '/') return false;
    for (char c : text) {
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '/' || c == '_' || c == '-' || c == '+';
        if (!fits) return false;
    }
    return text.find("//") == std::string_view::npos;
}

// Folds ASCII letters only, so the result does not depend on the locale.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::filesystem::path zone_folder() {
    const char* folder = std::getenv("TZDIR");
    // An empty TZDIR counts as unset.
    return folder && *folder ? folder : "/usr/share/zoneinfo";
}

// Each part of the name in the database's own case, found among the folder's entries.
std::optional<std::string> database_spelling(std::string_view typed) {
    std::filesystem::path at = zone_folder();
    std::string spelled;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = typed.find('/', start);
        // For the last part slash is npos, and the huge length makes substr run to the end.
        // "europe/paris" is handled as "europe" and then "paris", giving "Europe/Paris".
        const std::string_view part = typed.substr(start, slash - start);
        std::error_code error;
        std::optional<std::string> found;
        // With the error code, a folder that is missing or cannot be opened yields no entries
        // instead of throwing, and the name counts as not found.
        for (const auto& entry : std::filesystem::directory_iterator(at, error)) {
            const std::string name = entry.path().filename().string();
            if (same_letters(name, part)) {
                found = name;
                break;
            }
        }
        if (!found) return std::nullopt;
        at /= *found;
        spelled += *found;
        if (slash == std::string_view::npos) return spelled;
        spelled += '/';
        start = slash + 1;
    }
}

bool load(const std::string& zone, cctz::time_zone& tz) { return cctz::load_time_zone(zone, &tz); }

using seconds_point = cctz::time_point<cctz::seconds>;

ZoneMoment moment_of(const cctz::time_zone& tz, const seconds_point& at) {
    const cctz::time_zone::absolute_lookup found = tz.lookup(at);
    return {found.offset, found.abbr ? found.abbr : ""};
}

}  // namespace

std::optional<std::string> zone_name_of(std::string_view typed) {
    if (!plain_zone_text(typed)) return std::nullopt;
    cctz::time_zone tz;
    const std::string exact(typed);
    // The spelling as typed comes first, which spares the folder search. The file check turns away
    // folders such as "America", and names cctz can load without a file.
    if (std::filesystem::is_regular_file(zone_folder() / exact) && load(exact, tz)) return exact;
    const std::optional<std::string> spelled = database_spelling(typed);
    if (spelled && std::filesystem::is_regular_file(zone_folder() / *spelled) && load(*spelled, tz))
        return spelled;
    return std::nullopt;
}

// Tells short zone names from four-letter abbreviations by case: "Cuba" has small letters and
// counts as a name, "AKST" does not. Anything under four characters without a slash counts, even
// an empty text.
bool is_short_zone_name(std::string_view name) {
    if (name.size() > 4 || name.find('/') != std::string_view::npos) return false;
    if (name.size() < 4) return true;
    for (char c : name)
        if (c >= 'a' && c <= 'z') return true;
    return false;
}

bool is_zone_name(std::string_view text) {
    // This can only reject four characters without a small letter, before any file is looked at.
    if (text.size() <= 4 && text.find('/') == std::string_view::npos && !is_short_zone_name(text)) return false;
    const std::optional<std::string> name = zone_name_of(text);
    // The case must match as well: "europe/paris" finds a zone but is not itself its name.
    return name && *name == text;
}

// The date and time are taken as they stand, with no zone offset applied. The 64-bit factor keeps
// the product from overflowing an int.
int64_t instant_of(int year, int month, int day, int64_t seconds_of_day) {
    return days_from_civil({year, month, day}) * int64_t{seconds_per_day} + seconds_of_day;
}

std::optional<ZoneMoment> zone_at_instant(const std::string& zone, int64_t instant) {
    cctz::time_zone tz;
    if (!load(zone, tz)) return std::nullopt;
    return moment_of(tz, seconds_point(cctz::seconds(instant)));
}

std::optional<ClockLookup> zone_at_clock(const std::string& zone, int year, int month, int day,
                                         int64_t seconds_of_day) {
    cctz::time_zone tz;
    if (!load(zone, tz)) return std::nullopt;
    // Adding the seconds to midnight carries over into other days: 90000 seconds is 01:00 of the
    // next day. This is clock arithmetic, so a zone change during the day does not shift the
    // reading.
    const cctz::civil_second clock = cctz::civil_second(year, month, day, 0, 0, 0) + seconds_of_day;
    const cctz::time_zone::civil_lookup found = tz.lookup(clock);
    ClockLookup result;
    switch (found.kind) {
        case cctz::time_zone::civil_lookup::UNIQUE:
            result.kind = ClockKind::unique;
            result.earlier = result.later = moment_of(tz, found.pre);
            break;
        case cctz::time_zone::civil_lookup::SKIPPED:
            result.kind = ClockKind::skipped;
            // The moments on both sides of the change are looked up, not found.pre: for a skipped
            // reading that instant already lies after the change. If clocks jump from 02:00 to
            // 03:00, 02:30 by the old offset is really 03:30 by the new one.
            result.earlier = moment_of(tz, found.trans - cctz::seconds(1));
            result.later = moment_of(tz, found.trans);
            break;
        case cctz::time_zone::civil_lookup::REPEATED:
            result.kind = ClockKind::repeated;
            // When clocks go back from 02:00 to 01:00, 01:30 comes twice: pre is the first pass,
            // with the old offset, and post the second.
            result.earlier = moment_of(tz, found.pre);
            result.later = moment_of(tz, found.post);
            break;
    }
    return result;
}

std::string short_abbreviation(std::string_view abbreviation) {
    std::string text(abbreviation);
    // Numeric abbreviations lose their leading zero first, so that the minutes survive the limit
    // of four: "+0545" becomes "+545". "+05" is short enough and stays.
    if (text.size() > 4 && (text[0] == '+' || text[0] == '-') && text[1] == '0') text.erase(1, 1);
    if (text.size() > 4) text.resize(4);
    return text;
}

// Turns seconds east into hours west: -18000 gives 5 and 19800 gives -5.5. Dividing as double
// keeps the half hours.
float hours_west_of(int offset_seconds) {
    return static_cast<float>(-static_cast<double>(offset_seconds) / 3600.0);
}
