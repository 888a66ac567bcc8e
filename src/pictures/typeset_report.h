#pragma once
// The typeset report of a job as a PDF document: for a natal job the drawn wheel and the chart's
// data (positions, houses, the aspect grid) first, then the timeline of its spans, then the day by
// day report in a proportional font, each phenomenon with its time, its line with glyphs and its
// interpretation as paragraphs; every page has a header with the job's title and its number.
#include <optional>

#include "events/event_stream.h"
#include "pictures/canvas.h"
#include "pictures/wheel_chart.h"

namespace pictures {

// The heading of the day by day part, after which the phenomena follow in print order.
inline constexpr const char* day_by_day_heading = "Day by day";

Picture typeset_report(const events::EventStream& stream, const std::optional<WheelChart>& chart, bool with_moon);

}  // namespace pictures
