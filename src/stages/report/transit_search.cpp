/*
 * Finds when, within one day, transiting bodies make, enter or leave aspects to chart points or to
 * each other, or pass house cusps. search_day turns four successive window slots into a series of
 * separations, tests it for crossings between the second and third slot, interpolates the time and
 * stores an 8-byte entry in the block's pending list, which it then sorts by minute. Given a
 * precise context, it leaves the testing to search_day_precisely. The window, current_day and the
 * working positions and cusps must be set before the call. Entries already pending stay in the
 * list.
 */
#include "stages/report/transit_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "common/calendar.h"
#include "common/files.h"
#include "common/number_form.h"
#include "stages/report/precise_search.h"

namespace report {

namespace {

constexpr float one_arc_second = 0.0002777778f;  // degrees
constexpr int opposition = 5;  // aspect number whose angle is its own mirror image
constexpr int stationary_mark = 8;  // in the state half of byte 5; states are 0 to 2

// The thresholds of every aspect, formed once per day: per aspect the twelve tests in their
// order (exact, entering, leaving; four each, the last two of a group the mirrored ones), and
// all of them sorted, so a pair whose separation passes none of them is passed over at once.
struct AspectThresholds {
    int count = 0;
    Table<std::array<float, 12>, 20> of_aspect;
    std::array<float, 240> sorted{};
    int sorted_count = 0;
};

AspectThresholds aspect_thresholds(const StageStateBlock& block) {
    AspectThresholds a;
    a.count = std::clamp<int>(block.aspect_count, 0, 20);
    for (int j = 1; j <= a.count; ++j) {
        const float angle = block.aspect_angles[j];
        const float wide = angle + block.aspect_orbs[j];
        const float narrow = angle - block.aspect_orbs[j];
        // An angle of 60 with an orb of 6 gives 60, 60, 300, 300, then 66, 294, 54, 306 twice. The
        // places are tied to the bits of upward_tests in aspect_tests, so the two must change
        // together.
        a.of_aspect[j] = {angle,          angle,         360.0f - angle,  360.0f - angle,
                          wide,           360.0f - wide, narrow,          360.0f - narrow,
                          wide,           360.0f - wide, narrow,          360.0f - narrow};
        if (block.aspect_orbs[j] < 0) continue;
        for (float t : a.of_aspect[j]) a.sorted[static_cast<std::size_t>(a.sorted_count++)] = t;
    }
    std::sort(a.sorted.begin(), a.sorted.begin() + a.sorted_count);
    return a;
}

// Takes the first threshold not below low and checks it against high, so both ends count. With
// thresholds 54, 60 and 66, a day from 61 to 65 finds 66 and is passed over.
bool any_threshold_between(const AspectThresholds& a, float low, float high) {
    const auto end = a.sorted.begin() + a.sorted_count;
    const auto first = std::lower_bound(a.sorted.begin(), end, low);
    return first != end && *first <= high;
}

// Holds references to the caller's block, console and date text, so it must not outlive the
// search_day call that builds it.
struct SearchDay {
    StageStateBlock& block;
    Console& console;
    const std::string& reported_date_text;
    int day = 0;
    AspectThresholds aspects;
};

void add_entry(SearchDay& search, const SeparationSeries& s, float threshold, int kind, int state,
               int body, int other, int aspect) {
    const float p = crossing_time(s, threshold);
    // The day stored is the local one, which can differ from search.day when the zone moves the
    // crossing over midnight.
    const LocalMinute local = local_day_and_minute(p, search.day, search.block.hours_from_greenwich,
                                                   search.block.delta_t);
    append_phenomenon(search.block, search.console, {local.day, local.minute, kind, state, body, other, aspect},
                      search.reported_date_text);
}

// One day can give an entry from each group. With an angle of 60 and an orb of 2, a separation
// going from 50 to 63 rises past 58 (entering, state 1), 60 (exact, state 0) and 62 (leaving,
// state 2).
void aspect_tests(SearchDay& search, const SeparationSeries& s, int kind, int body, int other) {
    if (!any_threshold_between(search.aspects, std::min(s.d2, s.d3), std::max(s.d2, s.d3))) return;
    const StageStateBlock& block = search.block;
    for (int j = 1; j <= search.aspects.count; ++j) {
        const float orb = block.aspect_orbs[j];
        if (orb < 0) continue;
        const std::array<float, 12>& thresholds = search.aspects.of_aspect[j];
        // Bit t set when test t is an upward crossing.
        constexpr unsigned upward_tests = 0b100101100101u;
        // With an orb of 0 the wide and narrow thresholds equal the angle, so the entering and
        // leaving groups would report the exact crossing again.
        const int groups = orb > 0 ? 3 : 1;
        // The mirrored tests of the opposition add nothing: 180 with an orb of 5 gives 185 and 175
        // either way.
        const int per_group = j != opposition ? 4 : 2;
        // An upward crossing needs a rising separation and a downward one a falling one, so
        // one direction decides which tests can hold; the range tests are free of branches.
        const bool rising = s.d2 < s.d3;
        unsigned in_range = 0;
        for (int t = 0; t < 12; ++t)
            in_range |= static_cast<unsigned>(crosses(s, rising, thresholds[t])) << t;
        // Entering from a smaller separation is an upward crossing of the narrow threshold (test
        // 6), entering from a larger one a downward crossing of the wide threshold (test 4).
        // Leaving reverses both.
        const unsigned hits = in_range & (rising ? upward_tests : ~upward_tests);
        if (hits == 0) continue;
        for (int g = 0; g < groups; ++g) {
            for (int t = 4 * g; t < 4 * g + per_group; ++t) {
                if ((hits >> t) & 1u) {
                    add_entry(search, s, thresholds[t], kind, g, body, other, j);
                    break;
                }
            }
        }
    }
}

void ingress_test(SearchDay& search, const SeparationSeries& s, int body, int house) {
    const int state = s.d2 <= s.d3 ? 1 : 2;
    // After normalising, a cusp passed forward can read 359 to 361 and one passed backward 1 to
    // -1, so both 360 and 0 are tested.
    const float thresholds[4] = {360.0f, 360.0f, 0.0f, 0.0f};
    const bool upward[4] = {true, false, true, false};
    for (int t = 0; t < 4; ++t) {
        if (crosses(s, upward[t], thresholds[t])) {
            add_entry(search, s, thresholds[t], 3, state, body, house, 0);
            return;
        }
    }
}

// With the point subtracted from the body, the separation rises as the body moves forward;
// ingress_test takes its state from that.
SeparationSeries series_against_point(const DayWindow& window, int body, float point) {
    return normalised_series(window.slot[1][body] - point, window.slot[2][body] - point,
                             window.slot[3][body] - point, window.slot[4][body] - point);
}

// The sign of the difference does not matter to the aspect tests, since every threshold has its
// mirror: 300 counts for the same aspect as 60.
SeparationSeries series_between_bodies(const DayWindow& window, int lower, int higher) {
    return normalised_series(window.slot[1][lower] - window.slot[1][higher],
                             window.slot[2][lower] - window.slot[2][higher],
                             window.slot[3][lower] - window.slot[3][higher],
                             window.slot[4][lower] - window.slot[4][higher]);
}

// x moved by whole turns to within 180 degrees of its neighbour (a difference of exactly 180
// stays as it is).
float following(float x, float neighbour) {
    while (x - neighbour > 180.0f) x = x - 360.0f;
    while (x - neighbour < -180.0f) x = x + 360.0f;
    return x;
}

}  // namespace

Outcome<PairSelections> read_pair_selections(const StageStateBlock& block) {
    return read_format_file(block.format_file_name, is_yes(block.transit_transit_delineation));
}

// On failure selections keeps its former content and the message is dropped.
bool read_pair_selections(const StageStateBlock& block, PairSelections& selections) {
    const Outcome<PairSelections> read = read_pair_selections(block);
    if (read) selections = *read;
    return static_cast<bool>(read);
}

SeparationSeries normalised_series(float d1, float d2, float d3, float d4) {
    // Each sample follows its neighbour by as many turns as it takes: a difference of two
    // longitudes can jump by two turns between days when both bodies pass 0 Aries at once.
    SeparationSeries s{d1, d2, d3, d4};
    // The order matters: d2 is the fixed sample, d1 and d3 are fitted to it, and d4 must wait
    // until d3 is in place. 350, 358, 6, 14 becomes 350, 358, 366, 374.
    s.d1 = following(s.d1, s.d2);
    s.d3 = following(s.d3, s.d2);
    s.d4 = following(s.d4, s.d3);
    // The four samples move together, so their differences and the interpolated time stay the
    // same: a d2 of -340 becomes 20, within the range the thresholds are laid out for.
    if (s.d2 < 0.0f) {
        s.d1 = s.d1 + 360.0f;
        s.d2 = s.d2 + 360.0f;
        s.d3 = s.d3 + 360.0f;
        s.d4 = s.d4 + 360.0f;
    }
    return s;
}

// Interpolates by Bessel's formula to second differences, p running from 0 at d2 to 1 at d3: d2 +
// p * b + p * (p - 1) / 2 * m, with m the mean second difference. For 10, 11, 13, 16 and a
// threshold of 12, b is 2, m is 1 and p is about 0.56, where a straight line gives 0.5.
float crossing_time(const SeparationSeries& s, float threshold) {
    const float b = s.d3 - s.d2;
    const float m = (s.d4 - s.d3 - s.d2 + s.d1) * 0.5f;
    // With almost no movement the slope says nothing about the time, so the middle of the day is
    // taken; this also keeps the divisions by b away from zero.
    if (std::fabs(b) < one_arc_second) return 0.5f;
    if (std::fabs(m / b) >= 0.001f) {
        const float qa = m * 0.5f;
        const float qb = b - m * 0.5f;
        const float qc = s.d2 - threshold;
        const float disc = qb * qb - 4.0f * qa * qc;
        if (disc >= 0.0f) {
            const float root = std::sqrt(disc);
            const float p1 = (-qb + root) / qa * 0.5f;
            const float p2 = (-qb - root) / qa * 0.5f;
            const bool p1_usable = p1 >= 0.0f && p1 <= 1.0f;
            const bool p2_usable = p2 >= 0.0f && p2 <= 1.0f;
            // A root counts if it is the only one inside the day. With two or none inside, or a
            // negative discriminant, the straight line below gives the time.
            if (p1_usable && !p2_usable) return p1;
            if (p2_usable && !p1_usable) return p2;
        }
    }
    return (threshold - s.d2) / b;
}

LocalMinute local_day_and_minute(float p, int day, float hours_from_greenwich, int16_t delta_t) {
    // A p of 0.1 with a delta_t of 0 at -5 hours gives about -0.108, so the value passed on can
    // lie outside 0 to 1.
    return local_minute_of(p - static_cast<float>(delta_t) * days_per_second_s + hours_from_greenwich / 24.0f, day);
}

std::string encode_phenomenon(const Phenomenon& p) {
    // Going through int16_t lets a negative day survive: -1 is stored as 255, 255 and decodes to
    // -1 again.
    const auto day = static_cast<uint16_t>(static_cast<int16_t>(p.day));
    const auto minute = static_cast<uint16_t>(p.minute);
    std::string entry(8, '\0');
    entry[0] = static_cast<char>(day >> 8);
    entry[1] = static_cast<char>(day & 255);
    entry[2] = static_cast<char>(minute >> 8);
    entry[3] = static_cast<char>(minute & 255);
    // Kind 2, state 1 and stationary give 2 * 16 + 1 + 8 = 41. Decoding takes 41 / 16 = 2 and 41 %
    // 16 = 9, which splits into the mark 8 and state 1. So state must stay below 8 and kind below
    // 16.
    entry[4] = static_cast<char>(p.kind * 16 + p.state + (p.stationary ? stationary_mark : 0));
    entry[5] = static_cast<char>(p.body);
    entry[6] = static_cast<char>(p.other);
    entry[7] = static_cast<char>(p.aspect);
    return entry;
}

Phenomenon decode_phenomenon(const std::string& entry) {
    Phenomenon p;
    // An entry of another length, such as a cleared place, decodes to a default Phenomenon.
    if (entry.size() != 8) return p;
    auto byte = [&](int n) { return static_cast<int>(static_cast<uint8_t>(entry[n - 1])); };
    p.day = static_cast<int16_t>(static_cast<uint16_t>(byte(1) * 256 + byte(2)));
    p.minute = byte(3) * 256 + byte(4);
    p.kind = byte(5) / 16;
    p.state = byte(5) % 16 & ~stationary_mark;
    p.stationary = (byte(5) & stationary_mark) != 0;
    p.body = byte(6);
    p.other = byte(7);
    p.aspect = byte(8);
    return p;
}

void append_phenomenon(StageStateBlock& block, Console& console, const Phenomenon& p,
                       const std::string& reported_date_text) {
    // Once the list is full nothing more is stored, and each further phenomenon shows the message
    // and waits for a key again. The limit covers everything pending, entries of earlier days
    // included.
    if (block.pending_phenomena_count >= pending_limit) {
        if (console.column != 1) show_line(console);
        show_line(console);
        ring_bell(console);
        show_line(console, "Too many phenomena on day " + reported_date_text + " (max is " +
                               std::to_string(pending_limit) + ") -- extra suppressed.");
        show_line(console);
        show_line(console, "Try running the program twice, with only half as many special aspects in");
        show_line(console, "the ASPECT.DAT file each time.  If that doesn't work, try turning off the");
        show_line(console, "entering/leaving search.  If the problem still persists contact Quillonsoft.");
        show_line(console);
        show(console, "Any key to continue ... ");
        wait_key(console);
        return;
    }
    block.pending_phenomena_count = static_cast<int16_t>(block.pending_phenomena_count + 1);
    block.pending_phenomena[block.pending_phenomena_count] = encode_phenomenon(p);
}

void sort_and_remove_duplicates(StageStateBlock& block) {
    Table<std::string, 100>& list = block.pending_phenomena;
    const int count = std::clamp<int>(block.pending_phenomena_count, 0, pending_limit);
    // The exchange sort looks at the minutes only: it runs on the minutes and the places the
    // entries came from, and the entries then move to their new places once.
    std::array<int, pending_limit + 1> minute{};
    std::array<int, pending_limit + 1> from{};
    for (int n = 1; n <= count; ++n) {
        const std::string& e = list[n];
        minute[static_cast<std::size_t>(n)] =
            e.size() == 8 ? static_cast<uint8_t>(e[2]) * 256 + static_cast<uint8_t>(e[3]) : 0;
        from[static_cast<std::size_t>(n)] = n;
    }
    // Swaps over a distance can reorder entries of the same minute: minutes 5, 5, 3 end as third,
    // second, first. Another sort, even a stable one, could leave equal minutes in a different
    // order. The day takes no part.
    for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i)
        for (std::size_t m = i + 1; m <= static_cast<std::size_t>(count); ++m)
            if (minute[i] > minute[m]) {
                std::swap(minute[i], minute[m]);
                std::swap(from[i], from[m]);
            }
    // Moving entries within the list itself would overwrite some that are still to be moved.
    Table<std::string, 100> sorted;
    for (int n = 1; n <= count; ++n) sorted[n] = std::move(list[from[static_cast<std::size_t>(n)]]);
    for (int n = 1; n <= count; ++n) list[n] = std::move(sorted[n]);

    // Each 8-byte entry compares as one 64-bit number, kept beside the list.
    std::array<uint64_t, pending_limit + 1> key{};
    // A single entry of another length has no key, so the whole list is then compared as strings.
    bool all_eight_bytes = true;
    for (int n = 1; n <= count; ++n) {
        if (list[n].size() != 8) all_eight_bytes = false;
        else std::memcpy(&key[static_cast<std::size_t>(n)], list[n].data(), 8);
    }
    auto same = [&](int i, int m) {
        return all_eight_bytes ? key[static_cast<std::size_t>(i)] == key[static_cast<std::size_t>(m)]
                               : list[i] == list[m];
    };
    const int last = count - 1;
    for (int i = 1; i <= last; ++i) {
        const int c = block.pending_phenomena_count;
        for (int m = i + 1; m <= c; ++m) {
            // Places past the count are empty and match nothing.
            if (i > block.pending_phenomena_count || m > block.pending_phenomena_count) continue;
            if (!same(i, m)) continue;
            for (int k = i; k < block.pending_phenomena_count; ++k) {
                list[k] = std::move(list[k + 1]);
                key[static_cast<std::size_t>(k)] = key[static_cast<std::size_t>(k + 1)];
            }
            list[block.pending_phenomena_count].clear();
            block.pending_phenomena_count = static_cast<int16_t>(block.pending_phenomena_count - 1);
        }
    }
}

void correct_working_points(StageStateBlock& block) {
    // Starting from the natal values each time keeps daily corrections from adding up. With a
    // natal offset of 24.0 and 24.5 for the current day, delta is -0.5 and a natal 100 becomes
    // 99.5.
    const double delta =
        block.natal_sidereal_offset - sidereal_offset_of_day(block.current_day, block);
    for (int i = 1; i <= 16; ++i)
        block.working_positions[i] =
            static_cast<float>(static_cast<double>(block.natal_positions[i]) + delta);
    for (int h = 1; h <= 13; ++h)
        block.working_cusps[h] =
            static_cast<float>(static_cast<double>(block.natal_cusps[h]) + delta);
}

Outcome<Done> search_day(StageStateBlock& block, Console& console, const DayWindow& window,
                         const PairSelections& selections, const std::string& reported_date_text,
                         PreciseContext* precise) {
    Outcome<Done> searched = done();
    if (precise) {
        searched = search_day_precisely(block, console, window, selections, reported_date_text, *precise);
    } else {
        SearchDay search{block, console, reported_date_text, block.current_day, aspect_thresholds(block)};
        const bool with_chart = is_yes(block.compare_with_chart);
        if (with_chart) {
            for (int i = 1; i <= 11; ++i)
                for (int j = 1; j <= 13; ++j) {
                    // In both selection tables -1 marks a pair to be searched; other values pass
                    // it over.
                    if (selections.transit_natal[i][j] != -1) continue;
                    aspect_tests(search, series_against_point(window, i, block.working_positions[j]), 1, i, j);
                }
        }
        if (is_yes(block.transit_transit_delineation)) {
            // k stays below i, so a pair is taken once and no body is set against itself.
            for (int i = 2; i <= 11; ++i)
                for (int k = 1; k <= i - 1; ++k) {
                    if (selections.transit_transit[i][k] != -1) continue;
                    aspect_tests(search, series_between_bodies(window, k, i), 2, i, k);
                }
        }
        if (with_chart && is_yes(block.transit_into_house_delineation)) {
            // The cusp tests consult no selection table; the two flags alone switch them on.
            for (int i = 1; i <= 11; ++i)
                for (int h = 1; h <= 12; ++h)
                    ingress_test(search, series_against_point(window, i, block.working_cusps[h]), i, h);
        }
    }
    // This runs after a failed precise search too; the failure still reaches the caller through
    // searched.
    sort_and_remove_duplicates(block);
    return searched;
}

}  // namespace report
