/*
 * Sets the report as one PDF: given a chart, a page with the wheel and a page of its tables, then
 * the timeline on landscape pages, then the phenomena day by day. The sections share one Pages,
 * whose y is the cursor down the current page, moved on by text heights or fixed steps. new_page
 * resets the cursor and draws the header, and make_room calls it when a block would pass the
 * bottom limit. Each section begins with new_page, so none depends on where the last one stopped.
 */
#include "pictures/typeset_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <cairo-pdf.h>

#include "common/chart_points.h"
#include "events/event_files.h"
#include "pictures/chart_data.h"
#include "pictures/glyphs.h"
#include "pictures/text.h"
#include "pictures/timeline.h"
#include "pictures/wheel_drawing.h"
#include "pictures/wheel_layout.h"

namespace pictures {

namespace {

// A4 in points, and the margins of the text.
constexpr double page_width = 595.28;
constexpr double page_height = 841.89;
constexpr double margin = 56;
constexpr double body_top = 64;

const Colour ink{0.08, 0.08, 0.08};
const Colour muted{0.4, 0.4, 0.4};
const TextStyle heading_style{15, true, ink};
const TextStyle subheading_style{11, true, ink};
const TextStyle body_style{10, false, ink};
const TextStyle small_style{8, false, muted};
const char* const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// The canvas and title are given at the start; number 0 means that no page has been begun yet.
struct Pages {
    Canvas canvas;
    std::string title;
    int number = 0;
    double width = page_width, height = page_height;
    double y = body_top;
};

// Stands wholly above body_top, with its text at 28 and its rule at 42, so the sections need not
// allow for it.
void header(Pages& pages) {
    cairo_t* cr = pages.canvas.cr();
    draw_text(cr, pages.title, small_style, margin, 28);
    draw_text(cr, "Page " + std::to_string(pages.number), small_style, pages.width - margin, 28, Anchor::right);
    cairo_new_path(cr);
    set_colour(cr, {0.7, 0.7, 0.7});
    cairo_set_line_width(cr, 0.5);
    cairo_move_to(cr, margin, 42);
    cairo_line_to(cr, pages.width - margin, 42);
    cairo_stroke(cr);
}

void new_page(Pages& pages, bool landscape = false) {
    // The surface opens with its first page ready, so moving on before it would leave a blank page
    // in front.
    if (pages.number > 0) next_page(pages.canvas);
    pages.width = landscape ? page_height : page_width;
    pages.height = landscape ? page_width : page_height;
    // Cairo accepts a page's size only before something is drawn on it, so this stands after
    // next_page and before header.
    cairo_pdf_surface_set_size(pages.canvas.surface.get(), pages.width, pages.height);
    ++pages.number;
    pages.y = body_top;
    header(pages);
}

// 793.89 on an upright page and 547.28 on a landscape one.
double bottom(const Pages& pages) { return pages.height - 48; }

// A new page unless the height still fits on this one.
void make_room(Pages& pages, double height) {
    // The new page is upright, so a section in landscape has to call new_page itself.
    if (pages.y + height > bottom(pages)) new_page(pages);
}

void wheel_page(Pages& pages, const WheelChart& chart) {
    new_page(pages);
    cairo_t* cr = pages.canvas.cr();
    const WheelGeometry g = wheel_geometry(chart.transits.has_value());
    const double size = pages.width - 2 * margin;
    // The wheel is laid out in a square of side 2 * cx and scaled to the text width, 595.28 - 112
    // = 483.28. With cx = 400 the scale would be 0.604.
    const double scale = size / (2 * g.cx);
    cairo_save(cr);
    cairo_translate(cr, margin, pages.y);
    cairo_scale(cr, scale, scale);
    draw_wheel(cr, chart, g, false);
    cairo_restore(cr);
    pages.y += size + 16;
    // The text is drawn at the old y, and its height is added afterwards.
    pages.y += draw_text(cr, chart_name(chart.chart), heading_style, margin, pages.y).height + 6;
    for (const LabelledValue& item : chart_data(chart.chart)) {
        draw_text(cr, item.label, small_style, margin, pages.y + 2);
        pages.y += draw_text(cr, item.value, body_style, margin + 90, pages.y).height + 3;
    }
    if (chart.transits) pages.y += draw_text(cr, "Outer ring: transits " + chart.transits->label, body_style, margin, pages.y + 6).height;
    // The transits line is drawn 6 lower, but y moves by its height alone, so 8 of these 14 points
    // remain as the gap below it.
    double title_y = pages.y + 14;
    for (int line = 1; line <= title_line_count; ++line) {
        const std::string text = readable_text(chart.titles.lines[line]);
        if (text.empty()) continue;
        title_y += draw_text(cr, text, small_style, margin, title_y).height + 2;
    }
}

void data_page(Pages& pages, const WheelChart& chart) {
    new_page(pages);
    cairo_t* cr = pages.canvas.cr();
    const ChartRecord& c = chart.chart;
    pages.y += draw_text(cr, "Positions", subheading_style, margin, pages.y).height + 6;
    const double positions_top = pages.y;
    for (int point = 1; point <= natal_point_count; ++point) {
        const double longitude = static_cast<double>(c.longitudes[point]);
        draw_text(cr, point_glyph(point), body_style, margin, pages.y);
        draw_text(cr, std::string(point_name(point)), body_style, margin + 28, pages.y);
        // Retrograde is asked just for points 1 to 11, the Sun to the North Node; the points after
        // them are angles and the like.
        draw_text(cr, position_text(longitude, point <= 11 && retrograde(c, point)), body_style, margin + 100, pages.y);
        draw_text(cr, "house " + std::to_string(house_of(longitude, c.cusps)), small_style, margin + 180, pages.y + 1);
        pages.y += 15;
    }
    // The cusps have a cursor of their own beside the positions. pages.y follows the positions
    // alone, and the aspects start below them.
    double y = positions_top;
    const double houses_x = margin + 280;
    // The low four bits of flags hold the house system.
    draw_text(cr, "Houses (" + std::string(house_system_name(c.flags & 15)) + ")", subheading_style, houses_x, y - 21);
    for (int k = 1; k <= house_count; ++k) {
        draw_text(cr, "Cusp " + std::to_string(k), body_style, houses_x, y);
        draw_text(cr, position_text(static_cast<double>(c.cusps[k]), false), body_style, houses_x + 60, y);
        y += 15;
    }
    pages.y += 20;
    pages.y += draw_text(cr, "Aspects", subheading_style, margin, pages.y).height + 8;
    // The grid: a column and a row per natal point, each cell the aspect within orb and its
    // distance from exact.
    const double cell = 30;
    const std::vector<NatalAspect> aspects = natal_aspects(c.longitudes, chart.aspects);
    const double grid_top = pages.y;
    // A lower triangle: row a has a - 1 cells and its glyph on the diagonal. Row 3 has cells in
    // columns 1 and 2 and its glyph in the third place.
    for (int a = 1; a <= natal_point_count; ++a) {
        const double x = margin + (a - 1) * cell;
        const double row_y = grid_top + (a - 1) * cell;
        cairo_new_path(cr);
        set_colour(cr, {0.75, 0.75, 0.75});
        cairo_set_line_width(cr, 0.5);
        for (int b = 1; b < a; ++b) cairo_rectangle(cr, margin + (b - 1) * cell, row_y, cell, cell);
        cairo_stroke(cr);
        // Point 12 onwards starts with lettered names such as Asc and MC, set smaller and bold to
        // suit a cell of 30 points.
        draw_text_centred(cr, point_glyph(a), TextStyle{a <= 11 ? 13.0 : 8.0, a > 11, ink}, x + cell / 2, row_y + cell / 2);
    }
    for (const NatalAspect& a : aspects) {
        const AspectEntry& entry = chart.aspects.entries[a.aspect];
        // The first point picks the column and the second the row, so first must be the lower
        // number to land in the triangle. Points 1 and 4 meet in column 1, 90 points below the
        // grid's top.
        const double x = margin + (a.first - 1) * cell;
        const double y_cell = grid_top + (a.second - 1) * cell;
        TextStyle style{12, false, aspect_line_style(entry.quality).colour};
        draw_text_centred(cr, aspect_glyph(entry.angle, entry.name), style, x + cell / 2, y_cell + cell / 2 - 4);
        // Rounding the total before splitting it carries into the degree: 1.995 degrees is 119.7,
        // hence 120 minutes, and prints as 2°00' rather than 1°60'.
        const long minutes = std::lround(a.difference * 60.0);
        char orb[48];
        std::snprintf(orb, sizeof orb, "%ld\u00B0%02ld'", minutes / 60, minutes % 60);
        draw_text_centred(cr, orb, TextStyle{6, false, muted}, x + cell / 2, y_cell + cell - 6);
    }
    pages.y = grid_top + natal_point_count * cell + 12;
    draw_text(cr, "Blue: harmonious; red: discordant; green: either (by the aspect table's quality).", small_style,
              margin, pages.y);
}

void timeline_pages(Pages& pages, const events::EventStream& stream, bool with_moon) {
    const Timeline timeline = timeline_of(stream, with_moon);
    const std::size_t per_page = 38;
    // The test for 0 gives an empty timeline a page too, with its message. For 80 rows the pages
    // take 38, 38 and 4.
    for (std::size_t first = 0; first == 0 || first < timeline.rows.size(); first += per_page) {
        new_page(pages, true);
        cairo_t* cr = pages.canvas.cr();
        draw_text(cr, first == 0 ? "Timeline" : "Timeline (continued)", subheading_style, margin, pages.y);
        const std::size_t count = std::min(per_page, timeline.rows.size() - first);
        // Made anew for each page, since height and headings depend on which rows it holds.
        const TimelineGeometry g = timeline_geometry(timeline, first, count);
        // The frame is 990 wide and the landscape text width 729.89, so it is drawn at about 0.74.
        const double scale = std::min(1.0, (pages.width - 2 * margin) / g.width);
        cairo_save(cr);
        cairo_translate(cr, margin, pages.y + 14);
        cairo_scale(cr, scale, scale);
        draw_timeline(cr, timeline, g, first, count);
        cairo_restore(cr);
        if (timeline.rows.empty()) break;
    }
}

std::string day_heading(const CivilDate& date) {
    return std::to_string(date.day) + " " + month_names[date.month - 1] + " " + std::to_string(date.year);
}

void day_by_day(Pages& pages, const events::EventStream& stream) {
    new_page(pages);
    cairo_t* cr = pages.canvas.cr();
    pages.y += draw_text(cr, day_by_day_heading, heading_style, margin, pages.y).height + 4;
    const double width = pages.width - 2 * margin;
    const TextStyle time_style{10, true, ink};
    const TextStyle summary_style{10, true, ink};
    const TextStyle glyph_style{11, false, {0.2, 0.2, 0.35}};
    const TextStyle state_style{9, false, muted};
    bool have_day = false;
    CivilDate day;
    for (const events::StreamPhenomenon& p : stream.phenomena) {
        const JournalEvent& e = p.printed;
        const std::string text = events::interpretation_text(e);
        std::vector<std::string> paragraphs;
        // Splits at blank lines. When no more are found, end is the text's size and at goes past
        // it, which ends the loop; an empty text gives no paragraphs.
        for (std::size_t at = 0; at <= text.size() && !text.empty();) {
            const std::size_t end = std::min(text.find("\n\n", at), text.size());
            paragraphs.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        // A fixed allowance for the time line, the glyph line and their gaps; the paragraphs are
        // added as measured. A total taller than a page is cut to the page's room below, 729.89,
        // so such a phenomenon starts on a fresh page and flows on from there.
        double needed = 36;
        std::vector<double> heights;
        for (const std::string& paragraph : paragraphs) {
            // Measured at the same width and style as the drawing below, so that the stored
            // heights hold there.
            heights.push_back(draw_paragraph(cr, paragraph, body_style, margin + 16, 0, width - 16, false));
            needed += heights.back() + 4;
        }
        const bool new_day = !have_day || day.year != p.printed_date.year || day.month != p.printed_date.month ||
                             day.day != p.printed_date.day;
        // A phenomenon is kept whole on a page when it fits one; its day's heading stays with it.
        make_room(pages, std::min(needed + (new_day ? 30 : 0), bottom(pages) - body_top));
        // The heading is drawn after the room is made, so it lands on the same page as its first
        // phenomenon. A day that runs on to another page does not repeat it.
        if (new_day) {
            pages.y += 10;
            pages.y += draw_text(cr, day_heading(p.printed_date), subheading_style, margin, pages.y).height + 4;
            day = p.printed_date;
            have_day = true;
        }
        pages.y += 4;
        const TextBox time = draw_text(cr, events::trimmed(e.time_text), time_style, margin, pages.y);
        // Summaries line up 90 points in; a time wider than 80 pushes its own summary further
        // right, 10 points clear.
        draw_text(cr, p.summary, summary_style, margin + std::max(90.0, time.width + 10), pages.y);
        draw_text(cr, events::trimmed(e.state_word), state_style, pages.width - margin, pages.y + 1, Anchor::right);
        pages.y += time.height + 2;
        pages.y += draw_text(cr, glyph_line(e), glyph_style, margin + 16, pages.y).height + 3;
        for (std::size_t k = 0; k < paragraphs.size(); ++k) {
            // Has an effect mainly for a phenomenon longer than a page, which breaks between
            // paragraphs.
            make_room(pages, heights[k]);
            pages.y += draw_paragraph(cr, paragraphs[k], body_style, margin + 16, pages.y, width - 16) + 4;
        }
    }
    if (stream.phenomena.empty()) draw_text(cr, "No phenomena", body_style, margin, pages.y + 10);
}

}  // namespace

Picture typeset_report(const events::EventStream& stream, const std::optional<WheelChart>& chart, bool with_moon) {
    // The title is made valid UTF-8 once, for both the page headers and the PDF's metadata.
    Pages pages{open_canvas(PictureFormat::pdf, page_width, page_height), readable_text(events::trimmed(stream.job.title))};
    cairo_pdf_surface_set_metadata(pages.canvas.surface.get(), CAIRO_PDF_METADATA_TITLE, pages.title.c_str());
    if (chart) {
        wheel_page(pages, *chart);
        data_page(pages, *chart);
    }
    timeline_pages(pages, stream, with_moon);
    day_by_day(pages, stream);
    return finish_canvas(pages.canvas);
}

}  // namespace pictures
