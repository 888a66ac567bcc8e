#pragma once
// Text through Pango in DejaVu Sans (fonts-dejavu-core), which holds the planet, sign and major
// aspect glyphs. The sextile sign (U+26B9) is not in the font: wherever it stands in a text it is
// drawn as a path of three crossing strokes in the place Pango keeps for it. Sizes are in points;
// hinting is off, so a text measures the same on every surface.
#include <string>

#include <cairo.h>

namespace pictures {

struct Colour {
    double red = 0, green = 0, blue = 0;
};

struct TextStyle {
    double size = 10;  // points, the font's em
    bool bold = false;
    Colour colour;
};

// Where a drawn text stands: its logical box (the line's height, the advance widths).
struct TextBox {
    double x = 0, y = 0, width = 0, height = 0;
};

enum class Anchor { left, centre, right };

// The box a one-line text takes.
TextBox measure_text(cairo_t* cr, const std::string& text, const TextStyle& style);
// Draws a one-line text with its box's top at y and its left, centre or right at x.
TextBox draw_text(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                  Anchor anchor = Anchor::left);
// Draws a one-line text centred on (x, y).
TextBox draw_text_centred(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);
// A paragraph wrapped to width, its top at y; gives its height. With draw false it only measures.
double draw_paragraph(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                      double width, bool draw = true);

void set_colour(cairo_t* cr, const Colour& colour);

}  // namespace pictures

namespace pictures {
// A text of the records as Pango takes it: valid UTF-8 stays as it is, anything else is read as
// Latin-1.
std::string readable_text(const std::string& bytes);
}  // namespace pictures
