/*
 * Checks the transit search from its arithmetic up to its results. The lower tests feed four daily
 * separations or one crossing time straight into the functions that unwrap, compare and
 * interpolate them. The upper tests build a block with one aspect and a window in which the Sun
 * moves, run search_day, and decode what it left in the block's pending list. That list is the
 * only output looked at, so each case starts with a fresh block. The last tests cover the list
 * itself, its packed entries and the selection flags read from format files.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stages/report/transit_search.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"

using namespace report;

namespace {

// A window whose Sun moves through the given longitudes on days d - 1 to d + 2; every other
// body stands at 0.
DayWindow sun_window(float d_minus_1, float d, float d_plus_1, float d_plus_2) {
    // Day d is slot 2, so the pass under test runs from slot 2 to slot 3. Slots 1 and 4 only
    // supply the curvature for the interpolation, and slots 0 and 5 are left as constructed.
    DayWindow w;
    w.slot[1][1] = d_minus_1;
    w.slot[2][1] = d;
    w.slot[3][1] = d_plus_1;
    w.slot[4][1] = d_plus_2;
    return w;
}

// A chart job searching only transiting Sun against natal Sun (at natal), one aspect.
StageStateBlock one_pair_block(float natal, float angle, float orb, int16_t quality = 0) {
    // With zone 0 and day 100, times need no shift into a neighbouring day. An orb of 0 leaves
    // only the exact contact, and a negative orb switches the aspect off.
    StageStateBlock b;
    b.compare_with_chart = yes;
    b.current_year = 1985;
    b.current_day = 100;
    b.hours_from_greenwich = 0;
    b.working_positions[1] = natal;
    set_aspect(b, 1, "test", angle, orb, quality);
    b.aspect_count = 1;
    return b;
}

// Selections are stored as -1 for chosen and 0 for not chosen, the same values that the format
// file carries. The first index is the transiting body, the second the natal one.
PairSelections sun_on_sun() {
    PairSelections s;
    s.transit_natal[1][1] = -1;
    return s;
}

// The list counts from 1, so entry 0 is never read and the last valid index equals the count.
std::vector<Phenomenon> pending(const StageStateBlock& b) {
    std::vector<Phenomenon> list;
    for (int n = 1; n <= b.pending_phenomena_count; ++n)
        list.push_back(decode_phenomenon(b.pending_phenomena[n]));
    return list;
}

// The console has no keys to give, so these searches must stay clear of the full-list notice,
// which waits for one. The date text is day 100 of 1985 and has to agree with one_pair_block.
std::vector<Phenomenon> search(StageStateBlock& b, const DayWindow& w) {
    ScriptedConsole console("");
    search_day(b, console.console, w, sun_on_sun(), " 4/10/1985");
    return pending(b);
}

}  // namespace

TEST(SeparationSeries, NormalisesAcrossTheCircleAndTimesTheConjunction) {
    const float natal = 100.0f;
    // The raw differences are -1.7, -0.5, 0.7 and 1.9. The whole series is lifted by one turn so
    // that day d lies within 0 to 360, which turns a forward conjunction into an upward crossing
    // of 360 at (360 - 359.5) / 1.2 = 0.4167.
    const SeparationSeries s =
        normalised_series(98.3f - natal, 99.5f - natal, 100.7f - natal, 101.9f - natal);
    EXPECT_NEAR(s.d1, 358.3f, 1e-4);
    EXPECT_NEAR(s.d2, 359.5f, 1e-4);
    EXPECT_NEAR(s.d3, 360.7f, 1e-4);
    EXPECT_NEAR(s.d4, 361.9f, 1e-4);
    EXPECT_TRUE(crosses(s, true, 360.0f));
    EXPECT_NEAR(crossing_time(s, 360.0f), 0.4167f, 1e-4);
}

TEST(SeparationSeries, BackwardMotionIsFoundByTheDownwardCrossingOfZero) {
    // Day d is already within 0 to 360 here, so nothing is lifted and day d + 1 stays negative.
    // Bringing each sample into 0 to 360 by itself would make -0.5 into 359.5 and hide the
    // crossing.
    const SeparationSeries s = normalised_series(1.9f, 0.7f, -0.5f, -1.7f);
    EXPECT_NEAR(s.d2, 0.7f, 1e-6);
    EXPECT_NEAR(s.d3, -0.5f, 1e-6);
    EXPECT_TRUE(crosses(s, false, 0.0f));
    // The aspect is entered as 360, yet the falling series passes 0 and not 360. The search has to
    // try both values for a conjunction and still report the pass once.
    StageStateBlock b = one_pair_block(100.0f, 360.0f, 0.0f);
    const std::vector<Phenomenon> found = search(b, sun_window(101.9f, 100.7f, 99.5f, 98.3f));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].kind, 1);
    EXPECT_EQ(found[0].state, 0);
}

TEST(Crossing, AThresholdAtTheStartOfTheDayCountsAndOneAtItsEndDoesNot) {
    // A threshold reached exactly at 0h of day d belongs to day d; one reached at 0h of day d + 1
    // belongs to the next day, so a pass is found once in each direction.
    struct Case {
        float d2, d3, threshold;
        bool upward, downward;
    };
    // The rows fix half-open ranges: rising means d2 <= threshold < d3, falling means d2 >=
    // threshold > d3. The last row shows that a body standing on the threshold crosses it in
    // neither direction.
    const Case cases[] = {
        {10.0f, 11.0f, 10.0f, true, false},  {10.0f, 11.0f, 11.0f, false, false},
        {10.0f, 11.0f, 10.5f, true, false},  {10.0f, 11.0f, 9.99f, false, false},
        {11.0f, 10.0f, 11.0f, false, true},  {11.0f, 10.0f, 10.0f, false, false},
        {11.0f, 10.0f, 10.5f, false, true},  {10.0f, 10.0f, 10.0f, false, false},
    };
    for (const Case& c : cases) {
        // The outer samples are fillers, since the expected answers depend on d2 and d3 alone.
        const SeparationSeries s{c.d2 - 1.0f, c.d2, c.d3, c.d3 + 1.0f};
        EXPECT_EQ(crosses(s, true, c.threshold), c.upward) << c.d2 << " " << c.d3 << " " << c.threshold;
        EXPECT_EQ(crosses(s, false, c.threshold), c.downward) << c.d2 << " " << c.d3 << " " << c.threshold;
    }
}

TEST(SeparationSeries, EachSampleFollowsItsNeighbourByAsManyTurnsAsItTakes) {
    // Moon minus Mercury while the Moon passes 0 Aries forward and a retrograde Mercury passes it
    // backward: between two days the difference jumps by two turns.
    struct Case {
        float moon[4], mercury[4];
        float expected[4];
    };
    const Case cases[] = {
        {{345.0f, 358.0f, 11.0f, 24.0f}, {0.6f, 0.2f, 359.8f, 359.4f}, {344.4f, 357.8f, 371.2f, 384.6f}},
        {{358.0f, 11.0f, 24.0f, 37.0f}, {0.2f, 359.8f, 359.4f, 359.0f}, {-2.2f, 11.2f, 24.6f, 38.0f}},
        {{332.0f, 345.0f, 358.0f, 11.0f}, {1.0f, 0.6f, 0.2f, 359.8f}, {331.0f, 344.4f, 357.8f, 371.2f}},
        // One turn, as before.
        {{350.0f, 3.0f, 16.0f, 29.0f}, {10.0f, 10.0f, 10.0f, 10.0f}, {340.0f, 353.0f, 366.0f, 379.0f}},
    };
    // Day d is brought into 0 to 360 first and its neighbours are then placed around it. In the
    // first row the raw values run 344.4, 357.8, -348.8, -335.4, so the last two need 720 added to
    // continue the steps of 13.4. In the second row day d becomes 11.2 and the day before must go
    // down to -2.2.
    for (const Case& c : cases) {
        const SeparationSeries s =
            normalised_series(c.moon[0] - c.mercury[0], c.moon[1] - c.mercury[1],
                              c.moon[2] - c.mercury[2], c.moon[3] - c.mercury[3]);
        EXPECT_NEAR(s.d1, c.expected[0], 1e-3);
        EXPECT_NEAR(s.d2, c.expected[1], 1e-3);
        EXPECT_NEAR(s.d3, c.expected[2], 1e-3);
        EXPECT_NEAR(s.d4, c.expected[3], 1e-3);
    }
    // The first case is a conjunction early in day d, and nothing crosses the opposition.
    const SeparationSeries s = normalised_series(345.0f - 0.6f, 358.0f - 0.2f, 11.0f - 359.8f,
                                                 24.0f - 359.4f);
    EXPECT_TRUE(crosses(s, true, 360.0f));
    // If only one turn were added, day d + 1 would be 11.2, and the apparent fall from 357.8 would
    // report an opposition that never happens.
    EXPECT_FALSE(crosses(s, false, 180.0f));
    EXPECT_NEAR(crossing_time(s, 360.0f), (360.0f - 357.8f) / 13.4f, 1e-3);
}

TEST(CrossingTime, StationaryAndQuadraticAndLinearCases) {
    struct Case {
        SeparationSeries s;
        float threshold;
        float expected;
    };
    // An expected value of -1 marks the row whose time is checked through the curve instead of a
    // fixed number. The first row moves 0.0001 degree, or 0.36 arc second, and is expected at half
    // a day.
    const Case cases[] = {
        {{10.0f, 10.0f, 10.0001f, 10.0f}, 10.00005f, 0.5f},  // under one arc second a day
        {{8.8f, 9.5f, 10.7f, 12.0f}, 10.0f, -1.0f},          // quadratic: checked against f(p)
        {{8.3f, 9.5f, 10.7f, 11.9f}, 10.0f, 0.5f / 1.2f},    // M = 0: linear
    };
    for (const Case& c : cases) {
        const float p = crossing_time(c.s, c.threshold);
        if (c.expected >= 0) {
            EXPECT_NEAR(p, c.expected, 1e-5);
        } else {
            // This rebuilds the interpolation from the four samples: b = 1.2 and m = (12 - 10.7 -
            // 9.5 + 8.8) / 2 = 0.3, which puts 10.0 at about p = 0.448. The linear time would be
            // 0.417, so the last check proves that the curvature was used.
            const float b = c.s.d3 - c.s.d2;
            const float m = (c.s.d4 - c.s.d3 - c.s.d2 + c.s.d1) * 0.5f;
            EXPECT_NEAR(c.s.d2 + p * b + p * (p - 1) / 2 * m, c.threshold, 1e-4);
            EXPECT_GT(std::fabs(p - (c.threshold - c.s.d2) / b), 1e-3);
        }
    }
    // Both roots within the day (0 and 0.9): the linear time is used.
    const SeparationSeries both{4.0f, 0.0f, 0.2f, 4.2f};
    EXPECT_FLOAT_EQ(crossing_time(both, 0.0f), 0.0f);
    // One root within the day: the quadratic one.
    const SeparationSeries one{4.0f, 0.0f, 0.2f, 4.2f};
    const float p = crossing_time(one, 0.1f);
    EXPECT_NEAR(0.2f * p + p * (p - 1) / 2 * 4.0f, 0.1f, 1e-5);
    EXPECT_GT(p, 0.9f);
}

TEST(LocalMinute, ZoneDeltaTAndTheMidnightThatEndsTheDay) {
    struct Case {
        float p, hours;
        int16_t delta_t;
        int day, minute;
    };
    // First row: 0.1 day is 144 minutes, less 300 for the zone and 0.9 for 54 seconds of delta T,
    // giving -156.9, which is minute 1283 of day 99; without delta T it would be 1284. Second row:
    // a time just short of the day's end rounds to 1440 and stays on day 100 instead of becoming
    // minute 0 of day 101. Last row: 1296 + 180 = 1476, so minute 36 of day 101.
    const Case cases[] = {
        {0.1f, -5.0f, 54, 99, 1283},
        {std::nextafter(1.0f, 0.0f), 0.0f, 0, 100, 1440},
        {0.0f, 0.0f, 0, 100, 0},
        {0.9f, 3.0f, 0, 101, 36},
    };
    for (const Case& c : cases) {
        const LocalMinute m = local_day_and_minute(c.p, 100, c.hours, c.delta_t);
        EXPECT_EQ(m.day, c.day) << c.p;
        EXPECT_EQ(m.minute, c.minute) << c.p;
    }
}

TEST(AspectTests, SquareAtNinetyAndTwoSeventyOppositionOnce) {
    struct Case {
        float angle;
        float from, to;  // Sun on day d and d + 1, natal Sun at 0
        int expected;
    };
    const Case cases[] = {
        {90, 89.5f, 90.5f, 1}, {90, 269.5f, 270.5f, 1}, {90, 179.5f, 180.5f, 0},
        {180, 179.5f, 180.5f, 1}, {180, 89.5f, 90.5f, 0},
    };
    for (const Case& c : cases) {
        StageStateBlock b = one_pair_block(0.0f, c.angle, 0.0f);
        // Just one of the two aspects has orb 0 and the other has -1, so a hit can come from one
        // entry only. The opposition is therefore tested through aspect 5 and the square through
        // aspect 1.
        set_aspect(b, 5, "opposed", 180, c.angle == 180 ? 0.0f : -1.0f, 0);
        b.aspect_orbs[1] = c.angle == 180 ? -1.0f : 0.0f;
        // The outer days continue at the same speed, which keeps the series linear and the pass
        // away from any second crossing.
        const float step = c.to - c.from;
        const std::vector<Phenomenon> found =
            search(b, sun_window(c.from - step, c.from, c.to, c.to + step));
        EXPECT_EQ(static_cast<int>(found.size()), c.expected) << c.angle << " " << c.from;
        for (const Phenomenon& p : found) EXPECT_EQ(p.state, 0);
    }
}

TEST(AspectTests, OrbTwoSquareEntersIsExactAndLeaves) {
    struct Case {
        float d2;
        float speed;
        int state;  // -1 for nothing
    };
    // With orb 2 the thresholds are 88, 90 and 92, and the state is 1 for entering, 0 for exact
    // and 2 for leaving. Direction decides which edge is the entry: falling from 92.5 to 91
    // crosses 92 and enters. Starting exactly at 92 and rising counts as leaving on that day, and
    // standing at 90.5 inside the orb gives nothing.
    const Case cases[] = {
        {87.5f, 1.5f, 1}, {89.0f, 1.5f, 0}, {90.5f, -0.0f, -1}, {92.0f, 1.5f, 2},
        {92.5f, -1.5f, 1}, {86.0f, 1.5f, -1},
    };
    for (const Case& c : cases) {
        StageStateBlock b = one_pair_block(0.0f, 90.0f, 2.0f);
        const float s = c.speed;
        const std::vector<Phenomenon> found =
            search(b, sun_window(c.d2 - s, c.d2, c.d2 + s, c.d2 + 2 * s));
        if (c.state < 0) {
            EXPECT_TRUE(found.empty()) << c.d2;
        } else {
            ASSERT_EQ(found.size(), 1u) << c.d2;
            EXPECT_EQ(found[0].state, c.state) << c.d2;
            EXPECT_EQ(found[0].aspect, 1);
        }
    }
}

TEST(AspectTests, OrbMinusOneGivesNothingAndOrbZeroOnlyExact) {
    // Orb 0 must not produce an entry and an exit at the same place as the exact contact, so one
    // result is expected and not three.
    for (float orb : {-1.0f, 0.0f}) {
        StageStateBlock b = one_pair_block(0.0f, 90.0f, orb);
        // Passes 88, 90 and 92 within one day.
        const std::vector<Phenomenon> found = search(b, sun_window(83.0f, 87.0f, 93.0f, 97.0f));
        ASSERT_EQ(static_cast<int>(found.size()), orb < 0 ? 0 : 1) << orb;
        if (orb == 0) {
            EXPECT_EQ(found[0].state, 0);
        }
    }
    // The same motion with orb 2 gives three entries in one day, so the search may not stop at the
    // first threshold it finds for a pair.
    StageStateBlock b = one_pair_block(0.0f, 90.0f, 2.0f);
    const std::vector<Phenomenon> all = search(b, sun_window(83.0f, 87.0f, 93.0f, 97.0f));
    ASSERT_EQ(all.size(), 3u);
}

TEST(IngressTest, ForwardBackwardOnceAndNotOnAStandingBody) {
    struct Case {
        float d2, d3;
        int count, state;
    };
    const Case cases[] = {{29.5f, 30.5f, 1, 1}, {30.5f, 29.5f, 1, 2}, {30.0f, 30.0f, 0, 0}};
    for (const Case& c : cases) {
        // The negative orb and the empty selections silence the aspects, so any entry found must
        // come from the house search.
        StageStateBlock b = one_pair_block(0.0f, 90.0f, -1.0f);
        b.transit_into_house_delineation = yes;
        // The other cusps are moved to 201 and above, out of reach of the Sun and of the bodies
        // standing at 0. Entry 13 is filled as well, so it cannot be left at 0 and be met there.
        for (int h = 1; h <= 13; ++h) b.working_cusps[h] = 200.0f + static_cast<float>(h);
        b.working_cusps[5] = 30.0f;
        PairSelections none;
        ScriptedConsole console("");
        search_day(b, console.console, sun_window(2 * c.d2 - c.d3, c.d2, c.d3, 2 * c.d3 - c.d2),
                   none, " 4/10/1985");
        const std::vector<Phenomenon> found = pending(b);
        // Every other body stands at 0 and no cusp is at 0.
        ASSERT_EQ(static_cast<int>(found.size()), c.count) << c.d2;
        if (c.count) {
            EXPECT_EQ(found[0].kind, 3);
            EXPECT_EQ(found[0].state, c.state);
            // The entry names the cusp that was crossed, so it is 5 in both directions, and the
            // state alone tells forward from backward. Aspect 0 means that no aspect is involved.
            EXPECT_EQ(found[0].other, 5);
            EXPECT_EQ(found[0].aspect, 0);
        }
    }
}

TEST(IngressTest, WorldTransitsSearchNoHouses) {
    StageStateBlock b = one_pair_block(0.0f, 90.0f, -1.0f);
    // This Sun crosses the cusp as in the forward ingress case, so only the missing chart
    // comparison can keep the list empty.
    b.compare_with_chart = no;
    b.transit_into_house_delineation = yes;
    b.working_cusps[5] = 30.0f;
    EXPECT_TRUE(search(b, sun_window(28.5f, 29.5f, 30.5f, 31.5f)).empty());
}

TEST(PendingList, ExchangeSortKeepsTheWrittenOrderAndRemovesDuplicates) {
    StageStateBlock b;
    // The body number serves as a tag that shows where each entry ends up. Entries b and d share
    // day and minute but differ in body, so they are not duplicates and both must survive.
    auto add = [&](int day, int minute, int body) {
        b.pending_phenomena_count = static_cast<int16_t>(b.pending_phenomena_count + 1);
        b.pending_phenomena[b.pending_phenomena_count] =
            encode_phenomenon({day, minute, 1, 0, body, 1, 1});
    };
    // Minutes 5(a) 3(b) 5(c) 3(d): i=1 swaps a with b, then b (at 1) with nothing; ...
    add(10, 5, 1);
    add(10, 3, 2);
    add(11, 5, 3);
    add(10, 3, 4);
    sort_and_remove_duplicates(b);
    // Minutes alone decide the order: c, on day 11, stays ahead of a, on day 10, because both have
    // minute 5. A stable sort or one that compared days would give another list.
    std::vector<int> bodies;
    for (const Phenomenon& p : pending(b)) bodies.push_back(p.body);
    // Worked by hand from the exchange sort: [a b c d] -> [b a c d] -> i=2: a>d -> [b d c a]
    // -> i=3: c(5) > a(5)? no.
    EXPECT_EQ(bodies, (std::vector<int>{2, 4, 3, 1}));

    StageStateBlock d;
    for (int n = 0; n < 3; ++n) {
        d.pending_phenomena_count = static_cast<int16_t>(d.pending_phenomena_count + 1);
        d.pending_phenomena[d.pending_phenomena_count] = encode_phenomenon({10, 7, 1, 0, 1, 1, 1});
    }
    d.pending_phenomena_count = 3;
    sort_and_remove_duplicates(d);
    // The rule as written leaves two of three equal entries: i = 1 removes one, i = 2 has
    // nothing after it any more.
    EXPECT_EQ(d.pending_phenomena_count, 2);
    // Removal also clears the slot that falls free at the end, so no old entry remains beyond the
    // count.
    EXPECT_TRUE(d.pending_phenomena[3].empty());
}

TEST(PendingList, AFullListDropsTheEntryWithTheNoticeEachTime) {
    StageStateBlock b;
    for (int n = 1; n <= 100; ++n) b.pending_phenomena[n] = encode_phenomenon({5, n, 1, 0, 1, 1, 1});
    b.pending_phenomena_count = 100;
    // One key for each of the two notices, since each dropped entry waits for a key of its own.
    ScriptedConsole console("xy");
    append_phenomenon(b, console.console, {5, 200, 1, 0, 2, 1, 1}, " 3/05/1985");
    append_phenomenon(b, console.console, {5, 201, 1, 0, 2, 1, 1}, " 3/05/1985");
    EXPECT_EQ(b.pending_phenomena_count, 100);
    // The last entry still has minute 100, so the new one was dropped and did not overwrite it.
    EXPECT_EQ(decode_phenomenon(b.pending_phenomena[100]).minute, 100);
    const std::string notice =
        "\n\a\nToo many phenomena on day  3/05/1985 (max is 100) -- extra suppressed.\n\n"
        "Try running the program twice, with only half as many special aspects in\n"
        "the ASPECT.DAT file each time.  If that doesn't work, try turning off the\n"
        "entering/leaving search.  If the problem still persists contact Quillonsoft.\n\n"
        "Any key to continue ... ";
    const std::string out = console.output();
    ASSERT_NE(out.find(notice), std::string::npos) << out;
    // Searching again from just past the first hit proves that the notice is printed for each
    // dropped entry and not only once.
    EXPECT_NE(out.find(notice, out.find(notice) + 1), std::string::npos);
}

TEST(PhenomenonEntry, EightBytesRoundTrip) {
    // The values sit at the upper ends: day 366 of a leap year, minute 1440 for the midnight that
    // ends a day, and body 11.
    const Phenomenon p{366, 1440, 2, 1, 11, 3, 20};
    const std::string e = encode_phenomenon(p);
    ASSERT_EQ(e.size(), 8u);
    // Day and minute are stored high byte first: 366 = 1 * 256 + 110 and 1440 = 5 * 256 + 160. The
    // casts are needed because a plain char may be signed and would show 160 as -96.
    EXPECT_EQ(static_cast<uint8_t>(e[0]), 1);
    EXPECT_EQ(static_cast<uint8_t>(e[1]), 110);
    EXPECT_EQ(static_cast<uint8_t>(e[2]), 5);
    EXPECT_EQ(static_cast<uint8_t>(e[3]), 160);
    EXPECT_EQ(static_cast<uint8_t>(e[4]), 33);
    const Phenomenon back = decode_phenomenon(e);
    EXPECT_EQ(back.day, 366);
    EXPECT_EQ(back.minute, 1440);
    EXPECT_EQ(back.kind, 2);
    EXPECT_EQ(back.state, 1);
    EXPECT_EQ(back.body, 11);
    EXPECT_EQ(back.other, 3);
    EXPECT_EQ(back.aspect, 20);
}

TEST(Selections, FlagsFromFixedColumnsAndOnlyFromAFormatFile) {
    // Column n is the two characters from offset 3n + 1, so column 2 is read at offsets 7 and 8. A
    // column beyond the end of the line or one of blanks counts as 0.
    EXPECT_EQ(selection_flag("SU: -1, 0,-1", 1), -1);
    EXPECT_EQ(selection_flag("SU: -1, 0,-1", 2), 0);
    EXPECT_EQ(selection_flag("SU: -1, 0,-1", 3), -1);
    EXPECT_EQ(selection_flag("SU: -1, 0,-1", 4), 0);
    EXPECT_EQ(selection_flag("SU:   ", 1), 0);
    // Forms the writer never produces are read as numbers too.
    const int16_t others[] = {1, -2, 7, 0, -1};
    for (int column = 1; column <= 5; ++column)
        EXPECT_EQ(selection_flag("SU:  1,-2,7x,x1,-1", column), others[column - 1]) << column;

    TempWorkDir dir;
    write_format_file("T.FMT", [](int i, int j) { return i == j ? -1 : 0; },
                      [](int i, int k) { return i == 11 && k == 1 ? -1 : 0; });
    StageStateBlock b;
    b.format_file_name = "T.FMT";
    // Without this flag the transit-to-transit part would read as unselected, whatever the file
    // holds.
    b.transit_transit_delineation = yes;
    PairSelections s;
    ASSERT_TRUE(read_pair_selections(b, s));
    EXPECT_EQ(s.transit_natal[3][3], -1);
    EXPECT_EQ(s.transit_natal[3][4], 0);
    EXPECT_EQ(s.transit_transit[11][1], -1);
    EXPECT_EQ(s.transit_transit[11][2], 0);

    // Lines cut short make no format file.
    write_file("SHORT.FMT", "line 1\r\nline 2\r\nSU: -1,-1\r\n");
    b.format_file_name = "SHORT.FMT";
    EXPECT_FALSE(read_pair_selections(b, s));

    b.format_file_name = "MISSING.FMT";
    EXPECT_FALSE(read_pair_selections(b, s));
}
