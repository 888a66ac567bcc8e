#pragma once
// The timeline of a job: one row per span (a contact from entering its orb to leaving it), a bar
// over its days and a mark at each exact pass, the slow bodies' contacts (Jupiter to the Node)
// first, the fast ones' after them, then the aspects of progressed and directed points, each
// group in order of the rows' first days; then a row for the solar and one for the lunar returns,
// each return a mark on its day; last, in a job that prints sky events, a row of marks for the
// stations of each body that makes any, a row of marks for the lunations and eclipses, and a row
// of short bars for the void-of-course Moon. Months on the axis, the summary with glyphs at the
// row's start. Contacts of the transiting Moon are left out unless asked for (the progressed
// Moon's are not the transiting Moon's).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/event_stream.h"
#include "pictures/canvas.h"

namespace pictures {

// The groups of rows, each under a heading of its own, in the order they are drawn.
enum class TimelineGroup { slow, fast, techniques, returns, sky };

struct TimelineRow {
    std::optional<std::size_t> span;  // into the stream's spans; none for a row of returns or sky events
    std::string glyphs;          // '♃ □ ☉'
    std::string summary;         // 'Trans. Jupiter square Natal Sun'
    int64_t first_day = 0;       // local dates as days since 1970-01-01
    int64_t last_day = 0;
    // Local days since 1970-01-01, the fraction the minute of the day: the exact passes, or the
    // returns of a row of returns, the sky events of a row of them.
    std::vector<double> exact;
    // A row of sky events has no bar over its days; the void-of-course Moon's row has a short bar
    // from each void's beginning to its end (local days as above).
    std::vector<std::pair<double, double>> voids;
    TimelineGroup group = TimelineGroup::fast;
};

struct Timeline {
    int64_t first_day = 0, last_day = 0;  // the period
    std::vector<TimelineRow> rows;        // by group, in the order of the groups
    std::size_t slow_rows = 0;
    std::size_t sky_rows = 0;
};

// Whether a span's transiting bodies are all slow ones (Jupiter, Saturn, Uranus, Neptune, Pluto,
// the Node), and whether one of them is the Moon.
bool slow_contact(const JournalEvent& e);
bool moon_contact(const JournalEvent& e);

Timeline timeline_of(const events::EventStream& stream, bool with_moon);

struct TimelineGeometry {
    double width = 0, height = 0;
    double plot_left = 0, plot_width = 0;
    double day_width = 0;
    double axis_top = 0;        // the month names stand above it
    double row_height = 0, bar_height = 0;
    double void_bar_height = 0;  // lower than a contact's bar
    double heading_height = 0;  // of a group's heading
    double return_mark_height = 0;  // of the triangle that marks a return
};
TimelineGeometry timeline_geometry(const Timeline& timeline, std::size_t first_row, std::size_t row_count);
// Left edge of a day (days since 1970), and the top of a row's bar among the rows drawn from
// first_row on (a group's heading stands before its first row drawn; for a row of returns, the
// top of its marks).
double day_x(const TimelineGeometry& g, const Timeline& timeline, double day);
double bar_top(const TimelineGeometry& g, const Timeline& timeline, std::size_t first_row, std::size_t row);

// Draws rows first_row to first_row + row_count - 1 with their headings and the axis, the frame's
// top left at (0, 0).
void draw_timeline(cairo_t* cr, const Timeline& timeline, const TimelineGeometry& g, std::size_t first_row,
                   std::size_t row_count);
// The whole timeline as an SVG document or a PNG image.
Picture timeline_picture(const Timeline& timeline, PictureFormat format);

}  // namespace pictures
