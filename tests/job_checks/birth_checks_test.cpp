// The checks of the natal data items: name and place, birth date, clock time and AM or PM,
// house system, latitude and longitude (typed, or a place of the atlas), zodiac.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "job_checks/birth_checks.h"
#include "job_checks/date_checks.h"
#include "job_checks/place_checks.h"
#include "tests/job_checks/refusals.h"
#include "tests/support/work_dir.h"

namespace {

// One typed answer with the refusal expected for it. An empty message doubles as the mark of
// acceptance, so this table cannot express a refusal that carries no message.
struct TextCase {
    std::string typed;
    std::string message;  // empty: accepted as typed
};

// Name and place share the length limit and the ban on control characters. The messages differ:
// the item label "Place" becomes "Place name" in its message, while "Name" stays as it is.
TEST(NameAndPlace, TwentyFourCharactersWithoutControlCharacters) {
    // 24 characters are the last length accepted and 25 the first refused. An empty name passes,
    // and 0x7F counts as a control character just as the tab does.
    const std::vector<TextCase> names = {
        {"Smith", ""},
        {"", ""},
        {std::string(24, 'b'), ""},
        {std::string(25, 'a'), "Name must be 24 chars or less"},
        {"Sm\tith", "Name must hold no control characters"},
        {"Smith\x7f", "Name must hold no control characters"},
    };
    for (const TextCase& c : names) {
        const Checked<std::string> name = check_name(c.typed);
        // An accepted answer must come back unchanged, neither trimmed nor recased. A refusal is
        // compared in four parts: the item's label, the accepted form, the message and the answer
        // as typed.
        if (c.message.empty()) EXPECT_EQ(name.value, c.typed);
        else expect_refused(name, "Name", "24 chars or less", c.message, c.typed);
    }
    // A \x escape takes in as many hexadecimal digits as follow it. "New\x01York" works because Y
    // is not such a digit; a name going on with A to F would need the literal split after the
    // escape.
    const std::vector<TextCase> places = {
        {"Boston, Mass.", ""},
        {std::string(25, 'p'), "Place name must be 24 chars or less"},
        {"New\x01York", "Place name must hold no control characters"},
    };
    for (const TextCase& c : places) {
        const Checked<std::string> place = check_place(c.typed);
        if (c.message.empty()) EXPECT_EQ(place.value, c.typed);
        else expect_refused(place, "Place", "24 chars or less", c.message, c.typed);
    }
}

// The rows wrong in two items fix the order of the checks: 13/1/1750 has a bad month and a bad
// year and must report the year, while 13/1/1950 gets as far as the month.
TEST(BirthDate, YearMonthDayInThatOrder) {
    struct Case {
        std::string typed;
        std::optional<CalendarDate> date;
        std::string message;
    };
    // The day's upper limit in the message follows month and year: 28 for February 1900, which is
    // no leap year, 30 for April, 31 for January. The blank at the end of the day messages is part
    // of the text and must be kept.
    const std::vector<Case> cases = {
        {"7/15/1950", CalendarDate{7, 15, 1950}, ""},
        {" 7 15 1950", CalendarDate{7, 15, 1950}, ""},
        {"7.15.1950", CalendarDate{7, 15, 1950}, ""},  // a point separates groups like any other sign
        {"2/29/2000", CalendarDate{2, 29, 2000}, ""},
        {"2/29/1984", CalendarDate{2, 29, 1984}, ""},
        {"12/31/2100", CalendarDate{12, 31, 2100}, ""},
        {"1/1/1800", CalendarDate{1, 1, 1800}, ""},
        {"2/29/1900", std::nullopt, "Day must be between 1 and 28 "},
        {"4/31/1950", std::nullopt, "Day must be between 1 and 30 "},
        {"1/0/1950", std::nullopt, "Day must be between 1 and 31 "},
        {"13/1/1750", std::nullopt, "Year must be between 1800 and 2100"},
        {"13/1/1950", std::nullopt, "Month must be between 1 and 12"},
        {"1/1/2101", std::nullopt, "Year must be between 1800 and 2100"},
        {"", std::nullopt, "Year must be between 1800 and 2100"},
        // ISO 8601, the year first and four digits long.
        {"1950-07-15", CalendarDate{7, 15, 1950}, ""},
        {" 1950-7-5 ", CalendarDate{7, 5, 1950}, ""},
        {"1900-02-29", std::nullopt, "Day must be between 1 and 28 "},
        {"1950-13-01", std::nullopt, "Month must be between 1 and 12"},
        {"1750-01-01", std::nullopt, "Year must be between 1800 and 2100"},
        // The dialog keeps no clock: "today" is no date there.
        {"today", std::nullopt, "Year must be between 1800 and 2100"},
    };
    for (const Case& c : cases) {
        const Checked<CalendarDate> date = check_birth_date(c.typed);
        // The optional date, not the message, chooses the branch. The form expected on refusal
        // does not offer today or tomorrow, because this call passes no date for them.
        if (c.date) EXPECT_EQ(date.value, c.date) << c.typed;
        else expect_refused(date, "Date", "M/D/YYYY (month first) or YYYY-MM-DD", c.message, c.typed);
    }
    // With today's date given, as the command line gives it.
    const DateForms forms{CalendarDate{12, 31, 2024}};
    // The first element alone spells out std::pair, and its type fixes that of the remaining
    // braced elements. The words are matched in either case, tomorrow of 12/31/2024 carries over
    // into 1/1/2025, and ISO dates stay accepted when a today is given.
    for (const auto& [typed, date] : {std::pair{"today", CalendarDate{12, 31, 2024}}, {"TODAY", CalendarDate{12, 31, 2024}},
                                      {"Tomorrow", CalendarDate{1, 1, 2025}}, {"2024-02-29", CalendarDate{2, 29, 2024}}})
        EXPECT_EQ(check_birth_date_in(forms, typed).value, date) << typed;
    // A word that is not known gets the same year message as an empty answer. The form named in
    // the refusal now includes today and tomorrow, since the forms carry a date for them.
    expect_refused(check_birth_date_in(forms, "yesterday"), "Date",
                   "M/D/YYYY (month first), YYYY-MM-DD, today or tomorrow", "Year must be between 1800 and 2100",
                   "yesterday");
    // The two February cases differ in the century rule: 2024 has a 29th, while 2100, divisible by
    // 100 but not by 400, goes straight on to March 1.
    EXPECT_EQ(day_after(CalendarDate{2, 28, 2024}), (CalendarDate{2, 29, 2024}));
    EXPECT_EQ(day_after(CalendarDate{2, 28, 2100}), (CalendarDate{3, 1, 2100}));
    // The arguments are month, day and year. January is shortened with a point, while July is
    // written out without one.
    EXPECT_EQ(date_display(1, 5, 1950), "Jan. 5, 1950");
    EXPECT_EQ(date_display(7, 15, 1950), "July 15, 1950");
}

// Covers three steps that build on each other: the 12-hour reading with its separate AM or PM, the
// command line's reading that works out the half of the day itself, and the conversion to seconds
// of the day.
TEST(ClockTime, TwelveHourClockAndAmOrPm) {
    struct Case {
        std::string typed;
        float hours;
        std::string text;
        std::string message;  // empty: accepted
    };
    // The text right-aligns the hour in three columns, fills missing groups with 00 and leaves
    // typed groups as they are, so 1:2:3 gains no zeros. 10001 without separators is a single
    // group and fails as an hour. The expected hours are summed in float and compared exactly, so
    // a different order of additions could miss by the last bit.
    const std::vector<Case> cases = {
        {"10:30", 10.5f, " 10:30:00", ""},
        {"9", 9.0f, "  9:00:00", ""},
        {"1:2:3", 1.0f + 2.0f / 60.0f + 3.0f / 3600.0f, "  1:2:3", ""},
        {"12:59:59", 12.0f + 59.0f / 60.0f + 59.0f / 3600.0f, " 12:59:59", ""},
        {"14:30", 0, "", "Hours must be 12 or less"},
        {"10001", 0, "", "Hours must be 12 or less"},
        {"9:60", 0, "", "Minutes and seconds must be 59 or less"},
        {"9:30:60", 0, "", "Minutes and seconds must be 59 or less"},
    };
    for (const Case& c : cases) {
        const Checked<ClockTime> time = check_clock_time(c.typed);
        // A refused time has no value to look into, so the loop goes on to the next case before
        // the dereferences below.
        if (!c.message.empty()) {
            expect_refused(time, "Time", "HH:MM:SS", c.message, c.typed);
            continue;
        }
        ASSERT_TRUE(time) << c.typed;
        EXPECT_EQ(time->hours, c.hours) << c.typed;
        EXPECT_EQ(time->text, c.text) << c.typed;
    }

    // An empty answer means AM, and the case of the letters does not matter.
    for (const auto& [typed, kept] : {std::pair{"", "AM"}, {"am", "AM"}, {"Pm", "PM"}, {"PM", "PM"}})
        EXPECT_EQ(check_am_pm(typed).value, kept) << typed;
    // Nothing shorter or punctuated is taken: P alone and A.M. are refused, and the refusal
    // carries an empty message.
    for (const char* typed : {"xm", "P", "A.M."}) expect_refused(check_am_pm(typed), "AM or PM", "AM or PM", "", typed);

    // The command line's reading: 24-hour hours without AM or PM, the 12-hour clock with them.
    struct Reading {
        // The typed time and the typed half of the day go in; the hours on the 12-hour clock and
        // the half worked out come back. The hours and half of a refused row are not compared.
        std::string typed, am_pm;
        float hours;
        std::string half, message;  // message empty: accepted
    };
    // Without a half, an hour above 12 loses 12 and becomes PM, so 14:30 gives 2.5 PM. 12:30 is
    // not above 12 and stays 12.5 AM, which is half past midnight. The hour limit is 23 here, not
    // 12, but an hour such as 14 together with pm is refused as contradictory.
    for (const Reading& r : std::vector<Reading>{
             {"14:30", "", 2.5f, "PM", ""},
             {"13:05:09", "", 1.0f + 5.0f / 60.0f + 9.0f / 3600.0f, "PM", ""},
             {"23:59", "", 11.0f + 59.0f / 60.0f, "PM", ""},
             {"0:30", "", 0.5f, "AM", ""},
             {"10:30", "", 10.5f, "AM", ""},
             {"12:30", "", 12.5f, "AM", ""},  // as the dialog takes it with an empty answer
             {"12:30", "pm", 12.5f, "PM", ""},
             {"2:30", "PM", 2.5f, "PM", ""},
             {"14:30", "pm", 0, "", "An hour above 12 is on the 24-hour clock and takes no AM or PM"},
             {"24:00", "", 0, "", "Hours must be 23 or less"},
             {"14:60", "", 0, "", "Minutes and seconds must be 59 or less"},
         }) {
        const Checked<ClockReading> reading = check_clock_reading(r.typed, r.am_pm);
        if (!r.message.empty()) {
            expect_refused(reading, "Time", clock_time_form, r.message, r.typed);
            continue;
        }
        // The assertion leaves the test when there is no reading, so the two dereferences after it
        // cannot touch an empty result.
        ASSERT_TRUE(reading) << r.typed;
        EXPECT_EQ(reading->time.hours, r.hours) << r.typed;
        EXPECT_EQ(reading->am_pm, r.half) << r.typed;
    }

    // Seconds of the 24-hour day: 12 AM is midnight, 12 PM noon.
    const auto seconds = [](const char* time, const char* am_pm) { return clock_seconds(*check_clock_time(time), am_pm); };
    // The hour 12 counts as 0 before the half is applied: 12:30 AM is 0 hours and 30 minutes, 1800
    // seconds, while 12:30 PM is 45000.
    EXPECT_EQ(seconds("12:30", "AM"), 30 * 60);
    EXPECT_EQ(seconds("12:30", "PM"), 12 * 3600 + 30 * 60);
    // 10 PM becomes hour 22, so the sum is 79200 + 1800 + 15 = 81015 seconds.
    EXPECT_EQ(seconds("10:30:15", "PM"), 22 * 3600 + 30 * 60 + 15);
}

TEST(HouseSystemAndZodiac, NumbersOneToEightAndTheFirstLetter) {
    const std::string_view houses =
        "1 = Koch, 2 = Placidus, 3 = Regiomontanus, 4 = Campanus, 5 = Meridian, 6 = Topocentric, "
        "7 = Equal House, 8 = Porphyry";
    // Blanks around the number are ignored and fractions are rounded half up before the range is
    // tested: 7.5 becomes 8 and 0.5 becomes 1, which brings it into the range.
    for (const auto& [typed, system] : {std::pair{"1", 1}, {"7", 7}, {" 8 ", 8}, {"7.5", 8}, {"0.5", 1}})
        EXPECT_EQ(check_house_system(typed).value, system) << typed;
    // Numbers outside 1 to 8 and answers that are no number are refused alike, with the full list
    // of systems as the form and no message.
    for (const char* typed : {"9", "0", "x", "", "-1"}) expect_refused(check_house_system(typed), "Select house system", houses, "", typed);

    // The first letter decides in either case: T gives 0 and S gives 1.
    for (const auto& [typed, zodiac] : {std::pair{"t", 0}, {"Tropical", 0}, {"S", 1}, {"sidereal", 1}})
        EXPECT_EQ(check_zodiac(typed).value, zodiac) << typed;
    // A leading blank is not skipped here, unlike in the house system: " s" is refused although "
    // 8 " is accepted there.
    for (const char* typed : {"", "x", " s"}) expect_refused(check_zodiac(typed), "Zodiac", "(T)ropical or (S)idereal", "", typed);
}

// Degrees are kept on a full circle, north and east counted from 0 upwards and south and west as
// 360 minus the value. The display keeps the letter and the plain degrees.
TEST(Coordinates, DegreesLetterMinutesSeconds) {
    struct Case {
        Axis axis;
        std::string typed;
        float degrees;
        std::string display;
        std::string message;  // empty: accepted
    };
    // 33 s 52 is 33.8667 degrees south and is stored as 326.1333. A point before the letter makes
    // decimal degrees, so 42.5N is 42 degrees 30 minutes; after the letter it separates groups, so
    // 21.30 is 21 minutes 30 seconds. Seconds from decimals are rounded: -33.8688 leaves 7.68
    // seconds and shows 08. 90n0 1 is refused for a single second beyond the limit.
    const std::vector<Case> cases = {
        {Axis::latitude, "42N", 42.0f, " 42N00'00\"", ""},
        {Axis::latitude, "42 n 21 30", 42.0f + 21.0f / 60.0f + 30.0f / 3600.0f, " 42N21'30\"", ""},
        {Axis::latitude, "33 s 52", 360.0f - (33.0f + 52.0f / 60.0f), " 33S52'00\"", ""},
        {Axis::latitude, "90s", 270.0f, " 90S00'00\"", ""},
        {Axis::latitude, "42X21", 0, "", ""},
        {Axis::latitude, "42E21", 0, "", ""},
        {Axis::latitude, "42.5N", 42.5f, " 42N30'00\"", ""},
        {Axis::latitude, "33.5 s", 360.0f - 33.5f, " 33S30'00\"", ""},
        {Axis::latitude, "42 n 21.30", 42.0f + 21.0f / 60.0f + 30.0f / 3600.0f, " 42N21'30\"", ""},  // groups
        {Axis::latitude, "42.5E", 0, "", ""},
        // Decimal degrees without a letter, north and east positive, as maps give them.
        {Axis::latitude, "42.5", 42.5f, " 42N30'00\"", ""},
        {Axis::latitude, "40.7128", 40.7128f, " 40N42'46\"", ""},
        {Axis::latitude, "-33.8688", 360.0f - 33.8688f, " 33S52'08\"", ""},
        {Axis::latitude, "+90", 90.0f, " 90N00'00\"", ""},
        {Axis::latitude, "-0", 0.0f, "  0S00'00\"", ""},
        {Axis::latitude, "-90.01", 0, "", "Latitude must be 90 degrees or less"},
        {Axis::latitude, "4-2", 0, "", ""},
        {Axis::latitude, "-", 0, "", ""},
        {Axis::longitude, "-74.006", 360.0f - 74.006f, " 74W00'22\"", ""},
        {Axis::longitude, "151.2093", 151.2093f, "151E12'33\"", ""},
        {Axis::longitude, "-180.5", 0, "", "Longitude must be 180 degrees or less"},
        {Axis::latitude, "91N", 0, "", "Latitude must be 90 degrees or less"},
        {Axis::latitude, "90n0 1", 0, "", "Latitude must be 90 degrees or less"},
        {Axis::longitude, "74w0", 360.0f - 74.0f, " 74W0'00\"", ""},  // the groups as typed
        {Axis::longitude, "151 e 13", 151.0f + 13.0f / 60.0f, "151E13'00\"", ""},
        {Axis::longitude, "0e", 0.0f, "  0E00'00\"", ""},
        {Axis::longitude, "180w", 180.0f, "180W00'00\"", ""},
        {Axis::longitude, "71n04", 0, "", ""},
        {Axis::longitude, "181w", 0, "", "Longitude must be 180 degrees or less"},
    };
    for (const Case& c : cases) {
        // The empty list means that no atlas places are on offer, so each number typed has to be
        // read as a coordinate.
        const Checked<Coordinate> checked = check_coordinate(c.axis, c.typed, {});
        const bool latitude = c.axis == Axis::latitude;
        // The display tells accepted from refused, because a refusal may come without a message:
        // 42X21 has both fields empty.
        if (!c.display.empty()) {
            ASSERT_TRUE(checked) << c.typed;
            EXPECT_EQ(checked->degrees, c.degrees) << c.typed;
            EXPECT_EQ(checked->display, c.display) << c.typed;
            EXPECT_EQ(checked->place_taken, 0);
        } else {
            expect_refused(checked, latitude ? "Latitude" : "Longitude", latitude ? latitude_form : longitude_form,
                           c.message, c.typed);
        }
    }
}

// Places are counted from 1 in answers and offers, and 0 stands for no place; the vector counts
// from 0, so place 3 is boston[2].
TEST(Coordinates, PlacesOfTheAtlas) {
    TempWorkDir dir;
    // places_named is given no path, so the atlas has to be in the work directory before the first
    // lookup.
    copy_into_work_dir(source_path("data/atlas/ATLAS.GZ"), "ATLAS.GZ");
    const std::vector<atlas::Place> boston = places_named("Boston")->places;
    // This assertion protects the use of boston[0] and boston[2] below; fewer than three places
    // ends the test here.
    ASSERT_GE(boston.size(), 3u);
    EXPECT_LE(boston.size(), static_cast<std::size_t>(listed_places));
    // A name that matches nothing is a successful lookup with an empty list, not a failed outcome.
    EXPECT_TRUE(places_named("Nowhereville")->places.empty());

    // The latitude offers the first place; an empty answer takes it, a number of the list another.
    EXPECT_EQ(offered_place(Axis::latitude, boston, 0), 1);
    EXPECT_EQ(offered_place(Axis::latitude, {}, 0), 0);
    const Checked<Coordinate> first = check_coordinate(Axis::latitude, "", boston);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->place_taken, 1);
    // The atlas text has neither the leading blank nor the closing seconds mark, so both are added
    // to match the display.
    EXPECT_EQ(first->display, " " + atlas::latitude_text(boston[0].latitude) + "\"");
    const Checked<Coordinate> third = check_coordinate(Axis::latitude, "3", boston);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->place_taken, 3);
    EXPECT_EQ(third->display, " " + place_coordinate(Axis::latitude, boston[2]) + "\"");

    // The longitude offers the place taken at the latitude; typed values win over both offers.
    EXPECT_EQ(offered_place(Axis::longitude, boston, 3), 3);
    EXPECT_EQ(offered_place(Axis::longitude, boston, 0), 0);
    // The last argument is the place taken at the latitude. Passing it on makes an empty longitude
    // answer come from that same place, so the two coordinates belong together.
    const Checked<Coordinate> longitude = check_coordinate(Axis::longitude, "", boston, 3);
    ASSERT_TRUE(longitude);
    EXPECT_EQ(longitude->display, " " + atlas::longitude_text(boston[2].longitude) + "\"");
    const Checked<Coordinate> typed = check_coordinate(Axis::latitude, "42n22", boston);
    ASSERT_TRUE(typed);
    // A typed coordinate reports place 0 even though a list was offered, so the longitude then has
    // no place to offer.
    EXPECT_EQ(typed->place_taken, 0);
    EXPECT_EQ(typed->display, " 42N22'00\"");

    // Without a place to offer an empty answer is no coordinate, and a number that names no
    // place of the list is decimal degrees.
    expect_refused(check_coordinate(Axis::longitude, "", boston, 0), "Longitude", longitude_form, "", "");
    // The same answer that picked the third Boston above is 3 degrees north once the list is
    // empty.
    EXPECT_EQ(check_coordinate(Axis::latitude, "3", {})->degrees, 3.0f);
    // 99 is beyond the end of the list, so it is read as degrees and then fails the limit of 90.
    expect_refused(check_coordinate(Axis::latitude, "99", boston), "Latitude", latitude_form,
                   "Latitude must be 90 degrees or less", "99");

    // Other names of a place find it, after the places of that name of their own.
    for (const char* other : {"Bombay", "München", "Muenchen", "Munchen", "New York", "Αθήνα", "東京"}) {
        const Outcome<atlas::Lookup> found = places_named(other);
        ASSERT_TRUE(found) << found.message;
        EXPECT_FALSE(found->places.empty()) << other;
    }
    // The place found carries the atlas's own name, not the one typed.
    EXPECT_EQ(places_named("Bombay")->places.front().name, "Mumbai");
    EXPECT_EQ(places_named("New York")->places.front().name, "New York City");
    EXPECT_EQ(places_named("München")->places.front().name, "Munich");
    // Boston finds the places named Boston first, as it always did.
    EXPECT_EQ(places_named("Boston")->places.front().name, "Boston");
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // that the text begins with this place.
    EXPECT_EQ(nearest_place_names("Bostn").rfind("Boston, Massachusetts, United States", 0), 0u)
        << nearest_place_names("Bostn");
    // When no name is close enough the suggestion is an empty text.
    EXPECT_EQ(nearest_place_names("Qwxzvbnm"), "");
}

}  // namespace
