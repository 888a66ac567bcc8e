// The checks of the job's own items: the menu choice, the yes/no flags, the interpretations, the
// default pair selection, the period's dates, the file names; the pair selections of a format made
// without its dialogs; the job's files; and the job and natal records built from checked values.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

#include "common/files.h"
#include "job_checks/date_checks.h"
#include "job_checks/job_files.h"
#include "job_checks/job_values.h"
#include "job_checks/option_checks.h"
#include "job_checks/pair_selections.h"
#include "tests/job_checks/refusals.h"
#include "tests/support/work_dir.h"

namespace {

// These checks differ in what they make of an unclear answer: the menu and the yes/no questions
// refuse it, while the interpretations and the default selection settle on a value.
TEST(MenuAndFlags, AnswersAsTheDialogTakesThem) {
    // The number is rounded half up before it is compared, so 1.4 is choice 1 and 1.5 is choice 2.
    // Blanks before or after it do no harm.
    for (const auto& [typed, compare] : {std::pair{"1", false}, {"2", true}, {"2   ", true}, {" 1.4", false}, {"1.5", true}})
        EXPECT_EQ(check_menu_choice(typed).value, compare) << typed;
    // 2x shows that the whole answer has to be a number; a valid digit at its start is not enough.
    for (const char* typed : {"3", "0", "x", "", "2x"})
        expect_refused(check_menu_choice(typed), "Please choose one by number", "1 or 2",
                       "Please select one of the options shown.", typed);

    // The first letter alone decides, in either case, so "No thanks" counts as no.
    for (const auto& [typed, answer] : {std::pair{"y", true}, {"Yes", true}, {"n", false}, {"No thanks", false}})
        EXPECT_EQ(check_yes_no(typed, "Correct transits for precession?").value, answer) << typed;
    // A blank in front is not skipped, and an empty answer has no default. The question itself
    // serves as the item's label in the refusal.
    for (const char* typed : {"", "maybe", " y"})
        expect_refused(check_yes_no(typed, "Correct transits for precession?"), "Correct transits for precession?",
                       "Y or N", "", typed);

    // The interpretations are printed unless the answer begins with N.
    for (const auto& [typed, printed] :
         {std::pair{"", true}, {"x", true}, {"y", true}, {"no", false}, {"N", false}})
        EXPECT_EQ(interpretations_of(typed), printed) << typed;
    // Apart from the empty answer, which keeps the selection, a yes is needed here. So x drops the
    // default pairs, whereas the same x above still prints the interpretations.
    for (const auto& [typed, kept] : {std::pair{"", true}, {"y", true}, {"Yes", true}, {"n", false}, {"x", false}})
        EXPECT_EQ(keeps_default_selection(typed), kept) << typed;
}

// The month is checked before the year, the reverse of the birth date: 13/1/1750 reports the month
// here and the year there. An empty answer likewise fails at the month.
TEST(PeriodDates, StoredFormAndMonthFirst) {
    struct Case {
        std::string typed;
        std::string stored;   // empty: refused
        std::string message;
    };
    // The stored form is always ten characters, with month and day each right-aligned in two
    // columns: 3/5/1985 becomes " 3/ 5/1985". ISO input is turned into the same form.
    const std::vector<Case> cases = {
        {"3/5/1985", " 3/ 5/1985", ""},
        {"12/31/1999", "12/31/1999", ""},
        {"1/2/2000", " 1/ 2/2000", ""},
        {"2/29/2000", " 2/29/2000", ""},
        {"12/31/2100", "12/31/2100", ""},
        {"13/1/1750", "", "Month must be between 1 and 12"},
        {"1/1/1750", "", "Year must be between 1800 and 2100"},
        {"1/1/2101", "", "Year must be between 1800 and 2100"},
        {"2/29/1900", "", "Day must be between 1 and 28 "},
        {"2/29/2100", "", "Day must be between 1 and 28 "},
        {"", "", "Month must be between 1 and 12"},
        {"1985-03-05", " 3/ 5/1985", ""},
        {"2100-12-31", "12/31/2100", ""},
        {"1985-02-29", "", "Day must be between 1 and 28 "},
        {"85-03-05", "", "Month must be between 1 and 12"},  // no ISO date: groups 85, 3 and 5
    };
    for (const Case& c : cases) {
        // Both ends of the period go through each case, since they follow the same rules and
        // differ in the label of the refusal.
        for (const PeriodEnd end : {PeriodEnd::starting, PeriodEnd::ending}) {
            const Checked<std::string> date = check_period_date(c.typed, end);
            if (!c.stored.empty()) EXPECT_EQ(date.value, c.stored) << c.typed;
            else expect_refused(date, end == PeriodEnd::starting ? "Starting date" : "Ending date", "M/D/YYYY (month first) or YYYY-MM-DD",
                                c.message, c.typed);
        }
    }
    // The command line's today and tomorrow, over the end of a year.
    const DateForms forms{CalendarDate{12, 31, 1999}};
    EXPECT_EQ(check_period_date("today", PeriodEnd::starting, forms).value, "12/31/1999");
    // The day after 12/31/1999 rolls over month and year, and the result is padded like a typed
    // date.
    EXPECT_EQ(check_period_date("tomorrow", PeriodEnd::ending, forms).value, " 1/ 1/2000");
    // The display takes the padded stored form and drops its blanks; text that is no stored date
    // gives an empty string instead of a failure.
    EXPECT_EQ(period_date_display(" 3/ 5/1985"), "Mar. 5, 1985");
    EXPECT_EQ(period_date_display("x"), "");
}

// The accepted names here use letters, digits, underscore and hyphen, and come back in upper case.
// 20 characters pass and 21 are refused.
TEST(FileNames, PlainNamesInUpperCase) {
    for (const auto& [typed, name] : {std::pair{"smith", "SMITH"}, {"J_doe-2", "J_DOE-2"},
                                      {"12345678901234567890", "12345678901234567890"}})
        EXPECT_EQ(check_file_name(typed, "Name of input file").value, name) << typed;
    // An empty name is refused with an empty message, while the names below repeat the accepted
    // form as their message.
    expect_refused(check_file_name("", "Name of input file"), "Name of input file", unsafe_file_name, "", "");
    // Refusing the dollar sign also keeps a typed name from matching the job's temporary names,
    // which are cleared away as leftovers. Points, slashes and colons are refused too, so an
    // extension, a folder or a drive cannot be typed.
    for (const char* typed : {"../smith", "smith.nat", "d$a$t$a$", "a b", "123456789012345678901", "C:X"})
        expect_refused(check_file_name(typed, "Name of input file"), "Name of input file", unsafe_file_name,
                       unsafe_file_name, typed);
}

// Counts the cells set to yes in 11 transiting bodies by 13 natal points, both numbered from 1, so
// a full table gives 143.
int selected_transit_natal(const TransitNatalTable& table) {
    int count = 0;
    for (int body = 1; body <= 11; ++body)
        for (int point = 1; point <= 13; ++point) count += table[body][point] == yes;
    return count;
}

// Each pair is held once, with the higher body as the row, so the loops visit 1 + 2 + ... + 10 =
// 55 cells and leave out the diagonal and the other half.
int selected_transit_transit(const TransitTransitTable& table) {
    int count = 0;
    for (int a = 2; a <= 11; ++a)
        for (int b = 1; b < a; ++b) count += table[a][b] == yes;
    return count;
}

// The tables are reused from step to step on purpose: each preset has to replace what the one
// before it left, and a table that is not asked about has to stay as it was.
TEST(PairSelections, DefaultsEveryPairAndTablesNotAskedAbout) {
    TransitNatalTable natal{};
    TransitTransitTable transit{};
    // The two flags say whether the transit-natal and the transit-transit table are asked about,
    // in that order; a false flag leaves its table alone.
    preset_pair_selections(PairChoice::defaults, true, true, natal, transit);
    // Every row but the Moon's; every pair but those with the Moon or the Node (36 of 55).
    EXPECT_EQ(selected_transit_natal(natal), 10 * 13);
    for (int point = 1; point <= 13; ++point) EXPECT_EQ(natal[2][point], no);
    // Without the Moon and the Node 9 of the 11 bodies remain, which make 9 * 8 / 2 = 36 pairs.
    EXPECT_EQ(selected_transit_transit(transit), 36);
    EXPECT_EQ(transit[3][2], no);
    EXPECT_EQ(transit[11][1], no);
    EXPECT_EQ(transit[10][9], yes);

    preset_pair_selections(PairChoice::every_pair, true, true, natal, transit);
    EXPECT_EQ(selected_transit_natal(natal), 11 * 13);
    EXPECT_EQ(selected_transit_transit(transit), 55);

    // A world job asks nothing about the transit-natal table: it keeps what it had.
    TransitNatalTable untouched{};
    // The transit table comes in with all 55 pairs set, so 36 afterwards shows that the defaults
    // also clear pairs and do not merely add their own.
    preset_pair_selections(PairChoice::defaults, false, true, untouched, transit);
    EXPECT_EQ(selected_transit_natal(untouched), 0);
    EXPECT_EQ(selected_transit_transit(transit), 36);
    TransitTransitTable kept = transit;
    preset_pair_selections(PairChoice::every_pair, true, false, natal, kept);
    // The transit table holds 36 pairs at this point and every_pair would have made it 55, so
    // equality proves that the false flag was honoured.
    EXPECT_EQ(kept, transit);
}

// The files written first set up the cases for the lookups: natal data alone, a chart with natal
// data beside it, a format, and a chart of zero length.
TEST(JobFiles, ExistingTemporaryAndNewFiles) {
    TempWorkDir dir;
    write_file("SMITH.NAT", "data");
    write_file("JONES.CHT", "chart");
    write_file("JONES.NAT", "data");
    write_file("PAIRS.FMT", "pairs");
    write_file("EMPTY.CHT", "");
    EXPECT_EQ(existing_file(FileKind::input, "SMITH"), "SMITH.NAT");
    // Where both exist the computed chart is preferred to the natal data.
    EXPECT_EQ(existing_file(FileKind::input, "JONES"), "JONES.CHT");
    // A file without content counts as absent, so an empty chart is not offered as input.
    EXPECT_EQ(existing_file(FileKind::input, "EMPTY"), "");
    // The kind decides which extensions are looked for: a format is not found as an input file,
    // nor natal data as a format.
    EXPECT_EQ(existing_file(FileKind::input, "PAIRS"), "");
    EXPECT_EQ(existing_file(FileKind::format, "PAIRS"), "PAIRS.FMT");
    EXPECT_EQ(existing_file(FileKind::format, "SMITH"), "");

    int counter = 0;
    // Both kinds draw on one counter, which the call advances: the input file takes 0, the format
    // takes 1, and 2 is left for the next name.
    EXPECT_EQ(temporary_name(FileKind::input, counter), "D$A$T$A$.0");
    EXPECT_EQ(temporary_name(FileKind::format, counter), "F$O$R$M$.1");
    EXPECT_EQ(counter, 2);

    // New birth data go into the .NAT file. A chart of the same name was computed from the old
    // data and would be preferred at the next lookup, so it is reported for deletion.
    EXPECT_EQ(new_input_file("JONES").name, "JONES.NAT");
    EXPECT_EQ(new_input_file("JONES").stale_chart, "JONES.CHT");
    EXPECT_EQ(new_input_file("SMITH").stale_chart, "");

    // A leftover is known by its stem together with its extension: NAT, CHT or digits after the
    // data stem, digits after the format stem. A stem with nothing after the point, or with a
    // letter such as X, does not match.
    for (const char* name : {"D$A$T$A$.NAT", "D$A$T$A$.CHT", "D$A$T$A$.12", "F$O$R$M$.0", "I!FCF.tmp"})
        EXPECT_TRUE(is_leftover_temporary(name)) << name;
    for (const char* name : {"D$A$T$A$.", "F$O$R$M$.X", "SMITH.NAT", "I!FCF", "1985ALL.EPH"})
        EXPECT_FALSE(is_leftover_temporary(name)) << name;
    write_file("D$A$T$A$.3", "x");
    write_file("F$O$R$M$.4", "x");
    // No folder or list is passed, so the leftovers are found by their names in the work
    // directory; the user's SMITH.NAT has to survive this.
    delete_leftover_temporaries();
    EXPECT_FALSE(file_present("D$A$T$A$.3"));
    EXPECT_FALSE(file_present("F$O$R$M$.4"));
    EXPECT_TRUE(file_present("SMITH.NAT"));
}

// The chart that new birth data make stale goes; one already gone, or none named, is no failure.
TEST(JobFiles, TheStaleChartIsDeleted) {
    TempWorkDir dir;
    write_file("JONES.CHT", "chart");
    EXPECT_TRUE(delete_stale_chart("JONES.CHT"));
    EXPECT_FALSE(std::filesystem::exists("JONES.CHT"));
    EXPECT_TRUE(delete_stale_chart("JONES.CHT"));
    EXPECT_TRUE(delete_stale_chart(""));
}

TEST(JobValues, PutIntoTheJobRecord) {
    JobRecord job;
    // Members left out of the braces are items not given. That differs from an item given as
    // false, which is written into the record as no.
    put_job_values(job, {.compare_with_chart = true,
                         .transit_transit_delineation = false,
                         .transit_into_house_delineation = true,
                         .input_file_name = "SMITH.NAT",
                         .print_natal_chart = true,
                         .format_file_name = "F$O$R$M$.1",
                         .starting_date = " 3/ 1/1985",
                         .ending_date = " 3/31/1985",
                         .zone = ReportZone{"EST ", 5.0f},
                         .delta_t = 55,
                         .print_interpretations = true,
                         .precession_correction = false});
    // The expected record starts as a new one and names the fields that should differ. The two
    // items given as false are not listed, so they have to match a new record's own values.
    JobRecord expected;
    expected.compare_with_chart = yes;
    expected.transit_into_house_delineation = yes;
    expected.input_file_name = "SMITH.NAT";
    expected.print_natal_chart = yes;
    expected.format_file_name = "F$O$R$M$.1";
    expected.starting_date = " 3/ 1/1985";
    expected.ending_date = " 3/31/1985";
    expected.time_zone_abbreviation = "EST ";
    expected.hours_from_greenwich = -5.0f;  // positive east in the record
    expected.delta_t = 55;
    expected.print_interpretations = yes;
    EXPECT_EQ(job, expected);

    // An item not given keeps its value, as a job's values carry over to the next.
    put_job_values(job, {.zone = ReportZone{"Asia/Kolkata", -5.5f}});
    expected.time_zone_abbreviation = "Asia/Kolkata";
    expected.hours_from_greenwich = 5.5f;
    EXPECT_EQ(job, expected);

    // Without a chart: no input file, and the transit-transit contacts are what the report shows.
    put_job_values(job, {.compare_with_chart = false, .transit_transit_delineation = false});
    expected.compare_with_chart = no;
    expected.input_file_name = "none";
    expected.transit_transit_delineation = yes;
    EXPECT_EQ(job, expected);
    // Switching the comparison on again changes that one field. The earlier file name does not
    // come back, so a caller has to give the input file anew.
    put_job_values(job, {.compare_with_chart = true});
    expected.compare_with_chart = yes;
    EXPECT_EQ(job, expected);
}

TEST(BirthValues, PutIntoTheNatalData) {
    NatalData data;
    // The zone hours are kept with the sign they are given, 5.0 for EST, unlike in the job record,
    // where the same zone is stored as -5.0.
    put_birth_values(data, {.name = "Smith",
                            .date = CalendarDate{7, 15, 1950},
                            .clock_time = 10.5f,
                            .am_pm = "PM",
                            .zone_abbreviation = "EST ",
                            .zone_hours = 5.0f,
                            .delta_t = 29,
                            .house_system = 7,
                            .place = "New York",
                            .latitude = 40.5f,
                            .longitude = 286.0f,
                            .zodiac = 1});
    NatalData expected;
    expected.name = "Smith";
    // The single date item is spread over three fields of the natal data.
    expected.month = 7;
    expected.day = 15;
    expected.year = 1950;
    expected.clock_time = 10.5f;
    expected.am_pm = "PM";
    expected.zone_abbreviation = "EST ";
    expected.zone_hours = 5.0f;
    expected.delta_t = 29;
    expected.house_system = 7;
    expected.place = "New York";
    expected.latitude = 40.5f;
    // The longitude is counted eastward round the full circle, so 286 stands for 74 degrees west.
    expected.longitude = 286.0f;
    expected.zodiac = 1;
    EXPECT_EQ(data, expected);
    // Giving one item must leave the rest alone: the zone name, for instance, stays "EST "
    // although the hours change.
    put_birth_values(data, {.zone_hours = -1.0f});
    expected.zone_hours = -1.0f;
    EXPECT_EQ(data, expected);
}

}  // namespace
