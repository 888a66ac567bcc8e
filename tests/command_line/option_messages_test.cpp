// QXJOB's options through the job checks of their items: a refused value is named by its option,
// with the message the dialog prints for it and the form the option takes; the answers that
// follow from others (the zone's hours, delta T, the moment of a repeated clock time) are taken
// where the dialog asks for them and refused where it does not.
#include <gtest/gtest.h>

#include "command_line/job_entry.h"
#include "common/files.h"
#include "formats/natal_data_file.h"
#include "job_checks/date_checks.h"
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
    const std::string date_forms = "M/D/YYYY (month first), YYYY-MM-DD, today or tomorrow";
    const std::string time_form =
        "--birth-time takes H:MM or H:MM:SS, on the 24-hour clock (14:30) or on the 12-hour clock with AM or PM";
    struct Case {
        std::vector<std::string> changed;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--birth-time", "14:30"},
         "--birth-time 14:30: An hour above 12 is on the 24-hour clock and takes no AM or PM; " + time_form},
        {{"--birth-zone", "ATLAS"},
         "--birth-zone ATLAS: No place was taken from the atlas for the zone (--latitude takes the number of a "
         "place the atlas lists for --place); --birth-zone takes " + zone_forms},
        {{"--birth-time", "9:60"},
         "--birth-time 9:60: Minutes and seconds must be 59 or less; " + time_form},
        {{"--am-pm", "xm"}, "--am-pm xm: not accepted; --am-pm takes AM or PM"},
        {{"--birth-zone", "Eastern"},
         "--birth-zone Eastern: Abbreviation must be 4 chars or less; --birth-zone takes " + zone_forms},
        {{"--birth-zone", "bst"},
         "--birth-zone bst: job entry asks the hours from Greenwich of this zone (--birth-zone-hours answers "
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
        {{"--birth-date", "4/31/1950"}, "--birth-date 4/31/1950: Day must be between 1 and 30 ; --birth-date takes " + date_forms},
        {{"--birth-date", "1950-04-31"},
         "--birth-date 1950-04-31: Day must be between 1 and 30 ; --birth-date takes " + date_forms},
        {{"--birth-date", "yesterday"},
         "--birth-date yesterday: Year must be between 1800 and 2100; --birth-date takes " + date_forms},
        {{"--house-system", "9"},
         "--house-system 9: not accepted; --house-system takes 1 = Koch, 2 = Placidus, 3 = Regiomontanus, "
         "4 = Campanus, 5 = Meridian, 6 = Topocentric, 7 = Equal House, 8 = Porphyry"},
        {{"--latitude", "42x22"},
         "--latitude 42x22: not accepted; --latitude takes DD, N or S, MM, SS, or decimal degrees, north positive"},
        {{"--latitude", "-90.5"},
         "--latitude -90.5: Latitude must be 90 degrees or less; --latitude takes DD, N or S, MM, SS, or decimal "
         "degrees, north positive"},
        {{"--longitude", "181w"},
         "--longitude 181w: Longitude must be 180 degrees or less; --longitude takes DDD, E or W, MM, SS, or "
         "decimal degrees, east positive"},
        {{"--zodiac", "x"}, "--zodiac x: not accepted; --zodiac takes (T)ropical or (S)idereal"},
        {{"--name", "Tab\tName"}, "--name Tab\tName: Name must hold no control characters; --name takes 24 chars or less"},
        {{"--from", "13/1/1985"}, "--from 13/1/1985: Month must be between 1 and 12; --from takes " + date_forms},
        {{"--zone", "Mars/Olympus_Mons"},
         "--zone Mars/Olympus_Mons: No such zone in the tz database (zone names look like America/New_York); "
         "--zone takes an abbreviation such as EST, or a zone name such as America/New_York"},
        {{"--zone", "America/New_York", "--zone-hours", "5"},
         "--zone-hours is not taken here: job entry does not ask for it (--zone America/New_York)"},
        {{"--from", "1/1/1800", "--delta-t", "x"},
         "--delta-t x: not accepted; --delta-t takes whole seconds from -32768 to 32767"},
        {{"--birth-time", "2:30", "--am-pm", "am", "--birth-date", "3/9/2025", "--birth-zone", "America/New_York"},
         "--birth-time 2:30: That clock time did not exist there: the clocks were put forward (America/New_York); "
         + time_form},
        {{"--birth-time", "1:30", "--am-pm", "am", "--birth-date", "11/2/2025", "--birth-zone", "America/New_York"},
         "--birth-zone America/New_York: job entry asks which moment: that clock time came twice there, when the "
         "clocks were put back: earlier = the first time, EDT, hours from Greenwich 4; later = the second time, "
         "EST, hours from Greenwich 5 (--birth-time-repeated answers it); --birth-time-repeated takes earlier (the "
         "first time the clock showed it) or later (the second time)"},
        {{"--birth-time", "1:30", "--am-pm", "am", "--birth-date", "11/2/2025", "--birth-zone", "America/New_York",
          "--birth-time-repeated", "second"},
         "--birth-time-repeated second: not accepted; --birth-time-repeated takes earlier (the first time the "
         "clock showed it) or later (the second time)"},
        {{"--birth-time-repeated", "later"},
         "--birth-time-repeated is not taken here: job entry does not ask for it (--birth-zone edt)"},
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
    for (const auto& [answer, hours, abbreviation] :
         {std::tuple{std::vector<std::string>{"--birth-zone-hours", "2"}, 5.0f, "EST "},
          {{"--birth-zone-hours", "1"}, 4.0f, "EDT "},
          {{"--birth-time-repeated", "later"}, 5.0f, "EST "},
          {{"--birth-time-repeated", "Earlier"}, 4.0f, "EDT "}}) {
        const NatalData moment = natal_data_of(with(with(birth, repeated), answer));
        EXPECT_EQ(moment.zone_hours, hours) << answer[1];
        EXPECT_EQ(moment.zone_abbreviation, abbreviation) << answer[1];
    }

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

// Each form a value may take on the command line, and the natal data it gives. The birth is
// the base's but for the changed options; the base gives no --am-pm here.
TEST(OptionMessages, EachInputFormGivesTheNatalData) {
    const std::vector<std::string> base{"--birth-date", "6/14/1984", "--birth-time", "10:30", "--birth-zone", "edt",
                                        "--latitude", "42n22", "--longitude", "71w04", "--from", "3/1/1985",
                                        "--to", "3/31/1985", "--zone", "est"};
    const DateForms today = dates_from_today();
    const CalendarDate now = *today.today;
    const CalendarDate next = day_after(now);
    struct Case {
        std::vector<std::string> changed;
        int month, day, year;
        float clock_time;
        std::string am_pm, zone;
        float zone_hours, latitude, longitude;
    };
    const float lat = 42.0f + 22.0f / 60.0f, lon = 360.0f - (71.0f + 4.0f / 60.0f);
    const std::vector<Case> cases = {
        {{}, 6, 14, 1984, 10.5f, "AM", "EDT ", 4, lat, lon},
        // Dates: the month first, ISO 8601, today and tomorrow.
        {{"--birth-date", "05/03/2005"}, 5, 3, 2005, 10.5f, "AM", "EDT ", 4, lat, lon},
        {{"--birth-date", "2005-05-03"}, 5, 3, 2005, 10.5f, "AM", "EDT ", 4, lat, lon},
        {{"--birth-date", "2005-5-3"}, 5, 3, 2005, 10.5f, "AM", "EDT ", 4, lat, lon},
        {{"--birth-date", "Today"}, now.month, now.day, now.year, 10.5f, "AM", "EDT ", 4, lat, lon},
        {{"--birth-date", "tomorrow"}, next.month, next.day, next.year, 10.5f, "AM", "EDT ", 4, lat, lon},
        // Times: 24-hour without --am-pm, 12-hour with it; an hour of 12 or less alone is AM.
        {{"--birth-time", "14:30"}, 6, 14, 1984, 2.5f, "PM", "EDT ", 4, lat, lon},
        {{"--birth-time", "23:59:30"}, 6, 14, 1984, 11.0f + 59.0f / 60.0f + 30.0f / 3600.0f, "PM", "EDT ", 4, lat, lon},
        {{"--birth-time", "00:30"}, 6, 14, 1984, 0.5f, "AM", "EDT ", 4, lat, lon},
        {{"--birth-time", "2:30", "--am-pm", "pm"}, 6, 14, 1984, 2.5f, "PM", "EDT ", 4, lat, lon},
        // Coordinates in decimal degrees, north and east positive.
        {{"--latitude", "40.7128", "--longitude", "-74.006"}, 6, 14, 1984, 10.5f, "AM", "EDT ", 4, 40.7128f,
         360.0f - 74.006f},
        {{"--latitude", "-33.8688", "--longitude", "151.2093"}, 6, 14, 1984, 10.5f, "AM", "EDT ", 4,
         360.0f - 33.8688f, 151.2093f},
        // Zone names of the tz database of any length; the suite's own abbreviations as before.
        {{"--birth-zone", "UTC"}, 6, 14, 1984, 10.5f, "AM", "UTC ", 0, lat, lon},
        {{"--birth-zone", "cet"}, 6, 14, 1984, 10.5f, "AM", "CEST", -2, lat, lon},
        {{"--birth-zone", "Iran"}, 6, 14, 1984, 10.5f, "AM", "+330", -3.5f, lat, lon},
        {{"--birth-zone", "est"}, 6, 14, 1984, 10.5f, "AM", "EST ", 5, lat, lon},
        {{"--birth-zone", "cet", "--birth-zone-hours", "-1"}, 6, 14, 1984, 10.5f, "AM", "CET ", -1, lat, lon},
    };
    for (const Case& c : cases) {
        const NatalData d = natal_data_of(with(base, c.changed));
        const std::string what = c.changed.empty() ? "base" : c.changed[0] + " " + c.changed[1];
        EXPECT_EQ((std::tuple{d.month, d.day, d.year}), (std::tuple{c.month, c.day, c.year})) << what;
        EXPECT_FLOAT_EQ(d.clock_time, c.clock_time) << what;
        EXPECT_EQ(d.am_pm, c.am_pm) << what;
        EXPECT_EQ(d.zone_abbreviation, c.zone) << what;
        EXPECT_FLOAT_EQ(d.zone_hours, c.zone_hours) << what;
        EXPECT_FLOAT_EQ(d.latitude, c.latitude) << what;
        EXPECT_FLOAT_EQ(d.longitude, c.longitude) << what;
    }
}

// --place alone: the one place of that name gives the coordinates and the zone; a name of
// several places is refused with them listed, a name the atlas lacks with the nearest names.
TEST(OptionMessages, PlaceAloneTakesItsPlaceFromTheAtlas) {
    const std::vector<std::string> base{"--birth-date", "1/15/2005", "--birth-time", "20:15", "--from", "3/1/2005",
                                        "--to", "3/31/2005", "--zone", "est"};
    const NatalData sydney = natal_data_of(with(base, {"--place", "Sydney, Australia"}));
    EXPECT_NEAR(sydney.latitude, 360.0f - 33.86785f, 3e-4);  // to the arc second, as the dialog takes it
    EXPECT_NEAR(sydney.longitude, 151.20732f, 3e-4);  // to the arc second, as the dialog takes it
    EXPECT_EQ(sydney.zone_abbreviation, "AEDT");
    EXPECT_EQ(sydney.zone_hours, -11.0f);
    const NatalData munich = natal_data_of(with(base, {"--place", "München"}));
    EXPECT_NEAR(munich.latitude, 48.13743f, 3e-4);  // to the arc second, as the dialog takes it
    EXPECT_EQ(munich.zone_abbreviation, "CET ");
    // A zone given stands; the coordinates still come from the place.
    const NatalData bombay = natal_data_of(with(base, {"--place", "Bombay", "--birth-zone", "UTC"}));
    EXPECT_NEAR(bombay.longitude, 72.88261f, 3e-4);  // to the arc second, as the dialog takes it
    EXPECT_EQ(bombay.zone_abbreviation, "UTC ");

    // One place of a name that stands out, ten times as populous as the others, is taken.
    EXPECT_NEAR(natal_data_of(with(base, {"--place", "Sydney"})).longitude, 151.20732f, 3e-4);
    EXPECT_NEAR(natal_data_of(with(base, {"--place", "New York"})).longitude, 360.0f - 74.00597f, 3e-4);
    const std::string several = entered(with(base, {"--place", "Springfield"}));
    EXPECT_EQ(several.rfind("--place Springfield: the atlas has ", 0), 0u) << several;
    EXPECT_NE(several.find("1. Springfield, Missouri, United States"), std::string::npos) << several;
    EXPECT_NE(several.find("--latitude 1"), std::string::npos) << several;
    const std::string missing = entered(with(base, {"--place", "Sidnee"}));
    EXPECT_EQ(missing.rfind("--place Sidnee: No place of that name in the atlas; the nearest names it has: ", 0), 0u)
        << missing;
    EXPECT_NE(missing.find("Sydney, New South Wales, Australia"), std::string::npos) << missing;
}

}  // namespace
