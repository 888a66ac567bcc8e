// The job form checked field by field by the job items' own checks, every refusal at once; the
// questions some values raise (the hours of an unknown abbreviation, a delta T); and the job as
// QXJOB's options, which QXJOB's own parsing and job entry take as they stand.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>

#include "command_line/job_entry.h"
#include "formats/natal_data_file.h"
#include "job_checks/date_checks.h"
#include "job_checks/delta_t.h"
#include "job_checks/zone_checks.h"
#include "tests/support/work_dir.h"
#include "web/chart_form.h"
#include "web/chart_store.h"
#include "web/job_form.h"

namespace {

using nlohmann::json;
using Arguments = std::vector<std::string>;

// Each test starts with one sound chart, SMITH, and one unreadable one, DAMAGED, in a directory of
// its own.
struct JobForms : ::testing::Test {
    TempWorkDir dir;
    std::string natal_path;
    void SetUp() override {
        // The chart is made by the chart form's own check and stored by save_chart, so these tests
        // meet a file such as the page would have produced.
        const web::ChartCheck chart = web::check_chart_form(
            {.name = "John Smith", .date = "6/14/1984", .time = "10:30", .am_pm = "PM", .zone = "EDT",
             .house_system = "1", .place = "Boston", .latitude = "42N22", .longitude = "71W04", .zodiac = "T"});
        ASSERT_TRUE(chart.natal);
        const Outcome<Done> saved = web::save_chart("SMITH", *chart.natal);
        ASSERT_TRUE(saved) << saved.message;
        // Asked for after saving, because the path is that of a stored chart; the assertion below
        // rules out an empty one, which would turn natal jobs into world jobs.
        natal_path = web::natal_file_path("SMITH");
        ASSERT_FALSE(natal_path.empty());
        // Nine characters are far less than a natal record, so reading the file fails though its
        // name is found.
        write_file("DAMAGED.NAT", "too short");
    }
};

// A job that raises no question: EST is a known abbreviation and 1985 has a delta T that can be
// computed. No chart is named, so it is a world job, and the flags not set here stay false.
web::JobForm world_1985() {
    return {.from = "1/1/1985", .to = "12/31/1985", .zone = "EST", .interpretations = true};
}

// Message and form joined by a bar. A refusal without a form therefore ends in the bar and a
// space, and one without a message begins with them.
std::map<std::string, std::string> refusals(const web::JobCheck& check) {
    std::map<std::string, std::string> by_field;
    for (const web::FieldRefusal& r : check.refusals.list) by_field[r.field] = r.message + " | " + r.form;
    return by_field;
}

// The arguments are tested twice: against the list expected, then by handing them to QXJOB's
// parsing and job entry. The second step would catch a form check that lets through what job entry
// refuses.
TEST_F(JobForms, TheJobAsQxjobsOptions) {
    struct Case {
        const char* what;
        web::JobForm form;
        Arguments arguments;
    };
    web::JobForm natal = world_1985();
    // Typed in small letters, yet the expected argument is the path of the stored SMITH chart.
    natal.chart = "smith";
    natal.zone = "CET";
    // Typed hours keep CET an abbreviation and have to be passed on. The short_name job below
    // leaves them empty, and CET is then the database's zone with no hours option.
    natal.zone_hours = "-1";
    natal.houses = natal.transits = natal.wheel = natal.precession = true;
    natal.progressions = natal.naibod = natal.directions = natal.solar_returns = natal.lunar_returns = true;
    natal.interpretations = false;
    natal.classic = true;
    web::JobForm answers_not_asked = world_1985();
    // Neither EST nor 1985 raises a question, so these answers have to disappear; passed on, job
    // entry would refuse them as not asked for.
    answers_not_asked.zone_hours = "9";
    answers_not_asked.delta_t = "30";
    web::JobForm sky = world_1985();
    sky.sky_events = true;
    web::JobForm early = world_1985();
    // Lies before the years for which a delta T can be computed, so the 10 seconds answer a real
    // question and appear in the arguments. The period also crosses a year's end.
    early.from = "12/1/1800";
    early.to = "1/31/1801";
    early.delta_t = "10";
    web::JobForm short_name = world_1985();
    short_name.zone = "CET";
    web::JobForm iso = world_1985();
    iso.from = "1985-01-01";
    iso.to = "1985-12-31";
    const std::vector<Case> cases = {
        {"world", world_1985(), {"--world", "--from", "1/1/1985", "--to", "12/31/1985", "--zone", "EST", "--precise"}},
        {"every option", natal,
         {"--natal", natal_path, "--from", "1/1/1985", "--to", "12/31/1985", "--zone", "CET", "--zone-hours", "-1",
          "--houses", "--transits", "--wheel", "--precession", "--progressions", "--naibod", "--directions",
          "--solar-returns", "--lunar-returns", "--no-interpretations", "--classic"}},
        {"answers to questions not asked are left out", answers_not_asked,
         {"--world", "--from", "1/1/1985", "--to", "12/31/1985", "--zone", "EST", "--precise"}},
        {"the sky events box", sky,
         {"--world", "--from", "1/1/1985", "--to", "12/31/1985", "--zone", "EST", "--sky-events", "--precise"}},
        {"a short zone name without hours is the database's zone", short_name,
         {"--world", "--from", "1/1/1985", "--to", "12/31/1985", "--zone", "CET", "--precise"}},
        {"ISO dates", iso, {"--world", "--from", "1985-01-01", "--to", "1985-12-31", "--zone", "EST", "--precise"}},
        {"the delta T of 1800", early,
         {"--world", "--from", "12/1/1800", "--to", "1/31/1801", "--zone", "EST", "--delta-t", "10", "--precise"}},
    };
    for (const Case& c : cases) {
        // The second argument is the longest period allowed, in days. At 3700 it is far above the
        // 365 days of the longest job here and plays no part.
        const web::JobCheck check = web::check_job_form(c.form, 3700);
        EXPECT_TRUE(check.refusals.empty()) << c.what << ": " << web::job_check_json(check).dump();
        EXPECT_EQ(check.arguments, c.arguments) << c.what;
        // QXJOB takes them as they stand: its parsing, then its checks of the same items.
        Arguments with_directory = check.arguments;
        const command_line::ParsedCommandLine parsed = command_line::parse_command_line(with_directory);
        // Ends the test on a parsing error, since the request is used next.
        ASSERT_FALSE(parsed.error) << c.what << ": " << *parsed.error;
        // Job entry reads the chart of the natal case by its path, so the files made in SetUp must
        // still be there.
        const std::optional<command_line::Refusal> refused = command_line::enter_job(parsed.request);
        EXPECT_FALSE(refused) << c.what << ": " << refused->message;
    }
}

TEST_F(JobForms, EachFieldByItsItemsCheckEveryRefusalAtOnce) {
    using Form = web::JobForm;
    // As the lambdas capture nothing, each one writes literals into a form that is otherwise
    // acceptable.
    struct Case {
        const char* what;
        void (*change)(Form&);
        std::map<std::string, std::string> refused;
    };
    const std::string date_refusal_form = " | " + std::string(date_form);
    // Ends in the bar with nothing after it: these fields are boxes to check, with no form of
    // typing to show.
    const std::string needs_chart = "Only a job compared against a chart has this; world transits have none | ";
    // ATLAS is refused as an overlong abbreviation, because a report has no birth place to take a
    // zone from. A flag that needs a chart is refused at its own field, so four such flags give
    // four refusals, while the Naibod rate also needs the progressions.
    const std::vector<Case> cases = {
        {"dates and zone at once",
         [](Form& f) {
             // Two dates that cannot be read leave no period to measure, and no refusal about its
             // length is expected beside the three.
             f.from = "13/1/1985";
             f.to = "1/1/2101";
             f.zone = "Mars/Olympus";
         },
         {{"from", std::string(month_out_of_range) + date_refusal_form},
          {"to", std::string(year_out_of_range) + date_refusal_form},
          {"zone", std::string(unknown_zone_name) + " | " + std::string(zone_form)}}},
        {"no ATLAS for a report", [](Form& f) { f.zone = "ATLAS"; },
         {{"zone", std::string(abbreviation_too_long) + " | " + std::string(zone_form)}}},
        {"unknown abbreviation", [](Form& f) { f.zone = "XYZ"; }, {{"zone_hours", " | " + std::string(zone_hours_form)}}},
        {"its hours", [](Form& f) { f.zone = "CET"; f.zone_hours = "-15"; },
         {{"zone_hours", std::string(zone_hours_range_message) + " | " + std::string(zone_hours_form)}}},
        {"delta T of 1800", [](Form& f) { f.from = "1/1/1800"; f.to = "1/5/1800"; }, {{"delta_t", " | " + std::string(delta_t_form)}}},
        {"no chart of the name", [](Form& f) { f.chart = "JONES"; }, {{"chart", "There is no chart named JONES. | "}}},
        {"no path for a chart", [](Form& f) { f.chart = "../SMITH"; }, {{"chart", "There is no chart named ../SMITH. | "}}},
        {"a damaged chart", [](Form& f) { f.chart = "DAMAGED"; },
         {{"chart", read_natal_data("DAMAGED.NAT").message + " | "}}},
        {"what needs a chart", [](Form& f) { f.houses = f.wheel = f.progressions = f.lunar_returns = true; },
         {{"houses", needs_chart}, {"wheel", needs_chart}, {"progressions", needs_chart}, {"lunar_returns", needs_chart}}},
        {"Naibod alone", [](Form& f) { f.chart = "SMITH"; f.naibod = true; },
         {{"naibod", "The Naibod rate is a rate of the progressions: choose the progressions too | "}}},
        {"too long a period", [](Form& f) { f.to = "2/1/1985"; }, {{"to", "A job here covers at most 20 days; this period has 32. | "}}},
    };
    for (const Case& c : cases) {
        Form form = world_1985();
        // Both end days count, so 1 to 20 January is exactly the 20 days allowed below and the
        // unchanged form passes. Ending on 2/1/1985 makes 31 + 1 = 32 days, the number in the
        // message.
        form.to = "1/20/1985";
        c.change(form);
        const web::JobCheck check = web::check_job_form(form, 20);
        EXPECT_EQ(refusals(check), c.refused) << c.what;
        // One refusal is enough to leave the arguments empty, so a job cannot be started from a
        // form that was partly accepted.
        EXPECT_TRUE(check.arguments.empty()) << c.what;
    }
}

// Covers what the page shows beside the fields while the form is being filled in: the zone as
// understood, the delta T, the length of the period and the open questions.
TEST_F(JobForms, WhatTheChecksSettledForThePage) {
    web::JobForm form = world_1985();
    form.zone = "America/New_York";
    const json settled = web::job_check_json(web::check_job_form(form, 3700));
    EXPECT_EQ(settled["zone"]["text"], "America/New_York");
    // The job starts in January, so New York stands at the 5 hours of EST; a June date would give
    // 4.
    EXPECT_EQ(settled["zone"]["zone_hours"], "5");
    // Taken for the first day of the period, under the abbreviation in force then, and sent as
    // text.
    EXPECT_EQ(settled["delta_t"], std::to_string(*delta_t_of("EST ", 1, 1, 1985)));
    // The whole of a common year with both end days counted; the plain difference of the dates
    // would be 364.
    EXPECT_EQ(settled["days"], 365);
    EXPECT_FALSE(settled["asks"]["zone_hours"]);
    // Three letters the check does not settle by itself, so the hours are asked for and the
    // missing answer is refused at its own field, under the name of the item.
    form.zone = "BST";
    const json asked = web::job_check_json(web::check_job_form(form, 3700));
    EXPECT_TRUE(asked["asks"]["zone_hours"]);
    EXPECT_EQ(asked["refusals"]["zone_hours"]["item"], "Hours from Greenwich");
}

// A text such as yes or the number 1 does not count as true, so a flag is set by a real JSON true
// alone. The mode is a text instead, and classic is the value that sets its flag.
TEST(JobFormOf, FlagsAreTrueOnlyForTrue) {
    const web::JobForm form = web::job_form_of({{"houses", "yes"}, {"transits", true}, {"interpretations", 1},
                                                {"mode", "classic"}, {"from", 5}});
    EXPECT_FALSE(form.houses);
    EXPECT_TRUE(form.transits);
    EXPECT_FALSE(form.interpretations);
    EXPECT_TRUE(form.classic);
    EXPECT_EQ(form.from, "");
    EXPECT_FALSE(web::job_form_of({{"mode", "precise"}}).classic);
}

}  // namespace
