/*
 * Runs small test stages through run_stages to check how control and the state block pass from one
 * stage to the next. A stage returns a Transfer that hands over with the block kept, starts
 * another stage with a cleared block, or ends the run with a status. The stages report what they
 * saw through that exit status or through fields of the block, which the caller can read
 * afterwards because it is passed by reference. The last test also covers how long the contents of
 * a shipped file are remembered.
 */
#include <gtest/gtest.h>

#include "common/files.h"
#include "common/stage_runner.h"
#include "tests/support/work_dir.h"

namespace {

// A block whose every field differs from a cleared one, with the awkward texts and reals a
// hand-over must carry unchanged.
StageStateBlock filled_block() {
    // A field added to StageStateBlock needs a value here that differs from its default, or the
    // tests cannot notice that it was lost or left uncleared.
    StageStateBlock b;
    b.chart_request = yes;
    b.ephemeris_request = yes;
    b.report_resume = yes;
    b.compare_with_chart = yes;
    // The arrays are filled from index 1. The largest value, 48 * 5 = 240, still fits a byte.
    for (int i = 1; i <= 48; ++i) b.ephemeris_day_map[i] = static_cast<uint8_t>(i * 5);
    b.transit_transit_delineation = yes;
    b.transit_into_house_delineation = yes;
    b.print_interpretations = yes;
    b.wheel_printed = yes;
    b.year_end_crossed = yes;
    b.format_file_name = "F$O$R$M$.3";
    b.chart_file_name = "SMITH.CHT";
    b.ephemeris_file_name = "1985PART.EPH";
    b.starting_date = "12/15/1985";
    b.ending_date = " 1/10/1986";
    b.current_year = 1985;
    b.leap_year = 1;
    b.current_day = 350;
    b.first_day = 349;
    b.last_day = 365;
    b.time_zone_abbreviation = "EST ";
    b.hours_from_greenwich = -5.5f;
    b.delta_t = 55;
    b.day_shift = yes;
    b.aspect_count = 20;
    for (int i = 1; i <= 20; ++i) {
        b.aspect_names[i] = " Square ";
        b.aspect_angles[i] = 90.0f + 0.1f * static_cast<float>(i);
        // Cycles through 0, 1 and -1, so negative, zero and positive qualities all occur.
        b.aspect_qualities[i] = static_cast<int16_t>(i % 3 - 1);
        b.aspect_orbs[i] = -1.25f * static_cast<float>(i);
    }
    b.report_line_count = 52;
    // Larger than 16 bits can hold, so a narrower copy would change it.
    b.report_page_number = 70000;
    b.pending_phenomena_count = 100;
    // The explicit length of 8 is needed because the text begins with a zero byte, which would
    // otherwise end it at once.
    for (int i = 1; i <= 100; ++i) b.pending_phenomena[i] = std::string("\x00\n\r\x7f\xff ab", 8);
    b.precession_correction = yes;
    // Written with more digits than single precision keeps, so a detour through float would show.
    b.natal_sun_longitude = 83.123456789;
    b.natal_moon_longitude = 359.99999999;
    for (int i = 1; i <= 16; ++i) b.natal_positions[i] = b.working_positions[i] = 1.1f * static_cast<float>(i);
    for (int i = 1; i <= 13; ++i) b.natal_cusps[i] = b.working_cusps[i] = 29.99f * static_cast<float>(i);
    b.natal_name = "  John Smith  \n";
    b.natal_place = "Boston\r";
    b.natal_julian_day = 2445865.1875;
    b.calendar_date = {6, 14, 1984};
    b.natal_time = 10.5f;
    b.natal_zone_hours = 4.0f;
    b.natal_zone_abbreviation = "EDT ";
    b.natal_am_pm = "PM";
    b.local_sidereal_time = 15.123f;
    b.sidereal_time_greenwich = 17.5f;
    b.chart_carry_word = -2;
    b.natal_longitude = 288.93f;
    b.natal_latitude = 42.37f;
    b.natal_sidereal_offset = 5.6234567;
    b.chart_flags = 16 + 3;
    return b;
}

// Test stages: the first records what it saw and passes control on in the way the test asks.
struct Probe {
    StageStateBlock seen;
};

Transfer hand_over_to_report(StageStateBlock&, Console&) { return hand_over(StageName::qxreport); }
Transfer fresh_start_report(StageStateBlock&, Console&) { return fresh_start(StageName::qxreport); }
// The status tells the test what arrived: 0 for the filled block unchanged, 7 for a cleared one, 9
// for anything between.
Transfer end_with_block_check(StageStateBlock& block, Console&) {
    return end_run(block == filled_block() ? 0 : (block == StageStateBlock{} ? 7 : 9));
}
Transfer ask_a_question(StageStateBlock&, Console& console) {
    (void)ask(console, "Your answer? ");
    // Reached if ask returns. With no input left the run must end with status 1 instead, so a 0
    // would show that the stage went on.
    return end_run(0);
}

// The return type is wider than a byte so that -1, for a failed read, stays distinct from every
// byte value.
int16_t first_shipped_byte() {
    uint8_t byte = 0;
    return read_shipped_bytes("T.DYS", 0, 1, &byte) == std::size_t{1} ? byte : -1;
}
// Reads a shipped file, then changes it on disk, and hands over; the next stage reads it again.
Transfer read_then_change(StageStateBlock& block, Console&) {
    // This read must come before the write, so that the old contents are the ones the run has
    // seen.
    block.current_day = first_shipped_byte();
    write_file("T.DYS", "B");
    return hand_over(StageName::qxreport);
}
Transfer read_again(StageStateBlock& block, Console&) {
    block.first_day = first_shipped_byte();
    return end_run(0);
}

StageTable table_with(StageFunction first, StageFunction report) {
    // The fourth place belongs to qxreport. The others all get the first function, so a test may
    // start at qxprep or qxfront alike.
    StageTable t{{first, first, first, report, first}};
    return t;
}

}  // namespace

TEST(StageRunner, HandOverKeepsTheBlockFieldForField) {
    ScriptedConsole script("");
    StageStateBlock block = filled_block();
    const StageTable table = table_with(hand_over_to_report, end_with_block_check);
    EXPECT_EQ(run_stages(StageName::qxprep, block, script.console, table), 0);
}

TEST(StageRunner, FreshStartClearsEveryField) {
    ScriptedConsole script("");
    StageStateBlock block = filled_block();
    const StageTable table = table_with(fresh_start_report, end_with_block_check);
    EXPECT_EQ(run_stages(StageName::qxprep, block, script.console, table), 7);
    // The caller's own block is cleared too, not just a copy seen by the next stage.
    EXPECT_EQ(block, StageStateBlock{});
    EXPECT_EQ(block.wheel_printed, no);
    EXPECT_TRUE(block.natal_name.empty());
}

TEST(StageRunner, RecordsVisitsAndStopsBeforeAStage) {
    ScriptedConsole script("");
    StageStateBlock block;
    std::vector<StageName> visited;
    const StageTable table = table_with(hand_over_to_report, end_with_block_check);
    // The block is a cleared one, so qxreport would have ended with 7 had it run; 0 shows that the
    // run stopped before it.
    EXPECT_EQ(run_stages(StageName::qxprep, block, script.console, table,
                         {&visited, StageName::qxreport}),
              0);
    EXPECT_EQ(visited, std::vector<StageName>{StageName::qxprep});
}

TEST(StageRunner, EndOfInputAtAQuestionEndsWithStatusOne) {
    ScriptedConsole script("");
    StageStateBlock block;
    const StageTable table = table_with(ask_a_question, ask_a_question);
    EXPECT_EQ(run_stages(StageName::qxfront, block, script.console, table), 1);
    EXPECT_NE(script.output().find(end_of_input_message), std::string::npos);
}

TEST(StageRunner, FatalMessageStandsOnALineOfItsOwn) {
    ScriptedConsole script("");
    show(script.console, "Working ...");
    // The text shown before has no line end, so fatal has to finish that line before writing its
    // message.
    EXPECT_EQ(fatal(script.console, "No job file").exit_status, 1);
    EXPECT_EQ(script.output(), "Working ...\nNo job file\n");
}

TEST(StageRunner, ShippedFilesAreReadOnceInARun) {
    TempWorkDir dir;
    write_file("T.DYS", "A");
    ScriptedConsole script("");
    StageStateBlock block;
    // The first stage reads 'A' and changes the file to "B", yet the second still gets 'A',
    // because the run keeps what it read first.
    EXPECT_EQ(run_stages(StageName::qxprep, block, script.console, table_with(read_then_change, read_again)), 0);
    EXPECT_EQ(block.current_day, 'A');
    EXPECT_EQ(block.first_day, 'A');
    EXPECT_EQ(first_shipped_byte(), 'B');  // outside a run every read goes to the file
    // Both stages now read 'B', as nothing is carried over from the earlier run.
    EXPECT_EQ(run_stages(StageName::qxprep, block, script.console, table_with(read_then_change, read_again)), 0);
    EXPECT_EQ(block.first_day, 'B');  // a new run reads the files afresh
}
