// The page's forms as QXJOB's options, and refusals back to the fields they concern.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "web/form_fields.h"

namespace {

using nlohmann::json;
using web::GivenOptions;

// A subject names options by their index in the list given to subject_of. The same list,
// unchanged, has to be passed here, or the indices would point at other fields.
std::vector<std::string> fields_of(const web::RefusalSubject& subject, const GivenOptions& given) {
    std::vector<std::string> fields;
    for (std::size_t n : subject.options) fields.push_back(given[n].field);
    return fields;
}

// The order of the options cannot come from the form, because this JSON type keeps its keys
// sorted. It is chart_options that puts them in the dialog's order, starting with the save name.
TEST(FormFields, ChartFormGivesTheNatalItemsOptionsInTheDialogsOrder) {
    const json form = {{"file", "smith"}, {"name", "John Smith"}, {"date", "6/14/1984"}, {"time", "10:30"},
                       {"am_pm", "PM"}, {"zone", "EDT"}, {"zone_hours", ""}, {"delta_t", ""},
                       {"house_system", "2"}, {"place", "Boston"}, {"latitude", "42N22"},
                       {"longitude", "71W04"}, {"zodiac", "T"}, {"unknown", "ignored"}};
    // Empty follow-ups vanish together with their option names, and so does the unknown key. The
    // file name is passed as typed, in small letters.
    EXPECT_EQ(web::argument_vector(web::chart_options(form)),
              (std::vector<std::string>{"--save", "smith", "--name", "John Smith", "--birth-date", "6/14/1984",
                                        "--birth-time", "10:30", "--am-pm", "PM", "--birth-zone", "EDT",
                                        "--house-system", "2", "--place", "Boston", "--latitude", "42N22",
                                        "--longitude", "71W04", "--zodiac", "T"}));
    // A value that is no text counts as empty; the follow-ups given are passed on.
    const json other = {{"name", 5}, {"zone_hours", "-1"}, {"delta_t", "7"}};
    const std::vector<std::string> arguments = web::argument_vector(web::chart_options(other));
    // No file was given, so there is no --save and the name comes first. Its value is kept as an
    // empty text, which lets job entry refuse the name instead of never seeing it.
    EXPECT_EQ(arguments[0], "--name");
    EXPECT_EQ(arguments[1], "");
    // Tests presence alone; where the follow-ups stand in the list is not fixed here.
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--birth-zone-hours"), arguments.end());
    EXPECT_NE(std::find(arguments.begin(), arguments.end(), "--birth-delta-t"), arguments.end());
    EXPECT_EQ(std::find(arguments.begin(), arguments.end(), "--save"), arguments.end());
}

TEST(FormFields, JobFormFlagsAndChart) {
    // An empty natal path makes the job one of world transits, with --world in place of --natal
    // and the path.
    struct Case {
        json form;
        std::string natal_path;
        std::vector<std::string> arguments;
    };
    // Interpretations work the other way round from the other flags: true adds nothing and false
    // adds --no-interpretations. One of --precise and --classic closes each list, --precise when
    // the form has no mode. Dates and zone are passed even when empty, as the last case shows.
    const std::vector<Case> cases = {
        {{{"from", "1/1/1985"}, {"to", "12/31/1985"}, {"zone", "EST"}, {"interpretations", true}},
         "",
         {"--world", "--from", "1/1/1985", "--to", "12/31/1985", "--zone", "EST", "--precise"}},
        {{{"from", "1/1/1985"}, {"to", "1/2/1985"}, {"zone", "CET"}, {"zone_hours", "-1"}, {"houses", true},
          {"transits", true}, {"wheel", true}, {"interpretations", false}, {"precession", true}, {"mode", "classic"}},
         "/w/SMITH.NAT",
         {"--natal", "/w/SMITH.NAT", "--from", "1/1/1985", "--to", "1/2/1985", "--zone", "CET", "--zone-hours", "-1",
          "--houses", "--transits", "--wheel", "--no-interpretations", "--precession", "--classic"}},
        {{{"from", "1/1/1985"}, {"to", "1/2/1985"}, {"zone", "UT"}, {"interpretations", true}, {"sky_events", true}},
         "",
         {"--world", "--from", "1/1/1985", "--to", "1/2/1985", "--zone", "UT", "--sky-events", "--precise"}},
        // The sky events box unchecked asks for none, as a form without the box does (the first case).
        {{{"from", "1/1/1985"}, {"to", "1/2/1985"}, {"zone", "UT"}, {"interpretations", true}, {"sky_events", false}},
         "",
         {"--world", "--from", "1/1/1985", "--to", "1/2/1985", "--zone", "UT", "--precise"}},
        // A flag that is not true or false is not given.
        {{{"houses", "yes"}, {"interpretations", true}},
         "",
         {"--world", "--from", "", "--to", "", "--zone", "", "--precise"}},
    };
    for (const Case& c : cases) EXPECT_EQ(web::argument_vector(web::job_options(c.form, c.natal_path)), c.arguments) << c.form;
}

// A message that opens with given options and their values, then a colon, concerns those fields,
// and the opening is cut from what is said. Otherwise the message stays whole and the field is
// found from an option named in it.
TEST(FormFields, RefusalsGoToTheFieldsOfTheOptionsTheyConcern) {
    // One list serves all the cases, with values that match the openings below, such as 95N for
    // the latitude. A different value here would keep its message from being recognised and cut.
    const GivenOptions given = web::chart_options({{"name", "J"}, {"date", "13/1/1990"}, {"time", "10:30"}, {"am_pm", "PM"},
                                                   {"zone", "XYZW"}, {"zone_hours", "5"}, {"latitude", "95N"}});
    struct Case {
        std::string message;
        std::vector<std::string> fields;
        std::string said;
    };
    // In the second case three options open the message, so three fields are marked; the hours
    // named after the colon are not among them. In the fourth, --birth-zone-hours is named first
    // without a value, and the birth time in brackets is not marked.
    const std::vector<Case> cases = {
        {"--birth-date 13/1/1990: Month must be between 1 and 12", {"date"}, "Month must be between 1 and 12"},
        {"--birth-time 10:30 --am-pm PM --birth-zone XYZW: not accepted (--birth-zone-hours answers it)",
         {"time", "am_pm", "zone"}, "not accepted (--birth-zone-hours answers it)"},
        {"--latitude 95N: Latitude must be 90 degrees or less", {"latitude"}, "Latitude must be 90 degrees or less"},
        {"--birth-zone-hours is not taken here: job entry does not ask for it (--birth-time 10:30)", {"zone_hours"},
         "--birth-zone-hours is not taken here: job entry does not ask for it (--birth-time 10:30)"},
        {"the birth data need --latitude", {"latitude"}, "the birth data need --latitude"},
        // The option's name as a word: --birth-zone is not --birth-zone-hours.
        {"give --birth-zone-hours or not", {"zone_hours"}, "give --birth-zone-hours or not"},
        // A value typed differently is not the option given.
        {"--birth-date 1/1/1990: Day must be between 1 and 31", {"date"}, "--birth-date 1/1/1990: Day must be between 1 and 31"},
        {"the run stopped", {}, "the run stopped"},
    };
    for (const Case& c : cases) {
        const web::RefusalSubject subject = web::subject_of(c.message, given);
        EXPECT_EQ(fields_of(subject, given), c.fields) << c.message;
        EXPECT_EQ(subject.said, c.said) << c.message;
    }
}

// Once a value is refused, something acceptable has to take its place before the remaining options
// can be checked. An ordinary option gets a fixed good value; a follow-up is taken out, since it
// can be left unasked.
TEST(FormFields, StandInsAndFollowUps) {
    GivenOptions given = web::chart_options({{"date", "13/1/1990"}, {"zone_hours", "5"}});
    // Looked up by field because the list may hold more than the two options the form names, so
    // positions are not assumed.
    const auto date = std::find_if(given.begin(), given.end(), [](const auto& o) { return o.field == "date"; });
    ASSERT_NE(date, given.end());
    EXPECT_TRUE(web::stand_in_for(given, static_cast<std::size_t>(date - given.begin())));
    // Changed in place: the list keeps its length, and the iterator found before the call still
    // points to the date.
    EXPECT_EQ(date->value, "1/1/2000");
    const auto hours = std::find_if(given.begin(), given.end(), [](const auto& o) { return o.field == "zone_hours"; });
    ASSERT_NE(hours, given.end());
    const std::size_t before = given.size();
    EXPECT_TRUE(web::stand_in_for(given, static_cast<std::size_t>(hours - given.begin())));
    // Removal shortens the list and shifts what came after, so an iterator or index taken before
    // this call must not be used any more.
    EXPECT_EQ(given.size(), before - 1);
    // The whole name decides: --zone begins the same way but is an item of its own.
    EXPECT_TRUE(web::is_follow_up("--zone-hours"));
    EXPECT_FALSE(web::is_follow_up("--zone"));
    GivenOptions job = web::job_options({}, "/w/X.NAT");
    // Option 0 of this job is the path of the chart. No other chart can stand for it, so the
    // answer is false and a caller has to stop there.
    EXPECT_FALSE(web::stand_in_for(job, 0));
}

}  // namespace
