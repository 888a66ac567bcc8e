/*
 * Runs qxcalc_stage on files in a temporary work directory and checks the Transfer it returns, the
 * changes it makes to the StageStateBlock and the files it leaves. Two request flags in the block
 * pick the work: a chart, a new ephemeris year file or, with neither set, a fill of days in the
 * existing year file. The block carries state from call to call, so a fill needs an earlier call
 * with ephemeris_request set. File names are relative, which is why TempWorkDir is set up before
 * anything is written.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "stages/calc/ephemeris_files.h"
#include "formats/day_map.h"
#include "common/stage_runner.h"
#include "stages/stage_table.h"
#include "tests/astronomy/support.h"

namespace {

// The kind is tested first, so a transfer that ends the run is false whatever its next field
// holds.
bool hands_over_to(const Transfer& t, StageName stage) {
    return t.kind == Transfer::Kind::hand_over && t.next == stage;
}

// Leaves both request flags at their defaults; a test sets the ones it needs. The 55 and the 5
// also serve as markers: the ephemeris tests expect them unchanged, while the chart test expects
// 55 to become 29.
StageStateBlock job_block() {
    StageStateBlock block;
    block.chart_file_name = "ADA.CHT";
    block.current_year = 1985;
    block.leap_year = 0;
    block.ephemeris_file_name = "1985PART.EPH";
    block.delta_t = 55;
    block.natal_zone_hours = 5;
    return block;
}

}  // namespace

TEST(CalcStage, ChartRequestWritesTheChartFileAndHandsBackToTheInterpreter) {
    TempWorkDir dir;
    copy_planet_tables();
    write_file("ADA.NAT", natal_record_bytes(natal_case()));
    StageStateBlock block = job_block();
    block.chart_request = yes;
    block.ephemeris_request = yes;  // the chart request wins; this one waits for the next start
    ScriptedConsole console("");
    const Transfer t = qxcalc_stage(block, console.console);
    EXPECT_TRUE(hands_over_to(t, StageName::qxprep));
    EXPECT_EQ(block.chart_request, no);
    EXPECT_EQ(block.ephemeris_request, yes);
    EXPECT_EQ(std::filesystem::file_size("ADA.CHT"), 256u);
    // With no year file on disk, the second request was really left undone and not merely left
    // flagged.
    EXPECT_FALSE(std::filesystem::exists("1985PART.EPH"));
    EXPECT_EQ(block.delta_t, 29);  // the chart's own delta T
}

TEST(CalcStage, EphemerisRequestInitialisesTheYearAndHandsOverToTheReport) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = job_block();
    block.ephemeris_request = yes;
    // A bit left from an earlier year; starting a new year has to clear the whole map, as the
    // DayMap{} check below shows.
    set_day_map_bit(block.ephemeris_day_map, 17);
    ScriptedConsole console("");
    const Transfer t = qxcalc_stage(block, console.console);
    EXPECT_TRUE(hands_over_to(t, StageName::qxreport));
    EXPECT_EQ(block.ephemeris_request, no);
    EXPECT_EQ(block.report_resume, no);
    EXPECT_EQ(block.ephemeris_day_map, DayMap{});
    EXPECT_EQ(block.ephemeris_file_name, "1985PART.EPH");
    EXPECT_EQ(std::filesystem::file_size("1985PART.EPH"), 373u * 24u);
    EXPECT_EQ(block.delta_t, 55);
    EXPECT_FLOAT_EQ(block.natal_zone_hours, 5.0f);
}

TEST(CalcStage, NeitherRequestFillsTheWindowAndSetsReportResume) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = job_block();
    block.ephemeris_request = yes;
    ScriptedConsole console("");
    // Creates the year file and clears ephemeris_request, so the next call finds neither request
    // set and takes the fill path.
    qxcalc_stage(block, console.console);
    block.current_day = 40;
    block.first_day = 30;
    const Transfer t = qxcalc_stage(block, console.console);
    EXPECT_TRUE(hands_over_to(t, StageName::qxreport));
    EXPECT_EQ(block.report_resume, yes);
    EXPECT_EQ(block.first_day, 40);
    // The window is fourteen days beginning two before current_day: for day 40 that is 38 to 51.
    // The checks on 37 and 52 pin both ends.
    for (int day = 38; day <= 51; ++day) EXPECT_TRUE(day_present(block, day)) << day;
    EXPECT_FALSE(day_present(block, 37));
    EXPECT_FALSE(day_present(block, 52));
    EXPECT_EQ(block.delta_t, 55);
    EXPECT_FLOAT_EQ(block.natal_zone_hours, 5.0f);
}

TEST(CalcStage, AYearBuiltByTheStageEndsAsTheCompleteFile) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = job_block();
    block.ephemeris_request = yes;
    ScriptedConsole console("");
    qxcalc_stage(block, console.console);
    int starts = 0;
    // The change of name from PART to ALL marks the finished year and ends the loop. The limit of
    // 40 only stops a stage that never finishes from looping forever.
    for (int16_t day = 1; block.ephemeris_file_name != "1985ALL.EPH" && starts < 40; ++starts) {
        block.current_day = day;
        ASSERT_TRUE(hands_over_to(qxcalc_stage(block, console.console), StageName::qxreport));
        day = static_cast<int16_t>(day + 14);
    }
    // Days asked for are 1, 15, 29 and so on; the 27th is 1 + 26 x 14 = 365. The 26th, day 351,
    // fills only up to 362, so one more start is needed.
    EXPECT_EQ(starts, 27);  // 365 days, fourteen at a time
    const std::string file = read_file("1985ALL.EPH");
    EXPECT_EQ(file.size(), 373u * 24u);
    EXPECT_EQ(static_cast<uint8_t>(file[45]), 255);
    EXPECT_FALSE(std::filesystem::exists("1985PART.EPH"));
}

TEST(CalcStage, FailuresEndTheRunWithAMessageNamingTheFile) {
    struct Case {
        const char* missing;
        bool chart;
        const char* message;
    };
    const Case cases[] = {
        {"ADA.NAT", true, "The natal data file ADA.NAT is missing."},
        {"SATURN.EPH", true, "The planet table SATURN.EPH is missing."},
        {"PLUTO.EPH", false, "The planet table PLUTO.EPH is missing."},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        copy_planet_tables();
        write_file("ADA.NAT", natal_record_bytes(natal_case()));
        // The removal must follow both set-up steps, since the missing file may be a planet table
        // or the natal data just written.
        std::remove(c.missing);
        StageStateBlock block = job_block();
        block.chart_request = flag_of(c.chart);
        // Set in the chart cases too, where the chart request goes first; in the PLUTO.EPH case it
        // is the only request.
        block.ephemeris_request = yes;
        ScriptedConsole console("");
        const Transfer t = qxcalc_stage(block, console.console);
        EXPECT_EQ(t.kind, Transfer::Kind::end_run) << c.missing;
        EXPECT_EQ(t.exit_status, 1);
        EXPECT_NE(console.output().find(c.message), std::string::npos) << console.output();
        EXPECT_FALSE(std::filesystem::exists("ADA.CHT"));
    }
}

TEST(CalcStage, AFillOfAMissingYearFileEndsTheRun) {
    TempWorkDir dir;
    copy_planet_tables();
    StageStateBlock block = job_block();
    // Neither request is set and no year file was made, so the fill has nothing to open.
    // report_resume must then stay no, because the report is not started.
    block.current_day = 5;
    ScriptedConsole console("");
    const Transfer t = qxcalc_stage(block, console.console);
    EXPECT_EQ(t.kind, Transfer::Kind::end_run);
    EXPECT_NE(console.output().find("The ephemeris file 1985PART.EPH is missing."), std::string::npos);
    EXPECT_EQ(block.report_resume, no);
}

TEST(CalcStage, ABirthBeyondTheTablesIsRefused) {
    TempWorkDir dir;
    copy_planet_tables();
    // Births reach 2100: a table cut to its first half ends long before.
    std::filesystem::resize_file("JUPITER.EPH", std::filesystem::file_size("JUPITER.EPH") / 2);
    NatalData late = natal_case();
    late.year = 2100;
    write_file("ADA.NAT", natal_record_bytes(late));
    StageStateBlock block = job_block();
    block.chart_request = yes;
    ScriptedConsole console("");
    const Transfer t = qxcalc_stage(block, console.console);
    EXPECT_EQ(t.kind, Transfer::Kind::end_run);
    EXPECT_NE(console.output().find("JUPITER.EPH does not reach"), std::string::npos) << console.output();
}
