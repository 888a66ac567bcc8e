/*
 * Turns a day's sky events into pending phenomena of the state block, and later prints them and
 * records them in the journal. sky_event_run sets up the options and the ephemeris; search_sky_day
 * runs the search, packs each event with entry_of and sorts the list. At print time sky_entry_of
 * unpacks the same fields, so the packing and the unpacking must change together. The printed
 * text, state word, interpretation and journal record are all built from that decoded entry.
 */
#include "stages/report/sky_events.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "common/calendar.h"
#include "common/chart_points.h"
#include "common/record_text.h"
#include "formats/chart_file_layout.h"
#include "formats/ephemeris_mode.h"
#include "formats/file_names.h"
#include "formats/phenomenon_wording.h"
#include "formats/sky_event_texts.h"
#include "stages/report/page_layout.h"
#include "stages/report/printed_events.h"

namespace report {

namespace {

constexpr int moon = 2;
// Codes from here up are lunar. sky_entry_of needs this to recover the body, because an eclipse
// entry keeps the natal point in its body field.
constexpr int first_lunar_eclipse_code = 5;

// Eclipse codes of byte 5: solar 1 to 4 and lunar 5 to 7, in the order of their texts.
int eclipse_code(int body, precise::EclipseType type) {
    if (body == moon) {
        switch (type) {
            case precise::EclipseType::total: return 5;
            case precise::EclipseType::partial: return 6;
            default: return 7;
        }
    }
    switch (type) {
        case precise::EclipseType::total: return 1;
        case precise::EclipseType::annular: return 2;
        case precise::EclipseType::hybrid: return 3;
        default: return 4;
    }
}


// Reduces an angle to -180 <= x < 180, so that differences across 0 degrees come out small: 350
// becomes -10, and 180 itself becomes -180.
double within_half_turn(double x) { return x - 360.0 * std::floor(x / 360.0 + 0.5); }

// The natal point a station or an eclipse falls on: the nearest within the orb of the aspect
// table's conjunction (its aspect of 360 degrees); none without a chart, a conjunction or an orb.
int natal_contact(const StageStateBlock& block, double longitude) {
    if (!is_yes(block.compare_with_chart)) return 0;
    // A negative orb marks that no conjunction was found; an orb of 0 is valid and accepts only an
    // exact contact.
    float orb = -1.0f;
    for (int j = 1; j <= std::min<int>(block.aspect_count, 20); ++j)
        if (block.aspect_angles[j] == 360.0f) {
            orb = block.aspect_orbs[j];
            break;
        }
    if (orb < 0.0f) return 0;
    int nearest = 0;
    double nearest_distance = static_cast<double>(orb);
    for (int point = 1; point <= natal_point_count; ++point) {
        const double distance =
            std::fabs(within_half_turn(longitude - static_cast<double>(block.working_positions[point])));
        // The first point may lie exactly on the orb's edge, but a later one must be strictly
        // nearer, so of two equally near points the lower number wins.
        if (distance <= nearest_distance && (nearest == 0 || distance < nearest_distance)) {
            nearest = point;
            nearest_distance = distance;
        }
    }
    return nearest;
}

// The minute of an instant counted from the local start of day d, as the entries' minutes are.
long local_minutes(double instant, double start, const StageStateBlock& block) {
    // Delta T is taken off to leave the ephemeris time scale, then the zone is added. An instant
    // half a day after start, with a delta T of 69 seconds and a zone of +1 hour, gives 720 - 1.15
    // + 60 = 778.85, rounded to 779.
    const double days = instant - start - static_cast<double>(block.delta_t) / static_cast<double>(seconds_per_day) +
                        static_cast<double>(block.hours_from_greenwich) / 24.0;
    return static_cast<long>(std::floor(days * 1440.0 + 0.5));
}

// Packs an event into the few small fields of a pending entry, whose meaning depends on the kind.
// Values too large for one byte are split, with the high byte in other and the low byte in aspect.
Phenomenon entry_of(const SkyEvent& e, const LocalMinute& local, double start, const StageStateBlock& block) {
    Phenomenon p;
    p.day = local.day;
    p.minute = local.minute;
    p.kind = static_cast<int>(e.kind);
    p.state = e.state;
    switch (e.kind) {
        case SkyKind::station:
            p.body = e.body;
            p.other = natal_contact(block, e.longitude);
            break;
        case SkyKind::sign_ingress:
            p.body = e.body;
            p.other = e.sign;
            break;
        case SkyKind::lunation: p.body = moon; break;
        case SkyKind::eclipse: {
            // Replaces the state copied above: the search delivers an EclipseType, while the entry
            // needs the report's own code, which also tells solar from lunar.
            p.state = eclipse_code(e.body, static_cast<precise::EclipseType>(e.state));
            p.body = natal_contact(block, e.longitude);
            // The clamp keeps the scaled value at 65000 or less, within two bytes. A magnitude of
            // 1.0345 becomes 10345, stored as 40 and 105.
            const int magnitude = e.body == moon ? 0 : static_cast<int>(std::lround(std::clamp(e.magnitude, 0.0, 6.5) * 10000.0));
            p.other = magnitude / 256;
            p.aspect = magnitude % 256;
            break;
        }
        case SkyKind::void_of_course: {
            p.body = moon;
            // Counted from the start of current_day, so a void that begins at 23:00 the day before
            // starts at -60. The length runs from this rounded minute, so that adding it back
            // gives the rounded end; 1500 minutes are stored as 5 and 220.
            const long begins = (local.day - block.current_day) * 1440L + local.minute;
            const long length = std::clamp(local_minutes(e.until, start, block) - begins, 0L, 65535L);
            p.other = static_cast<int>(length / 256);
            p.aspect = static_cast<int>(length % 256);
            break;
        }
    }
    return p;
}

// The casts rely on the order of MoonText: lunation states 0 to 3 map to 1 to 4, and eclipse codes
// 1 to 7 to 5 to 11.
SkyTextPlace text_place(const SkyEntry& s) {
    switch (s.kind) {
        case SkyKind::station: return station_text_place(s.body, s.state == 1);
        case SkyKind::sign_ingress: return sign_text_place(s.body, s.sign);
        case SkyKind::lunation: return moon_text_place(static_cast<MoonText>(s.state + 1));
        case SkyKind::eclipse: return moon_text_place(static_cast<MoonText>(s.state + 4));
        case SkyKind::void_of_course: break;
    }
    return moon_text_place(MoonText::void_of_course);
}

// The lines of a sky entry's text; a line the file does not hold is empty.
std::vector<std::string> text_lines(const SkyEntry& s) {
    const SkyTextPlace place = text_place(s);
    const Outcome<std::vector<std::string>> read = read_sky_text(place);
    std::vector<std::string> lines = read ? *read : std::vector<std::string>{};
    // Gives the full number of lines even when the read failed or came up short, so the room a
    // text takes on the page does not depend on the file.
    lines.resize(static_cast<std::size_t>(place.lines));
    return lines;
}

// The end of a void Moon: the entry's day and minute moved on by its length, printed as the
// entry's own time would be.
struct VoidEnd {
    std::string date_text;
    PrintedTime at;
};

VoidEnd void_end(const Phenomenon& entry, const SkyEntry& s, const StageStateBlock& block, const ReportPage& page) {
    // Day and minute are joined into one count so that the end can pass midnight: day 10, minute
    // 1400 and a length of 100 give 15900, which is day 11, minute 60.
    const long total = entry.day * 1440L + entry.minute + s.minutes_to_end;
    Phenomenon end = entry;
    end.day = static_cast<int>(std::floor(static_cast<double>(total) / 1440.0));
    end.minute = static_cast<int>(total - end.day * 1440L);
    VoidEnd v{{}, printed_time(end, block, page)};
    // The date comes from the day of the printed time, not from end.day, so that the date and the
    // clock time shown belong together.
    const CalendarDate date = date_of_day(v.at.day, block);
    v.date_text = report_date_text(date.month, date.day, date.year, block);
    return v;
}

std::string magnitude_text(int ten_thousandths) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(ten_thousandths) / 10000.0);
    return text;
}

}  // namespace

// The caller must test run.on itself; search_sky_day searches without looking at it.
SkyEventRun sky_event_run(const StageStateBlock& block) {
    const SkyEventChoice choice = sky_event_choice(block.sky_events);
    SkyEventRun run;
    run.on = choice.sky_events;
    run.options.void_with_outer_planets = choice.void_with_outer_planets;
    run.sky.precise = mode_of_year_file(block.ephemeris_file_name) == EphemerisMode::precise;
    run.sky.sidereal = (block.chart_flags & chart_flag_sidereal) != 0;
    return run;
}

bool is_sky_entry(const Phenomenon& entry) {
    return is_sky_event_kind(entry.kind);
}

// Checks the decoded fields against the ranges the search can produce; stations, for instance,
// exist only for bodies 3 to 10. A kind outside the enumeration matches no case and is rejected at
// the end.
bool valid_sky_entry(const Phenomenon& entry) {
    const SkyEntry s = sky_entry_of(entry);
    switch (s.kind) {
        case SkyKind::station:
            return s.body >= 3 && s.body <= 10 && (s.state == 1 || s.state == 2) && s.natal_point <= natal_point_count;
        case SkyKind::sign_ingress:
            return s.body >= 1 && s.body <= transiting_body_count && (s.state == 1 || s.state == 2) &&
                   s.sign >= 1 && s.sign <= sign_count;
        case SkyKind::lunation: return s.state >= 0 && s.state <= 3;
        case SkyKind::eclipse: return s.state >= 1 && s.state <= 7 && s.natal_point <= natal_point_count;
        case SkyKind::void_of_course: return s.state == 0;
    }
    return false;
}

// The reverse of entry_of. Fields that a kind does not use stay 0, and the printing code relies on
// this, for example to leave the state word empty.
SkyEntry sky_entry_of(const Phenomenon& entry) {
    SkyEntry s;
    s.kind = static_cast<SkyKind>(entry.kind);
    s.state = entry.state;
    switch (s.kind) {
        case SkyKind::station:
            s.body = entry.body;
            s.natal_point = entry.other;
            break;
        case SkyKind::sign_ingress:
            s.body = entry.body;
            s.sign = entry.other;
            break;
        case SkyKind::lunation: s.body = moon; break;
        case SkyKind::eclipse:
            s.body = entry.state >= first_lunar_eclipse_code ? moon : 1;
            s.natal_point = entry.body;
            // Joins the two bytes again: 40 and 105 give 40 * 256 + 105 = 10345, a magnitude of
            // 1.0345.
            s.magnitude = entry.other * 256 + entry.aspect;
            break;
        case SkyKind::void_of_course:
            s.body = moon;
            s.minutes_to_end = entry.other * 256 + entry.aspect;
            break;
    }
    return s;
}

// Searches the 24 hours from the start of current_day on the ephemeris time scale, and only then
// converts each event to local time. A failed search returns before anything has been appended.
Outcome<Done> search_sky_day(StageStateBlock& block, Console& console, SkyEventRun& run,
                             const std::string& reported_date_text) {
    const CalendarDate date = date_of_day(block.current_day, block);
    const double start = julian_day(date.year, date.month, date.day, 0.0f, 0.0f, 0).julian_day;
    const Outcome<std::vector<SkyEvent>> events = sky_events_of_day(run.sky, run.options, start);
    if (!events) return failure(events.message);
    if (events->empty()) return done();
    for (const SkyEvent& e : *events) {
        // Only the offset within the day is narrowed to float. A whole Julian day of some 2.4
        // million would keep steps of just a quarter of a day in that type.
        const LocalMinute local = local_day_and_minute(static_cast<float>(e.instant - start), block.current_day,
                                                       block.hours_from_greenwich, block.delta_t);
        append_phenomenon(block, console, entry_of(e, local, start, block), reported_date_text);
    }
    sort_and_remove_duplicates(block);
    return done();
}

std::string sky_event_text(const Phenomenon& entry, const DayWindow& window, const StageStateBlock& block,
                           const ReportPage& page) {
    const SkyEntry s = sky_entry_of(entry);
    PositionText place = body_position(s.body, entry, window, block);
    // The words say which way the body moves; its place carries no marker.
    place.retrograde = false;
    switch (s.kind) {
        case SkyKind::station:
            return station_wording(s.body, position_text(place), s.state);
        case SkyKind::sign_ingress: return sign_ingress_wording(s.body, s.state, s.sign, true);
        case SkyKind::lunation:
            return std::string(lunation_name(s.state)) + " at" + position_text(place);
        case SkyKind::eclipse: {
            std::string text = std::string(eclipse_name(s.state)) + " at" + position_text(place);
            // Lunar eclipses are stored with magnitude 0, so printing it for them would show a
            // meaningless 0.000.
            if (s.body != moon) text += ", mag. " + magnitude_text(s.magnitude);
            return text;
        }
        case SkyKind::void_of_course: {
            const VoidEnd end = void_end(entry, s, block, page);
            return std::string(void_moon_words) + " until " + without_surrounding_blanks(end.date_text) + " " +
                   without_surrounding_blanks(time_text(end.at.minute, end.at.abbreviation));
        }
    }
    return {};
}

// Only stations and eclipses carry a natal point; for the other kinds, and for a point of 0, the
// word is empty.
std::string sky_event_state_word(const Phenomenon& entry) {
    const SkyEntry s = sky_entry_of(entry);
    if (s.natal_point < 1 || s.natal_point > natal_point_count) return {};
    return "on Natal " + std::string(point_name(s.natal_point));
}

void print_sky_event(ReportPage& page, StageStateBlock& block, const DayWindow& window,
                     const Phenomenon& entry, const PrintedTime& at) {
    const SkyEntry s = sky_entry_of(entry);
    const bool texts = is_yes(block.print_interpretations);
    // The interpretation is read before anything is printed, because page_fit needs its number of
    // lines.
    const std::vector<std::string> lines = texts ? text_lines(s) : std::vector<std::string>{};
    page_fit(page, block, static_cast<int>(lines.size()));
    const std::string time = time_text(at.minute, at.abbreviation);
    const std::string text = sky_event_text(entry, window, block, page);
    const std::string word = sky_event_state_word(entry);
    print_phenomenon_line(page, block, word, time, text);
    std::vector<std::string> printed;
    if (texts) {
        print_line_end(page.printer);
        // The block's line count is kept by hand: each line end printed in this function needs its
        // own increment, for empty text lines too.
        block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
        for (const std::string& line : lines) {
            if (!line.empty()) {
                print_to_column(page.printer, 10);
                print_text(page.printer, line);
            }
            print_line_end(page.printer);
            block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
            std::string trimmed = line;
            // For a line of blanks alone find_last_not_of returns npos, and adding 1 wraps it to
            // 0, so the whole line is erased.
            trimmed.erase(trimmed.find_last_not_of(' ') + 1);
            printed.push_back(trimmed);
        }
    }
    if (!page.journal.handle) return;
    JournalEvent e = journal_event_at(page.date_text, at, time);
    e.kind = static_cast<PhenomenonKind>(entry.kind);
    e.state = s.state;
    e.first = s.body;
    // The place is asked for again because sky_event_text clears the retrograde marker in its own
    // copy, while the journal records it.
    const PositionText place = body_position(s.body, entry, window, block);
    e.first_position = {place.sign, place.degrees, place.minutes, place.retrograde};
    // The second point depends on the kind: the sign entered for an ingress, otherwise the natal
    // point, which is 0 where there is none.
    e.second = s.kind == SkyKind::sign_ingress ? s.sign : s.natal_point;
    e.text = text;
    e.state_word = word;
    e.interpretation = printed;
    e.magnitude = static_cast<double>(s.magnitude) / 10000.0;
    if (s.kind == SkyKind::void_of_course) {
        const VoidEnd end = void_end(entry, s, block, page);
        e.until_date_text = end.date_text;
        e.until_minute = end.at.minute;
        e.until_time_text = time_text(end.at.minute, end.at.abbreviation);
        e.until_hours_from_greenwich = end.at.hours_from_greenwich;
    }
    record_event(page.journal, e);
}

}  // namespace report
