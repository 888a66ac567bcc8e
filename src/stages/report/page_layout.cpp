/*
 * Turns the pending phenomena of the state block into lines on numbered pages. print_day decodes
 * each entry, has printed_time give it a printed day and minute, prints those of the reported day
 * through the position and wording functions, and then drops what is due. The page number and line
 * count live in the block, so a line end sent to the printer has to be matched by add_lines or the
 * foot moves. date_of_current_day has to run before a day is printed, since headings and feet take
 * the date text it leaves in the page.
 */
#include "stages/report/page_layout.h"

#include "common/chart_points.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "common/angles.h"
#include "common/calendar.h"
#include "common/number_form.h"
#include "common/time_zones.h"
#include "common/utf8_text.h"
#include "formats/phenomenon_wording.h"

#include "stages/report/delineations.h"
#include "stages/report/precise_timing.h"
#include "stages/report/printed_events.h"
#include "stages/report/progressed_search.h"
#include "stages/report/report_tables.h"
#include "stages/report/sky_events.h"

namespace report {

namespace {

const std::string foot_notice = "ORBWRIGHT transit report";

void add_lines(StageStateBlock& block, int lines) {
    block.report_line_count = static_cast<int16_t>(block.report_line_count + lines);
}

// Fills on the left only and never cuts: 7 in width 3 gives two blanks and the digit, while 1234
// keeps its four digits.
std::string padded(int n, std::size_t width) {
    std::string digits = std::to_string(n);
    if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

// Keeps the later table look-ups in range, as body, aspect and state are used as indexes. An
// ingress returns before the state and aspect tests because it has no aspect. A transit-transit
// entry must hold the lower-numbered body in other, so body 1 can never lead a pair.
bool valid_entry(const Phenomenon& e, const StageStateBlock& block) {
    if (is_sky_entry(e)) return valid_sky_entry(e);
    if (e.body < 1 || e.body > 11) return false;
    if (e.kind == house_ingress_kind) return e.other >= 1 && e.other <= house_count;
    if (e.kind != transit_natal_kind && e.kind != transit_transit_kind) return false;
    if (e.state < 0 || e.state > 2) return false;
    if (e.aspect < 1 || e.aspect > std::clamp<int>(block.aspect_count, 0, 20)) return false;
    if (e.kind == transit_natal_kind) return e.other >= 1 && e.other <= natal_point_count;
    return e.other >= 1 && e.other < e.body;
}

void print_centred(ReportPage& page, StageStateBlock& block, const std::string& text) {
    move_to_report_column(page, block, centre_column(character_count(text)));
    print_text(page.printer, text);
}

void print_phenomenon(ReportPage& page, StageStateBlock& block, const DayWindow& window,
                      const Phenomenon& entry, const PrintedTime& at) {
    if (is_sky_entry(entry)) {
        print_sky_event(page, block, window, entry, at);
        return;
    }
    // An ingress carries no aspect number, so its quality is fixed at 0 instead of being read from
    // the aspect table.
    const int quality = entry.kind == house_ingress_kind ? 0 : block.aspect_qualities[entry.aspect];
    // Interpretations go with ingresses and exact aspects (state 0) only, not with entering or
    // leaving orb.
    const bool texts = is_yes(block.print_interpretations) && (entry.kind == house_ingress_kind || entry.state == 0);
    // The room has to be checked before anything is printed, so that heading, line and
    // interpretation are not parted by a page end.
    page_fit(page, block, texts ? delineation_text_lines(entry, quality) : 0);
    const PhenomenonPositions positions = phenomenon_positions(entry, window, block);
    // A stationary contact has no meaningful minute: its day and place are printed, and its time
    // column says so in the width of a time text.
    const std::string time = entry.stationary ? std::string(stationary_time_text)
                                              : time_text(at.minute, at.abbreviation);
    const std::string text = phenomenon_text(entry, positions, block);
    print_phenomenon_line(page, block, printed_state_word(entry), time, text);
    if (texts) print_delineation(page.printer, block, entry, quality);
    if (page.journal.handle)
        record_printed_event(page.journal, block, {page.date_text, time, text, at}, entry, positions,
                             texts ? delineation_lines(entry, quality) : std::vector<std::string>{});
}

}  // namespace

void print_phenomenon_line(ReportPage& page, StageStateBlock& block, std::string_view state_word,
                           const std::string& time, const std::string& text) {
    // The heading waits for the first line of the day, and page_header sets the flag again, so a
    // day that runs over a page has its date repeated there.
    if (page.day_heading_pending) {
        day_heading(page, block);
        page.day_heading_pending = false;
    }
    print_line_end(page.printer);
    print_text(page.printer, time);
    print_centred(page, block, text);
    // A line without a state word (most sky events) ends after its text.
    if (!state_word.empty()) {
        // A word of 5 letters starts in column 76 and one of 11 in column 70, so both end in
        // column 80.
        move_to_report_column(page, block, 81 - static_cast<int>(state_word.size()));
        print_text(page.printer, state_word);
    }
    print_line_end(page.printer);
    // Counts the two line ends above; one forced by a passed column is counted in
    // move_to_report_column.
    add_lines(block, 2);
}

PrintedTime printed_time(const Phenomenon& entry, const StageStateBlock& block, const ReportPage& page) {
    PrintedTime at{entry.day, entry.minute, block.time_zone_abbreviation, block.hours_from_greenwich};
    if (page.zone_name.empty()) return at;
    // Days are counted from 1 January, so day 0 or a day past the year's end simply falls in the
    // neighbouring year.
    const int64_t instant = instant_of(block.current_year, 1, 1, 0) +
                            (static_cast<int64_t>(entry.day) - 1) * seconds_per_day + int64_t{entry.minute} * 60;
    const std::optional<ZoneMoment> moment = zone_at_instant(page.zone_name, instant);
    if (!moment) return at;
    at.abbreviation = printed_zone_abbreviation(moment->abbreviation);
    at.hours_from_greenwich = static_cast<float>(moment->offset_seconds / 3600.0);
    const auto shift = static_cast<int>(std::floor(moment->offset_seconds / 60.0 + 0.5));
    // Returning here also keeps a minute of 1440 on its own day; with a shift it would be carried
    // into the next one.
    if (shift == 0) return at;
    const int total = entry.day * 1440 + entry.minute + shift;
    // Day 10, minute 30 with a shift of -300 totals 14130, which gives day 9, minute 1170. The
    // floor, unlike integer division, also carries a negative total to the day before.
    at.day = static_cast<int>(std::floor(total / 1440.0));
    at.minute = total - at.day * 1440;
    return at;
}

std::string printed_zone_abbreviation(std::string_view abbreviation) {
    std::string text(abbreviation);
    // "+0530" reads "+530" as it always has; an offset that needs its four digits keeps them.
    if (text.size() == 5 && (text[0] == '+' || text[0] == '-') && text[1] == '0') text.erase(1, 1);
    if (text.size() < 4) text.resize(4, ' ');
    else text += ' ';
    return text;
}

// A text of 10 characters gives 35.5, rounded up to column 36, which leaves 35 blanks on either
// side of it in 80 columns.
int centre_column(std::size_t length) {
    return static_cast<int>(std::floor((81.0 - static_cast<double>(length)) / 2.0 + 0.5));
}

void move_to_report_column(ReportPage& page, StageStateBlock& block, int column) {
    if (page.printer.column > column) {
        print_line_end(page.printer);
        add_lines(block, 1);
    }
    print_to_column(page.printer, column);
}

std::string report_date_text(int16_t month, int16_t day, int16_t year, const StageStateBlock&) {
    int m = month;
    int y = year;
    if (m >= 13) {
        m = 1;
        y = y + 1;
    }
    return (m < 10 ? " " : "") + std::to_string(m) + "/" + two_digits(day) + "/" +
           std::to_string(y);
}

void date_of_current_day(StageStateBlock& block, ReportPage& page, int day_shift) {
    // The block keeps the unshifted date; only the page's date text and key follow day_shift.
    const CalendarDate working = date_of_day(block.current_day, block);
    block.calendar_date = working;
    const MonthLengths lengths = report_month_lengths(block.leap_year);
    int n = working.day + day_shift;
    int m = working.month;
    int y = working.year;
    if (n == 0) {
        m = m - 1;
        // The length is read before January's m of 0 becomes 12, so entry 0 of the table serves as
        // December's length.
        n = lengths[static_cast<std::size_t>(std::clamp(m, 0, 12))];
        if (m == 0) {
            m = 12;
            y = y - 1;
        }
    }
    if (m >= 13) {
        m = 1;
        y = y + 1;
    }
    page.date_text = report_date_text(static_cast<int16_t>(m), static_cast<int16_t>(n),
                                      static_cast<int16_t>(y), block);
    // 5 March 1985 becomes 19850305, so keys compare in date order.
    page.date_key = (static_cast<long>(y) * 100 + m) * 100 + n;
}

std::string time_text(int minute, const std::string& zone_abbreviation) {
    std::string text;
    if (minute == 0) {
        text = " 0:00 AM ";
    } else if (minute == 720) {
        text = "12:00 PM ";
    } else if (minute == 1440) {
        // The midnight that ends a day needs its own case: the general branch would turn hour 24
        // into 0 and then print it as 12:00 PM.
        text = "12:00 AM ";
    } else {
        const char* half = minute < 720 ? " AM " : " PM ";
        int h = minute / 60;
        while (h >= 12) h -= 12;
        const int mm = minute - 60 * (minute / 60);
        std::string hour = (h < 10 ? " " : "") + std::to_string(h);
        // Only the hour after noon turns 0 into 12: minute 750 prints 12:30 PM, while minute 30
        // stays 0:30 AM.
        if (minute >= 720 && hour == " 0") hour = "12";
        text = hour + ":" + two_digits(mm) + half;
    }
    return text + zone_abbreviation;
}

std::string position_text(const PositionText& p) {
    return " " + std::to_string(p.degrees) + std::string(zodiac_sign_abbreviation(std::clamp(p.sign, 1, sign_count))) +
           two_digits(p.minutes) + (p.retrograde ? " R" : "");
}

PositionText body_position(int body, const Phenomenon& entry, const DayWindow& window,
                           const StageStateBlock& block) {
    // Turns the entry's own minute, not the printed one, into a fraction of the ephemeris day:
    // east of Greenwich is subtracted and delta_t added. Minute 1200 at -5 hours gives about
    // 1.042, so o becomes 1 and x 0.042.
    float x = static_cast<float>(entry.minute) / 1440.0f - block.hours_from_greenwich / 24.0f +
              static_cast<float>(block.delta_t) * days_per_second_s;
    int o = 0;
    if (x < 0.0f) {
        o = -1;
        x = x + 1.0f;
    } else if (x > 1.0f) {
        o = 1;
        x = x - 1.0f;
    }
    // Slot 2 holds the current day, so slots 0 to 5 reach from two days before it to three after.
    // The day before those comes from window.before when it is there; anything else is clamped to
    // the nearest slot.
    auto at_day = [&](int e) {
        const int slot = e - block.current_day + 2;
        if (slot == -1 && window.has_before) return window.before[body];
        return window.slot[static_cast<std::size_t>(std::clamp(slot, 0, 5))][body];
    };
    const int r = entry.day;
    // The instant lies between d2 and d3; d1 and d4 serve only to measure the curvature.
    const SeparationSeries s =
        normalised_series(at_day(r + o - 1), at_day(r + o), at_day(r + o + 1), at_day(r + o + 2));
    // The mean of the two second differences. For 0, 1, 3, 6 it is 1, and x = 0.5 then gives 1 + 1
    // - 0.125 = 1.875.
    const float m = (s.d4 - s.d3 - s.d2 + s.d1) * 0.5f;
    double lambda = static_cast<double>(reduce_360(s.d2 + x * (s.d3 - s.d2) + x * (x - 1.0f) / 2.0f * m));
    // In precise mode the place is the ephemeris's at the instant itself, in double.
    if (const std::optional<double> precise = precise_longitude(window, block, body, entry)) lambda = *precise;

    // The direction comes from the daily samples in both modes, even when the longitude itself was
    // replaced by the precise one.
    return position_of_longitude(lambda, s.d2 > s.d3);
}

PositionText position_of_longitude(double lambda, bool retrograde) {
    PositionText p;
    p.retrograde = retrograde;
    int g = static_cast<int>(std::floor(lambda));
    int mm = static_cast<int>(
        std::floor(lambda * 60.0 - static_cast<double>(g) * 60.0 + 0.5));
    // Rounding can fill the degree: 59.995 gives 59 degrees and 60 minutes, which becomes 60 and
    // 0, the start of sign 3. From 359.995 the loop below wraps 360 to 0, sign 1.
    if (mm == 60) {
        mm = 0;
        g = g + 1;
    }
    while (g >= 360) g -= 360;
    p.sign = g / 30 + 1;
    p.degrees = g - 30 * (p.sign - 1);
    p.minutes = mm;
    return p;
}

// Two places rounded separately can differ by a minute although the aspect is exact. An angle of
// 90 copies minutes and degrees, 45 the minutes only, and 51.43 neither; the sign is never copied.
PositionText matched_to_lower(PositionText higher, const PositionText& lower, float aspect_angle) {
    if (aspect_angle == std::floor(aspect_angle)) higher.minutes = lower.minutes;
    const double whole = std::floor(static_cast<double>(aspect_angle) + 0.5);
    if (std::fmod(whole, 30.0) == 0.0) higher.degrees = lower.degrees;
    return higher;
}

PhenomenonPositions phenomenon_positions(const Phenomenon& entry, const DayWindow& window,
                                         const StageStateBlock& block) {
    PhenomenonPositions p;
    if (entry.kind != transit_transit_kind) {
        p.first = body_position(entry.body, entry, window, block);
        return p;
    }
    p.first = body_position(entry.other, entry, window, block);
    p.second = body_position(entry.body, entry, window, block);
    if (entry.state == 0) p.second = matched_to_lower(p.second, p.first, block.aspect_angles[entry.aspect]);
    return p;
}

std::string phenomenon_text(const Phenomenon& entry, const PhenomenonPositions& positions,
                            const StageStateBlock& block) {
    const bool pair = entry.kind == transit_transit_kind;
    // A pair is named lower-numbered body first, the reverse of how the entry stores it, and in
    // the same order as phenomenon_positions.
    TransitWords words{entry.kind, pair ? entry.other : entry.body, pair ? entry.body : entry.other,
                       position_text(positions.first), {}, {}};
    if (entry.kind != house_ingress_kind) words.aspect = block.aspect_names[entry.aspect];
    if (pair) words.second_position = position_text(positions.second);
    return transit_wording(words);
}

std::string phenomenon_text(const Phenomenon& entry, const DayWindow& window,
                            const StageStateBlock& block) {
    return phenomenon_text(entry, phenomenon_positions(entry, window, block), block);
}

std::string_view printed_state_word(const Phenomenon& entry) {
    // An ingress uses its state for the direction of motion, 1 or 2 in the precise search, so it
    // must not choose the word.
    return state_words[static_cast<std::size_t>(entry.kind == house_ingress_kind ? 0 : entry.state)];
}

std::string report_title(const StageStateBlock& block) {
    const bool with_chart = is_yes(block.compare_with_chart);
    std::string title = with_chart ? "Daily transits for " + block.natal_name : "World transits";
    title += ", " + block.starting_date + " - " + block.ending_date;
    if (with_chart && is_yes(block.precession_correction)) title = "P/C " + title;
    return title;
}

void page_header(ReportPage& page, StageStateBlock& block) {
    print_text(page.printer, report_title(block));
    // A title that runs past column 73 puts the page number on a line of its own, which is
    // counted.
    move_to_report_column(page, block, 73);
    print_text(page.printer, "Page " + padded(block.report_page_number, 3));
    print_line_end(page.printer);
    add_lines(block, 1);
    page.day_heading_pending = true;
}

void page_end(ReportPage& page, StageStateBlock& block) {
    while (block.report_line_count <= line_limit) {
        print_line_end(page.printer);
        add_lines(block, 1);
    }
    print_text(page.printer, "Skyledger, " + page.date_text);
    print_to_column(page.printer, 50);
    print_text(page.printer, foot_notice);
    print_line_end(page.printer);
    print_form_feed(page.printer);
    block.report_page_number = block.report_page_number + 1;
    block.report_line_count = 0;
}

void page_fit(ReportPage& page, StageStateBlock& block, int text_lines) {
    // Three lines for a pending heading, two for the phenomenon, its interpretation and two in
    // reserve. With a heading and no interpretation that is 7, which still fits at a count of 51.
    const int needed = (page.day_heading_pending ? 3 : 0) + 2 + text_lines + 2;
    if (block.report_line_count + needed > line_limit) {
        page_end(page, block);
        page_header(page, block);
    }
}

void day_heading(ReportPage& page, StageStateBlock& block) {
    print_line_end(page.printer);
    print_line_end(page.printer);
    print_centred(page, block, page.date_text);
    print_line_end(page.printer);
    add_lines(block, 3);
}

void print_day(ReportPage& page, StageStateBlock& block, const DayWindow& window, int day_shift) {
    const int r = block.current_day + day_shift;
    page.day_heading_pending = true;
    bool printed = false;
    const int count = std::clamp<int>(block.pending_phenomena_count, 0, pending_limit);
    std::vector<std::pair<Phenomenon, PrintedTime>> due;
    for (int n = 1; n <= count; ++n) {
        const Phenomenon entry = decode_phenomenon(block.pending_phenomena[n]);
        PrintedTime at = printed_time(entry, block, page);
        // A technique entry is valid only when the page has a TechniqueRun, which is what allows
        // the pointer to be dereferenced when printing.
        const bool valid = is_technique_kind(entry.kind) ? page.techniques && valid_technique_entry(entry, block)
                                                         : valid_entry(entry, block);
        if (at.day != r || !valid) continue;
        due.emplace_back(entry, std::move(at));
    }
    // In a zone of the tz database the entries of one printed day may come from two days of
    // Greenwich time, so they are put in the order of their moments: on the night the clocks go
    // back, the hour shown twice is printed first as it came the first time, then the second.
    if (!page.zone_name.empty())
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
            // Compares the entries' own times, not the printed ones, which repeat when clocks go
            // back; equal moments keep their pending order.
            return a.first.day * 1440 + a.first.minute < b.first.day * 1440 + b.first.minute;
        });
    for (const auto& [entry, at] : due) {
        if (is_technique_kind(entry.kind)) print_technique_phenomenon(page, block, *page.techniques, entry, at);
        else print_phenomenon(page, block, window, entry, at);
        printed = true;
    }
    if (!printed) {
        // The same 7 lines as page_fit asks for: heading 3, text 2, reserve 2.
        if (block.report_line_count + 7 > line_limit) {
            page_end(page, block);
            page_header(page, block);
        }
        day_heading(page, block);
        print_line_end(page.printer);
        print_centred(page, block, "No phenomena");
        print_line_end(page.printer);
        add_lines(block, 2);
    }
    int kept = 0;
    for (int n = 1; n <= count; ++n) {
        const Phenomenon entry = decode_phenomenon(block.pending_phenomena[n]);
        // Uses the same printed day as the selection above, so an entry goes once its day is
        // reached, even if it was invalid and not printed.
        if (printed_time(entry, block, page).day <= r) continue;
        ++kept;
        // Moves entries down in place; kept never exceeds n, so no unread entry is overwritten and
        // the order stays.
        block.pending_phenomena[kept] = block.pending_phenomena[n];
    }
    // Clears up to the table's limit, not just the old count, so no stale entry remains behind the
    // kept ones.
    for (int n = kept + 1; n <= pending_limit; ++n) block.pending_phenomena[n].clear();
    block.pending_phenomena_count = static_cast<int16_t>(kept);
}

}  // namespace report
