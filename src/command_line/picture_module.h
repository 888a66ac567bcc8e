#pragma once
// The pictures of a job (the wheels, the timeline, the typeset report) are drawn by a module of
// their own, which QXJOB opens only when a picture is asked for: the text layout they need
// (Pango, with GLib and HarfBuzz) is loaded with it, and a job without pictures runs without any
// of it. The module stands at one fixed place relative to the running program (its folder's
// lib/orbwright/job_pictures.so beside bin/, in the build tree as in an installation) and hands
// out one table of drawing functions over the plain records below; QXJOB writes the bytes they
// give as it writes every other file.
#include <optional>
#include <string>

#include "common/outcome.h"
#include "common/table.h"
#include "events/event_stream.h"
#include "formats/aspect_file.h"
#include "formats/chart_file.h"
#include "formats/title_file.h"

namespace command_line {

enum class PictureFormat { svg, png };

// The transiting bodies 1 to 11 of one instant, on the outer ring of a bi-wheel.
struct TransitRing {
    std::string label;            // the instant as shown beside the wheel
    Table<float, 11> longitudes;  // degrees
    Table<bool, 11> retrograde;
};

// What a drawn wheel shows: the chart as its chart file holds it, the title lines, the job's
// aspect table and, for a bi-wheel, the ring of one instant.
struct WheelInputs {
    ChartRecord chart;
    TitleFile titles;
    AspectFile aspects;
    std::optional<TransitRing> transits;
};

// A picture's bytes, whole (an SVG document, a PNG image, a PDF document), or why it could not
// be drawn.
using DrawnPicture = Outcome<std::string>;

// Changed whenever the table or one of its records changes.
inline constexpr int picture_table_version = 1;

struct PictureDrawers {
    int version = picture_table_version;
    // The revision of the sources the module was built from (suite_revision()): a module of
    // another build is refused.
    const char* (*revision)() = nullptr;
    DrawnPicture (*wheel)(const WheelInputs& wheel, PictureFormat format) = nullptr;
    // The timeline of the stream's spans; the transiting Moon's contacts only when asked for.
    DrawnPicture (*timeline)(const events::EventStream& stream, bool with_moon, PictureFormat format) = nullptr;
    // The typeset report as a PDF document, with the wheel and the chart's data first when the
    // job has a chart (nullptr for none).
    DrawnPicture (*typeset_report)(const events::EventStream& stream, const WheelInputs* chart, bool with_moon) = nullptr;
};

// The module's one entry point, found by this name (C linkage): the module's table.
inline constexpr const char* picture_module_entry = "qx_picture_drawers";
using PictureModuleEntry = const PictureDrawers* (*)();

// Where the module is for the running program, as an absolute path.
std::string picture_module_path();
// The table, the module opened on the first call and kept open; or why it cannot be, naming the
// module's path.
Outcome<const PictureDrawers*> picture_drawers();

}  // namespace command_line
