// The precise search on the real ephemeris: crossings timed to a tenth of a second from the year
// file's samples with few calls of the library, the two crossings of a day in which a separation
// turns, a grazing contact printed exactly when the separation reaches the aspect, a crossing on
// a day's boundary kept on its day, and the printed places rounded as the ephemeris's.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astronomy/precise_positions.h"
#include "common/calendar.h"
#include "formats/precise_year_record.h"
#include "formats/year_file.h"
#include "precise/swiss_ephemeris.h"
#include "stages/report/precise_timing.h"
#include "stages/report/transit_search.h"
#include "tests/stages/report/report_fixtures.h"
#include "tests/support/work_dir.h"

using namespace report;

namespace {

constexpr double tenth_of_a_second = 0.1 / 86400.0;  // days

double start_of_day(int day) { return julian_day(1992, 1, 0, 0.0f, 0.0f, 0).julian_day + day; }

double place_at(int body, double jd, double* speed = nullptr) {
    const Outcome<precise::BodyPlace> place = precise::body_place(body, jd);
    EXPECT_TRUE(place) << place.message;
    if (!place) return 0;
    if (speed) *speed = place->speed;
    return place->longitude;
}

double turn_difference(double a, double b) { return a - b - 360.0 * std::floor((a - b) / 360.0 + 0.5); }

// The precise year file of 1992 as the window holds it, days `from` to `to` computed and the
// others zero, as a year file whose days are still to be computed holds them.
DayWindow precise_window(int from, int to) {
    DayWindow w;
    w.year_file.assign(static_cast<std::size_t>(complete_ephemeris_records(1)) * precise_year_record_length, '\0');
    for (int day = from; day <= to; ++day) {
        const Outcome<PreciseDay> positions = precise_day_positions(start_of_day(day));
        EXPECT_TRUE(positions) << positions.message;
        const PreciseDay samples = positions.value.value_or(PreciseDay{});
        encode_precise_day(samples, reinterpret_cast<uint8_t*>(w.year_file.data()) +
                                        static_cast<std::size_t>(ephemeris_record_of_day(day) - 1) *
                                            precise_year_record_length);
        for (int b = 1; b <= 11; ++b)
            w.slot[static_cast<std::size_t>(std::clamp(day - from, 0, 5))][b] = static_cast<float>(samples.longitude[b]);
    }
    return w;
}

// Body `body` against natal point 1 (its working position `natal`), a conjunction of orb 0, on
// day `day` of 1992, GMT and delta T 0, so p and the minute of the day agree.
StageStateBlock one_pair_block(int day) {
    StageStateBlock b;
    b.compare_with_chart = yes;
    b.current_year = 1992;
    b.leap_year = 1;
    b.current_day = static_cast<int16_t>(day);
    b.hours_from_greenwich = 0;
    b.delta_t = 0;
    set_aspect(b, 1, "conjunct", 360.0f, 0.0f, 2);
    b.aspect_count = 1;
    return b;
}

std::vector<Phenomenon> search_precise(StageStateBlock& b, DayWindow& w, PreciseContext& context, int body,
                                       double natal) {
    PairSelections s;
    s.transit_natal[body][1] = -1;
    context.working_positions[1] = natal;
    start_precise_day(context, b);
    w.precise = &context;
    ScriptedConsole console("");
    const Outcome<Done> searched = search_day(b, console.console, w, s, " 1/01/1992", &context);
    EXPECT_TRUE(searched) << searched.message;
    std::vector<Phenomenon> found;
    for (int n = 1; n <= b.pending_phenomena_count; ++n) found.push_back(decode_phenomenon(b.pending_phenomena[n]));
    return found;
}

// The separation of body less a fixed point over day `day`, as the search forms it.
PreciseSeparation against(PreciseContext& context, const StageStateBlock& b, const DayWindow& w, int body,
                          double point) {
    BodyTrack* track = body_track(context, b, w, body, b.current_day);
    EXPECT_NE(track, nullptr);
    return {track, nullptr, track->knots.front().longitude - point, 0.0};
}

// Where the speed of body changes sign within day `day` (0 when it does not), by bisection.
double station_in(int body, int day) {
    double a = start_of_day(day), b = a + 1.0, sa = 0, sb = 0;
    place_at(body, a, &sa);
    place_at(body, b, &sb);
    if ((sa < 0) == (sb < 0)) return 0;
    for (int i = 0; i < 60; ++i) {
        const double m = 0.5 * (a + b);
        double sm = 0;
        place_at(body, m, &sm);
        if ((sm < 0) == (sa < 0)) a = m; else b = m;
    }
    return 0.5 * (a + b);
}

struct Station {
    int day = 0;
    double instant = 0;    // Julian day TT
    double longitude = 0;  // where Mercury turns
    double side = 0;       // +1: a least longitude (it turns direct), -1: a greatest one
};

// Mercury's station of April 1992 (it turned direct then).
Station mercury_station() {
    Station s;
    for (int d = 85; d <= 100 && s.instant == 0; ++d) {
        s.instant = station_in(3, d);
        if (s.instant != 0) s.day = d;
    }
    EXPECT_NE(s.instant, 0) << "no station of Mercury found in April 1992";
    double speed_before = 0;
    place_at(3, s.instant - 0.5, &speed_before);
    // The extreme longitude, from the ephemeris around the station found.
    s.side = speed_before < 0 ? 1.0 : -1.0;
    s.longitude = place_at(3, s.instant);
    for (double dt = -0.01; dt <= 0.01; dt += 0.0001) {
        const double l = place_at(3, s.instant + dt);
        if (s.side * turn_difference(l, s.longitude) < 0) s.longitude = l;
    }
    return s;
}

}  // namespace

TEST(PreciseSearch, CrossingsAreTimedToATenthOfASecondWithFewCallsOfTheLibrary) {
    // A natal point where the body stands at an instant of some day of 1992 (seconds and a
    // fraction after the minute): the crossing found on the tracks of the day's samples, refined
    // where the bounds ask for it, lies within a tenth of a second of that instant.
    struct Case {
        int body;
        int day;
        double at;       // fraction of the day
        int most_calls;  // knots added to the track
    };
    const Case cases[] = {
        {1, 80, 0.3172491, 0},   // the Sun: its samples alone are enough
        {2, 80, 0.6618203, 2},   // the Moon
        {3, 25, 0.5534027, 2},   // Mercury moving fast
        {5, 140, 0.1120714, 1},  // Mars
        {7, 200, 0.8812377, 2},  // Saturn retrograde, slow
        {11, 10, 0.4410019, 1},  // the node
    };
    for (const Case& c : cases) {
        StageStateBlock b = one_pair_block(c.day);
        const DayWindow w = precise_window(c.day - 1, c.day + 3);
        PreciseContext context;
        const double point = place_at(c.body, start_of_day(c.day) + c.at);
        PreciseSeparation s = against(context, b, w, c.body, point);
        s.at_start = turn_difference(s.at_start, 0.0);
        const PreciseCrossing crossing = precise_crossing(context, s, 0.0, 1.0, separation_at(s, 0.0).value,
                                                          separation_at(s, 1.0).value, 0.0);
        EXPECT_NEAR(crossing.p, c.at, tenth_of_a_second) << "body " << c.body;
        EXPECT_FALSE(crossing.stationary);
        EXPECT_LE(static_cast<int>(s.first->knots.size()) - 2, c.most_calls) << "body " << c.body;
    }
}

TEST(PreciseSearch, AnOrdinaryCrossingIsPrintedAtItsMinuteOnItsDay) {
    const int day = 25;
    const double instant = start_of_day(day) + (13 * 60 + 17 + 0.4) / 1440.0;
    StageStateBlock b = one_pair_block(day);
    DayWindow w = precise_window(day - 1, day + 3);
    PreciseContext context;
    const std::vector<Phenomenon> found = search_precise(b, w, context, 3, place_at(3, instant));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].day, day);
    EXPECT_EQ(found[0].minute, 13 * 60 + 17);
    EXPECT_FALSE(found[0].stationary);
}

TEST(PreciseSearch, ADayInWhichTheSeparationTurnsGivesBothCrossings) {
    // A natal point just beyond Mercury's turning longitude (on the side it came from and goes
    // back to): two exact crossings that day, on either side of the station.
    const Station station = mercury_station();
    struct Case {
        double beyond_turn;  // degrees
        bool stationary;
    };
    // 0.002 degrees beyond: the crossings lie hours apart, each with a speed of some hundredths
    // of a degree a day. 0.00004 degrees beyond: an hour apart, each at under 0.004 degrees a day.
    for (const Case c : {Case{0.002, false}, Case{0.00004, true}}) {
        const double natal = station.longitude + station.side * c.beyond_turn;
        const double half_width = std::sqrt(2.0 * c.beyond_turn / 0.1);
        if (station.instant - half_width < start_of_day(station.day) ||
            station.instant + half_width > start_of_day(station.day + 1))
            GTEST_SKIP() << "the station lies too near a day's end for this case";
        StageStateBlock b = one_pair_block(station.day);
        DayWindow w = precise_window(station.day - 1, station.day + 3);
        PreciseContext context;
        const std::vector<Phenomenon> found = search_precise(b, w, context, 3, natal);
        ASSERT_EQ(found.size(), 2u) << "beyond the turn by " << c.beyond_turn;
        for (const Phenomenon& p : found) {
            EXPECT_EQ(p.kind, 1);
            EXPECT_EQ(p.state, 0);
            EXPECT_EQ(p.stationary, c.stationary);
            EXPECT_NEAR(turn_difference(place_at(3, start_of_day(station.day) + p.minute / 1440.0), natal), 0.0,
                        0.0001);
        }
        const double station_minute = (station.instant - start_of_day(station.day)) * 1440.0;
        EXPECT_LE(found[0].minute, station_minute + 0.5);
        EXPECT_GE(found[1].minute, station_minute - 0.5);
    }
}

TEST(PreciseSearch, AGrazingContactIsPrintedWhenAndOnlyWhenTheSeparationReachesTheAspect) {
    // A natal point a few thousandths of an arc second beyond Mercury's turning longitude is
    // reached (twice, stationary); one as far short of it is not, though the tracks of the
    // samples alone cannot tell the two apart.
    const Station station = mercury_station();
    for (const double offset : {2e-6, 1e-6, -1e-6, -2e-6}) {
        StageStateBlock b = one_pair_block(station.day);
        DayWindow w = precise_window(station.day - 1, station.day + 3);
        PreciseContext context;
        const std::vector<Phenomenon> found =
            search_precise(b, w, context, 3, station.longitude + station.side * offset);
        EXPECT_EQ(found.size(), offset > 0 ? 2u : 0u) << "beyond the turn by " << offset << " degrees";
        for (const Phenomenon& p : found) EXPECT_TRUE(p.stationary);
    }
}

TEST(PreciseSearch, ACrossingOnADaysBoundaryStaysOnThatDay) {
    // The natal point is the Moon's place at 0h of day 50 exactly: one entry, on day 50 at
    // minute 0, whether days 49 and 50 are searched.
    const int day = 50;
    const double natal = place_at(2, start_of_day(day));
    int entries = 0;
    for (int searched : {day - 1, day}) {
        StageStateBlock b = one_pair_block(searched);
        DayWindow w = precise_window(day - 2, day + 3);
        PreciseContext context;
        for (const Phenomenon& p : search_precise(b, w, context, 2, natal)) {
            ++entries;
            EXPECT_EQ(p.day, day);
            EXPECT_EQ(p.minute, 0);
        }
    }
    EXPECT_EQ(entries, 1);
}

TEST(PreciseSearch, TheLocalMinuteIsFormedInDouble) {
    struct Case {
        double p;
        float hours;
        int16_t delta_t;
        int day, minute;
    };
    const Case cases[] = {
        {0.1, -5.0f, 54, 99, 1283},             // the day before: 0.1 - 54 s - 5 h
        {0.5, 0.0f, 0, 100, 720},
        {0.5 + 29.9 / 86400.0, 0.0f, 0, 100, 720},   // 29.9 s after the minute
        {0.5 + 30.1 / 86400.0, 0.0f, 0, 100, 721},
        {0.99999, 0.0f, 0, 100, 1440},          // a hair before midnight
        {0.95, 2.0f, 0, 101, 48},               // the day after
    };
    for (const Case& c : cases) {
        const LocalMinute m = precise_minute(c.p, 100, c.hours, c.delta_t);
        EXPECT_EQ(m.day, c.day) << c.p;
        EXPECT_EQ(m.minute, c.minute) << c.p;
    }
}

TEST(PreciseSearch, PrintedPlacesRoundToTheEphemerisArcMinute) {
    // Every tenth minute of day 80 for the Moon and Mercury: the printed place rounds to the arc
    // minute the ephemeris's own place rounds to.
    const int day = 80;
    StageStateBlock b = one_pair_block(day);
    DayWindow w = precise_window(day - 2, day + 3);
    PreciseContext context;
    w.precise = &context;
    start_precise_day(context, b);
    for (int body : {2, 3}) {
        for (int minute = 0; minute <= 1440; minute += 10) {
            Phenomenon entry;
            entry.day = day;
            entry.minute = minute;
            const std::optional<double> printed = precise_longitude(w, b, body, entry);
            ASSERT_TRUE(printed);
            const double truth = place_at(body, start_of_day(day) + minute / 1440.0);
            EXPECT_EQ(std::floor(*printed * 60.0 + 0.5), std::floor(truth * 60.0 + 0.5))
                << "body " << body << " minute " << minute;
            EXPECT_NEAR(turn_difference(*printed, truth), 0.0, 1.0 / 3600.0);
        }
    }
    // Classic mode: no precise place.
    DayWindow classic;
    EXPECT_FALSE(precise_longitude(classic, b, 2, Phenomenon{}));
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
