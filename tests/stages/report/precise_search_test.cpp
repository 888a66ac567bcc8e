// The precise search on the real ephemeris: crossings timed to the second, the two crossings of a
// day in which a separation turns, stationary contacts, and the entry's stationary mark.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/calendar.h"
#include "precise/swiss_ephemeris.h"
#include "stages/report/transit_search.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"

using namespace report;

namespace {

// Mercury (body 3) against one natal point, a conjunction of orb 0, on day `day` of 1992, GMT
// and delta T 0, so p and the minute of the day agree.
StageStateBlock mercury_block(int day, float natal) {
    StageStateBlock b;
    b.compare_with_chart = yes;
    b.current_year = 1992;
    b.leap_year = 1;
    b.current_day = static_cast<int16_t>(day);
    b.hours_from_greenwich = 0;
    b.delta_t = 0;
    b.working_positions[3] = natal;
    set_aspect(b, 1, "conjunct", 360.0f, 0.0f, 2);
    b.aspect_count = 1;
    return b;
}

double start_of_day(int day) { return julian_day(1992, 1, 0, 0.0f, 0.0f, 0).julian_day + day; }

double mercury_at(double jd, double* speed = nullptr) {
    double longitude = 0, rate = 0;
    EXPECT_TRUE(precise::body_longitude(3, jd, longitude, rate));
    if (speed) *speed = rate;
    return longitude;
}

// The window of precise year files: longitudes at 0h of days d - 2 .. d + 3.
DayWindow mercury_window(int day) {
    DayWindow w;
    for (int k = 0; k <= 5; ++k) w.slot[static_cast<std::size_t>(k)][3] =
        static_cast<float>(mercury_at(start_of_day(day - 2 + k)));
    return w;
}

std::vector<Phenomenon> search_precise(StageStateBlock& b, const DayWindow& w) {
    PairSelections s;
    s.transit_natal[3][3] = -1;
    PreciseDayTiming timing;
    std::string failure;
    EXPECT_TRUE(precise_day_timing(b, false, timing, failure)) << failure;
    ScriptedConsole console("");
    search_day(b, console.console, w, s, " 1/01/1992", &timing);
    std::vector<Phenomenon> found;
    for (int n = 1; n <= b.pending_phenomena_count; ++n)
        found.push_back(decode_phenomenon(b.pending_phenomena[n]));
    return found;
}

// Mercury's station within 1992 day `day` .. day + 1 (its speed changes sign), by bisection.
double station_in(int day) {
    double a = start_of_day(day), b = a + 1.0, sa = 0, sb = 0;
    mercury_at(a, &sa);
    mercury_at(b, &sb);
    if ((sa < 0) == (sb < 0)) return 0;
    for (int i = 0; i < 60; ++i) {
        const double m = 0.5 * (a + b);
        double sm = 0;
        mercury_at(m, &sm);
        if ((sm < 0) == (sa < 0)) a = m; else b = m;
    }
    return 0.5 * (a + b);
}

}  // namespace

TEST(PreciseSearch, AnOrdinaryCrossingIsTimedOnTheEphemerisToTheMinute) {
    // Mercury moving fast in late January 1992 (day 25): a natal point at its place at 13:17 TT.
    const int day = 25;
    const double instant = start_of_day(day) + (13 * 60 + 17) / 1440.0;
    StageStateBlock b = mercury_block(day, static_cast<float>(mercury_at(instant)));
    const std::vector<Phenomenon> found = search_precise(b, mercury_window(day));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].day, day);
    EXPECT_EQ(found[0].minute, 13 * 60 + 17);
    EXPECT_FALSE(found[0].stationary);
}

TEST(PreciseSearch, ADayInWhichTheSeparationTurnsGivesBothCrossings) {
    // Mercury turned direct in the first half of April 1992: find the day of the station, put
    // the natal point just beyond the turning longitude (Mercury's least longitude there, so on
    // the side it came from and goes back to) and expect two exact crossings that day.
    int day = 0;
    double station = 0;
    for (int d = 85; d <= 100 && station == 0; ++d) {
        station = station_in(d);
        if (station != 0) day = d;
    }
    ASSERT_NE(station, 0) << "no station of Mercury found in April 1992";
    double speed_before = 0;
    mercury_at(station - 0.5, &speed_before);
    const double turning = mercury_at(station);
    const double side = speed_before < 0 ? 1.0 : -1.0;  // a least longitude, or a greatest
    struct Case {
        double beyond_turn;  // degrees
        bool stationary;
    };
    // 0.002 degrees beyond: the crossings lie hours apart, each with a speed of some hundredths
    // of a degree a day. 0.00004 degrees beyond (a few single-precision steps of the natal
    // point): an hour apart, each at under 0.004 degrees a day.
    for (const Case c : {Case{0.002, false}, Case{0.00004, true}}) {
        const float natal = static_cast<float>(turning + side * c.beyond_turn);
        // Both crossings must fall within the day for the case to hold.
        const double half_width = std::sqrt(2.0 * c.beyond_turn / 0.1);
        if (station - half_width < start_of_day(day) || station + half_width > start_of_day(day + 1))
            GTEST_SKIP() << "the station lies too near a day's end for this case";
        // The daily samples alone see Mercury on the same side of the point at both ends.
        StageStateBlock classic = mercury_block(day, natal);
        PairSelections only_mercury;
        only_mercury.transit_natal[3][3] = -1;
        ScriptedConsole console("");
        search_day(classic, console.console, mercury_window(day), only_mercury, " 4/09/1992");
        EXPECT_EQ(classic.pending_phenomena_count, 0);

        StageStateBlock b = mercury_block(day, natal);
        const std::vector<Phenomenon> found = search_precise(b, mercury_window(day));
        ASSERT_EQ(found.size(), 2u) << "beyond the turn by " << c.beyond_turn;
        for (const Phenomenon& p : found) {
            EXPECT_EQ(p.kind, 1);
            EXPECT_EQ(p.state, 0);
            EXPECT_EQ(p.stationary, c.stationary);
        }
        const double station_minute = (station - start_of_day(day)) * 1440.0;
        EXPECT_LE(found[0].minute, station_minute + 0.5);
        EXPECT_GE(found[1].minute, station_minute - 0.5);
        // The two crossings lie on either side of the station, each where Mercury is at the point.
        for (const Phenomenon& p : found) {
            const double at = start_of_day(day) + p.minute / 1440.0;
            EXPECT_NEAR(mercury_at(at), natal, 0.0001);
        }
    }
}

TEST(PreciseSearch, TheStationaryMarkTravelsInTheEntryAndLeavesTheStateAsItWas) {
    for (bool stationary : {false, true}) {
        const Phenomenon p{42, 600, 1, 2, 9, 13, 4, stationary};
        const std::string entry = encode_phenomenon(p);
        ASSERT_EQ(entry.size(), 8u);
        EXPECT_EQ(static_cast<unsigned char>(entry[4]), 1 * 16 + 2 + (stationary ? 8 : 0));
        const Phenomenon back = decode_phenomenon(entry);
        EXPECT_EQ(back.state, 2);
        EXPECT_EQ(back.kind, 1);
        EXPECT_EQ(back.stationary, stationary);
    }
}
