#include "stages/report/precise_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "common/angles.h"
#include "common/calendar.h"
#include "stages/report/transit_search.h"

namespace report {

namespace {

constexpr int opposition = 5;  // aspect number whose angle is its own mirror image
// Of the twelve tests of an aspect (exact, entering, leaving; four each, the last two of a group
// the mirrored ones), bit t is set when test t is an upward crossing, as in the classic search.
constexpr unsigned upward_tests = 0b100101100101u;
// Under this speed at both ends a separation may turn twice within the day, its speed having
// the same sign at the two ends (no pair's speed bends faster within a day).
constexpr double turn_possible_below = 0.1;  // degrees a day

struct Thresholds {
    int count = 0;
    Table<std::array<double, 12>, 20> of_aspect;
    std::vector<double> tried;  // every threshold some test tries, sorted
};

Thresholds day_thresholds(const StageStateBlock& block) {
    Thresholds a;
    a.count = std::clamp<int>(block.aspect_count, 0, 20);
    for (int j = 1; j <= a.count; ++j) {
        const double angle = static_cast<double>(block.aspect_angles[j]);
        const double orb = static_cast<double>(block.aspect_orbs[j]);
        const double wide = angle + orb, narrow = angle - orb;
        a.of_aspect[j] = {angle, angle, 360.0 - angle, 360.0 - angle, wide,   360.0 - wide,
                          narrow, 360.0 - narrow, wide, 360.0 - wide,  narrow, 360.0 - narrow};
        if (orb < 0) continue;
        for (int t = 0; t < (orb > 0 ? 12 : 4); ++t) a.tried.push_back(a.of_aspect[j][static_cast<std::size_t>(t)]);
    }
    std::sort(a.tried.begin(), a.tried.end());
    return a;
}

const std::vector<double> ingress_thresholds = {0.0, 360.0};

bool crosses(double d2, double d3, bool upward, double threshold) {
    return upward ? (d2 <= threshold && threshold < d3) : (d3 < threshold && threshold <= d2);
}

// x moved by whole turns to within 180 degrees of its neighbour (exactly 180 stays).
double following(double x, double neighbour) {
    while (x - neighbour > 180.0) x = x - 360.0;
    while (x - neighbour < -180.0) x = x + 360.0;
    return x;
}

struct Search {
    StageStateBlock& block;
    Console& console;
    const std::string& reported_date_text;
    PreciseContext& context;
    Thresholds thresholds;
    Table<BodyTrack*, 11> tracks;
    // Each body's place at the day's two ends, 0 to 360 (sidereal when the chart is, for the
    // separations against fixed points).
    Table<double, 11> at_start, at_end, sidereal_at_start, sidereal_at_end;
};

// One piece of the day, from `from` (separation d2) to `to` (d3).
struct Piece {
    double from = 0, to = 1;
    double d2 = 0, d3 = 0;
};

void add_entry(Search& search, const PreciseSeparation& s, const Piece& piece, double threshold, int kind,
               int state, int body, int other, int aspect) {
    const StageStateBlock& block = search.block;
    PreciseCrossing crossing = precise_crossing(search.context, s, piece.from, piece.to, piece.d2, piece.d3, threshold);
    // A crossing this near a half minute is timed closer, until its minute is certain.
    double tolerance = crossing_tolerance;
    for (int step = 0; step < 4; ++step) {
        const double margin = from_half_minute(crossing.p, block.hours_from_greenwich, block.delta_t);
        if (margin >= 2.0 * tolerance) break;
        tolerance = std::max(0.25 * margin, 1e-6 / seconds_per_day);
        crossing = precise_crossing(search.context, s, piece.from, piece.to, piece.d2, piece.d3, threshold, tolerance);
    }
    const LocalMinute local =
        precise_minute(crossing.p, block.current_day, block.hours_from_greenwich, block.delta_t);
    append_phenomenon(search.block, search.console,
                      {local.day, local.minute, kind, state, body, other, aspect, crossing.stationary},
                      search.reported_date_text);
}

void aspect_tests(Search& search, const PreciseSeparation& s, const Piece& piece, int kind, int body, int other) {
    const StageStateBlock& block = search.block;
    for (int j = 1; j <= search.thresholds.count; ++j) {
        const float orb = block.aspect_orbs[j];
        if (orb < 0) continue;
        const std::array<double, 12>& thresholds = search.thresholds.of_aspect[j];
        const int groups = orb > 0 ? 3 : 1;
        const int per_group = j != opposition ? 4 : 2;
        for (int g = 0; g < groups; ++g) {
            for (int t = 4 * g; t < 4 * g + per_group; ++t) {
                const double threshold = thresholds[static_cast<std::size_t>(t)];
                if (crosses(piece.d2, piece.d3, (upward_tests >> t) & 1u, threshold)) {
                    add_entry(search, s, piece, threshold, kind, g, body, other, j);
                    break;
                }
            }
        }
    }
}

void ingress_test(Search& search, const PreciseSeparation& s, const Piece& piece, int body, int house) {
    const int state = piece.d2 <= piece.d3 ? 1 : 2;
    const double thresholds[4] = {360.0, 360.0, 0.0, 0.0};
    const bool upward[4] = {true, false, true, false};
    for (int t = 0; t < 4; ++t) {
        if (crosses(piece.d2, piece.d3, upward[t], thresholds[t])) {
            add_entry(search, s, piece, thresholds[t], 3, state, body, house, 0);
            return;
        }
    }
}

bool any_between(const std::vector<double>& sorted, double low, double high) {
    const auto first = std::lower_bound(sorted.begin(), sorted.end(), low);
    return first != sorted.end() && *first <= high;
}

// The pair's separation over the day: the tests run on each piece between the day's ends and
// the turns of the separation, a turn near a threshold first settled on the ephemeris.
template <typename Tests>
void search_pair(Search& search, const PreciseSeparation& s, double d3, const std::vector<double>& tried,
                 Tests tests) {
    const double d2 = s.at_start;
    // The speeds at the day's ends are the samples' own.
    auto speed_of = [&](std::size_t end) {
        const auto knot = [&](const BodyTrack* t) { return end == 0 ? t->knots.front().speed : t->knots.back().speed; };
        return knot(s.first) - (s.second ? knot(s.second) : -s.offset_change);
    };
    const double speed_at_start = speed_of(0), speed_at_end = speed_of(1);
    const bool may_turn = (speed_at_start < 0.0) != (speed_at_end < 0.0) ||
                          std::min(std::fabs(speed_at_start), std::fabs(speed_at_end)) < turn_possible_below;
    // Beyond its values at the ends a separation reaches no further within the day than its
    // speed carries it; the bound of the tracks is below a thousandth of a degree.
    const double reach = 1e-3 + (may_turn ? std::max(std::fabs(speed_at_start), std::fabs(speed_at_end)) : 0.0);
    if (!any_between(tried, std::min(d2, d3) - reach, std::max(d2, d3) + reach)) return;
    std::vector<double> turns;
    if (may_turn) turns = turning_points(s);
    for (double& turn : turns) {
        const SeparationPlace at = separation_at(s, turn);
        const double near = at.error + 1e-9;
        for (auto t = std::lower_bound(tried.begin(), tried.end(), at.value - near);
             t != tried.end() && *t <= at.value + near; ++t)
            turn = turn_against(search.context, s, turn, *t);
    }
    std::sort(turns.begin(), turns.end());
    Piece piece{0.0, 1.0, d2, d3};
    for (double turn : turns) {
        piece.to = turn;
        piece.d3 = separation_at(s, turn).value;
        tests(piece);
        piece.from = turn;
        piece.d2 = piece.d3;
    }
    piece.to = 1.0;
    piece.d3 = d3;
    tests(piece);
}

// The separation of body first against a fixed point (a natal point or cusp) and its value at
// the day's end, whole turns counted as the classic search counts them.
PreciseSeparation against_point(const Search& search, int body, double point, double& d3) {
    const PreciseContext& c = search.context;
    double d2 = search.sidereal_at_start[body] - point;
    d3 = following(search.sidereal_at_end[body] - point, d2);
    if (d2 < 0.0) {
        d2 = d2 + 360.0;
        d3 = d3 + 360.0;
    }
    return {search.tracks[body], nullptr, d2, c.sidereal ? c.offset_at_end - c.offset_at_start : 0.0};
}

// Lower-numbered body minus higher-numbered body.
PreciseSeparation between_bodies(const Search& search, int lower, int higher, double& d3) {
    double d2 = search.at_start[lower] - search.at_start[higher];
    d3 = following(search.at_end[lower] - search.at_end[higher], d2);
    if (d2 < 0.0) {
        d2 = d2 + 360.0;
        d3 = d3 + 360.0;
    }
    return {search.tracks[lower], search.tracks[higher], d2, 0.0};
}

}  // namespace

Outcome<Done> search_day_precisely(StageStateBlock& block, Console& console, const DayWindow& window,
                                   const PairSelections& selections, const std::string& reported_date_text,
                                   PreciseContext& context) {
    Search search{block, console, reported_date_text, context, day_thresholds(block), {}, {}, {}, {}, {}};
    for (int b = 1; b <= 11; ++b) {
        BodyTrack* track = body_track(context, block, window, b, block.current_day);
        if (!track)
            return failure("The precise year file " + block.ephemeris_file_name + " lacks day " +
                           std::to_string(block.current_day) + " or the day after it.");
        search.tracks[b] = track;
        search.at_start[b] = mod360(track->knots.front().longitude);
        search.at_end[b] = mod360(track->knots.back().longitude);
        search.sidereal_at_start[b] =
            context.sidereal ? mod360(track->knots.front().longitude + context.offset_at_start) : search.at_start[b];
        search.sidereal_at_end[b] =
            context.sidereal ? mod360(track->knots.back().longitude + context.offset_at_end) : search.at_end[b];
    }
    const std::vector<double>& aspects = search.thresholds.tried;
    const bool with_chart = is_yes(block.compare_with_chart);
    if (with_chart) {
        for (int i = 1; i <= 11; ++i)
            for (int j = 1; j <= 13; ++j) {
                if (selections.transit_natal[i][j] != -1) continue;
                double d3 = 0;
                const PreciseSeparation s = against_point(search, i, context.working_positions[j], d3);
                search_pair(search, s, d3, aspects,
                            [&](const Piece& piece) { aspect_tests(search, s, piece, 1, i, j); });
            }
    }
    if (is_yes(block.transit_transit_delineation)) {
        for (int i = 2; i <= 11; ++i)
            for (int k = 1; k <= i - 1; ++k) {
                if (selections.transit_transit[i][k] != -1) continue;
                double d3 = 0;
                const PreciseSeparation s = between_bodies(search, k, i, d3);
                search_pair(search, s, d3, aspects,
                            [&](const Piece& piece) { aspect_tests(search, s, piece, 2, i, k); });
            }
    }
    if (with_chart && is_yes(block.transit_into_house_delineation)) {
        for (int i = 1; i <= 11; ++i)
            for (int h = 1; h <= 12; ++h) {
                double d3 = 0;
                const PreciseSeparation s = against_point(search, i, context.working_cusps[h], d3);
                search_pair(search, s, d3, ingress_thresholds,
                            [&](const Piece& piece) { ingress_test(search, s, piece, i, h); });
            }
    }
    if (context.unserved) return *context.unserved;
    return done();
}

}  // namespace report
