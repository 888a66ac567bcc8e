// The picture module QXJOB opens (command_line/picture_module.h): its table of drawing functions,
// each taking the command line's records to the pictures' own. Built as a loadable module of its
// own, never into QXJOB; only its entry point is visible outside it.
#include "command_line/picture_module.h"
#include "common/program_about.h"
#include "pictures/timeline.h"
#include "pictures/typeset_report.h"
#include "pictures/wheel_drawing.h"

namespace command_line {

namespace {

pictures::PictureFormat format_of(PictureFormat format) {
    return format == PictureFormat::png ? pictures::PictureFormat::png : pictures::PictureFormat::svg;
}

pictures::WheelChart wheel_chart_of(const WheelInputs& wheel) {
    pictures::WheelChart chart{wheel.chart, wheel.titles, wheel.aspects, std::nullopt};
    if (wheel.transits)
        chart.transits = pictures::TransitRing{wheel.transits->label, wheel.transits->longitudes,
                                               wheel.transits->retrograde};
    return chart;
}

DrawnPicture wheel(const WheelInputs& inputs, PictureFormat format) {
    return pictures::wheel_picture(wheel_chart_of(inputs), format_of(format));
}

DrawnPicture timeline(const events::EventStream& stream, bool with_moon, PictureFormat format) {
    return pictures::timeline_picture(pictures::timeline_of(stream, with_moon), format_of(format));
}

DrawnPicture typeset_report(const events::EventStream& stream, const WheelInputs* chart, bool with_moon) {
    return pictures::typeset_report(stream, chart ? std::optional(wheel_chart_of(*chart)) : std::nullopt, with_moon);
}

const PictureDrawers drawers{picture_table_version, suite_revision, wheel, timeline, typeset_report};

}  // namespace

}  // namespace command_line

extern "C" __attribute__((visibility("default"))) const command_line::PictureDrawers* qx_picture_drawers() {
    return &command_line::drawers;
}
