/*
 * Finds the progressed, directed and return events of a day and turns them into printed lines and
 * journal records. technique_run prepares the natal frame, ephemeris source and returns for a job.
 * search_techniques then compares the places at both ends of a day, and where a value crossed a
 * threshold a root finder narrows down the instant. DaySearch carries the day's ends and the first
 * ephemeris failure through the searches, which append pending phenomena. Places and speeds at the
 * day's end stay in the run for the following day. Printing works back from the stored local
 * minute to the instant.
 */
#include "stages/report/progressed_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "common/angles.h"
#include "common/calendar.h"
#include "common/chart_points.h"
#include "common/number_form.h"
#include "common/printer.h"
#include "common/record_text.h"
#include "formats/chart_file.h"
#include "formats/file_names.h"
#include "formats/natal_data_file.h"
#include "common/files.h"
#include "formats/ephemeris_mode.h"
#include "precise/root_finding.h"
#include "stages/report/delineations.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/printed_events.h"
#include "stages/report/report_tables.h"

namespace report {

namespace {

constexpr double technique_orb = 1.0;             // degrees, entering and leaving
constexpr double root_tolerance = 0.01 / 86400.0;  // days: a hundredth of a second
constexpr int text_column = 10;

// Midnight of a report day as a Julian day, with neither zone nor delta T in it; entry_instant
// applies both separately. The searched day therefore runs from midnight to midnight on the
// ephemeris time scale, not in local time.
double day_start(const StageStateBlock& block, int day) {
    const CalendarDate date = date_of_day(day, block);
    return julian_day(date.year, date.month, date.day, 0.0f, 0.0f, 0).julian_day;
}

// Where a function of time crosses a threshold during [t0, t1], from its values at both ends: +1
// upward, -1 downward, 0 none. A difference of a half turn is no crossing but a jump.
int crossing(double v0, double v1, double threshold) {
    const double g0 = signed_difference(v0, threshold);
    // The end value is the start plus the motion of the day, so the wrap at 360 degrees does no
    // harm: from 359.5 to 0.5 against threshold 0, g0 is -0.5 and g1 is 0.5, an upward crossing.
    const double g1 = g0 + signed_difference(v1, v0);
    if (std::fabs(g0) > 90.0) return 0;
    // A day that starts on the threshold and moves off it counts, while one that ends on it does
    // not. A contact at the very boundary of two days is thus not listed twice.
    if (g0 <= 0.0 && g1 > 0.0) return 1;
    if (g1 < 0.0 && g0 >= 0.0) return -1;
    return 0;
}

// The state of one day's search. p0 and p1 must hold the places at t0 and t1 before the event
// searches run. The run and the block are references, so cached speeds and appended phenomena
// outlast this object.
struct DaySearch {
    TechniqueRun& run;
    StageStateBlock& block;
    Console& console;
    const std::string& date_text;
    int day = 0;
    double t0 = 0, t1 = 1;
    ProgressedPlaces p0, p1;
    // The root finders ask for places inside their own loops, which cannot stop on a failure: the
    // first one is kept here, the search goes on with zero places, and the day ends with it.
    std::optional<Failure> unserved;

    ProgressedPlaces places_at(double t) {
        Outcome<ProgressedPlaces> p = progressed_places(run.source, run.natal, t, run.request.naibod);
        if (p) return *p;
        if (!unserved) unserved = failure(std::move(p.message));
        return {};
    }

    double speed_at(int body, double t) {
        Outcome<double> speed = tropical_speed(run.source, body, progressed_instant(run.natal.julian_day, t));
        if (speed) return *speed;
        if (!unserved) unserved = failure(std::move(speed.message));
        return 0.0;
    }

    void add(double instant, int kind, int state, int body, int other, int aspect) {
        // The instant becomes a fraction of the searched day, clamped because a root may land a
        // hair outside it. The entry then takes the local day as well as the minute from the
        // conversion, since the zone can move it to a neighbouring date.
        const float p = static_cast<float>(std::clamp(instant - t0, 0.0, 1.0));
        const LocalMinute local = local_day_and_minute(p, day, block.hours_from_greenwich, block.delta_t);
        append_phenomenon(block, console, {local.day, local.minute, kind, state, body, other, aspect, false},
                          date_text);
    }

    // The instant in the day at which value(t) reaches threshold.
    double root(const std::function<double(double)>& value, double v0, double v1, double threshold) {
        auto g = [&](double t) { return signed_difference(value(t), threshold); };
        const double g0 = signed_difference(v0, threshold);
        // The end values are formed just as in crossing, so once that has reported a crossing they
        // lie on either side of zero and the root is bracketed. A value wrapped on its own at t1
        // could break that.
        return precise::bracketed_root(g, t0, t1, g0, g0 + signed_difference(v1, v0), root_tolerance);
    }

    // Exact, entering and leaving tests of a moving point against a fixed one for every aspect of
    // the table the report mentions (its orb not below 0); the orb of these slow contacts is one
    // degree, whatever the table's orb for transits.
    void aspect_tests(const std::function<double(double)>& value, double v0, double v1, double natal, int kind,
                      int body, int other) {
        for (int j = 1; j <= std::clamp<int>(block.aspect_count, 0, 20); ++j) {
            const float orb = block.aspect_orbs[j];
            if (orb < 0) continue;
            const double angle = static_cast<double>(block.aspect_angles[j]);
            // An aspect can be reached on either side of the natal point: a square gives 90 and
            // 270. For 0 and 180 degrees both sides coincide, and the count of one keeps the same
            // contact from being added twice.
            std::array<double, 2> exact = {mod360(angle), mod360(360.0 - angle)};
            const int count = std::fabs(signed_difference(exact[0], exact[1])) < 1e-9 ? 1 : 2;
            for (int n = 0; n < count; ++n) {
                // For example, a natal point at 350 with an angle of 90 gives the exact places 80
                // and 260.
                const double theta = mod360(natal + exact[static_cast<std::size_t>(n)]);
                if (crossing(v0, v1, theta) != 0) add(root(value, v0, v1, theta), kind, 0, body, other, j);
                // Moving up, the lower edge of the orb is entered and the upper one left.
                for (const double edge : {-technique_orb, technique_orb}) {
                    const int c = crossing(v0, v1, theta + edge);
                    if (c == 0) continue;
                    // State 1 is entering and 2 leaving. Rising through the lower edge or falling
                    // through the upper one enters; the other two cases leave. With the exact
                    // place at 80, a point falling through 81 gets state 1 and one falling through
                    // 79 gets state 2.
                    const int state = (c > 0) == (edge < 0) ? 1 : 2;
                    add(root(value, v0, v1, theta + edge), kind, state, body, other, j);
                }
            }
        }
    }
};

// Compares each progressed point with all 13 natal points, then looks for stations, the Moon's
// entries and the lunations. It needs the speeds at the start of the day in run.cached_speeds and
// replaces them with those at the end.
void progressed_events(DaySearch& s) {
    TechniqueRun& run = s.run;
    for (int i = 1; i <= 13; ++i) {
        if (!is_technique_point(i)) continue;
        auto value = [&, i](double t) { return s.places_at(t).longitude[i]; };
        for (int j = 1; j <= 13; ++j)
            s.aspect_tests(value, s.p0.longitude[i], s.p1.longitude[i], run.natal.points[j], progression_kind, i, j);
    }
    // Stations: the progressed body's own speed changes sign.
    Table<double, 10> speeds{};
    for (int b = 3; b <= 10; ++b) {
        const double speed = s.speed_at(b, s.t1);
        speeds[b] = speed;
        const double before = run.cached_speeds[b];
        // A start speed of zero has no sign to change from, so it yields no station.
        if ((before > 0) == (speed > 0) || before == 0) continue;
        auto speed_at = [&, b](double t) { return s.speed_at(b, t); };
        const double instant = precise::bracketed_root(speed_at, s.t0, s.t1, before, speed, root_tolerance);
        // State 1 marks a turn to retrograde, from positive to negative speed, and 2 a turn to
        // direct; technique_text chooses its words by it.
        s.add(instant, progression_kind, before > 0 ? 1 : 2, b, 0, progressed_station);
    }
    // Stored after the loop, because each pass still reads the old speed at the start of the day.
    // The new ones serve as start values when the next day is searched.
    run.cached_speeds = speeds;
    // The Moon's entries into signs and natal houses, and the lunations.
    auto moon = [&](double t) { return s.places_at(t).longitude[2]; };
    const double m0 = s.p0.longitude[2], m1 = s.p1.longitude[2];
    for (int sign = 1; sign <= 12; ++sign) {
        const double cusp = 30.0 * (sign - 1);
        // Moving forward over a cusp enters the sign that begins there, moving backward the one
        // before it: for sign 1 the backward case gives (1 + 10) % 12 + 1 = 12. The house entries
        // below use the same arithmetic.
        if (const int c = crossing(m0, m1, cusp); c != 0)
            s.add(s.root(moon, m0, m1, cusp), progression_kind, 0, 2, c > 0 ? sign : (sign + 10) % 12 + 1,
                  progressed_sign_entry);
    }
    for (int h = 1; h <= 12; ++h) {
        const double cusp = run.natal.cusps[h];
        if (const int c = crossing(m0, m1, cusp); c != 0)
            s.add(s.root(moon, m0, m1, cusp), progression_kind, c > 0 ? 1 : 2, 2, c > 0 ? h : (h + 10) % 12 + 1,
                  progressed_house_entry);
    }
    auto elongation = [&](double t) {
        const ProgressedPlaces p = s.places_at(t);
        return mod360(p.longitude[2] - p.longitude[1]);
    };
    const double e0 = mod360(m0 - s.p0.longitude[1]), e1 = mod360(m1 - s.p1.longitude[1]);
    // The elongation is the Moon's lead over the Sun, 0 at new and 180 at full moon. Upward
    // crossings alone count, as the Moon outruns the Sun.
    for (const auto& [angle, code] : {std::pair{0.0, progressed_new_moon}, std::pair{180.0, progressed_full_moon}})
        if (crossing(e0, e1, angle) > 0) s.add(s.root(elongation, e0, e1, angle), progression_kind, 0, 2, 1, code);
}

// Moves all 13 natal points by the same solar arc and tests them against the natal points, so in
// contrast to the progressions no check of is_technique_point applies here.
void directed_events(DaySearch& s) {
    TechniqueRun& run = s.run;
    for (int i = 1; i <= 13; ++i) {
        // The directed Sun is the progressed Sun, already searched with the progressions.
        if (i == 1 && run.request.progressions) continue;
        const double natal = run.natal.points[i];
        auto value = [&, natal](double t) { return mod360(natal + s.places_at(t).solar_arc); };
        const double v0 = mod360(natal + s.p0.solar_arc), v1 = mod360(natal + s.p1.solar_arc);
        for (int j = 1; j <= 13; ++j)
            if (j != i) s.aspect_tests(value, v0, v1, run.natal.points[j], direction_kind, i, j);
    }
}

// The instant on the ephemeris time scale of a pending entry's day and minute.
double entry_instant(const Phenomenon& entry, const StageStateBlock& block) {
    // Reverses the conversion made when the entry was added. For minute 720, a zone of -5 hours
    // and a delta T of 72 seconds, the result is midnight + 0.5 + 0.20833 + 0.00083 days. It is
    // good to the minute, since the entry keeps no seconds.
    return day_start(block, entry.day) + static_cast<double>(entry.minute) / 1440.0 -
           static_cast<double>(block.hours_from_greenwich) / 24.0 +
           static_cast<double>(block.delta_t) / seconds_per_day;
}

bool is_aspect(const Phenomenon& entry) {
    return entry.kind != return_kind && entry.aspect >= 1 && entry.aspect <= 20;
}

// Finds the return an entry stands for. The entry has lost its seconds, so the instants cannot be
// compared for equality and the nearest return of the same body is taken; the result is null when
// the run has none. The pointer refers into run.returns and is valid as long as that vector is
// unchanged.
const ReturnMoment* return_of(const TechniqueRun& run, const Phenomenon& entry, const StageStateBlock& block) {
    const ReturnMoment* nearest = nullptr;
    const double at = entry_instant(entry, block);
    for (const ReturnMoment& r : run.returns)
        if (r.body == entry.body && (!nearest || std::fabs(r.julian_day_tt - at) < std::fabs(nearest->julian_day_tt - at)))
            nearest = &r;
    return nearest;
}

std::string clock_text(int seconds_of_day) {
    return two_digits(seconds_of_day / 3600) + ":" + two_digits(seconds_of_day / 60 % 60) + ":" +
           two_digits(seconds_of_day % 60);
}

std::string place_text(double longitude) {
    return position_text(position_of_longitude(static_cast<float>(mod360(longitude)), false));
}

// The lines under a return: its moment and place, its angles and houses, and the aspects of its
// points to the natal points within the orbs of the aspect table.
std::vector<std::string> return_lines(const ReturnMoment& r, const StageStateBlock& block, const TechniqueRun& run) {
    std::vector<std::string> lines;
    const Outcome<ChartRecord> chart = read_chart_file(r.chart_name + ".CHT");
    if (!chart) {
        // An unreadable chart file puts its message into the listing in place of the chart, so the
        // return itself is still printed.
        lines.push_back(chart.message);
        return lines;
    }
    lines.push_back("Chart " + r.chart_name + ", " + std::to_string(r.month) + "/" + std::to_string(r.day) + "/" +
                    std::to_string(r.year) + " " + clock_text(r.seconds_of_day) + " UT, " +
                    without_surrounding_blanks(chart->place));
    // The full-precision values are preferred when the chart has them. Otherwise the Sun and the
    // Moon come from fields of their own and the other points from the longitude table.
    auto point = [&](int i) {
        if (chart->full_precision) return chart->full_precision->longitudes[i];
        return i == 1 ? chart->sun_longitude : i == 2 ? chart->moon_longitude : static_cast<double>(chart->longitudes[i]);
    };
    auto cusp = [&](int h) {
        return chart->full_precision ? chart->full_precision->cusps[h] : static_cast<double>(chart->cusps[h]);
    };
    lines.push_back("Asc" + place_text(point(12)) + "   MC" + place_text(point(13)));
    for (int row = 0; row < 2; ++row) {
        std::string line = row == 0 ? "Houses" : "      ";
        for (int h = 6 * row + 1; h <= 6 * row + 6; ++h) line += "  " + std::to_string(h) + place_text(cusp(h));
        lines.push_back(line);
    }
    std::string points;
    for (int i = 1; i <= 10; ++i) points += (i == 1 ? "" : " ") + std::string(point_code(i)) + place_text(point(i));
    lines.push_back(points);
    bool heading = false;
    for (int i = 1; i <= 13; ++i) {
        if (!is_technique_point(i)) continue;
        for (int j = 1; j <= 13; ++j)
            for (int a = 1; a <= std::clamp<int>(block.aspect_count, 0, 20); ++a) {
                // The table's orb, or the techniques' one degree for an aspect mentioned only when exact.
                double orb = static_cast<double>(block.aspect_orbs[a]);
                if (orb < 0) continue;
                if (orb == 0) orb = technique_orb;
                // The returning body on its own natal place is the return itself and not worth a
                // line.
                if (i == r.body && j == r.body) continue;
                const double separation = std::fabs(signed_difference(point(i), run.natal.points[j]));
                // Both sides are folded to 0 to 180 degrees, so an angle of 270 counts as 90.
                // Points at 100 and 12 degrees are 88 apart and miss a square by 2.
                const double off = std::fabs(separation - std::fabs(signed_difference(block.aspect_angles[a], 0.0)));
                if (off > orb) continue;
                if (!heading) lines.push_back("Aspects to the natal chart:");
                heading = true;
                // Rounded to the nearest tenth after the orb test: 1.26 degrees off becomes 13
                // tenths and prints as 1.3.
                const int tenths = static_cast<int>(std::floor(off * 10.0 + 0.5));
                lines.push_back("  Return " + technique_point_name(i) + place_text(point(i)) + block.aspect_names[a] +
                                "Natal " + technique_point_name(j) + " (" + std::to_string(tenths / 10) + "." +
                                std::to_string(tenths % 10) + ")");
            }
    }
    return lines;
}

// Prints one line and counts it against the page. An empty text still ends a line and counts,
// which is how the blank separators are made.
void print_counted(ReportPage& page, StageStateBlock& block, int column, std::string_view text) {
    // A listing longer than the page goes on on the next one.
    if (block.report_line_count + 1 > line_limit) {
        page_end(page, block);
        page_header(page, block);
    }
    if (!text.empty()) {
        print_to_column(page.printer, column);
        print_text(page.printer, text);
    }
    print_line_end(page.printer);
    block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
}

JournalPosition journal_position(const PositionText& p) { return {p.sign, p.degrees, p.minutes, p.retrograde}; }

}  // namespace

Outcome<std::optional<TechniqueRun>> technique_run(const StageStateBlock& block) {
    std::optional<TechniqueRun> run;
    // Without a natal chart to compare with there is nothing to progress or direct, and the empty
    // optional is a success, not a failure.
    if (!is_yes(block.compare_with_chart)) return run;
    const std::optional<TechniqueRequest> request = technique_request_of(block.techniques, block.return_place);
    if (!request || !request->any()) return run;
    TechniqueRun& r = run.emplace();
    r.request = *request;
    r.natal = natal_frame_of(block);
    // The chart file keeps the latitude to a hundredth of a degree, worth days of a progressed
    // Ascendant; the natal data file, when the job has it, keeps it whole.
    const std::string natal_file = natal_file_name_of(block.chart_file_name);
    // When the natal data file is absent or cannot be read, the latitude from the chart stays in
    // place and the job goes on.
    if (!natal_file.empty() && exists_removing_empty(natal_file))
        if (const Outcome<NatalData> birth = read_natal_data(natal_file))
            r.natal.latitude = static_cast<double>(birth->latitude);
    // The mode must be set before the returns are searched, since that search already reads from
    // this source.
    r.source.mode = mode_of_year_file(block.ephemeris_file_name);
    Outcome<std::vector<ReturnMoment>> returns = returns_of_job(r.source, block, r.request);
    if (!returns) return failure("The returns of the period cannot be found: " + returns.message);
    r.returns = std::move(*returns);
    return run;
}

Outcome<Done> search_techniques(TechniqueRun& run, StageStateBlock& block, Console& console,
                                const std::string& reported_date_text) {
    DaySearch s{run, block, console, reported_date_text, block.current_day, 0, 1, {}, {}, std::nullopt};
    s.t0 = day_start(block, block.current_day);
    s.t1 = s.t0 + 1.0;
    // The cache fits when this day begins where the last searched one ended. On the first day or
    // after a gap, places and speeds at the start are computed afresh. Midnights are half-day
    // values that a double holds exactly, so plain equality will do.
    if (run.cached_at != s.t0) {
        s.p0 = s.places_at(s.t0);
        for (int b = 3; b <= 10; ++b) {
            Outcome<double> speed = tropical_speed(run.source, b, progressed_instant(run.natal.julian_day, s.t0));
            if (speed) run.cached_speeds[b] = *speed;
            else if (!s.unserved) s.unserved = failure(std::move(speed.message));
        }
    } else {
        s.p0 = run.cached_places;
    }
    s.p1 = s.places_at(s.t1);
    // A failure at either end of the day returns before anything is appended, because the zero
    // places standing in for it would show crossings that did not happen.
    if (s.unserved) return std::move(*s.unserved);
    const int16_t before = block.pending_phenomena_count;
    if (run.request.progressions) progressed_events(s);
    if (run.request.directions) directed_events(s);
    // The day includes its start and excludes its end, so a return exactly at midnight belongs to
    // the later day alone.
    for (const ReturnMoment& r : run.returns)
        if (r.julian_day_tt >= s.t0 && r.julian_day_tt < s.t1) s.add(r.julian_day_tt, return_kind, 0, r.body, 0, 0);
    run.cached_at = s.t1;
    run.cached_places = s.p1;
    // This second check catches failures met inside the root finders or while reading the end
    // speeds.
    if (s.unserved) return std::move(*s.unserved);
    // Sorting is skipped when the techniques added nothing to the pending entries.
    if (block.pending_phenomena_count != before) sort_and_remove_duplicates(block);
    return done();
}

// Tells whether an entry's numbers fit its kind, so that technique_text can use them as indices
// for aspects, points, signs and houses. Numbers 1 to 20 are aspects of the table; the progressed
// events have codes outside that range and belong to progressions alone.
bool valid_technique_entry(const Phenomenon& entry, const StageStateBlock& block) {
    if (entry.kind == return_kind) return entry.body == 1 || entry.body == 2;
    // Body 11 is allowed for directions only, because directed_events moves every natal point
    // while progressed_events keeps to the technique points.
    if (!is_technique_point(entry.body) && !(entry.kind == direction_kind && entry.body == 11)) return false;
    if (entry.aspect >= 1 && entry.aspect <= 20)
        return entry.aspect <= block.aspect_count && entry.other >= 1 && entry.other <= 13 && entry.state <= 2;
    if (entry.kind != progression_kind) return false;
    switch (entry.aspect) {
        case progressed_station: return entry.body >= 3 && entry.body <= 10;
        case progressed_sign_entry:
        case progressed_house_entry: return entry.body == 2 && entry.other >= 1 && entry.other <= 12;
        case progressed_new_moon:
        case progressed_full_moon: return entry.body == 2;
        default: return false;
    }
}

// Relies on an entry that passes valid_technique_entry: the last branch takes whatever code is
// left as a full moon. A return with no match in the run prints with an empty chart name.
std::string technique_text(const Phenomenon& entry, const PositionText& place, const StageStateBlock& block,
                           const TechniqueRun& run) {
    const std::string position = position_text(place);
    if (entry.kind == return_kind) {
        const ReturnMoment* r = return_of(run, entry, block);
        return std::string(entry.body == 1 ? "Solar Return, Sun" : "Lunar Return, Moon") + position + ", chart " +
               (r ? r->chart_name : std::string());
    }
    const std::string point = (entry.kind == direction_kind ? "S.A. " : "Prog. ") + technique_point_name(entry.body);
    if (is_aspect(entry))
        return point + position + block.aspect_names[entry.aspect] + "Natal " + technique_point_name(entry.other);
    switch (entry.aspect) {
        case progressed_station: return point + position + (entry.state == 1 ? " turns retrograde" : " turns direct");
        case progressed_sign_entry:
            return point + position + " enters " + std::string(zodiac_sign_name(entry.other));
        case progressed_house_entry:
            return point + position + " enters " + std::string(house_ordinal(entry.other)) + " House";
        case progressed_new_moon: return "Prog. New Moon" + position;
        default: return "Prog. Full Moon" + position;
    }
}

void print_technique_phenomenon(ReportPage& page, StageStateBlock& block, TechniqueRun& run,
                                const Phenomenon& entry, const PrintedTime& at) {
    // The place of the moving point at the printed minute.
    const double instant = entry_instant(entry, block);
    const ProgressedPlaces places =
        progressed_places(run.source, run.natal, instant, run.request.naibod).value.value_or(ProgressedPlaces{});
    double longitude = places.longitude[std::clamp(entry.body, 1, 13)];
    bool retrograde = false;
    // A directed point is its natal place plus the arc, not the progressed place read above. For a
    // return the natal longitude is used below, since that is the place the body comes back to.
    if (entry.kind == direction_kind) longitude = run.natal.points[entry.body] + places.solar_arc;
    if (entry.kind == progression_kind && entry.body >= 3 && entry.body <= 10) {
        retrograde =
            tropical_speed(run.source, entry.body, progressed_instant(run.natal.julian_day, instant)).value.value_or(0.0) < 0;
    }
    const ReturnMoment* r = entry.kind == return_kind ? return_of(run, entry, block) : nullptr;
    if (r) longitude = run.natal.points[entry.body];
    const PositionText place = position_of_longitude(static_cast<float>(mod360(longitude)), retrograde);
    const std::string text = technique_text(entry, place, block, run);

    // The transit text of the pair serves an exact aspect, the Moon's house text an entry into a
    // house, under a line that names the technique.
    Phenomenon as_transit;
    std::string heading;
    // Points 12 and 13, the Ascendant and the MC, get no transit text as moving points, nor does
    // entering or leaving an orb. Where neither branch applies, as_transit keeps kind 0 and no
    // interpretation is printed.
    if (is_aspect(entry) && entry.state == 0 && entry.body <= 11) {
        as_transit = {entry.day, entry.minute, transit_natal_kind, 0, entry.body, entry.other, entry.aspect, false};
        heading = entry.kind == direction_kind ? "As a solar arc direction, read as the transit:"
                                               : "As a secondary progression, read as the transit:";
    } else if (entry.kind == progression_kind && entry.aspect == progressed_house_entry) {
        as_transit = {entry.day, entry.minute, house_ingress_kind, 1, 2, entry.other, 0, false};
        heading = "As a secondary progression, read as the transit:";
    }
    const bool texts = is_yes(block.print_interpretations) && as_transit.kind != 0;
    const int quality = as_transit.kind == transit_natal_kind ? block.aspect_qualities[entry.aspect] : 0;
    std::vector<std::string> listing = r ? return_lines(*r, block, run) : std::vector<std::string>{};
    // The two extra lines are the blank one and the heading. The listing likewise needs one more
    // for its blank line: five chart lines without aspects ask for six. The room must be requested
    // before the phenomenon line is printed, so that the line and its text can stay together.
    const int text_lines = texts ? delineation_text_lines(as_transit, quality) + 2 : 0;
    page_fit(page, block, text_lines + (listing.empty() ? 0 : static_cast<int>(listing.size()) + 1));
    const std::string time = time_text(at.minute, at.abbreviation);
    const std::string_view word =
        is_aspect(entry) ? state_words[static_cast<std::size_t>(std::clamp(entry.state, 0, 2))] : state_words[0];
    print_phenomenon_line(page, block, word, time, text);
    if (!listing.empty()) {
        print_counted(page, block, text_column, {});
        for (const std::string& line : listing) print_counted(page, block, text_column, line);
    }
    if (texts) {
        print_counted(page, block, text_column, {});
        print_counted(page, block, text_column, heading);
        print_delineation(page.printer, block, as_transit, quality);
    }
    // With no journal open the work ends at the printed page.
    if (!page.journal.handle) return;
    JournalEvent e = journal_event_at(page.date_text, at, time);
    e.kind = static_cast<PhenomenonKind>(entry.kind);
    e.state = entry.state;
    e.first = entry.body;
    e.first_position = journal_position(place);
    // The meaning depends on the kind: a natal point for an aspect, a sign or house number for an
    // entry of the Moon, and 0 for a station or a return.
    e.second = entry.other;
    e.aspect = entry.aspect;
    if (is_aspect(entry)) {
        e.aspect_name = without_surrounding_blanks(block.aspect_names[entry.aspect]);
        e.aspect_angle = block.aspect_angles[entry.aspect];
    }
    e.text = text;
    e.state_word = std::string(word);
    // A return has no transit text, so interpretation and listing do not occur together and one
    // field can hold either.
    if (texts) {
        e.interpretation = {heading};
        for (std::string& line : delineation_lines(as_transit, quality)) e.interpretation.push_back(std::move(line));
    } else {
        e.interpretation = listing;
    }
    record_event(page.journal, e);
}

}  // namespace report
