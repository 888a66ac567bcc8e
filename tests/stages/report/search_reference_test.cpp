// The day search against a plain reading of its rules: every threshold tried in its written
// order, first hit wins, over many random skies, aspect tables and pair selections.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "common/angles.h"
#include "stages/report/transit_search.h"
#include "tests/stages/report/report_fixtures.h"

using namespace report;

namespace {

// Checks search_day against a second search written for plainness. The reference unwraps four
// daily separations, goes through the thresholds as lists of Crossing in a fixed order and
// collects an entry for the first one met in each list. The test builds random skies, aspect
// tables and selections, encodes and sorts the reference's entries and compares them one by one
// with what search_day leaves in the block. The reference must run first, since search_day fills
// the same block it reads.
struct Crossing {
    bool upward;
    float threshold;
};

// Makes the four values continuous around d2, so that passing 0 degrees is no jump: 359 followed
// by 1 becomes -1 followed by 1. One turn is enough, as the values of neighboring days differ by
// less than two turns.
SeparationSeries literal_series(float d1, float d2, float d3, float d4) {
    if (d2 - d1 > 180) d1 += 360;
    if (d2 - d1 < -180) d1 -= 360;
    if (d3 - d2 > 180) d3 -= 360;
    if (d3 - d2 < -180) d3 += 360;
    if (d4 - d2 > 180) d4 -= 360;
    if (d4 - d2 < -180) d4 += 360;
    // Comes last and moves all four together, which keeps their differences: -12, -10, -8, -6
    // become 348, 350, 352, 354.
    if (d2 < 0) {
        d1 += 360;
        d2 += 360;
        d3 += 360;
        d4 += 360;
    }
    return {d1, d2, d3, d4};
}

// The crossing test itself is the one from the report's code, as is crossing_time below. What the
// reference checks independently is which thresholds are tried and in what order.
bool holds(const SeparationSeries& s, const Crossing& c) { return crosses(s, c.upward, c.threshold); }

// Holds the block by reference, so the block must outlive it. Entries gather in the order of the
// search and are sorted later by the caller.
struct Reference {
    const StageStateBlock& block;
    int day;
    std::vector<Phenomenon> found;

    // The entry takes its day from the local time, which can differ from the day searched when the
    // offset carries the crossing past midnight.
    void add(const SeparationSeries& s, float threshold, int kind, int state, int body, int other,
             int aspect) {
        const LocalMinute local = local_day_and_minute(crossing_time(s, threshold), day,
                                                       block.hours_from_greenwich, block.delta_t);
        found.push_back({local.day, local.minute, kind, state, body, other, aspect});
    }

    // Adds the first crossing of the list that holds.
    void first_hit(const SeparationSeries& s, const std::vector<Crossing>& tests, int kind,
                   int state, int body, int other, int aspect) {
        for (const Crossing& c : tests)
            if (holds(s, c)) return add(s, c.threshold, kind, state, body, other, aspect);
    }

    // State 0 is exact, 1 entering the orb and 2 leaving it, with at most one entry of each per
    // aspect. A negative orb skips the aspect, and an orb of 0 leaves just the exact test.
    void aspects(const SeparationSeries& s, int kind, int body, int other) {
        for (int j = 1; j <= block.aspect_count; ++j) {
            const float a = block.aspect_angles[j];
            const float o = block.aspect_orbs[j];
            if (o < 0) continue;
            std::vector<Crossing> exact{{true, a}, {false, a}};
            // The same aspect is also reached from the other side: 90 at 270, and 360 at 0. Aspect
            // 5 is 180, which is its own mirror, so a second pair would repeat the first.
            if (j != 5) exact.insert(exact.end(), {{true, 360 - a}, {false, 360 - a}});
            first_hit(s, exact, kind, 0, body, other, j);
            if (o > 0) {
                // For 90 with orb 2, entering means falling through 92 or rising through 268, then
                // rising through 88 or falling through 272. For aspect 5 with orb 8 the first two,
                // 188 falling and 172 rising, already cover both edges.
                std::vector<Crossing> entering{{false, a + o}, {true, 360 - (a + o)}};
                std::vector<Crossing> leaving{{true, a + o}, {false, 360 - (a + o)}};
                if (j != 5) {
                    entering.insert(entering.end(), {{true, a - o}, {false, 360 - (a - o)}});
                    leaving.insert(leaving.end(), {{false, a - o}, {true, 360 - (a - o)}});
                }
                first_hit(s, entering, kind, 1, body, other, j);
                first_hit(s, leaving, kind, 2, body, other, j);
            }
        }
    }
};

std::vector<Phenomenon> reference_search(const StageStateBlock& block, const DayWindow& w,
                                         const PairSelections& sel) {
    Reference r{block, block.current_day, {}};
    // The window has six slots, and the search reads slots 1 to 4.
    auto against = [&](int i, float point) {
        return literal_series(w.slot[1][i] - point, w.slot[2][i] - point, w.slot[3][i] - point,
                              w.slot[4][i] - point);
    };
    for (int i = 1; i <= 11; ++i)
        for (int j = 1; j <= 13; ++j)
            if (sel.transit_natal[i][j] == -1) r.aspects(against(i, block.working_positions[j]), 1, i, j);
    // k stays below i, so each pair of bodies is tried once.
    for (int i = 2; i <= 11; ++i)
        for (int k = 1; k < i; ++k)
            if (sel.transit_transit[i][k] == -1)
                r.aspects(literal_series(w.slot[1][k] - w.slot[1][i], w.slot[2][k] - w.slot[2][i],
                                         w.slot[3][k] - w.slot[3][i], w.slot[4][k] - w.slot[4][i]),
                          2, i, k);
    for (int i = 1; i <= 11; ++i)
        for (int h = 1; h <= 12; ++h) {
            const SeparationSeries s = against(i, block.working_cusps[h]);
            // State 1 stands for a separation that rises or stays level from d2 to d3, state 2 for
            // one that falls. House entries have no aspect, hence the 0.
            r.first_hit(s, {{true, 360}, {false, 360}, {true, 0}, {false, 0}}, 3,
                        s.d2 <= s.d3 ? 1 : 2, i, h, 0);
        }
    return r.found;
}

}  // namespace

TEST(SearchReference, RandomSkiesGiveTheEntriesOfTheWrittenRules) {
    std::mt19937 random(19850305);
    std::uniform_real_distribution<float> circle(0.0f, 360.0f);
    const float angles[] = {360, 60, 90, 120, 180, 30, 45, 135, 150, 72, 144, 0.5f};
    const float orbs[] = {-1, 0, 0.5f, 2, 8, 12};
    const float speeds[] = {13.2f, 1.0f, 1.6f, -1.2f, 0.6f, 0.08f, -0.03f, 0.0001f, 0.0f, 2.5f, -0.05f};
    int cases = 0;
    int entries = 0;
    for (int trial = 0; trial < 1500; ++trial) {
        StageStateBlock block;
        // The reference searches all three kinds without asking, so all three must be switched on
        // for search_day.
        block.compare_with_chart = yes;
        block.transit_transit_delineation = yes;
        block.transit_into_house_delineation = yes;
        block.current_year = 1985;
        block.current_day = 150;
        // Gives whole hours from -12 to 12. The cast to int comes before the subtraction because
        // the generator's values are unsigned and would wrap below zero.
        block.hours_from_greenwich = static_cast<float>(static_cast<int>(random() % 25) - 12);
        block.delta_t = static_cast<int16_t>(random() % 120);
        block.aspect_count = static_cast<int16_t>(random() % 7);
        // Aspect 5 must be 180, since the shortened lists of the reference hold for that angle
        // alone. The others may be any angle, repeated ones included.
        for (int j = 1; j <= block.aspect_count; ++j)
            set_aspect(block, j, "a", j == 5 ? 180.0f : angles[random() % 12], orbs[random() % 6], 2);
        for (int p = 1; p <= 13; ++p) block.working_positions[p] = circle(random);
        // Every third cusp lies a turn lower. A body at 350 is then 360 away from a cusp at -10,
        // but 0 away from one at 350, so both house thresholds come into play.
        for (int h = 1; h <= 12; ++h) block.working_cusps[h] = circle(random) - (h % 3 == 0 ? 360 : 0);

        DayWindow w;
        for (int b = 1; b <= 11; ++b) {
            const float start = circle(random);
            const float speed = speeds[b - 1] * (random() % 2 ? 1.0f : -1.0f) *
                                (0.5f + static_cast<float>(random() % 100) / 100.0f);
            // The bend lets slow bodies turn around inside the window: with speed -0.1 and bend
            // 0.02 the motion reverses at k = 2.5.
            const float bend = static_cast<float>(random() % 3) * 0.02f;
            for (int k = 0; k < 6; ++k) {
                const float x = start + speed * static_cast<float>(k) + bend * static_cast<float>(k * k);
                w.slot[static_cast<std::size_t>(k)][b] = reduce_360(x);
            }
        }
        PairSelections sel;
        // Values 0 and 1 are mixed in because just -1 selects a pair.
        for (int i = 1; i <= 11; ++i)
            for (int j = 1; j <= 13; ++j) sel.transit_natal[i][j] = random() % 3 == 0 ? -1 : (random() % 2);
        for (int i = 2; i <= 11; ++i)
            for (int k = 1; k < i; ++k) sel.transit_transit[i][k] = random() % 3 == 0 ? -1 : 0;

        const std::vector<Phenomenon> expected_found = reference_search(block, w, sel);
        // The pending list holds 100 entries, so a sky with more cannot be compared.
        if (expected_found.size() > 100) continue;
        StageStateBlock expected = block;
        for (const Phenomenon& p : expected_found) {
            ++expected.pending_phenomena_count;
            expected.pending_phenomena[expected.pending_phenomena_count] = encode_phenomenon(p);
        }
        // Both lists must be in the same order and free of repeats before they are compared by
        // index.
        sort_and_remove_duplicates(expected);

        ScriptedConsole console("");
        search_day(block, console.console, w, sel, " 5/29/1985");
        ASSERT_EQ(block.pending_phenomena_count, expected.pending_phenomena_count) << trial;
        for (int n = 1; n <= block.pending_phenomena_count; ++n)
            ASSERT_EQ(block.pending_phenomena[n], expected.pending_phenomena[n]) << trial << " " << n;
        ++cases;
        entries += block.pending_phenomena_count;
    }
    // Lower bounds, so that skipped trials or empty skies cannot hollow out the comparison
    // unnoticed.
    EXPECT_GT(cases, 1000);
    EXPECT_GT(entries, 2500);  // the skies do cross thresholds
}
