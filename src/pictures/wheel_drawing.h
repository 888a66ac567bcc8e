#pragma once
// The drawn chart wheel: the ring of the signs with their glyphs and degree ticks, the house
// cusps with their numbers, the angles, the bodies' glyphs with their positions, the aspect lines
// across the centre, the transiting bodies on an outer ring for a bi-wheel, and the chart's data
// beside it.
#include "pictures/canvas.h"
#include "pictures/text.h"
#include "pictures/wheel_chart.h"
#include "pictures/wheel_layout.h"

namespace pictures {

// The style of an aspect line by the aspect's quality: harmonious (-1) solid blue, discordant (0)
// dashed red, either (any other) dotted green.
struct AspectLineStyle {
    Colour colour;
    double dash = 0;  // points on and off; 0 for a solid line
};
AspectLineStyle aspect_line_style(int quality);

// The body glyphs' size in points; a test finds them by drawing one alone.
inline constexpr double body_glyph_size = 17;

// Draws the wheel, and its data beside it when asked, in the geometry's frame (0, 0 at its top
// left).
void draw_wheel(cairo_t* cr, const WheelChart& chart, const WheelGeometry& g, bool with_data = true);
// The wheel alone as an SVG document or a PNG image.
Picture wheel_picture(const WheelChart& chart, PictureFormat format);
// One body glyph drawn as the wheel draws it, centred on (x, y), on a canvas of its own.
Picture body_glyph_picture(int point, double x, double y);

}  // namespace pictures
