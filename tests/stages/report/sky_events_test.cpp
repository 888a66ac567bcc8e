// Sky events as pending entries of the report: the day's events appended in their 8 bytes and read
// back, the natal point a station or an eclipse falls on, and the printed texts.
#include <gtest/gtest.h>

#include <vector>

#include "stages/report/page_layout.h"
#include "stages/report/sky_events.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"

using namespace report;

namespace {

// A natal job of 2024 in precise mode, at Greenwich with delta T 69 seconds, its natal Sun at
// 19Ar30 and its natal Moon at 27Ar00.
StageStateBlock natal_block_2024(float conjunction_orb) {
    JobSpec spec;
    spec.starting_date = " 4/ 1/2024";
    spec.ending_date = " 4/10/2024";
    spec.hours_from_greenwich = 0;
    spec.delta_t = 69;
    spec.zone = "GMT ";
    StageStateBlock b = ready_block(spec);
    b.ephemeris_file_name = "2024ALL.PRE";
    b.aspect_orbs[1] = conjunction_orb;
    b.working_positions[1] = 19.5f;
    b.working_positions[2] = 27.0f;
    return b;
}

std::vector<Phenomenon> sky_entries_of_day(StageStateBlock& b, int day) {
    b.current_day = static_cast<int16_t>(day);
    b.pending_phenomena_count = 0;
    SkyEventRun run;
    run.on = true;
    run.sky.precise = true;
    ScriptedConsole console("");
    const Outcome<Done> searched = search_sky_day(b, console.console, run, " 4/01/2024");
    EXPECT_TRUE(searched) << searched.message;
    std::vector<Phenomenon> entries;
    for (int n = 1; n <= b.pending_phenomena_count; ++n) {
        const Phenomenon p = decode_phenomenon(b.pending_phenomena[n]);
        EXPECT_TRUE(is_sky_entry(p) && valid_sky_entry(p)) << n;
        entries.push_back(p);
    }
    return entries;
}

const Phenomenon* first_of_kind(const std::vector<Phenomenon>& entries, SkyKind kind) {
    for (const Phenomenon& p : entries)
        if (p.kind == static_cast<int>(kind)) return &p;
    return nullptr;
}

}  // namespace

TEST(SkyEntries, TheEclipseOfAprilEighthFallsOnTheNatalSunWithinTheConjunctionsOrb) {
    StageStateBlock b = natal_block_2024(1.0f);
    const std::vector<Phenomenon> entries = sky_entries_of_day(b, 99);  // April 8
    const Phenomenon* eclipse = first_of_kind(entries, SkyKind::eclipse);
    ASSERT_NE(eclipse, nullptr);
    const SkyEntry e = sky_entry_of(*eclipse);
    EXPECT_EQ(e.state, 1);  // total solar
    EXPECT_EQ(e.body, 1);
    EXPECT_EQ(e.natal_point, 1);
    // The published canon gives 1.0566; the ephemeris library's reckoning stays within 0.002.
    EXPECT_NEAR(e.magnitude / 10000.0, 1.0566, 0.002);
    // Greatest eclipse 18:18:29 TD in the canon: 18:17 at Greenwich with delta T 69 seconds.
    EXPECT_EQ(eclipse->day, 99);
    EXPECT_EQ(eclipse->minute, 18 * 60 + 17);
    EXPECT_EQ(sky_event_state_word(*eclipse), "on Natal Sun");
    ReportPage page;
    EXPECT_EQ(sky_event_text(*eclipse, DayWindow{}, b, page), "Total Solar Eclipse at 19Ar24, mag. 1.058");
    // The New Moon of the same day is no eclipse and names no natal point.
    const Phenomenon* new_moon = first_of_kind(entries, SkyKind::lunation);
    ASSERT_NE(new_moon, nullptr);
    EXPECT_EQ(sky_event_text(*new_moon, DayWindow{}, b, page), "New Moon at 19Ar24");
    EXPECT_EQ(sky_event_state_word(*new_moon), "");
}

TEST(SkyEntries, ANatalPointOutsideTheOrbOrWithoutAChartIsNotNamed) {
    struct Case {
        float orb;
        bool chart;
        int natal_point;
    };
    // Mercury stations retrograde on April 1 at 27Ar13, 13 arc minutes from the natal Moon.
    for (const Case& c : {Case{1.0f, true, 2}, Case{0.2f, true, 0}, Case{-1.0f, true, 0}, Case{1.0f, false, 0}}) {
        StageStateBlock b = natal_block_2024(c.orb);
        b.compare_with_chart = flag_of(c.chart);
        const std::vector<Phenomenon> entries = sky_entries_of_day(b, 92);
        const Phenomenon* station = first_of_kind(entries, SkyKind::station);
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(sky_entry_of(*station).natal_point, c.natal_point) << c.orb << " " << c.chart;
        ReportPage page;
        EXPECT_EQ(sky_event_text(*station, DayWindow{}, b, page), "Trans. Mercury 27Ar13 stations retrograde");
    }
}

TEST(SkyEntries, TheVoidMoonPrintsItsEndAndADaySearchedAgainAddsNothingTwice) {
    StageStateBlock b = natal_block_2024(1.0f);
    std::vector<Phenomenon> entries = sky_entries_of_day(b, 100);  // April 9
    const Phenomenon* begins = first_of_kind(entries, SkyKind::void_of_course);
    ASSERT_NE(begins, nullptr);
    ReportPage page;
    const std::string text = sky_event_text(*begins, DayWindow{}, b, page);
    EXPECT_EQ(text.rfind("Moon void of course until 4/09/2024 11:2", 0), 0u) << text;
    const Phenomenon* ingress = first_of_kind(entries, SkyKind::sign_ingress);
    ASSERT_NE(ingress, nullptr);
    EXPECT_EQ(sky_event_text(*ingress, DayWindow{}, b, page), "Trans. Moon enters Taurus");
    // The void ends at the minute the Moon enters Taurus.
    EXPECT_EQ(begins->day * 1440 + begins->minute + sky_entry_of(*begins).minutes_to_end,
              ingress->day * 1440 + ingress->minute);

    // A resumed stage searches a day again: the same entries, each once.
    const int count = b.pending_phenomena_count;
    SkyEventRun run;
    run.on = true;
    run.sky.precise = true;
    ScriptedConsole console("");
    ASSERT_TRUE(search_sky_day(b, console.console, run, " 4/09/2024"));
    EXPECT_EQ(b.pending_phenomena_count, count);
}
