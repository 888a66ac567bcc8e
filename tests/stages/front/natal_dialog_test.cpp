// The natal data dialog, its checks, the time zone and delta T routines and the natal data file.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/binary_fields.h"
#include "stages/front/answers.h"
#include "stages/front/natal_dialog.h"
#include "stages/front/number_groups.h"
#include "stages/front/zone_delta_t.h"
#include "tests/stages/front/front_script.h"
#include "tests/support/work_dir.h"

namespace {

// The answers of the dialog, item by item; a case changes the items it is about.
struct NatalAnswers {
    // Each item is a list because a refused answer is asked again: a case puts the refused answers
    // first and the accepted one last.
    std::vector<std::string> name{"Smith"};
    std::vector<std::string> date{"7/15/1950"};
    // Clock time, AM or PM and zone are three questions of one item. A zone whose hours the dialog
    // asks for needs a further answer at the end, as BST with "-1".
    std::vector<std::string> time{"10:30", "pm", "est"};
    std::vector<std::string> delta_t{};  // only for the years that ask it
    std::vector<std::string> house{"1"};
    std::vector<std::string> place{"New York"};
    std::vector<std::string> latitude{"40n43"};
    std::vector<std::string> longitude{"74w0"};
    std::vector<std::string> zodiac{"t"};
    std::vector<std::string> review{"c"};

    // The order is the one in which the dialog asks, with delta T between the zone and the house
    // system. An answer too many or too few is read by the next question, so a new question in the
    // dialog needs its place here too.
    std::vector<std::string> lines() const {
        return name + date + time + delta_t + house + place + latitude + longitude + zodiac + review;
    }
};

struct NatalRun {
    // The tests read entry.display by the item numbers the dialog prints: 3 is the time, 4 the
    // hours from Greenwich, 6 the house system, 8 the latitude.
    NatalEntry entry;
    std::string output;
    std::string bytes;  // the file written
};

// Runs the whole dialog in a work directory of its own and copies the file's bytes out before that
// directory's object ends. A test that needs the file again writes the bytes back into a new one.
NatalRun run_natal(const NatalAnswers& answers) {
    TempWorkDir dir;
    ScriptedConsole scripted(script_of(answers.lines()));
    NatalRun run;
    const Outcome<NatalEntry> entry = natal_data_dialog(scripted.console, "SMITH.NAT");
    // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
    // function that returns one. After a failure the run goes on with an empty entry.
    EXPECT_TRUE(entry) << entry.message;
    if (entry) run.entry = *entry;
    run.output = scripted.output();
    run.bytes = read_file("SMITH.NAT");
    return run;
}

// Points into run.bytes, so the run must outlive the pointer. Nothing checks the offset: the file
// must be long enough for the two or four bytes the caller then decodes.
const uint8_t* at(const NatalRun& run, int offset) {
    return reinterpret_cast<const uint8_t*>(run.bytes.data()) + offset;
}

}  // namespace

TEST(NumberGroups, SplitsDigitsAndKeepsCompassLetters) {
    // Groups count from 1. The first is padded with blanks to three places, the later ones have
    // two digits. Of the letters N is kept, in upper case, and x is dropped.
    const NumberGroups a = parse_number_groups("  42 n 21 30 x 5");
    EXPECT_EQ(a.groups[1], " 42");
    EXPECT_EQ(a.groups[2], "21");
    EXPECT_EQ(a.groups[3], "30");
    EXPECT_EQ(a.letters, "N");
    // The point only separates here: 42.5 gives the groups 42 and 5, not 42 and a half, and the
    // third group that was not typed is filled with "00".
    const NumberGroups b = parse_number_groups("42.5");
    EXPECT_EQ(b.values[1], 42);
    EXPECT_EQ(b.values[2], 5);
    EXPECT_EQ(b.groups[3], "00");
    // Text without digits gives zeros and no error, so a caller cannot tell it from a typed 0 by
    // the groups alone.
    const NumberGroups c = parse_number_groups("abc");
    EXPECT_EQ(c.groups[1], "  0");
    EXPECT_EQ(c.groups[2], "00");
    EXPECT_EQ(parse_number_groups("1 wxse 2").letters, "WSE");
}

TEST(NatalDialog, TheRecordHoldsTheBirthData) {
    const NatalRun run = run_natal({});
    // ASSERT, because the checks below read at fixed offsets up to 126 and a shorter file would
    // have them read past its end.
    ASSERT_EQ(run.bytes.size(), 128u);
    EXPECT_EQ(run.bytes.substr(0, 24), "Smith                   ");
    EXPECT_EQ(get_int16_le(at(run, 24)), 7);
    EXPECT_EQ(get_int16_le(at(run, 26)), 15);
    EXPECT_EQ(get_int16_le(at(run, 28)), 1950);
    // 10:30 is kept as 10.5 on the 12-hour clock. PM does not add 12 to it but stands in its own
    // two bytes at 34, so a reader needs both.
    EXPECT_EQ(real4_to_float(at(run, 30)), 10.5f);
    EXPECT_EQ(run.bytes.substr(34, 2), "PM");
    EXPECT_EQ(run.bytes.substr(36, 4), "EST ");
    // Hours are positive west of Greenwich, so EST is 5 and not -5.
    EXPECT_EQ(real4_to_float(at(run, 40)), 5.0f);
    EXPECT_EQ(get_int16_le(at(run, 44)), 29);
    EXPECT_EQ(get_int16_le(at(run, 46)), 1);
    EXPECT_EQ(real4_to_float(at(run, 48)), 40.0f + 43.0f / 60.0f);
    // Longitude runs eastward from 0 to 360, so 74 W is stored as 360 - 74 = 286. A south latitude
    // is stored in the same way.
    EXPECT_EQ(real4_to_float(at(run, 52)), 360.0f - 74.0f);
    EXPECT_EQ(run.bytes.substr(56, 24), "New York                ");
    EXPECT_EQ(get_int16_le(at(run, 80)), 0);
    EXPECT_EQ(run.bytes.substr(82, 8), std::string(8, ' '));
    EXPECT_EQ(run.bytes.substr(94, 1), "N");
    EXPECT_EQ(run.bytes.substr(95, 5), std::string(5, '\0'));
    EXPECT_EQ(run.bytes.substr(100, 11), "NNN        ");
    EXPECT_EQ(get_int16_le(at(run, 111)), 0);
    EXPECT_EQ(run.bytes.substr(121, 1), " ");
    EXPECT_EQ(get_int16_le(at(run, 122)), 0);
    EXPECT_EQ(run.bytes.substr(126, 1), "N");
}

TEST(NatalDialog, SiderealZodiacMarksTheRecord) {
    NatalAnswers answers;
    // The empty answer and x are asked again, and the whole word is taken as well as a single
    // letter. The choice shows in two places of the record, the number at 80 and the Y at 121.
    answers.zodiac = {"", "x", "sidereal"};
    const NatalRun run = run_natal(answers);
    EXPECT_EQ(get_int16_le(at(run, 80)), 1);
    EXPECT_EQ(run.bytes.substr(121, 1), "Y");
    EXPECT_EQ(run.entry.display[10], "Sidereal Zodiac");
}

TEST(NatalDialog, DateChecks) {
    struct Case {
        std::vector<std::string> date;
        std::vector<std::string> messages;
        int month, day, year;
        std::string display;
    };
    // 1900 and 2100 are no leap years but 2000 is, by the century rule. The year is checked before
    // the month: 13/1/1750 gets the year message alone, and the month message comes once, from
    // 13/1/1950.
    const std::vector<Case> cases = {
        {{"2/29/1900", "2/28/1900"}, {"Day must be between 1 and 28 "}, 2, 28, 1900, "Feb. 28, 1900"},
        {{"2/29/2000"}, {}, 2, 29, 2000, "Feb. 29, 2000"},
        {{"2/29/1984"}, {}, 2, 29, 1984, "Feb. 29, 1984"},
        {{"13/1/1750", "13/1/1950", "4/31/1950", "1/5/1950"},
         {"Year must be between 1800 and 2100", "Month must be between 1 and 12",
          "Day must be between 1 and 30 "},
         1, 5, 1950, "Jan. 5, 1950"},
        {{"1/1/2101", "2/29/2100", "12/31/2100"},
         {"Year must be between 1800 and 2100", "Day must be between 1 and 28 "},
         12, 31, 2100, "Dec. 31, 2100"},
    };
    for (const Case& c : cases) {
        NatalAnswers answers;
        answers.date = c.date;
        if (c.year == 1900) answers.delta_t = {"-3"};
        const NatalRun run = run_natal(answers);
        for (const auto& message : c.messages)
            EXPECT_EQ(count_of(run.output, message + "\n"), 1) << message;
        EXPECT_EQ(run.entry.data.month, c.month);
        EXPECT_EQ(run.entry.data.day, c.day);
        EXPECT_EQ(run.entry.data.year, c.year);
        EXPECT_EQ(run.entry.display[2], c.display);
    }
}

TEST(DeltaT, InterpolatedInTheTable) {
    // Days count from 30 June: 15 July is 15 days after it, 1 January 180 before. Dates after it
    // use the slope to the next year (0.24), dates before it the slope from the year before
    // (0.48).
    EXPECT_EQ(interpolated_delta_t(7, 15, 1950), 29);  // 29.42 + 0.24 x 15 / 365.25
    EXPECT_EQ(interpolated_delta_t(1, 1, 1950), 29);   // 29.42 - 0.48 x 180 / 365.25
    // 55.3 - 0.44 = 54.86 gives 55, so the result is rounded to the nearest second and not cut
    // off.
    EXPECT_EQ(interpolated_delta_t(1, 1, 1985), 55);   // 55.3 - 0.9 x 180 / 365.25
    EXPECT_EQ(interpolated_delta_t(12, 31, 1999), 68); // 67.9 + 0.9 x 184 / 365.25
    EXPECT_EQ(interpolated_delta_t(6, 30, 1801), 6);
    EXPECT_EQ(interpolated_delta_t(1, 1, 1875), -7);   // -7.36 + 0.30 x 180 / 365.25, rounded up
}

TEST(DeltaT, ComputedFrom1801AndAskedIn1800) {
    for (const char* date : {"1/1/1950", "7/15/1950", "3/3/1801", "12/31/1999", "1/1/2000", "6/30/2050",
                             "12/31/2100"}) {
        NatalAnswers answers;
        answers.date = {date};
        const NatalRun run = run_natal(answers);  // a line for delta T would upset the answers
        // The expected line is built from the entry itself, so this checks that what is shown
        // agrees with what is kept, not the number, which the table test above covers.
        EXPECT_EQ(count_of(run.output, std::string(delta_t_label) + run.entry.display[5] + " seconds\n"), 1);
        // The place comes after delta T in the answers, so a right place shows that no question
        // took a line meant for another.
        EXPECT_EQ(run.entry.data.place, "New York") << date;
    }
    for (const char* date : {"1/1/1800", "12/31/1800"}) {
        NatalAnswers answers;
        answers.date = {date};
        // x and 40000 are both refused, but the range message is expected once: x is asked again
        // without it. 40000 would not fit the two signed bytes that hold delta T at 44.
        answers.delta_t = {"x", "40000", "-12"};
        const NatalRun run = run_natal(answers);
        EXPECT_EQ(run.entry.data.delta_t, -12) << date;
        EXPECT_EQ(run.entry.display[5], "-12");
        EXPECT_EQ(count_of(run.output, std::string(delta_t_range_message) + "\n"), 1);
        EXPECT_EQ(get_int16_le(at(run, 44)), -12);
    }
}

TEST(TimeZone, KnownZonesAndAskedHours) {
    struct Case {
        std::string typed;
        // The answers to the question for the hours. Where the list is empty the zone must bring
        // its own hours, or the question would take the answer for the house system.
        std::vector<std::string> asked;
        float hours;
        std::string display;
        int16_t delta_t;
    };
    // ET sets both the hours and delta T to 0, while gmt has 0 hours and keeps the 29 seconds of
    // the date. For CET, x and 15 are refused before -1.5, and negative hours are east.
    const std::vector<Case> cases = {
        {"ET", {}, 0, "0", 0},   {"cdt", {}, 5, "5", 29}, {"EST", {}, 5, "5", 29},
        {"PST", {}, 8, "8", 29}, {"EWT", {}, 4, "4", 29}, {"gmt", {}, 0, "0", 29},
        {"BST", {"-1"}, -1, "-1", 29},
        {"CET", {"x", "15", "-1.5"}, -1.5f, "-1.5", 29},
    };
    for (const Case& c : cases) {
        NatalAnswers answers;
        answers.time = std::vector<std::string>{"10:30", "pm", c.typed} + c.asked;
        const NatalRun run = run_natal(answers);
        EXPECT_EQ(run.entry.data.zone_hours, c.hours) << c.typed;
        EXPECT_EQ(run.entry.display[4], c.display) << c.typed;
        EXPECT_EQ(run.entry.data.delta_t, c.delta_t) << c.typed;
        EXPECT_EQ(real4_to_float(at(run, 40)), c.hours);
        if (c.asked.empty()) {
            // Once as the dialog shows it, once in the review.
            EXPECT_EQ(count_of(run.output, std::string(zone_hours_label) + c.display + "\n"), 2);
        }
    }
    // An empty answer to AM or PM is allowed here. The delta T of ET is shown with a blank before
    // the 0, unlike the hours, which show "0".
    EXPECT_EQ(run_natal([] { NatalAnswers a; a.time = {"1", "", "ET"}; return a; }()).entry.display[5], " 0");
}

TEST(TimeZone, RefusesLongAbbreviationsAndHoursOutOfRange) {
    NatalAnswers answers;
    // The empty zone is asked again, EASTERN is too long and Mars/Olympus_Mons is an unknown zone
    // name. bst is taken but its hours are asked: -14.5 is out of range, 14 is just within it.
    answers.time = {"10:30", "pm", "", "EASTERN", "Mars/Olympus_Mons", "bst", "-14.5", "14"};
    const NatalRun run = run_natal(answers);
    EXPECT_EQ(count_of(run.output, "Abbreviation must be 4 chars or less\n"), 1);
    EXPECT_EQ(count_of(run.output, std::string(unknown_zone_name) + "\n"), 1);
    EXPECT_EQ(count_of(run.output, std::string(zone_hint_with_atlas) + "\n"), 1);
    EXPECT_EQ(count_of(run.output, std::string(zone_hours_range_message) + "\n"), 1);
    EXPECT_EQ(run.entry.data.zone_abbreviation, "BST ");
    EXPECT_EQ(run.entry.data.zone_hours, 14.0f);
}

TEST(NatalDialog, TimeForms) {
    NatalAnswers answers;
    // A bare hour gets 00 for minutes and seconds, and an empty answer to AM or PM means AM.
    answers.time = {"9", "", "est"};
    NatalRun run = run_natal(answers);
    EXPECT_EQ(run.entry.display[3], "  9:00:00 AM EST ");
    EXPECT_EQ(run.entry.data.clock_time, 9.0f);
    EXPECT_EQ(run.bytes.substr(34, 2), "AM");
    answers.time = {"10:30", "xm", "pm", "est"};
    run = run_natal(answers);
    EXPECT_EQ(run.entry.display[3], " 10:30:00 PM EST ");
    answers.time = {"1:2:3", "am", "est"};
    run = run_natal(answers);
    EXPECT_EQ(run.entry.data.clock_time, 1.0f + 2.0f / 60.0f + 3.0f / 3600.0f);
    // Clock times beyond the 12-hour clock are refused with a message and asked again.
    answers.time = {"22:30", "10001", "9:60", "9:30:60", "12:59:59", "pm", "est"};
    // 22:30 and 10001 get the hours message, 9:60 and 9:30:60 the minutes message, which thus
    // serves seconds too. 12:59:59 is the latest time taken, and it stays 12.99 and not 0.99 or
    // 24.99.
    run = run_natal(answers);
    EXPECT_EQ(run.entry.data.clock_time, 12.0f + 59.0f / 60.0f + 59.0f / 3600.0f);
    EXPECT_EQ(count_of(run.output, std::string(hours_out_of_range) + "\n"), 2);
    EXPECT_EQ(count_of(run.output, std::string(minutes_out_of_range) + "\n"), 2);
}

TEST(NatalDialog, LatitudeAndLongitude) {
    struct Case {
        std::vector<std::string> latitude, longitude;
        float stored_latitude, stored_longitude;
        std::string latitude_display;
        std::vector<std::string> messages;
    };
    // A missing number counts as 0, so 42N is 42 degrees, but 42X21 has no compass letter and is
    // asked again. The limits themselves are taken, 90s as 360 - 90 = 270 and 180w as 180, while
    // one second more, 90n0 1, is refused.
    const std::vector<Case> cases = {
        {{"42N"}, {"74w0"}, 42.0f, 286.0f, " 42N00'00\"", {}},
        {{"42X21", "42 n 21 30"}, {"0e"}, 42.0f + 21.0f / 60.0f + 30.0f / 3600.0f, 0.0f, " 42N21'30\"", {}},
        {{"33 s 52"}, {"151 e 13"}, 360.0f - (33.0f + 52.0f / 60.0f), 151.0f + 13.0f / 60.0f, " 33S52'00\"", {}},
        {{"91N", "90n0 1", "90s"}, {"181w", "180w"}, 270.0f, 180.0f, " 90S00'00\"",
         {"Latitude must be 90 degrees or less", "Latitude must be 90 degrees or less",
          "Longitude must be 180 degrees or less"}},
    };
    for (const Case& c : cases) {
        NatalAnswers answers;
        answers.latitude = c.latitude;
        answers.longitude = c.longitude;
        const NatalRun run = run_natal(answers);
        // Compared exactly, so the expected values are worked out in float and in the order
        // degrees, minutes, seconds. Another order or double could differ in the last bit.
        EXPECT_EQ(run.entry.data.latitude, c.stored_latitude) << c.latitude[0];
        EXPECT_EQ(run.entry.data.longitude, c.stored_longitude) << c.latitude[0];
        EXPECT_EQ(run.entry.display[8], c.latitude_display);
        EXPECT_EQ(real4_to_float(at(run, 48)), c.stored_latitude);
        // A message may stand twice in a case, as the latitude one does for 91N and 90n0 1. Its
        // count in the output is therefore compared with its count in the list.
        for (const auto& message : c.messages)
            EXPECT_EQ(count_of(run.output, message + "\n"),
                      std::count(c.messages.begin(), c.messages.end(), message));
    }
    EXPECT_NEAR(360.0f - (33.0f + 52.0f / 60.0f), 326.1333f, 1e-3f);
}

TEST(NatalDialog, NamesPlacesAndHouseSystem) {
    NatalAnswers answers;
    // 25 characters are one too many, and 24 fill the field exactly.
    answers.name = {std::string(25, 'a'), std::string(24, 'b')};
    answers.place = {std::string(25, 'p'), "Oslo"};
    answers.house = {"9", "x", "0", "7"};
    const NatalRun run = run_natal(answers);
    EXPECT_EQ(count_of(run.output, "Name must be 24 chars or less\n"), 1);
    EXPECT_EQ(count_of(run.output, "Place name must be 24 chars or less\n"), 1);
    EXPECT_EQ(run.entry.data.name, std::string(24, 'b'));
    EXPECT_EQ(run.entry.data.house_system, 7);
    EXPECT_EQ(run.entry.display[6], "Equal House");
    // Three refused answers and the 7 that is taken make four prompts.
    EXPECT_EQ(count_of(run.output, " 6. Select house system ................. \n\n"), 4);
}

// A control character typed into a text is refused and the item asked again, so the file
// written holds texts its reader takes.
TEST(NatalDialog, ControlCharactersInTextsAreAskedAgain) {
    NatalAnswers answers;
    answers.name = {"Sm\tith", "Smith"};
    // A hex escape takes in every hex digit that follows it, so the next letter must not be one of
    // A to F: T here and Y below end the escape.
    answers.time = {"10:30", "pm", "E\x1bT", "es\x7f", "est"};
    answers.place = {"New\x01York", "\x7f", "New York"};
    const NatalRun run = run_natal(answers);
    EXPECT_EQ(count_of(run.output, std::string(name_not_printable) + "\n"), 1);
    EXPECT_EQ(count_of(run.output, std::string(abbreviation_not_printable) + "\n"), 2);
    EXPECT_EQ(count_of(run.output, std::string(place_not_printable) + "\n"), 2);
    EXPECT_EQ(run.entry.data.name, "Smith");
    EXPECT_EQ(run.entry.data.zone_abbreviation, "EST ");
    EXPECT_EQ(run.entry.data.place, "New York");
    TempWorkDir dir;
    // The written bytes go back through the file's own reader. It returns the name with the blanks
    // that fill the 24 places, where the dialog's entry has it without them.
    write_file("SMITH.NAT", run.bytes);
    const Outcome<NatalData> read = read_natal_data("SMITH.NAT");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read->name, "Smith                   ");
}

TEST(NatalReview, ShowsEveryItemAndEditsOne) {
    NatalAnswers answers;
    // "continue" is not C; item 4 asks the time again with its zone; 11 does nothing.
    answers.review = {"continue", "e", "4", "11:15", "am", "cst", "e", "11", "c"};
    const NatalRun run = run_natal(answers);
    EXPECT_EQ(run.entry.display[3], " 11:15:00 AM CST ");
    EXPECT_EQ(run.entry.data.zone_hours, 6.0f);
    // The review is shown three times: at first, after item 4 and after item 11. The new time is
    // in the last two, the unchanged date in all three.
    EXPECT_EQ(count_of(run.output, " 3. Time: HH:MM:SS ......................  11:15:00 AM CST \n"), 2);
    EXPECT_EQ(count_of(run.output, " 2. Date: MM/DD/YYYY .................... July 15, 1950\n"), 3);
    EXPECT_EQ(count_of(run.output, "\n\n\n\nE to Edit, C to Continue "), 3);
    // One prompt more than there are reviews: "continue" is refused and only the prompt comes
    // again.
    EXPECT_EQ(count_of(run.output, "E to Edit, C to Continue "), 4);
}

// The forms people type today, each through the dialog with what it shows and keeps: an ISO
// date, a short zone name of the tz database (RETURN at the hours takes it), decimal degrees,
// UTF-8 names, and a place the atlas lacks.
TEST(NatalDialog, InputFormsOfToday) {
    struct Case {
        std::string what;
        NatalAnswers answers;
        int16_t month, day;
        std::string abbreviation;
        float zone_hours, latitude, longitude;
        std::string shown;  // a line the dialog shows
    };
    // Starts from the default answers and applies the change, so a case states just what differs
    // from them.
    const auto answers_with = [](auto change) {
        NatalAnswers a;
        change(a);
        return a;
    };
    // An empty answer takes the zone's hours on that date: CET in July 1984 becomes CEST with -2,
    // while a typed -1 keeps CET. Iran's +0330 loses a zero to fit four characters. A minus sign
    // means west, and 40.7128 shows as 40N42'46": 0.7128 x 60 = 42.768 minutes, 0.768 x 60 = 46.08
    // seconds.
    const std::vector<Case> cases = {
        {"ISO date", answers_with([](NatalAnswers& a) { a.date = {"1950-07-15"}; }), 7, 15, "EST ", 5, 40.0f + 43.0f / 60.0f,
         360.0f - 74.0f, " 2. Date: MM/DD/YYYY .................... July 15, 1950\n"},
        {"ISO date refused", answers_with([](NatalAnswers& a) { a.date = {"1950-02-30", "1950-03-01"}; }), 3, 1, "EST ", 5,
         40.0f + 43.0f / 60.0f, 360.0f - 74.0f, "Day must be between 1 and 28 \n"},
        {"UTC", answers_with([](NatalAnswers& a) { a.time = {"10:30", "pm", "utc", ""}; }), 7, 15, "UTC ", 0,
         40.0f + 43.0f / 60.0f, 360.0f - 74.0f, " 4. Hours from Greenwich (+ if W, - if E) [RETURN: the zone UTC] "},
        {"CET in summer time", answers_with([](NatalAnswers& a) {
             a.date = {"7/15/1984"};
             a.time = {"10:30", "pm", "CET", ""};
         }),
         7, 15, "CEST", -2,
         40.0f + 43.0f / 60.0f, 360.0f - 74.0f, " 4. Hours from Greenwich (+ if W, - if E) -2\n"},
        {"CET with typed hours", answers_with([](NatalAnswers& a) { a.time = {"10:30", "pm", "CET", "-1"}; }), 7, 15, "CET ",
         -1, 40.0f + 43.0f / 60.0f, 360.0f - 74.0f, "[RETURN: the zone CET] "},
        {"Iran", answers_with([](NatalAnswers& a) { a.time = {"10:30", "pm", "Iran", ""}; }), 7, 15, "+330", -3.5f,
         40.0f + 43.0f / 60.0f, 360.0f - 74.0f, "[RETURN: the zone Iran] "},
        {"decimal degrees", answers_with([](NatalAnswers& a) {
             a.latitude = {"40.7128"};
             a.longitude = {"-74.006"};
         }),
         7, 15, "EST ", 5, 40.7128f, 360.0f - 74.006f, " 8. Latitude:   DD, N or S, MM, SS ......  40N42'46\"\n"},
        {"decimal degrees with letters", answers_with([](NatalAnswers& a) {
             a.latitude = {"33.8688 S"};
             a.longitude = {"151.2093e"};
         }),
         7, 15, "EST ", 5, 360.0f - 33.8688f, 151.2093f, " 9. Longitude: DDD, E or W, MM, SS ...... 151E12'33\"\n"},
        {"a place the atlas lacks", answers_with([](NatalAnswers& a) { a.place = {"Sidnee"}; }), 7, 15, "EST ", 5,
         40.0f + 43.0f / 60.0f, 360.0f - 74.0f, "    Nearest names: Sydney, New South Wales, Australia"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        // The atlas must be in the work directory before the dialog starts, for the place it lacks
        // is answered with names from it. run_natal puts none there, so this test does its own
        // setup.
        copy_into_work_dir(source_path("data/atlas/ATLAS.GZ"), "ATLAS.GZ");
        ScriptedConsole scripted(script_of(c.answers.lines()));
        const Outcome<NatalEntry> entry = natal_data_dialog(scripted.console, "SMITH.NAT");
        ASSERT_TRUE(entry) << c.what << ": " << entry.message;
        EXPECT_EQ(entry->data.month, c.month) << c.what;
        EXPECT_EQ(entry->data.day, c.day) << c.what;
        EXPECT_EQ(entry->data.zone_abbreviation, c.abbreviation) << c.what;
        // Within a few units of the last place and not exact, since decimal degrees may be rounded
        // differently on their way to float.
        EXPECT_FLOAT_EQ(entry->data.zone_hours, c.zone_hours) << c.what;
        EXPECT_FLOAT_EQ(entry->data.latitude, c.latitude) << c.what;
        EXPECT_FLOAT_EQ(entry->data.longitude, c.longitude) << c.what;
        EXPECT_NE(scripted.output().find(c.shown), std::string::npos) << c.what << "\n" << scripted.output();
    }
}

// Names in the scripts of today fit by their characters, and the file keeps their bytes.
TEST(NatalDialog, NamesInUtf8CountCharacters) {
    // These names also fit the 24 bytes of the name field: the longest in bytes, the Cyrillic one,
    // has 12 characters in 23 bytes.
    for (const std::string name : {"Zoë Nguyễn", "Νίκη Ζωή", "Анна Петрова", "山田太郎", "Nguyễn Thị Hà"}) {
        NatalAnswers answers;
        answers.name = {name};
        const NatalRun run = run_natal(answers);
        EXPECT_EQ(run.bytes.substr(0, name.size()), name);
        EXPECT_EQ(run.entry.display[1], name);
    }
    // 24 characters but more bytes than the file keeps: said so, and asked again.
    NatalAnswers answers;
    // Six words of three letters with five blanks pass the limit on characters, but two bytes a
    // letter make 18 x 2 + 5 = 41 bytes, so the message about bytes comes.
    answers.name = {"Ζωή Ζωή Ζωή Ζωή Ζωή Ζωή", "Zoë"};
    const NatalRun run = run_natal(answers);
    EXPECT_EQ(count_of(run.output, std::string(name_too_many_bytes) + "\n"), 1);
    EXPECT_EQ(run.entry.data.name, "Zoë");
}
