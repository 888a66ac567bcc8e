#pragma once
// A drawing surface whose bytes end up in memory: an SVG document, a PNG image or a PDF document
// of one or more pages, all drawn through the same cairo context. Sizes are in points (1/72 inch);
// a PNG has two pixels per point.
#include <memory>
#include <optional>
#include <string>

#include <cairo.h>

#include "common/outcome.h"

namespace pictures {

enum class PictureFormat { svg, png, pdf };

inline constexpr double png_pixels_per_point = 2.0;

struct SurfaceCloser {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextCloser {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

struct Canvas {
    PictureFormat format = PictureFormat::svg;
    double width = 0;   // points
    double height = 0;  // points
    std::unique_ptr<std::string> bytes = std::make_unique<std::string>();
    std::unique_ptr<cairo_surface_t, SurfaceCloser> surface;
    std::unique_ptr<cairo_t, ContextCloser> context;
    cairo_t* cr() const { return context.get(); }
};

// A canvas of the size, its page painted white (a PDF's pages stay as paper).
Canvas open_canvas(PictureFormat format, double width, double height);
// Ends the current page of a PDF and starts the next, painted as the first.
void next_page(Canvas& canvas);

// A picture's bytes, whole, or what cairo reported.
using Picture = Outcome<std::string>;
// Finishes the canvas and gives its bytes, or what cairo reported.
Picture finish_canvas(Canvas& canvas);

}  // namespace pictures
