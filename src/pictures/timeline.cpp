/*
 * Turns a stream's spans and phenomena into ordered rows and draws them as bars and marks over a
 * month axis. timeline_of builds the rows once; timeline_geometry then sizes a frame for a slice
 * of them, and draw_timeline needs the same slice, because the frame's height counts its headings.
 * Days become x through day_x and rows become y through bar_top, so that axis, bars and marks
 * share one scale. Row order matters throughout: a heading is drawn wherever the group differs
 * from the row before.
 */
#include "pictures/timeline.h"

#include <algorithm>
#include <cstdio>

#include "common/chart_points.h"
#include "formats/phenomenon_wording.h"
#include "formats/technique_request.h"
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
const Colour technique_bar{0.52, 0.33, 0.66};
const Colour exact_mark{0.85, 0.20, 0.10};
const Colour return_mark{0.80, 0.55, 0.05};
const Colour sky_mark{0.45, 0.22, 0.60};

const char* heading_of(TimelineGroup group) {
    switch (group) {
        case TimelineGroup::slow: return "Slow bodies: Jupiter to Pluto and the Node";
        case TimelineGroup::fast: return "Fast bodies: the Sun to Mars";
        case TimelineGroup::techniques: return "Progressions and solar arc directions";
        case TimelineGroup::returns: return "Returns";
        case TimelineGroup::sky: return "Sky events: stations, lunations and eclipses, the void Moon";
    }
    return "";
}

// Headings among rows first_row to row (a heading stands above the first row drawn and above
// every row that starts a group).
int headings_through(const Timeline& timeline, std::size_t first_row, std::size_t row) {
    // A group carried over from an earlier page counts again, because its heading is repeated
    // there. With rows slow, slow, fast and first_row 1, the count through row 2 is 2. Rows past
    // the end add nothing.
    int count = 0;
    for (std::size_t r = first_row; r <= row && r < timeline.rows.size(); ++r)
        if (r == first_row || timeline.rows[r].group != timeline.rows[r - 1].group) ++count;
    return count;
}

// Bodies are numbered from the Sun at 1, so 6 is Jupiter.
bool slow_body(int body) { return body >= 6 && body <= transiting_body_count; }

// In a house ingress, second is a house number and not a chart point, so it is written as a number
// after the arrow.
std::string contact_glyphs(const JournalEvent& e) {
    const std::string first = point_glyph(e.first);
    if (e.kind == house_ingress_kind) return first + " \u2192 " + std::to_string(e.second);
    return first + " " + aspect_glyph(e.aspect_angle, e.aspect_name) + " " + point_glyph(e.second);
}

// Noon on 2 January 1970 is 1 + 720 / 1440 = 1.5. Day and minute are both local, so a mark falls
// on the date that is printed.
double local_day(const events::StreamPhenomenon& p) {
    return static_cast<double>(days_from_civil(p.printed_date)) +
           static_cast<double>(p.printed.minute) / minutes_per_day;
}

// The row spans the whole period, though draw_timeline gives its group no bar; what shows are the
// marks or voids added later.
TimelineRow sky_row(const Timeline& timeline, std::string glyphs, std::string summary) {
    TimelineRow row;
    row.glyphs = std::move(glyphs);
    row.summary = std::move(summary);
    row.first_day = timeline.first_day;
    row.last_day = timeline.last_day;
    row.group = TimelineGroup::sky;
    return row;
}

// The rows of the sky events: stations by body (Mercury to Pluto), then the lunations and
// eclipses, then the void Moon; a row only where the period has any.
std::vector<TimelineRow> sky_rows_of(const events::EventStream& stream, const Timeline& timeline) {
    // One row per body from 3 to 10 in that order, so body b sits at index b - 3; the loop below
    // relies on it. Rows that stay empty are dropped at the end.
    std::vector<TimelineRow> stations;
    for (int body = 3; body <= 10; ++body)
        stations.push_back(sky_row(timeline, point_glyph(body), transiting_body_words(body) + " stations"));
    TimelineRow moons = sky_row(timeline, point_glyph(1) + " " + point_glyph(2), "New and Full Moons, quarters, eclipses");
    // A void is stored as a pair of local days: one that begins at noon of day 100 and lasts 360
    // minutes is 100.5 to 100.75.
    TimelineRow voids = sky_row(timeline, point_glyph(2), std::string(void_moon_words));
    for (const events::StreamPhenomenon& p : stream.phenomena) {
        const JournalEvent& e = p.printed;
        if (e.kind == station_kind && e.first >= 3 && e.first <= 10) stations[static_cast<std::size_t>(e.first - 3)].exact.push_back(local_day(p));
        if (e.kind == lunation_kind || e.kind == eclipse_kind) moons.exact.push_back(local_day(p));
        // Its end to the minute from its length, whatever the zone's offset does meanwhile.
        if (e.kind == void_moon_kind && p.until_utc)
            voids.voids.emplace_back(local_day(p), local_day(p) + static_cast<double>(*p.until_utc - p.utc) / minutes_per_day);
    }
    std::vector<TimelineRow> rows;
    for (TimelineRow& row : stations)
        if (!row.exact.empty()) rows.push_back(std::move(row));
    if (!moons.exact.empty()) rows.push_back(std::move(moons));
    if (!voids.voids.empty()) rows.push_back(std::move(voids));
    return rows;
}

}  // namespace

// The second body counts only in a contact between two transiting bodies. Otherwise second is not
// a transiting body, and Jupiter square the natal Sun must not become fast through the Sun's
// number.
bool slow_contact(const JournalEvent& e) {
    return slow_body(e.first) && (e.kind != transit_transit_kind || slow_body(e.second));
}

bool moon_contact(const JournalEvent& e) { return e.first == 2 || (e.kind == transit_transit_kind && e.second == 2); }

Timeline timeline_of(const events::EventStream& stream, bool with_moon) {
    Timeline timeline;
    timeline.first_day = days_from_civil(stream.period_start);
    // A period that ends before it starts is cut to its first day, which keeps the day count that
    // timeline_geometry divides by at 1 or more.
    timeline.last_day = std::max(timeline.first_day, days_from_civil(stream.period_end));
    std::vector<TimelineRow> slow, fast, techniques;
    for (std::size_t s = 0; s < stream.spans.size(); ++s) {
        const events::StreamSpan& span = stream.spans[s];
        if (span.until) continue;  // a void Moon: in the row of the sky events
        // Any phenomenon of the span can say which contact it is, so the first present is taken:
        // entering, then the first exact pass, then leaving. A span with neither of the first two
        // must have a leaving, as it is dereferenced unchecked.
        const std::size_t anchor = span.entering ? *span.entering : span.exact.empty() ? *span.leaving : span.exact.front();
        const JournalEvent& e = stream.phenomena[anchor].printed;
        const bool technique = is_technique_kind(e.kind);
        // The technique test comes first because a progressed Moon may carry the same body number
        // and has to stay.
        if (!with_moon && !technique && moon_contact(e)) continue;
        TimelineRow row;
        row.span = s;
        row.glyphs = contact_glyphs(e);
        row.summary = span.summary;
        // Without an entering the contact was already in orb when the period began, so its bar
        // starts at the period's edge; a missing leaving does the same at the end.
        row.first_day = span.entering ? days_from_civil(stream.phenomena[*span.entering].printed_date)
                                      : timeline.first_day;
        row.last_day = span.leaving ? days_from_civil(stream.phenomena[*span.leaving].printed_date)
                                    : timeline.last_day;
        for (std::size_t i : span.exact) row.exact.push_back(local_day(stream.phenomena[i]));
        row.group = technique ? TimelineGroup::techniques : slow_contact(e) ? TimelineGroup::slow : TimelineGroup::fast;
        (technique ? techniques : row.group == TimelineGroup::slow ? slow : fast).push_back(row);
    }
    // The sort is stable, so contacts that begin on the same day keep the order of the stream.
    const auto by_first_day = [](const TimelineRow& a, const TimelineRow& b) { return a.first_day < b.first_day; };
    // Taken before the groups are joined: the slow rows are the first slow_rows entries of rows.
    timeline.slow_rows = slow.size();
    for (std::vector<TimelineRow>* group : {&slow, &fast, &techniques}) {
        std::stable_sort(group->begin(), group->end(), by_first_day);
        timeline.rows.insert(timeline.rows.end(), group->begin(), group->end());
    }
    // The returns of the Sun, then those of the Moon, each on a row over the whole period.
    for (int body = 1; body <= 2; ++body) {
        TimelineRow row;
        row.glyphs = point_glyph(body);
        row.summary = body == 1 ? "Solar returns" : "Lunar returns";
        row.first_day = timeline.first_day;
        row.last_day = timeline.last_day;
        row.group = TimelineGroup::returns;
        // Marks are gathered from the phenomena rather than the spans, and a body without a return
        // in the period gets no row.
        for (const events::StreamPhenomenon& p : stream.phenomena)
            if (p.printed.kind == return_kind && p.printed.first == body) row.exact.push_back(local_day(p));
        if (!row.exact.empty()) timeline.rows.push_back(row);
    }
    // Appended last, so the sky rows are the final sky_rows entries.
    const std::vector<TimelineRow> sky = sky_rows_of(stream, timeline);
    timeline.sky_rows = sky.size();
    timeline.rows.insert(timeline.rows.end(), sky.begin(), sky.end());
    return timeline;
}

TimelineGeometry timeline_geometry(const Timeline& timeline, std::size_t first_row, std::size_t row_count) {
    TimelineGeometry g;
    g.plot_left = 330;
    g.plot_width = 640;
    g.width = g.plot_left + g.plot_width + 20;
    // Both end days count in full, hence the + 1: a period of 31 days gives 640 / 31 = 20.6 points
    // a day, one of 365 days 1.75.
    g.day_width = g.plot_width / static_cast<double>(timeline.last_day - timeline.first_day + 1);
    g.axis_top = 44;
    g.row_height = 16;
    g.bar_height = 8;
    g.void_bar_height = 5;
    g.heading_height = 24;
    g.return_mark_height = 9;
    // With no rows the last index, first_row + row_count - 1, would wrap around for an unsigned 0,
    // so the count is settled here.
    const int headings = row_count == 0 ? 0 : headings_through(timeline, first_row, first_row + row_count - 1);
    g.height = g.axis_top + 8 + g.row_height * static_cast<double>(row_count) + g.heading_height * headings + 20;
    return g;
}

// A fraction of a day moves along within the day's width. The value last_day + 1 gives the right
// edge of the plot.
double day_x(const TimelineGeometry& g, const Timeline& timeline, double day) {
    return g.plot_left + (day - static_cast<double>(timeline.first_day)) * g.day_width;
}

// The first row's bar starts at 44 + 8 + 24 + (16 - 8) / 2 = 80 and the next one in its group at
// 96; a new group adds another 24. A mark of a return is 9 high, so it starts half a point higher.
// The sum has to agree with the height in timeline_geometry.
double bar_top(const TimelineGeometry& g, const Timeline& timeline, std::size_t first_row, std::size_t row) {
    double y = g.axis_top + 8 + g.heading_height * headings_through(timeline, first_row, row);
    y += g.row_height * static_cast<double>(row - first_row);
    const bool returns = row < timeline.rows.size() && timeline.rows[row].group == TimelineGroup::returns;
    return y + (g.row_height - (returns ? g.return_mark_height : g.bar_height)) / 2;
}

void draw_timeline(cairo_t* cr, const Timeline& timeline, const TimelineGeometry& g, std::size_t first_row,
                   std::size_t row_count) {
    cairo_save(cr);
    const double bottom = g.height - 16;
    // Month lines and names; the year with January and with the first month named. Over years
    // only the quarters' names (or January's) stand, so that each year keeps its name; a name
    // never runs into the next.
    const CivilDate first = civil_from_days(timeline.first_day);
    // The walk starts at the first of the month, which may lie before the period; its line is then
    // held to the left edge by the max below.
    CivilDate month{first.year, first.month, 1};
    const TextStyle month_style{9, false, ink};
    // 30.44 days is the average month. One year gives about 53 points a month and names every
    // month, three years about 18 and names January, April, July and October, ten years about 5
    // and names January alone.
    const double month_width = g.day_width * 30.44;
    const int every = month_width >= 30 ? 1 : month_width >= 12 ? 3 : 12;
    // Right end of the last name drawn; the next one must start more than 4 points beyond it.
    double names_end = 0;
    bool year_named = false;
    for (;;) {
        const int64_t day = days_from_civil(month);
        if (day > timeline.last_day) break;
        const double x = day_x(g, timeline, static_cast<double>(std::max(day, timeline.first_day)));
        cairo_new_path(cr);
        set_colour(cr, grid);
        cairo_set_line_width(cr, 0.6);
        cairo_move_to(cr, x, g.axis_top);
        cairo_line_to(cr, x, bottom);
        cairo_stroke(cr);
        const int64_t next = days_from_civil({month.month == 12 ? month.year + 1 : month.year,
                                                      month.month == 12 ? 1 : month.month + 1, 1});
        // With monthly names, a month needs more than 18 points up to the next line. This mostly
        // concerns a first month of which only a few days belong to the period.
        const bool room = every > 1 || day_x(g, timeline, static_cast<double>(next)) - x > 18;
        if ((month.month - 1) % every == 0 && room && x + 2 > names_end + 4) {
            std::string name = month_names[month.month - 1];
            // In a year from 28 January 2024, January has just 7 points and stays unnamed, so the
            // first name drawn is 'Feb 2024'.
            if (!year_named || month.month == 1) name += " " + std::to_string(month.year);
            year_named = true;
            names_end = draw_text(cr, name, month_style, x + 2, g.axis_top - 14).width + x + 2;
        }
        month = month.month == 12 ? CivilDate{month.year + 1, 1, 1} : CivilDate{month.year, month.month + 1, 1};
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
        const bool returns = row.group == TimelineGroup::returns;
        const double height = returns ? g.return_mark_height : g.bar_height;
        const double middle = top + height / 2;
        // The same condition as in headings_through, which left the room for this heading;
        // changing one without the other would shift headings onto rows. The text starts 6 points
        // below the top of that 24-point strip.
        if (r == first_row || row.group != timeline.rows[r - 1].group)
            draw_text(cr, heading_of(row.group), heading, 10, middle - g.row_height / 2 - g.heading_height + 6);
        draw_text_centred(cr, row.glyphs, glyphs, 10 + 30, middle);
        draw_text(cr, row.summary, summary, 76, middle - 5);
        const double x0 = day_x(g, timeline, static_cast<double>(row.first_day));
        // The last day is covered to its end, so a contact that enters and leaves on one day still
        // has a bar one day wide.
        const double x1 = day_x(g, timeline, static_cast<double>(row.last_day + 1));
        if (returns) {
            // A thin line over the period, a triangle on the day of each return.
            cairo_new_path(cr);
            set_colour(cr, grid);
            cairo_set_line_width(cr, 1);
            cairo_move_to(cr, x0, middle);
            cairo_line_to(cr, x1, middle);
            cairo_stroke(cr);
            for (double day : row.exact) {
                const double x = day_x(g, timeline, day);
                cairo_new_path(cr);
                set_colour(cr, return_mark);
                cairo_move_to(cr, x, top);
                cairo_line_to(cr, x + height * 0.6, top + height);
                cairo_line_to(cr, x - height * 0.6, top + height);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            // The rest of the loop draws bars and diamonds, which a row of returns does not have.
            continue;
        }
        const bool sky = row.group == TimelineGroup::sky;
        if (!sky) {
            cairo_new_path(cr);
            set_colour(cr, row.group == TimelineGroup::slow ? slow_bar
                           : row.group == TimelineGroup::fast ? fast_bar
                                                              : technique_bar);
            cairo_rectangle(cr, x0, top, x1 - x0, g.bar_height);
            cairo_fill(cr);
        }
        // Filled just for the void Moon's row; its bars are centred on the row like the marks.
        for (const auto& [begins, ends] : row.voids) {
            // A void that outlasts the period ends at its edge.
            const double v0 = day_x(g, timeline, begins);
            const double v1 = day_x(g, timeline, std::min(ends, static_cast<double>(timeline.last_day + 1)));
            cairo_new_path(cr);
            set_colour(cr, sky_mark);
            cairo_rectangle(cr, v0, middle - g.void_bar_height / 2, v1 - v0, g.void_bar_height);
            cairo_fill(cr);
        }
        for (double day : row.exact) {
            const double x = day_x(g, timeline, day);
            // The diamond reaches 6 points up and down, beyond the 8-point bar, and 4.2 to either
            // side, so it stays visible on the bar.
            const double half = g.bar_height * 0.75;
            cairo_new_path(cr);
            set_colour(cr, sky ? sky_mark : exact_mark);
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
    // An empty timeline comes to 44 + 8 + 20 = 72 points; the minimum of 100 leaves space for the
    // message drawn in place of rows.
    Canvas canvas = open_canvas(format, g.width, std::max(g.height, 100.0));
    draw_timeline(canvas.cr(), timeline, g, 0, timeline.rows.size());
    return finish_canvas(canvas);
}

}  // namespace pictures
