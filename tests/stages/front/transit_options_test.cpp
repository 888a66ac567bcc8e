// The transit options of a job: period dates, time zone, delta T, interpretations, precession.
#include <gtest/gtest.h>

#include <cmath>

#include "common/number_form.h"
#include "stages/front/answers.h"
#include "formats/job_control_file.h"
#include "stages/front/transit_options.h"
#include "stages/front/zone_delta_t.h"
#include "tests/stages/front/front_script.h"

namespace {

// Gives the typed answers as a list of lines, which the questions use up in order. output()
// returns the text shown since the start, so counts cover all the questions a test has asked so
// far.
struct Scripted {
    ScriptedConsole scripted;
    explicit Scripted(const std::vector<std::string>& lines) : scripted(script_of(lines)) {}
    Console& console() { return scripted.console; }
    std::string output() const { return scripted.output(); }
};

}  // namespace

TEST(PeriodDates, StoredAndDisplayForms) {
    Scripted s({"3/5/1985", "12/31/1999", "1/2/2000"});
    // Month and day are right-aligned in two columns each, so a stored date has ten characters; "
    // 3/ 5/1985" and "12/31/1999" are equally long.
    const std::string march = ask_period_date(s.console(), "Starting");
    EXPECT_EQ(march, " 3/ 5/1985");
    EXPECT_EQ(period_date_display(march), "Mar. 5, 1985");
    EXPECT_EQ(ask_period_date(s.console(), "Starting"), "12/31/1999");
    // The ending date is not compared with the starting date.
    EXPECT_EQ(ask_period_date(s.console(), "Ending"), " 1/ 2/2000");
    EXPECT_EQ(count_of(s.output(), "Starting date for transits? (MM/DD/YYYY) "), 2);
    // Both prompts end at column 41 and the answer is read at column 42.
    EXPECT_EQ(count_of(s.output(), "Ending date for transits? (MM/DD/YYYY)   "), 1);
}

TEST(PeriodDates, ChecksTheMonthFirst) {
    // The first question uses up six answers. 13/1/1750 fails on its month, 1/1/1750 and 1/1/2101
    // fail on the year, and 2/29/1900 and 2/29/2100 fail on the day, because a century year is a
    // leap year only when 400 divides it. 2/29/2000 is taken, which leaves 12/31/2100, the last
    // day allowed, for the ending date.
    Scripted s({"13/1/1750", "1/1/1750", "1/1/2101", "2/29/1900", "2/29/2100", "2/29/2000", "12/31/2100"});
    const std::string date = ask_period_date(s.console(), "Starting");
    EXPECT_EQ(date, " 2/29/2000");
    EXPECT_EQ(ask_period_date(s.console(), "Ending"), "12/31/2100");
    EXPECT_EQ(count_of(s.output(), "Month must be between 1 and 12\n"), 1);
    // Two and not three: 13/1/1750 has a year out of range as well, but the month check has
    // already refused it.
    EXPECT_EQ(count_of(s.output(), "Year must be between 1800 and 2100\n"), 2);
    EXPECT_EQ(count_of(s.output(), "Day must be between 1 and 28 \n"), 2);
    EXPECT_LT(s.output().find("Month must"), s.output().find("Year must"));
}

TEST(TimeZoneOfThePeriod, KnownAskedAndRefused) {
    // One dialogue: the lines typed, the abbreviation kept, and the hours as shown to the user,
    // positive west.
    struct Case {
        std::vector<std::string> lines;
        std::string abbreviation;
        float hours;
        std::string shown;
    };
    // "est", "ET" and "cdt" have known hours, so nothing more is asked. The empty line and
    // "Central" are refused before "cdt" is taken. "bst" and "ist" have no known hours and lead to
    // a second question, where 20 is out of range and -5.5 is taken.
    const std::vector<Case> cases = {
        {{"est"}, "EST ", 5, "    Hours from Greenwich ............ 5\n"},
        {{"ET"}, "ET  ", 0, "    Hours from Greenwich ............ 0\n"},
        {{"", "Central", "cdt"}, "CDT ", 5, "    Hours from Greenwich ............ 5\n"},
        {{"bst", "-1"}, "BST ", -1, "    Hours from Greenwich ............-1\n"},
        {{"ist", "20", "-5.5"}, "IST ", -5.5f, "    Hours from Greenwich ............-5.5\n"},
    };
    for (const Case& c : cases) {
        Scripted s(c.lines);
        JobRecord job;
        // None of the cases ends at -3, so a path that forgets to store the hours is noticed,
        // including ET with its result of 0.
        job.hours_from_greenwich = -3;
        ask_time_zone(s.console(), job);
        EXPECT_EQ(job.time_zone_abbreviation, c.abbreviation);
        // Typed and shown positive west, kept and written positive east.
        EXPECT_EQ(job.hours_from_greenwich, -c.hours) << c.lines[0];
        // The control file alternates heading and value lines, so entry n has its value at index
        // 2n - 1; entry 10, the hours, is at 19.
        EXPECT_EQ(job_lines(job)[19], number_form(-c.hours)) << c.lines[0];
        EXPECT_EQ(count_of(s.output(), c.shown), 1) << s.output();
    }
    // The same refusals counted one by one: "Central" has seven letters, and 20 makes the question
    // for the hours appear a second time.
    Scripted s({"Central", "ist", "20", "-5.5"});
    JobRecord job;
    ask_time_zone(s.console(), job);
    EXPECT_EQ(count_of(s.output(), "Abbreviation must be 4 chars or less\n"), 1);
    EXPECT_EQ(count_of(s.output(), std::string(zone_hours_range_message) + "\n"), 1);
    EXPECT_EQ(count_of(s.output(), std::string(zone_hours_label)), 2);
}

TEST(DeltaTOfThePeriod, EtComputedAndAsked) {
    // An empty typed list means that the value must come without a question; text is what the
    // control file then holds.
    struct Case {
        std::string abbreviation;
        int month, day, year;
        std::vector<std::string> typed;
        std::string text;
    };
    // ET needs no correction and gives 0. The other dates get a computed value, except 1/1/1800,
    // which has none and leads to the question. There "x" and "99999" are refused and "-70" is
    // taken, so a negative value is allowed.
    const std::vector<Case> cases = {
        {"ET  ", 7, 15, 1950, {}, "0"},      {"EST ", 7, 15, 1950, {}, "29"},
        {"EST ", 1, 1, 1950, {}, "29"},      {"EST ", 6, 1, 1801, {}, "6"},
        {"EST ", 1, 1, 1800, {"x", "99999", "-70"}, "-70"},
        {"EST ", 12, 31, 2000, {}, "64"},    {"EST ", 1, 1, 2027, {}, "72"},
    };
    for (const Case& c : cases) {
        Scripted s(c.typed);
        JobRecord job;
        job.time_zone_abbreviation = c.abbreviation;
        // Zone and starting date have to be in the job before the call, because the answer is
        // derived from both.
        job.starting_date = stored_date(c.month, c.day, c.year);
        ask_period_delta_t(s.console(), job);
        // Entry 11 holds the whole seconds as digits.
        EXPECT_EQ(job_lines(job)[21], c.text);
        const std::string line = "    Delta T for period of transits .. " + c.text + " seconds\n";
        // With ET the 0 is stored silently; in the other cases the value is shown once, whether
        // computed or typed.
        EXPECT_EQ(count_of(s.output(), line), c.abbreviation == "ET  " ? 0 : 1);
        // The question appears once for each line typed: three times for 1800 (two refusals and
        // the answer), and not at all for a computed value.
        EXPECT_EQ(count_of(s.output(), std::string(delta_t_label)), c.typed.empty() ? 0 : static_cast<int>(c.typed.size()));
    }
}

TEST(Interpretations, EmptyAndOtherAnswersAreYes) {
    const std::vector<std::pair<std::string, Flag>> cases = {
        {"", yes}, {"x", yes}, {"y", yes}, {"no", no}, {"N", no}};
    for (const auto& [answer, flag] : cases) {
        Scripted s({answer});
        JobRecord job;
        // Starting from the opposite of the expected flag proves that the question stores its
        // answer, the default included.
        job.print_interpretations = flag == yes ? no : yes;
        ask_interpretations(s.console(), job);
        EXPECT_EQ(job.print_interpretations, flag) << answer;
        // The whole output is one prompt, so "x" is not refused and asked again but counts as yes.
        EXPECT_EQ(s.output(), "Do you want the interpretation text printed out? (Y/N, default is Y) ");
    }
}

TEST(YesNoQuestions, AskAgainWithTheirLines) {
    // The nine answers are shared out in the order of the calls: three to the ingresses, then two
    // each to transit-transit, precession and the natal chart. Here an empty line is no answer,
    // unlike in the question for the interpretations.
    Scripted s({"", "maybe", "yes", "", "n", "x", "Y", "q", "n"});
    JobRecord job;
    ask_ingresses(s.console(), job);
    EXPECT_EQ(job.transit_into_house_delineation, yes);
    ask_transit_transit(s.console(), job);
    EXPECT_EQ(job.transit_transit_delineation, no);
    ask_precession(s.console(), job);
    EXPECT_EQ(job.precession_correction, yes);
    ask_print_natal_chart(s.console(), job);
    EXPECT_EQ(job.print_natal_chart, no);
    EXPECT_EQ(count_of(s.output(), "\nDo you want ingresses of transitors into houses delineated? (Y/N) "), 3);
    EXPECT_EQ(count_of(s.output(), "\nDo you want any transit-transit contacts delineated? (Y/N) "), 2);
    EXPECT_EQ(count_of(s.output(), "\nCorrect transits for precession? (Y/N) "), 2);
    EXPECT_EQ(count_of(s.output(), "Do you wish the natal chart to print out? (Y/N) ... "), 2);
}

TEST(TimeZoneOfThePeriod, ZoneNamesKeptForTheReport) {
    // The hours are positive west, as in the test of the abbreviations, and hold for the date
    // given.
    struct Case {
        std::string typed;
        int month, day, year;
        std::string kept;
        float hours;
    };
    // New York is 5 hours west on January 1 but 4 on July 1, when daylight time is in force.
    // Sydney has its summer time in January, hence 11 hours east. A name typed in small letters is
    // kept in its proper spelling.
    const std::vector<Case> cases = {
        {"America/New_York", 1, 1, 2025, "America/New_York", 5},
        {"america/new_york", 7, 1, 2025, "America/New_York", 4},
        {"Australia/Sydney", 1, 1, 2027, "Australia/Sydney", -11},
        {"Asia/Kolkata", 3, 1, 1985, "Asia/Kolkata", -5.5f},
    };
    for (const Case& c : cases) {
        Scripted s({c.typed});
        JobRecord job;
        // The date must be stored first: for a zone name the hours depend on it.
        job.starting_date = stored_date(c.month, c.day, c.year);
        ask_time_zone(s.console(), job);
        EXPECT_EQ(job.time_zone_abbreviation, c.kept);
        EXPECT_EQ(job.hours_from_greenwich, -c.hours) << c.typed;
        // Entry 9 of the job control file holds the name, entry 10 the hours of the start.
        const std::vector<std::string> lines = job_lines(job);
        EXPECT_EQ(lines[17], c.kept);
        EXPECT_EQ(lines[19], number_form(-c.hours));
    }
    // An unknown name is refused and asked again; abbreviations keep their fixed hours.
    Scripted s({"Mars/Olympus_Mons", "", "edt"});
    JobRecord job;
    ask_time_zone(s.console(), job);
    // An abbreviation is filled up to four characters, whereas the zone names above are kept at
    // their own length.
    EXPECT_EQ(job.time_zone_abbreviation, "EDT ");
    EXPECT_EQ(count_of(s.output(), std::string(unknown_zone_name) + "\n"), 1);
    EXPECT_EQ(count_of(s.output(), std::string(zone_hint) + "\n"), 1);
}

TEST(DeltaTOfThePeriod, MeasuredValuesFrom2000) {
    // Delta T = TAI - UTC + 32.184 s - (UT1 - UTC) on January 1, from the Earth orientation
    // values of IERS Bulletins: 2000: 32 s and UT1 - UTC +0.3554 s; 2010: 34 s and +0.1142 s;
    // 2020: 37 s and -0.1772 s.
    const std::pair<int, double> measured[] = {
        {2000, 32 + 32.184 - 0.3554}, {2010, 34 + 32.184 - 0.1142}, {2020, 37 + 32.184 + 0.1772}};
    for (const auto& [year, seconds] : measured) {
        EXPECT_NEAR(modern_delta_t(1, 1, year), seconds, 0.01) << year;
        const std::optional<int16_t> whole = computed_delta_t(1, 1, year);
        ASSERT_TRUE(whole.has_value());
        // Whole seconds may lie up to one second away, so this bound accepts 63 as well as 64 for
        // the 63.8286 of 2000.
        EXPECT_LE(std::abs(*whole - seconds), 1.0) << year;
    }
    // Mid-year values lie between their two measured neighbours.
    EXPECT_GT(modern_delta_t(7, 1, 2016), 68.1024);
    EXPECT_LT(modern_delta_t(7, 1, 2016), 68.5927);
    // The prediction goes on from the last measured value without a jump and meets the published
    // curve in 2050, where its two expressions join (both 93.0 s there).
    EXPECT_NEAR(modern_delta_t(1, 1, 2024), 69.1752, 1e-9);
    EXPECT_NEAR(modern_delta_t(12, 31, 2023), 69.1752, 0.01);
    EXPECT_NEAR(modern_delta_t(1, 1, 2050), 93.0, 0.1);
    // The last day before the join and the first day after it use different expressions; a step
    // between them would show here.
    EXPECT_NEAR(modern_delta_t(12, 31, 2049), modern_delta_t(1, 1, 2050), 0.1);
    // Strict growth would be too much to ask: the value falls from about 69.36 in 2020 to 69.1752
    // in 2024. The loop only rules out a drop of a full second or more from one January to the
    // next.
    for (int year = 2001; year <= 2100; ++year)
        EXPECT_GT(modern_delta_t(1, 1, year) + 1.0, modern_delta_t(1, 1, year - 1)) << year;
    // No value for 1800 is what makes ask_period_delta_t turn to the user.
    EXPECT_FALSE(computed_delta_t(6, 1, 1800).has_value());
    EXPECT_EQ(computed_delta_t(12, 31, 1999), 68);  // the table as before
}

TEST(Techniques, EachAskedByItsQuestionAndThePlaceOfReturns) {
    struct Case {
        std::vector<std::string> lines;
        std::string words, place;  // the two entries
        int questions;             // yes/no questions shown, asked again included
        int place_questions;
    };
    // The questions come in the order progressions, Naibod rate, directions, solar returns, lunar
    // returns and, with returns, whether to keep the usual place. In the fourth case "" and
    // "maybe" repeat the first question, so seven are shown. "48x51" is refused; 48n51 becomes 48
    // + 51/60 = 48.85 and 2e21 becomes 2.35. In the last case the name of 25 letters is refused,
    // and 78w31 is counted eastward: 360 - 78.5167 = 281.4833.
    const std::vector<Case> cases = {
        {{"n", "n", "n", "n"}, "", "", 4, 0},
        {{"y", "n", "y", "n", "n"}, "PROGRESSIONS DIRECTIONS", "", 5, 0},
        // The Naibod rate is asked only with the progressions, the place only with returns.
        {{"y", "y", "n", "y", "y", "y"}, "PROGRESSIONS NAIBOD SOLAR-RETURNS LUNAR-RETURNS", "", 6, 0},
        {{"", "maybe", "n", "n", "y", "n", "n", "Paris", "48x51", "48n51", "2e21"}, "SOLAR-RETURNS",
         " 48.85  2.35 Paris", 7, 1},
        {{"n", "n", "n", "y", "n", std::string(25, 'p'), "Quito", "0s0", "78w31"}, "LUNAR-RETURNS",
         " 0  281.4833 Quito", 5, 2},
    };
    for (const Case& c : cases) {
        Scripted s(c.lines);
        JobRecord job;
        // Needed for the questions to appear at all; the job at the end of this test shows that
        // without a chart they are skipped.
        job.compare_with_chart = yes;
        ask_techniques(s.console(), job);
        EXPECT_EQ(job.techniques, c.words) << c.lines[0];
        EXPECT_EQ(job.return_place, c.place) << c.lines[0];
        // The fragment has no closing bracket, so it also counts a prompt that names a default
        // after "(Y/N".
        EXPECT_EQ(count_of(s.output(), "(Y/N"), c.questions) << s.output();
        EXPECT_EQ(count_of(s.output(), "    Place of returns .................... "), c.place_questions) << s.output();
    }
    // A job without a chart asks nothing and keeps nothing of them.
    Scripted s({});
    JobRecord world;
    // A value left from before must be cleared, not just left alone.
    world.techniques = "DIRECTIONS";
    ask_techniques(s.console(), world);
    EXPECT_EQ(world.techniques, "");
    EXPECT_EQ(s.output(), "");
}
