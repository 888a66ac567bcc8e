// The checks of the zones and of delta T: the zone typed (abbreviation, tz database name, ATLAS),
// the hours of an abbreviation or typed, what the database gives for a birth (one moment, a
// skipped or a repeated clock time with both candidates) and for a report, delta T of a date.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "job_checks/delta_t.h"
#include "job_checks/zone_checks.h"
#include "tests/job_checks/refusals.h"
#include "tests/support/zone_births.h"

namespace {

// The slash decides how a text is read: "E/T" has three characters, yet it is refused as an
// unknown zone name rather than taken as an abbreviation. Case does not matter on input: "est"
// comes back as "EST " in capitals, padded to four characters, and "america/new_york" in the
// database's own spelling. Where ATLAS is not allowed, the word is an abbreviation of five
// characters and is refused for its length.
TEST(ZoneText, AbbreviationZoneNameOrAtlas) {
    struct Case {
        std::string typed;
        bool atlas_allowed;
        std::string abbreviation, zone_name;
        bool from_atlas;
        std::string message;  // for a refusal: the dialog's message, empty when it shows the forms
        bool refused;
    };
    const std::vector<Case> cases = {
        {"est", false, "EST ", "", false, "", false},
        {"ET", false, "ET  ", "", false, "", false},
        {"bst", true, "BST ", "", false, "", false},
        {"ABCD", false, "ABCD", "", false, "", false},
        {"america/new_york", false, "", "America/New_York", false, "", false},
        {"Asia/Kolkata", true, "", "Asia/Kolkata", false, "", false},
        {"atlas", true, "", "", true, "", false},
        {"ATLAS", false, "", "", false, "Abbreviation must be 4 chars or less", true},
        {"EASTERN", true, "", "", false, "Abbreviation must be 4 chars or less", true},
        {"Mars/Olympus_Mons", false, "", "", false,
         "No such zone in the tz database (zone names look like America/New_York)", true},
        {"E/T", false, "", "", false, "No such zone in the tz database (zone names look like America/New_York)", true},
        {"E\x1bT", false, "", "", false, "Abbreviation must hold no control characters", true},
        {"", false, "", "", false, "", true},
        {"", true, "", "", false, "", true},
    };
    for (const Case& c : cases) {
        const Checked<ZoneText> zone = check_zone_text(c.typed, c.atlas_allowed);
        // Empty typed text is refused with an empty message, and the form it states depends on
        // atlas_allowed, so the table holds that case once with the flag and once without.
        if (c.refused) {
            expect_refused(zone, "Time zone abbreviation", c.atlas_allowed ? zone_form_with_atlas : zone_form,
                           c.message, c.typed);
            continue;
        }
        ASSERT_TRUE(zone) << c.typed;
        EXPECT_EQ(zone->abbreviation, c.abbreviation) << c.typed;
        EXPECT_EQ(zone->zone_name, c.zone_name) << c.typed;
        EXPECT_EQ(zone->from_atlas, c.from_atlas) << c.typed;
    }
}

TEST(ZoneHours, KnownAbbreviationsAndTypedHours) {
    // Hours count positive to the west, so "EST " is 5. The lookup takes the padded four
    // characters as a whole: "ESTX" gives nothing although it begins like EST. Nothing is a
    // different answer from 0, which "GMT ", "UT  " and "ET  " give.
    const std::pair<const char*, std::optional<float>> known[] = {
        {"EST ", 5.0f}, {"EDT ", 4.0f}, {"EWT ", 4.0f}, {"CST ", 6.0f}, {"CDT ", 5.0f}, {"MST ", 7.0f},
        {"PST ", 8.0f}, {"PDT ", 7.0f}, {"GMT ", 0.0f}, {"UT  ", 0.0f}, {"ET  ", 0.0f},
        {"BST ", std::nullopt}, {"AST ", std::nullopt}, {"EXT ", std::nullopt}, {"ESTX", std::nullopt},
        {"UTC ", std::nullopt},
    };
    for (const auto& [abbreviation, hours] : known) EXPECT_EQ(known_zone_hours(abbreviation), hours) << abbreviation;

    // Blanks around the number are accepted, and both limits belong to the range: 14 and -14 pass.
    for (const auto& [typed, hours] : {std::pair{"-1", -1.0f}, {"5.5", 5.5f}, {" 14 ", 14.0f}, {"-14", -14.0f}})
        EXPECT_EQ(check_zone_hours(typed).value, hours) << typed;
    // A number out of range is refused with a message, while text that is not wholly a number,
    // such as "5 hours", is refused with an empty one.
    for (const auto& [typed, message] :
         {std::pair{"15", "Hours must be between -14 and 14"}, {"-14.5", "Hours must be between -14 and 14"},
          {"x", ""}, {"", ""}, {"5 hours", ""}})
        expect_refused(check_zone_hours(typed), "Hours from Greenwich", zone_hours_form, message, typed);
}

TEST(BirthZone, WhatTheDatabaseGivesForTheBirthsOfTheTable) {
    int checked = 0;
    // The table states offsets in seconds east of Greenwich and the check gives hours west, hence
    // the change of sign: -18000 becomes 5.0.
    for (const ZoneBirth& b : zone_births()) {
        const Checked<BirthZone> zone =
            zone_at_birth(b.zone, CalendarDate{static_cast<int16_t>(b.month), static_cast<int16_t>(b.day),
                                               static_cast<int16_t>(b.year)},
                          b.seconds_of_day);
        ASSERT_TRUE(zone) << b.zone;
        // A kind in the table that is neither "unique" nor "skipped" counts as repeated, so a
        // misspelt one fails at the comparison below unless the zone really repeats the time.
        const ClockKind kind = b.kind == "unique" ? ClockKind::unique
                               : b.kind == "skipped" ? ClockKind::skipped
                                                      : ClockKind::repeated;
        EXPECT_EQ(zone->kind, kind) << b.zone;
        // A skipped time is compared by the hours of its later candidate; a unique or repeated one
        // by its earlier candidate, and a repeated one by the later candidate as well.
        if (kind == ClockKind::skipped) {
            EXPECT_EQ(zone->later.hours_west, static_cast<float>(-b.second_offset / 3600.0)) << b.zone;
        } else {
            EXPECT_EQ(zone->earlier.abbreviation, b.abbreviation) << b.zone;
            EXPECT_EQ(zone->earlier.hours_west, static_cast<float>(-b.offset / 3600.0)) << b.zone;
        }
        if (kind == ClockKind::repeated) {
            EXPECT_EQ(zone->later.abbreviation, b.second_abbreviation) << b.zone;
            EXPECT_EQ(zone->later.hours_west, static_cast<float>(-b.second_offset / 3600.0)) << b.zone;
        }
        ++checked;
    }
    // Without a lower limit, an empty table would pass with nothing compared.
    EXPECT_GE(checked, 9);
    // Kept as the natal data keep it: 4 characters, a numeric abbreviation without its leading zero.
    EXPECT_EQ((ZoneCandidate{"+0630", -6.5f}.kept_abbreviation()), "+630");
    // The parentheses around the braced candidate are needed: the macro would otherwise split its
    // arguments at the comma inside the braces.
    EXPECT_EQ((ZoneCandidate{"EST", 5.0f}.kept_abbreviation()), "EST ");
    EXPECT_EQ((ZoneCandidate{"BDST", -2.0f}.kept_abbreviation()), "BDST");
    // The last argument is just the label shown when an expectation fails, so a shortened name
    // will do.
    expect_refused(zone_at_birth("Mars/Olympus_Mons", CalendarDate{1, 1, 2000}, 0), "Time zone abbreviation",
                   zone_form, "No such zone in the tz database (zone names look like America/New_York)", "Mars");

    // The number is rounded before it is judged: 2.4 gives 2, and 1.5 goes up to 2.
    for (const auto& [typed, which] : {std::pair{"1", 1}, {"2", 2}, {" 2.4", 2}, {"1.5", 2}})
        EXPECT_EQ(check_repeated_time_choice(typed).value, which) << typed;
    // A number other than 1 or 2 is treated like unreadable text: both are refused with an empty
    // message.
    for (const char* typed : {"3", "0", "x", ""})
        expect_refused(check_repeated_time_choice(typed), "Which one?", repeated_time_form, "", typed);
}

// The hours follow the clock in force on the date, not the zone's standard time: New York gives 5
// in January and 4 in July, and Sydney, on summer time in January, gives -11.
TEST(ReportZone, HoursAtNoonGreenwichOfTheStartingDate) {
    EXPECT_EQ(report_zone_hours_west("America/New_York", " 1/ 1/2025"), 5.0f);
    EXPECT_EQ(report_zone_hours_west("America/New_York", " 7/ 1/2025"), 4.0f);
    EXPECT_EQ(report_zone_hours_west("Australia/Sydney", " 1/ 1/2027"), -11.0f);
    EXPECT_EQ(report_zone_hours_west("Asia/Kolkata", " 3/ 1/1985"), -5.5f);
}

TEST(DeltaT, OfADateOrTyped) {
    struct Case {
        std::string abbreviation;
        int month, day, year;
        std::optional<int16_t> seconds;  // nothing: typed
    };
    // "ET  " gives 0 whatever the date, even in 1800, where "EST " has no value. The whole of 1800
    // is without one, up to December 31, while a date in 1801 gives 6. Both dates of 1950 give 29.
    const std::vector<Case> cases = {
        {"ET  ", 1, 1, 1800, 0},     {"ET  ", 7, 15, 1950, 0},     {"EST ", 7, 15, 1950, 29},
        {"EST ", 1, 1, 1950, 29},    {"    ", 1, 1, 1985, 55},     {"EST ", 6, 30, 1801, 6},
        {"EST ", 12, 31, 2000, 64},  {"EST ", 1, 1, 2027, 72},     {"EST ", 1, 1, 1800, std::nullopt},
        {"EST ", 12, 31, 1800, std::nullopt},
    };
    // The comparison is between optionals, so a delta T of 0 and the absence of a value cannot
    // pass for each other.
    for (const Case& c : cases)
        EXPECT_EQ(delta_t_of(c.abbreviation, c.month, c.day, c.year), c.seconds)
            << c.abbreviation << c.month << "/" << c.day << "/" << c.year;

    // A fraction is rounded, 55.5 to 56, and both ends of the 16-bit range are accepted.
    for (const auto& [typed, seconds] : {std::pair{"-12", -12}, {"55.5", 56}, {"32767", 32767}, {"-32768", -32768}})
        EXPECT_EQ(check_delta_t(typed).value, seconds) << typed;
    for (const auto& [typed, message] : {std::pair{"40000", "Delta T must be between -32768 and 32767"},
                                         {"-32769", "Delta T must be between -32768 and 32767"}, {"x", ""}, {"", ""}})
        expect_refused(check_delta_t(typed), "Delta T in seconds", delta_t_form, message, typed);
}

}  // namespace
