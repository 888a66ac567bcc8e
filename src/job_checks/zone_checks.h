#pragma once
// The zones of a job: the zone of the birth (item 3 with the hours of item 4) and the zone of the
// report (entries 9 and 10). A zone is typed as an abbreviation of up to 4 characters, a zone name
// of the tz database, or, for the birth, ATLAS, which leaves it to the place taken from the atlas.
// An abbreviation has fixed hours: those of the few job entry knows, else typed hours. A zone name
// has the hours the database gives, which for a birth may be none (a clock time the clocks
// skipped) or two (one they repeated): the caller asks which.
#include <string>
#include <string_view>

#include "common/time_zones.h"
#include "job_checks/checked.h"
#include "job_checks/date_checks.h"

inline constexpr std::string_view abbreviation_too_long = "Abbreviation must be 4 chars or less";
inline constexpr std::string_view abbreviation_not_printable = "Abbreviation must hold no control characters";
inline constexpr std::string_view unknown_zone_name =
    "No such zone in the tz database (zone names look like America/New_York)";
inline constexpr std::string_view zone_hours_range_message = "Hours must be between -14 and 14";
inline constexpr std::string_view skipped_clock_time =
    "That clock time did not exist there: the clocks were put forward";
inline constexpr std::string_view zone_form =
    "an abbreviation such as EST, or a zone name such as America/New_York";
inline constexpr std::string_view zone_form_with_atlas =
    "an abbreviation such as EST, a zone name such as America/New_York, or ATLAS for the zone of the place";
inline constexpr std::string_view zone_hours_form = "hours from -14 to 14, + if W, - if E";

// A name of 4 characters or less that the database knows (UTC, CET, Iran) and that is none of job
// entry's own abbreviations (EST, GMT keep their fixed hours) has both: it is the database's zone,
// unless hours are typed for it, which make it an abbreviation of those fixed hours as before.
struct ZoneText {
    std::string abbreviation;  // upper case, padded with blanks to 4 characters
    std::string zone_name;     // in the database's spelling
    bool from_atlas = false;
    bool short_name() const { return !abbreviation.empty() && !zone_name.empty(); }
};
// An empty answer is refused without a message: the dialog then shows the forms.
Checked<ZoneText> check_zone_text(std::string_view typed, bool atlas_allowed);

// The hours, positive west, of an abbreviation job entry knows: "GMT ", "UT  ", "ET  ", and P,
// M, C or E with S, D or W and T.
std::optional<float> known_zone_hours(std::string_view abbreviation);
// Typed hours from Greenwich, positive west.
Checked<float> check_zone_hours(std::string_view typed);
// The hours asked for a short zone name: empty takes the database's zone (nothing), typed hours
// keep the abbreviation.
Checked<std::optional<float>> check_hours_or_zone(std::string_view typed);

struct ZoneCandidate {
    std::string abbreviation;  // the database's, as long as it is
    float hours_west = 0;
    // As the natal data keep it: cut to 4 characters (time_zones.h) and padded with blanks.
    std::string kept_abbreviation() const;
};
// What the database gives for the birth's date and clock time: one moment (earlier), a skipped
// clock time (later holds the offset after the change) or a repeated one (earlier and later).
struct BirthZone {
    ClockKind kind = ClockKind::unique;
    ZoneCandidate earlier;
    ZoneCandidate later;
};
// Refused for a zone the database lacks.
Checked<BirthZone> zone_at_birth(const std::string& zone_name, const CalendarDate& date, int clock_seconds);
inline constexpr std::string_view repeated_time_form = "1 for the first time, 2 for the second";
// Which moment of a repeated clock time: 1 (earlier) or 2 (later), rounded.
Checked<int> check_repeated_time_choice(std::string_view typed);
inline constexpr std::string_view repeated_time_word_form =
    "earlier (the first time the clock showed it) or later (the second time)";
// The same choice by word, in any case: earlier (1) or later (2).
Checked<int> check_repeated_time_word(std::string_view typed);

// The hours from Greenwich, positive west, of a report zone named in the database: those in force
// at noon Greenwich time of the stored starting date (0/0/0 when it is none).
float report_zone_hours_west(const std::string& zone_name, std::string_view starting_date);
