#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "common/console.h"
#include "common/files.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "tests/support/work_dir.h"
#include "tests/stages/wheel/chart_file_builder.h"
#include "stages/wheel/wheel_picture.h"

using namespace wheel;

namespace {

constexpr const char* chart_name = "SMITH.CHT";

struct StageRun {
    Transfer transfer;
    StageStateBlock block;
    std::string console_output;
};

// Writes the chart file (and TITLE.FIL when it has titles) and runs the wheel stage on it.
StageRun run_wheel(const ChartValues* values, const std::string& bytes_override = {}) {
    if (values) {
        write_file(chart_name, chart_file_bytes(*values));
        if (!values->titles.empty()) write_file("TITLE.FIL", crlf_text(values->titles));
    }
    if (!bytes_override.empty()) write_file(chart_name, bytes_override);
    StageRun run;
    run.block.chart_file_name = chart_name;
    run.block.delta_t = 11;
    ScriptedConsole console("");
    run.transfer = qxwheel_stage(run.block, console.console);
    run.console_output = console.output();
    return run;
}

std::vector<std::string> golden_lines(const std::string& name) {
    const auto lines = read_text_lines(source_path("tests/stages/wheel/" + name));
    return lines ? *lines : std::vector<std::string>{};
}

void expect_hand_back(const StageRun& run) {
    EXPECT_EQ(run.transfer.kind, Transfer::Kind::hand_over);
    EXPECT_EQ(run.transfer.next, StageName::qxprep);
    EXPECT_EQ(run.block.wheel_printed, yes);
}

// The wheel lines of a printed page keep every asterisk of the picture, and no other.
void expect_circles_intact(const std::vector<std::string>& page) {
    ASSERT_EQ(page.size(), 63u);
    for (int n = 1; n <= wheel_line_count; ++n) {
        std::string line = page[static_cast<std::size_t>(n + 2)];
        const std::string pattern = wheel_picture_line(n);
        line.resize(pattern.size(), ' ');
        for (std::size_t i = 0; i < pattern.size(); ++i)
            EXPECT_EQ(line[i] == '*', pattern[i] == '*') << "wheel line " << n << " column " << i + 1;
    }
}

class GoldenPage : public ::testing::TestWithParam<const char*> {};

}  // namespace

// Each golden page is the printer output of the stage for the chart its builder input describes.
// QX_UPDATE_GOLDEN=1 rewrites the pages; review them by eye before committing.
TEST_P(GoldenPage, PrintsThePageOfItsChart) {
    const std::string kind = GetParam();
    const std::string input = read_file(source_path("tests/stages/wheel/" + kind + "_chart.txt"));
    ASSERT_FALSE(input.empty());
    const ChartValues values = parse_chart_values(input);
    TempWorkDir dir;
    const StageRun run = run_wheel(&values);
    expect_hand_back(run);
    EXPECT_EQ(run.console_output, "");
    const std::vector<std::string> page = printed_lines();
    expect_circles_intact(page);
    const std::string golden_name = kind + "_page.txt";
    if (std::getenv("QX_UPDATE_GOLDEN")) {
        std::string text;
        for (const std::string& line : page) text += line + "\n";
        std::ofstream(source_path("tests/stages/wheel/" + golden_name), std::ios::binary) << text;
    }
    EXPECT_EQ(page, golden_lines(golden_name));
    EXPECT_EQ(read_file("LPT1.PRN").substr(read_file("LPT1.PRN").size() - 3), "\f\r\n");
}

INSTANTIATE_TEST_SUITE_P(WheelStage, GoldenPage, ::testing::Values("tropical", "sidereal"));

TEST(WheelStage, CopiesTheChartIntoTheBlock) {
    TempWorkDir dir;
    ChartValues v = parse_chart_values(read_file(source_path("tests/stages/wheel/tropical_chart.txt")));
    v.carry_word = 7;
    const StageRun run = run_wheel(&v);
    expect_hand_back(run);
    const StageStateBlock& b = run.block;
    EXPECT_DOUBLE_EQ(b.natal_sun_longitude, 83.9512);
    EXPECT_DOUBLE_EQ(b.natal_moon_longitude, 301.2467);
    EXPECT_EQ(b.natal_positions[1], static_cast<float>(83.9512));
    EXPECT_EQ(b.natal_positions[3], 7235 / 100.0f);
    EXPECT_EQ(b.natal_positions[16], 19981 / 100.0f);
    EXPECT_EQ(b.natal_cusps[2], 2817 / 100.0f);
    EXPECT_EQ(b.natal_cusps[13], b.natal_cusps[1]);
    EXPECT_EQ(b.natal_name, "John Q. Public          ");
    EXPECT_EQ(b.natal_place, "Boston, MA              ");
    EXPECT_EQ(b.calendar_date, (CalendarDate{6, 14, 1984}));
    EXPECT_EQ(b.natal_time, 10.5f);
    EXPECT_EQ(b.natal_am_pm, "PM");
    EXPECT_EQ(b.natal_zone_abbreviation, "EDT ");
    EXPECT_EQ(b.natal_zone_hours, 4.0f);
    EXPECT_EQ(b.delta_t, 54);
    EXPECT_EQ(b.natal_longitude, 28894 / 100.0f);
    EXPECT_EQ(b.natal_latitude, 4236 / 100.0f);
    EXPECT_EQ(b.chart_flags, 2);
    EXPECT_EQ(b.chart_carry_word, 7);
    EXPECT_NEAR(b.natal_julian_day, 2445866.6, 1e-9);
    EXPECT_NEAR(b.local_sidereal_time, 15.2533f, 1e-5f);
}

TEST(WheelStage, MissingOrShortChartFilePrintsNoWheel) {
    for (const std::string& bytes : {std::string(), std::string(200, 'x')}) {
        TempWorkDir dir;
        const StageRun run = run_wheel(nullptr, bytes);
        expect_hand_back(run);
        EXPECT_NE(run.console_output.find(chart_name), std::string::npos) << run.console_output;
        EXPECT_NE(run.console_output.find("no chart wheel printed"), std::string::npos);
        EXPECT_FALSE(file_present("LPT1.PRN"));
        EXPECT_EQ(run.block.delta_t, 11);  // nothing read into the block
    }
}

TEST(WheelStage, TitleFile) {
    const struct {
        const char* what;
        std::string file;  // empty: no TITLE.FIL
        std::vector<std::string> expected_tails;  // header lines from column 55
    } cases[] = {
        {"no file", "", {"", "", ""}},
        {"two lines, LF ends", "First\nSecond\n", {"     First", "     Second", ""}},
        {"over-long line cut to 24", "ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\nx\r\ny\r\nz\r\n",
         {"ABCDEFGHIJKLMNOPQRSTUVWX", "       x", "       y"}},
    };
    for (const auto& c : cases) {
        TempWorkDir dir;
        if (!c.file.empty()) write_file("TITLE.FIL", c.file);
        ChartValues v = chart_with_equal_houses();
        run_wheel(&v);
        const std::vector<std::string> page = printed_lines();
        ASSERT_EQ(page.size(), 63u) << c.what;
        for (int i = 0; i < 3; ++i) {
            const std::string& line = page[static_cast<std::size_t>(i)];
            EXPECT_EQ(line.size() > 54 ? line.substr(54) : "", c.expected_tails[static_cast<std::size_t>(i)]) << c.what;
        }
    }
}

TEST(WheelStage, DamagedTitleFileStopsTheRunBeforeThePage) {
    TempWorkDir dir;
    write_file("TITLE.FIL", "Astro Services\r\n\x1b[2J\r\n\r\n");
    ChartValues v = chart_with_equal_houses();
    const StageRun run = run_wheel(&v);
    EXPECT_EQ(run.transfer.kind, Transfer::Kind::end_run);
    EXPECT_EQ(run.transfer.exit_status, 1);
    EXPECT_EQ(run.console_output,
              "Title file TITLE.FIL: title line 2 holds a control character at column 1; job stopped.\n");
    EXPECT_FALSE(file_present("LPT1.PRN"));
    EXPECT_EQ(run.block.wheel_printed, no);
}

TEST(WheelStage, CirclesStayWholeForCrowdedAndEmptyCharts) {
    // Every point in one house; then points spread over all houses, with retrograde marks.
    ChartValues crowded = chart_with_equal_houses(15.0);
    crowded.sun = crowded.moon = 20.0;
    for (int p = 3; p <= 16; ++p) crowded.points[p] = 20.0 + p;
    crowded.flags = 5;
    ChartValues spread = chart_with_equal_houses(100.0);
    spread.sun = 1.0;
    spread.moon = 359.999;
    for (int p = 3; p <= 16; ++p) spread.points[p] = std::fmod(27.0 * p, 360.0);
    for (int p = 1; p <= 11; ++p) spread.motion[p] = -1;
    spread.flags = 7;
    for (const ChartValues& v : {crowded, spread}) {
        TempWorkDir dir;
        run_wheel(&v);
        expect_circles_intact(printed_lines());
    }
}

TEST(WheelStage, HandsBackToTheJobInterpreterThroughTheRunner) {
    TempWorkDir dir;
    ChartValues v = chart_with_equal_houses(10.0);
    write_file(chart_name, chart_file_bytes(v));
    StageTable stages{};
    stages[static_cast<int>(StageName::qxwheel)] = qxwheel_stage;
    StageStateBlock block;
    block.chart_file_name = chart_name;
    block.aspect_names[3] = " trine ";
    std::vector<StageName> visited;
    ScriptedConsole console("");
    const int status = run_stages(StageName::qxwheel, block, console.console, stages,
                                  RunLimits{&visited, StageName::qxprep});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(visited, std::vector<StageName>{StageName::qxwheel});
    EXPECT_EQ(block.wheel_printed, yes);
    EXPECT_EQ(block.aspect_names[3], " trine ");  // a hand-over keeps what the stage did not set
    EXPECT_EQ(printed_lines().size(), 63u);
}
