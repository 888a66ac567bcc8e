#pragma once
// The timeline of a job: one row per span (a contact from entering its orb to leaving it), a bar
// over its days and a mark at each exact pass, the slow bodies' contacts (Jupiter to the Node)
// first and the fast ones' after them, each group in order of the rows' first days; months on
// the axis, the summary with glyphs at the row's start. Contacts of the transiting Moon are left
// out unless asked for. A job that prints sky events has a third group after them: a row of marks
// for the stations of each body that makes any, a row of marks for the lunations and eclipses, and
// a row of short bars for the void-of-course Moon.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "events/event_stream.h"
#include "pictures/canvas.h"

namespace pictures {

enum class TimelineGroup { slow, fast, sky };

struct TimelineRow {
    std::optional<std::size_t> span;  // into the stream's spans; none for a row of sky events
    std::string glyphs;          // '♃ □ ☉'
    std::string summary;         // 'Trans. Jupiter square Natal Sun'
    int64_t first_day = 0;       // local dates as days since 1970-01-01
    int64_t last_day = 0;
    // Local days since 1970-01-01, the fraction the minute of the day: the exact passes, or the
    // sky events of a row of them.
    std::vector<double> exact;
    // A row of sky events has no bar over its days; the void-of-course Moon's row has a short bar
    // from each void's beginning to its end (local days as above).
    std::vector<std::pair<double, double>> voids;
    TimelineGroup group = TimelineGroup::fast;
};

struct Timeline {
    int64_t first_day = 0, last_day = 0;  // the period
    std::vector<TimelineRow> rows;        // slow rows first, the rows of sky events last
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
};
TimelineGeometry timeline_geometry(const Timeline& timeline, std::size_t first_row, std::size_t row_count);
// Left edge of a day (days since 1970), and the top of a row's bar among the rows drawn from
// first_row on (a group's heading stands before its first row drawn).
double day_x(const TimelineGeometry& g, const Timeline& timeline, double day);
double bar_top(const TimelineGeometry& g, const Timeline& timeline, std::size_t first_row, std::size_t row);

// Draws rows first_row to first_row + row_count - 1 with their headings and the axis, the frame's
// top left at (0, 0).
void draw_timeline(cairo_t* cr, const Timeline& timeline, const TimelineGeometry& g, std::size_t first_row,
                   std::size_t row_count);
// The whole timeline as an SVG document or a PNG image.
Picture timeline_picture(const Timeline& timeline, PictureFormat format);

}  // namespace pictures
