// Zones of the tz database: the births table with known offsets (also checked by a second reader
// of the database), the spelling of typed names, the abbreviation rule and the hours kept.
#include <gtest/gtest.h>

#include "common/time_zones.h"
#include "tests/support/zone_births.h"

namespace {

TEST(TimeZones, BirthsWithKnownOffsets) {
    const std::vector<ZoneBirth> births = zone_births();
    ASSERT_GE(births.size(), 9u);
    for (const ZoneBirth& b : births) {
        const std::string what = b.zone + " " + std::to_string(b.month) + "/" + std::to_string(b.day) + "/" +
                                 std::to_string(b.year) + " " + b.clock + " " + b.am_pm;
        const std::optional<ClockLookup> found = zone_at_clock(b.zone, b.year, b.month, b.day, b.seconds_of_day);
        ASSERT_TRUE(found.has_value()) << what;
        const char* kinds[] = {"unique", "skipped", "repeated"};
        EXPECT_EQ(kinds[static_cast<int>(found->kind)], b.kind) << what;
        EXPECT_EQ(found->earlier.offset_seconds, b.offset) << what;
        EXPECT_EQ(found->earlier.abbreviation, b.abbreviation) << what;
        if (b.kind != "unique") {
            EXPECT_EQ(found->later.offset_seconds, b.second_offset) << what;
            EXPECT_EQ(found->later.abbreviation, b.second_abbreviation) << what;
        }
        // The instant the clock time stands for reads back with the same offset.
        if (b.kind == "unique") {
            const int64_t instant = instant_of(b.year, b.month, b.day, b.seconds_of_day) - b.offset;
            const std::optional<ZoneMoment> back = zone_at_instant(b.zone, instant);
            ASSERT_TRUE(back.has_value());
            EXPECT_EQ(back->offset_seconds, b.offset) << what;
        }
    }
}

TEST(TimeZones, TypedNamesInTheDatabasesSpelling) {
    EXPECT_EQ(zone_name_of("America/New_York"), "America/New_York");
    EXPECT_EQ(zone_name_of("america/new_york"), "America/New_York");
    EXPECT_EQ(zone_name_of("EUROPE/PARIS"), "Europe/Paris");
    for (const char* refused : {"Mars/Olympus_Mons", "../etc/passwd", "/usr/share/zoneinfo/UTC", "America",
                                "America/", "America//New_York", "Europe/Paris x", ""})
        EXPECT_FALSE(zone_name_of(refused).has_value()) << refused;
    // Abbreviations, kept upper case and filled to 4 characters, keep their fixed hours even where
    // the database has a file of that name; a short name of the database is kept as it spells it.
    EXPECT_FALSE(is_zone_name("EST "));
    EXPECT_FALSE(is_zone_name("CET "));
    EXPECT_FALSE(is_zone_name("GMT0"));
    EXPECT_TRUE(is_zone_name("CET"));
    EXPECT_TRUE(is_zone_name("UTC"));
    EXPECT_TRUE(is_zone_name("Iran"));
    EXPECT_FALSE(is_zone_name("IRAN"));
    EXPECT_TRUE(is_zone_name("America/New_York"));
    EXPECT_FALSE(is_zone_name("america/new_york"));  // a job keeps the database's spelling
    EXPECT_TRUE(is_zone_name("Etc/UTC"));
}

TEST(TimeZones, AbbreviationsAndHoursAsTheSuiteKeepsThem) {
    EXPECT_EQ(short_abbreviation("EST"), "EST");
    EXPECT_EQ(short_abbreviation("AEDT"), "AEDT");
    EXPECT_EQ(short_abbreviation("+0530"), "+530");
    EXPECT_EQ(short_abbreviation("-0330"), "-330");
    EXPECT_EQ(short_abbreviation("+1030"), "+103");
    EXPECT_EQ(short_abbreviation("-03"), "-03");
    EXPECT_EQ(short_abbreviation("CHADT"), "CHAD");
    EXPECT_EQ(hours_west_of(-4 * 3600), 4.0f);
    EXPECT_EQ(hours_west_of(19800), -5.5f);
    EXPECT_EQ(hours_west_of(-(5 * 3600 + 50 * 60 + 36)), static_cast<float>((5 * 3600 + 50 * 60 + 36) / 3600.0));
    EXPECT_EQ(instant_of(1970, 1, 1, 0), 0);
    EXPECT_EQ(instant_of(2000, 3, 1, 60), 951868860);
}

}  // namespace
