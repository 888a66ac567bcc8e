#pragma once
// Zones of the tz database, read through the system's zone files with their whole history (local
// mean time, war time, double summer time): the offset and abbreviation in force at an instant,
// and the instants a local clock reading stands for. Job entry and the report stage both reach
// zones only through here, by the zone name a job holds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The database's spelling of a zone name typed in any case ("america/new_york" gives
// "America/New_York"); nothing when the database has no such zone. Only letters, digits and
// "/", "_", "-", "+" are looked up, never a path leaving the database.
std::optional<std::string> zone_name_of(std::string_view typed);
// A job's zone text names a database zone, not an abbreviation: the database knows it by that
// spelling, and it is none of the texts job entry keeps abbreviations as (upper case, padded
// with blanks to 4 characters). Abbreviations keep their fixed hours.
bool is_zone_name(std::string_view text);
// A database name of 4 characters or less that a job can hold apart from an abbreviation: shorter
// than 4 characters ("UTC", "NZ"), or with a lower-case letter ("Iran").
bool is_short_zone_name(std::string_view name);

struct ZoneMoment {
    int offset_seconds = 0;    // east of Greenwich
    std::string abbreviation;  // the database's, as long as it is
};

// Seconds from 1970 January 1, 0h UT, of a calendar date and seconds of that day.
int64_t instant_of(int year, int month, int day, int64_t seconds_of_day);
// The offset in force at an instant; nothing for a zone the database lacks.
std::optional<ZoneMoment> zone_at_instant(const std::string& zone, int64_t instant);

enum class ClockKind { unique, skipped, repeated };
struct ClockLookup {
    ClockKind kind = ClockKind::unique;
    ZoneMoment earlier;  // unique: the one moment; repeated: the first time the clock showed it
    ZoneMoment later;    // repeated: the second time; skipped: the offset after the change
};
// A local clock reading of a date in a zone: unique, skipped by a change of clocks, or repeated.
std::optional<ClockLookup> zone_at_clock(const std::string& zone, int year, int month, int day,
                                         int64_t seconds_of_day);

// The abbreviation as the suite keeps it, at most 4 characters: a numeric one such as "+0530"
// drops the leading zero of its hours ("+530"); then anything past 4 characters is cut.
std::string short_abbreviation(std::string_view abbreviation);
// Hours from Greenwich positive west, as natal data keep them, of an offset east in seconds.
float hours_west_of(int offset_seconds);
