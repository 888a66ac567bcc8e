// QXJOB's options through the job checks of their items: a refused value is named by its option,
// with the message the dialog prints for it and the form the option takes; the answers that
// follow from others (the zone's hours, delta T, the moment of a repeated clock time) are taken
// where the dialog asks for them and refused where it does not.
#include <gtest/gtest.h>

#include "command_line/job_entry.h"
#include "common/files.h"
#include "formats/natal_data_file.h"
#include "tests/support/work_dir.h"

namespace {

using command_line::enter_job;
using command_line::parse_command_line;

std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

const std::vector<std::string> birth{"--birth-date", "6/14/1984", "--birth-time", "10:30", "--am-pm", "pm",
                                     "--birth-zone", "edt", "--latitude", "42n22", "--longitude", "71w04",
                                     "--from", "3/1/1985", "--to", "3/31/1985", "--zone", "est"};

// The refusal of enter_job in a working directory holding the atlas, or "" when the job is entered.
std::string entered(const std::vector<std::string>& arguments) {
    TempWorkDir dir;
    copy_into_work_dir(source_path("data/atlas/ATLAS.GZ"), "ATLAS.GZ");
    const command_line::ParsedCommandLine parsed = parse_command_line(arguments);
    EXPECT_FALSE(parsed.error) << *parsed.error;
    const std::optional<command_line::Refusal> refusal = enter_job(parsed.request);
    return refusal ? refusal->message : "";
}

TEST(OptionMessages, EachNamesTheOptionAndTheFormItTakes) {
    const std::string zone_forms =
        "an abbreviation such as EST, a zone name such as America/New_York, or ATLAS for the zone of the place";
    struct Case {
        std::vector<std::string> changed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--birth-time", "14:30"}, "--birth-time 14:30: Hours must be 12 or less; --birth-time takes HH:MM:SS"},
        {{"--birth-zone", "ATLAS"},
         "--birth-zone ATLAS: No place was taken from the atlas for the zone (--latitude takes the number of a "
         "place the atlas lists for --place); --birth-zone takes " + zone_forms},
        {{"--birth-time", "9:60"},
         "--birth-time 9:60: Minutes and seconds must be 59 or less; --birth-time takes HH:MM:SS"},
        {{"--am-pm", "xm"}, "--am-pm xm: not accepted; --am-pm takes AM or PM"},
        {{"--birth-zone", "Eastern"},
         "--birth-zone Eastern: Abbreviation must be 4 chars or less; --birth-zone takes " + zone_forms},
        {{"--birth-zone", "cet"},
         "--birth-zone cet: job entry asks the hours from Greenwich of this zone (--birth-zone-hours answers "
         "it); --birth-zone-hours takes hours from -14 to 14, + if W, - if E"},
        {{"--birth-zone", "cet", "--birth-zone-hours", "x"},
         "--birth-zone-hours x: not accepted; --birth-zone-hours takes hours from -14 to 14, + if W, - if E"},
        {{"--birth-zone-hours", "5"},
         "--birth-zone-hours is not taken here: job entry does not ask for it (--birth-zone edt)"},
        {{"--birth-date", "1/1/1800"},
         "--birth-date 1/1/1800: job entry asks the delta T of this birth year (--birth-delta-t answers it); "
         "--birth-delta-t takes whole seconds from -32768 to 32767"},
        {{"--birth-date", "1/1/1800", "--birth-delta-t", "99999"},
         "--birth-delta-t 99999: Delta T must be between -32768 and 32767; --birth-delta-t takes whole seconds "
         "from -32768 to 32767"},
        {{"--birth-date", "4/31/1950"}, "--birth-date 4/31/1950: Day must be between 1 and 30 ; --birth-date takes MM/DD/YYYY"},
        {{"--house-system", "9"},
         "--house-system 9: not accepted; --house-system takes 1 = Koch, 2 = Placidus, 3 = Regiomontanus, "
         "4 = Campanus, 5 = Meridian, 6 = Topocentric, 7 = Equal House, 8 = Porphyry"},
        {{"--latitude", "42x22"}, "--latitude 42x22: not accepted; --latitude takes DD, N or S, MM, SS"},
        {{"--longitude", "181w"},
         "--longitude 181w: Longitude must be 180 degrees or less; --longitude takes DDD, E or W, MM, SS"},
        {{"--zodiac", "x"}, "--zodiac x: not accepted; --zodiac takes (T)ropical or (S)idereal"},
        {{"--name", "Tab\tName"}, "--name Tab\tName: Name must hold no control characters; --name takes 24 chars or less"},
        {{"--from", "13/1/1985"}, "--from 13/1/1985: Month must be between 1 and 12; --from takes MM/DD/YYYY"},
        {{"--zone", "Mars/Olympus_Mons"},
         "--zone Mars/Olympus_Mons: No such zone in the tz database (zone names look like America/New_York); "
         "--zone takes an abbreviation such as EST, or a zone name such as America/New_York"},
        {{"--zone", "America/New_York", "--zone-hours", "5"},
         "--zone-hours is not taken here: job entry does not ask for it (--zone America/New_York)"},
        {{"--from", "1/1/1800", "--delta-t", "x"},
         "--delta-t x: not accepted; --delta-t takes whole seconds from -32768 to 32767"},
        {{"--birth-time", "2:30", "--am-pm", "am", "--birth-date", "3/9/2025", "--birth-zone", "America/New_York"},
         "--birth-time 2:30: That clock time did not exist there: the clocks were put forward (America/New_York); "
         "--birth-time takes HH:MM:SS"},
        {{"--birth-time", "1:30", "--am-pm", "am", "--birth-date", "11/2/2025", "--birth-zone", "America/New_York"},
         "--birth-zone America/New_York: job entry asks which moment: that clock time came twice there, when the "
         "clocks were put back: 1 = the first time, EDT, hours from Greenwich 4; 2 = the second time, EST, hours "
         "from Greenwich 5 (--birth-zone-hours answers it); --birth-zone-hours takes 1 for the first time, 2 for "
         "the second"},
        {{"--birth-time", "1:30", "--am-pm", "am", "--birth-date", "11/2/2025", "--birth-zone", "America/New_York",
          "--birth-zone-hours", "3"},
         "--birth-zone-hours 3: not accepted; --birth-zone-hours takes 1 for the first time, 2 for the second"},
    };
    for (const Case& c : cases) EXPECT_EQ(entered(with(birth, c.changed)), c.message);
}

// The natal data file the job was entered with.
NatalData natal_data_of(const std::vector<std::string>& arguments) {
    TempWorkDir dir;
    copy_into_work_dir(source_path("data/atlas/ATLAS.GZ"), "ATLAS.GZ");
    const std::optional<command_line::Refusal> refusal = enter_job(parse_command_line(arguments).request);
    EXPECT_FALSE(refusal) << refusal->message;
    const Outcome<NatalData> data = read_natal_data("D$A$T$A$.0");
    EXPECT_TRUE(data) << data.message;
    return data ? *data : NatalData{};
}

TEST(OptionMessages, AnswersThatFollowFromOthers) {
    // The moment of a repeated clock time, as the dialog's "Which one?".
    const std::vector<std::string> repeated{"--birth-time", "1:30", "--am-pm", "am", "--birth-date", "11/2/2025",
                                            "--birth-zone", "America/New_York"};
    const NatalData second = natal_data_of(with(with(birth, repeated), {"--birth-zone-hours", "2"}));
    EXPECT_EQ(second.zone_hours, 5.0f);
    EXPECT_EQ(second.zone_abbreviation, "EST ");
    EXPECT_EQ(natal_data_of(with(with(birth, repeated), {"--birth-zone-hours", "1"})).zone_hours, 4.0f);

    // ATLAS takes the zone of the place taken at the latitude by its number in the atlas's list.
    const NatalData sydney = natal_data_of(with(birth, {"--birth-date", "1/15/2005", "--birth-time", "8:15",
                                                        "--birth-zone", "atlas", "--place", "Sydney", "--latitude",
                                                        "1", "--longitude", "151e12"}));
    EXPECT_EQ(sydney.zone_hours, -11.0f);
    EXPECT_EQ(sydney.zone_abbreviation, "AEDT");
    EXPECT_EQ(sydney.delta_t, 65);

    // A zone the suite does not know takes typed hours; the year 1800 a typed delta T.
    const NatalData typed = natal_data_of(
        with(birth, {"--birth-zone", "cet", "--birth-zone-hours", "-1", "--birth-date", "1/1/1800", "--birth-delta-t", "-12"}));
    EXPECT_EQ(typed.zone_hours, -1.0f);
    EXPECT_EQ(typed.zone_abbreviation, "CET ");
    EXPECT_EQ(typed.delta_t, -12);
}

}  // namespace
