// The forms checked by job entry through the command line, every field at once, on the checks'
// own thread and scratch directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include <nlohmann/json.hpp>

#include "formats/natal_data_file.h"
#include "tests/support/work_dir.h"
#include "web/chart_store.h"
#include "web/form_checks.h"

namespace {

using nlohmann::json;

// A chart form has no period, but its options are checked through job entry, which needs a whole
// job. One day in UT completes it without adding a refusal of its own.
const std::vector<std::string> period = {"--from", "1/1/2000", "--to", "1/1/2000", "--zone", "UT"};

json boston() {
    return {{"file", "SMITH"}, {"name", "John Smith"}, {"date", "6/14/1984"}, {"time", "10:30"}, {"am_pm", "PM"},
            {"zone", "America/New_York"}, {"house_system", "1"}, {"place", "Boston"}, {"latitude", "42N22'30"},
            {"longitude", "71W04"}, {"zodiac", "T"}};
}

// Keeps the message alone, keyed by field, so the order of the refusals plays no part in the
// comparison.
std::map<std::string, std::string> refusals(const web::CheckResult& result) {
    std::map<std::string, std::string> by_field;
    for (const web::FieldRefusal& r : result.refusals) by_field[r.field] = r.message;
    return by_field;
}

// The worker is declared after the directory and stopped in TearDown, so its thread has ended
// before the directory that holds its scratch files goes away.
struct Checks : ::testing::Test {
    TempWorkDir dir;
    web::CheckWorker worker;
    // Scratch is a subdirectory of the working directory: a file found beside it would show that a
    // check had written outside its own place. A failed start reports worker.problem and the test
    // body is skipped.
    void SetUp() override { ASSERT_TRUE(web::start_check_worker(worker, (dir.path / "scratch").string())) << worker.problem; }
    void TearDown() override { web::stop_check_worker(worker); }
    // Turns the form into options and adds the fixed period, the path each chart form in these
    // tests takes.
    web::CheckResult check(const json& form) { return web::run_check(worker, web::chart_options(form), period); }
};

// Messages are written out in full here, so the wording that reaches the page is tested as well as
// the field it reaches.
TEST_F(Checks, EveryRefusedFieldAtOnceWithJobEntrysMessage) {
    json form = boston();
    form["date"] = "13/1/1990";
    form["latitude"] = "95N00";
    form["name"] = "A name of more than twenty-four";
    form["place"] = "A place of more than twenty-four";
    const auto found = refusals(check(form));
    EXPECT_EQ(found, (std::map<std::string, std::string>{{"name", "Name must be 24 chars or less"},
                                                         {"date", "Month must be between 1 and 12"},
                                                         {"place", "Place name must be 24 chars or less"},
                                                         {"latitude", "Latitude must be 90 degrees or less"}}));
    // The checks left nothing in the process's working directory.
    EXPECT_FALSE(std::filesystem::exists(dir.path / "SMITH.NAT"));
}

// Job entry can refuse several options in one message, such as the time, AM or PM and the zone
// together. The result must then mark the one field to correct and leave the others alone.
TEST_F(Checks, OfOptionsRefusedTogetherTheOneWhoseValueWasRefused) {
    struct Case {
        const char* field;
        const char* value;
        const char* date;
        const char* refused_field;
    };
    for (const Case& c : std::vector<Case>{{"time", "2:30", "3/10/2024", "time"},  // the clocks were put forward
                                           {"zone", "XYZW", "6/14/1984", "zone"},
                                           {"zone", "Mars/Olympus", "6/14/1984", "zone"}}) {
        json form = boston();
        form[c.field] = c.value;
        form["date"] = c.date;
        // Only 2:30 in the morning was skipped; with the form's PM it would be 14:30, an ordinary
        // time that passes.
        if (std::string(c.field) == "time") form["am_pm"] = "AM";
        const auto found = refusals(check(form));
        // Ends the test if the map is empty, since the next line reads its first entry.
        ASSERT_EQ(found.size(), 1u) << c.value;
        EXPECT_EQ(found.begin()->first, c.refused_field) << c.value;
    }
}

TEST_F(Checks, PassedBirthDataAsJobEntryWritesThem) {
    json form = boston();
    form["zone_hours"] = "9";  // not asked for a zone of the database: left out
    const web::CheckResult result = check(form);
    ASSERT_TRUE(result.passed()) << result.general;
    ASSERT_TRUE(result.natal);
    // The database name has become the abbreviation in force on the date, filled to four
    // characters, with its 4 hours west. The 9 typed in the form has left no trace.
    EXPECT_EQ(result.natal->zone_abbreviation, "EDT ");
    EXPECT_FLOAT_EQ(result.natal->zone_hours, 4.0f);
    EXPECT_EQ(result.natal_file_name, "SMITH.NAT");
    EXPECT_EQ(result.natal_file_bytes.size(), 128u);
    // Job entry refuses an answer to a question it does not ask, so the hours must be absent from
    // the options themselves, not merely without effect.
    for (const web::GivenOption& o : result.passed_options) EXPECT_NE(o.option, "--birth-zone-hours");
}

// Guards the way from stored chart to form and back: whatever is lost or rounded when the chart is
// shown would change the bytes of the second file.
TEST_F(Checks, AChartShownInTheFormAndCheckedAgainIsTheSameChart) {
    web::CheckResult first = check(boston());
    ASSERT_TRUE(first.natal);
    json shown = web::chart_json({"SMITH", first.natal, {}});
    // The seconds of arc must survive the display; 42N22 alone would give another latitude when
    // checked again.
    EXPECT_EQ(shown["latitude"], "42N22'30");
    EXPECT_EQ(shown["utc_offset"], "UTC-04:00");
    web::CheckResult second = check(shown);
    ASSERT_TRUE(second.passed()) << second.general;
    EXPECT_EQ(second.natal_file_bytes, first.natal_file_bytes);
}

TEST_F(Checks, DefaultPairsAreJobEntrysDefaults) {
    // With no form options, the whole job comes from the fixed ones. Pairs are not chosen, so
    // those returned are what job entry fills in by itself.
    const web::CheckResult result = web::run_check(
        worker, {}, {"--name", "P", "--birth-date", "1/1/2000", "--birth-time", "12:00", "--birth-zone", "UT",
                     "--latitude", "0N00", "--longitude", "0E00", "--transits", "--from", "1/1/2000", "--to",
                     "1/1/2000", "--zone", "UT"});
    ASSERT_TRUE(result.pairs) << result.general;
    // The first index is the row's body, 2 for the Moon and 11 for the Node. One entry of each
    // value is looked at in both tables, so neither a table of zeros nor one filled evenly would
    // pass.
    EXPECT_EQ(result.pairs->transit_natal[1][1], -1);
    EXPECT_EQ(result.pairs->transit_natal[2][5], 0);    // the Moon's row
    EXPECT_EQ(result.pairs->transit_transit[3][1], -1);
    EXPECT_EQ(result.pairs->transit_transit[11][4], 0);  // the Node's pairs
}

}  // namespace
