#include "pictures/timeline.h"

#include <algorithm>
#include <cstdio>

#include <cctz/civil_time.h>

#include "common/chart_points.h"
#include "pictures/glyphs.h"
#include "pictures/text.h"

namespace pictures {

namespace {

constexpr int minutes_per_day = 1440;
const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const Colour ink{0.1, 0.1, 0.1};
const Colour grid{0.82, 0.82, 0.82};
const Colour slow_bar{0.20, 0.33, 0.62};
const Colour fast_bar{0.25, 0.62, 0.58};
const Colour exact_mark{0.85, 0.20, 0.10};

bool slow_body(int body) { return body >= 6 && body <= transiting_body_count; }

std::string contact_glyphs(const JournalEvent& e) {
    const std::string first = point_glyph(e.first);
    if (e.kind == 3) return first + " \u2192 " + std::to_string(e.second);
    return first + " " + aspect_glyph(e.aspect_angle, e.aspect_name) + " " + point_glyph(e.second);
}

// The day number of a month's first day, as the event stream counts days.
int64_t first_day_of(const cctz::civil_month& month) {
    return events::days_from_civil({static_cast<int>(month.year()), month.month(), 1});
}

double local_day(const events::StreamPhenomenon& p) {
    return static_cast<double>(events::days_from_civil(p.printed_date)) +
           static_cast<double>(p.printed.minute) / minutes_per_day;
}

}  // namespace

bool slow_contact(const JournalEvent& e) {
    return slow_body(e.first) && (e.kind != 2 || slow_body(e.second));
}

bool moon_contact(const JournalEvent& e) { return e.first == 2 || (e.kind == 2 && e.second == 2); }

Timeline timeline_of(const events::EventStream& stream, bool with_moon) {
    Timeline timeline;
    timeline.first_day = events::days_from_civil(stream.period_start);
    timeline.last_day = std::max(timeline.first_day, events::days_from_civil(stream.period_end));
    std::vector<TimelineRow> slow, fast;
    for (std::size_t s = 0; s < stream.spans.size(); ++s) {
        const events::StreamSpan& span = stream.spans[s];
        const std::size_t anchor = span.entering ? *span.entering : span.exact.empty() ? *span.leaving : span.exact.front();
        const JournalEvent& e = stream.phenomena[anchor].printed;
        if (!with_moon && moon_contact(e)) continue;
        TimelineRow row;
        row.span = s;
        row.glyphs = contact_glyphs(e);
        row.summary = span.summary;
        row.first_day = span.entering ? events::days_from_civil(stream.phenomena[*span.entering].printed_date)
                                      : timeline.first_day;
        row.last_day = span.leaving ? events::days_from_civil(stream.phenomena[*span.leaving].printed_date)
                                    : timeline.last_day;
        for (std::size_t i : span.exact) row.exact.push_back(local_day(stream.phenomena[i]));
        row.slow = slow_contact(e);
        (row.slow ? slow : fast).push_back(row);
    }
    const auto by_first_day = [](const TimelineRow& a, const TimelineRow& b) { return a.first_day < b.first_day; };
    std::stable_sort(slow.begin(), slow.end(), by_first_day);
    std::stable_sort(fast.begin(), fast.end(), by_first_day);
    timeline.slow_rows = slow.size();
    timeline.rows = slow;
    timeline.rows.insert(timeline.rows.end(), fast.begin(), fast.end());
    return timeline;
}

TimelineGeometry timeline_geometry(const Timeline& timeline, std::size_t first_row, std::size_t row_count) {
    TimelineGeometry g;
    g.plot_left = 330;
    g.plot_width = 640;
    g.width = g.plot_left + g.plot_width + 20;
    g.day_width = g.plot_width / static_cast<double>(timeline.last_day - timeline.first_day + 1);
    g.axis_top = 44;
    g.row_height = 16;
    g.bar_height = 8;
    g.heading_height = 24;
    const std::size_t last = first_row + row_count;
    const bool slow_heading = first_row < timeline.slow_rows;
    const bool fast_heading = last > timeline.slow_rows;
    g.height = g.axis_top + 8 + g.row_height * static_cast<double>(row_count) +
               g.heading_height * ((slow_heading ? 1 : 0) + (fast_heading ? 1 : 0)) + 20;
    return g;
}

double day_x(const TimelineGeometry& g, const Timeline& timeline, double day) {
    return g.plot_left + (day - static_cast<double>(timeline.first_day)) * g.day_width;
}

double bar_top(const TimelineGeometry& g, const Timeline& timeline, std::size_t first_row, std::size_t row) {
    double y = g.axis_top + 8;
    if (first_row < timeline.slow_rows) y += g.heading_height;
    if (row >= timeline.slow_rows) y += g.heading_height;
    y += g.row_height * static_cast<double>(row - first_row);
    return y + (g.row_height - g.bar_height) / 2;
}

void draw_timeline(cairo_t* cr, const Timeline& timeline, const TimelineGeometry& g, std::size_t first_row,
                   std::size_t row_count) {
    cairo_save(cr);
    const double bottom = g.height - 16;
    // Month lines and names; the year with January and with the first month shown.
    const events::CivilDate first = events::civil_from_days(timeline.first_day);
    const cctz::civil_month first_month(first.year, first.month);
    const TextStyle month_style{9, false, ink};
    for (cctz::civil_month month = first_month;; ++month) {
        const int64_t day = first_day_of(month);
        if (day > timeline.last_day) break;
        const double x = day_x(g, timeline, static_cast<double>(std::max(day, timeline.first_day)));
        cairo_new_path(cr);
        set_colour(cr, grid);
        cairo_set_line_width(cr, 0.6);
        cairo_move_to(cr, x, g.axis_top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        std::string name = month_names[month.month() - 1];
        if (month == first_month || month.month() == 1) name += " " + std::to_string(month.year());
        const int64_t next = first_day_of(month + 1);
        if (day_x(g, timeline, static_cast<double>(next)) - x > 18)
            draw_text(cr, name, month_style, x + 2, g.axis_top - 14);
    }
    cairo_new_path(cr);
    set_colour(cr, ink);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, g.plot_left, g.axis_top);
    cairo_line_to(cr, g.plot_left + g.plot_width, g.axis_top);
    cairo_stroke(cr);

    const TextStyle heading{10, true, ink};
    const TextStyle glyphs{10, false, ink};
    const TextStyle summary{8, false, {0.3, 0.3, 0.3}};
    for (std::size_t r = first_row; r < first_row + row_count && r < timeline.rows.size(); ++r) {
        const TimelineRow& row = timeline.rows[r];
        const double top = bar_top(g, timeline, first_row, r);
        if (r == first_row || r == timeline.slow_rows)
            draw_text(cr, row.slow ? "Slow bodies: Jupiter to Pluto and the Node" : "Fast bodies: the Sun to Mars",
                      heading, 10, top - (g.row_height - g.bar_height) / 2 - g.heading_height + 6);
        const double middle = top + g.bar_height / 2;
        draw_text_centred(cr, row.glyphs, glyphs, 10 + 30, middle);
        draw_text(cr, row.summary, summary, 76, middle - 5);
        const double x0 = day_x(g, timeline, static_cast<double>(row.first_day));
        const double x1 = day_x(g, timeline, static_cast<double>(row.last_day + 1));
        cairo_new_path(cr);
        set_colour(cr, row.slow ? slow_bar : fast_bar);
        cairo_rectangle(cr, x0, top, x1 - x0, g.bar_height);
        cairo_fill(cr);
        for (double day : row.exact) {
            const double x = day_x(g, timeline, day);
            const double half = g.bar_height * 0.75;
            cairo_new_path(cr);
            set_colour(cr, exact_mark);
            cairo_move_to(cr, x, middle - half);
            cairo_line_to(cr, x + half * 0.7, middle);
            cairo_line_to(cr, x, middle + half);
            cairo_line_to(cr, x - half * 0.7, middle);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
    }
    if (timeline.rows.empty())
        draw_text(cr, "No contact comes within an orb in this period", heading, 10, g.axis_top + 16);
    cairo_restore(cr);
}

Picture timeline_picture(const Timeline& timeline, PictureFormat format) {
    const TimelineGeometry g = timeline_geometry(timeline, 0, timeline.rows.size());
    Canvas canvas = open_canvas(format, g.width, std::max(g.height, 100.0));
    draw_timeline(canvas.cr(), timeline, g, 0, timeline.rows.size());
    return finish_canvas(canvas);
}

}  // namespace pictures
