/*
 * Draws SVG, PDF or PNG pictures through cairo and collects the finished bytes in a string.
 * open_canvas sets up surface and context, the caller draws through cr(), with next_page between
 * PDF pages, and finish_canvas ends the work. cairo errors are not tested on opening; they stay in
 * the context or surface until finish_canvas reports them. A canvas is finished once, since its
 * context and bytes are given up.
 */
#include "pictures/canvas.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>

namespace pictures {

namespace {

// The closure must be the canvas's byte string. Bytes are added at the end, so pieces must arrive
// in document order.
cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

void paint_white(Canvas& canvas) {
    if (canvas.format == PictureFormat::pdf) return;
    // Save and restore keep white from staying the source colour for the caller's drawing.
    cairo_save(canvas.cr());
    cairo_set_source_rgb(canvas.cr(), 1, 1, 1);
    cairo_paint(canvas.cr());
    cairo_restore(canvas.cr());
}

}  // namespace

Canvas open_canvas(PictureFormat format, double width, double height) {
    Canvas canvas;
    canvas.format = format;
    canvas.width = width;
    canvas.height = height;
    switch (format) {
        case PictureFormat::svg:
            // cairo keeps this pointer until the surface is finished. The string lives on the
            // heap, so its address holds when the Canvas is moved.
            canvas.surface.reset(cairo_svg_surface_create_for_stream(append_bytes, canvas.bytes.get(), width, height));
            // Points as the document's unit, so that a coordinate in the file is one drawn.
            cairo_svg_surface_set_document_unit(canvas.surface.get(), CAIRO_SVG_UNIT_PT);
            break;
        case PictureFormat::pdf:
            canvas.surface.reset(cairo_pdf_surface_create_for_stream(append_bytes, canvas.bytes.get(), width, height));
            cairo_pdf_surface_set_metadata(canvas.surface.get(), CAIRO_PDF_METADATA_CREATOR, "ORBWRIGHT Skyledger");
            break;
        case PictureFormat::png: {
            // Rounds to the nearest pixel: a width of 595.28 points gives 1190.56, so 1191 pixels.
            const int w = static_cast<int>(width * png_pixels_per_point + 0.5);
            const int h = static_cast<int>(height * png_pixels_per_point + 0.5);
            canvas.surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h));
            // With this scale callers draw in points for a PNG too.
            cairo_surface_set_device_scale(canvas.surface.get(), png_pixels_per_point, png_pixels_per_point);
            break;
        }
    }
    canvas.context.reset(cairo_create(canvas.surface.get()));
    paint_white(canvas);
    return canvas;
}

void next_page(Canvas& canvas) {
    cairo_show_page(canvas.cr());
    // On a PNG this would cover what is already drawn; on a PDF it does nothing.
    paint_white(canvas);
}

Picture finish_canvas(Canvas& canvas) {
    // Must be read before the context is released, as drawing errors are held there.
    const cairo_status_t drawing = cairo_status(canvas.cr());
    if (drawing != CAIRO_STATUS_SUCCESS) return failure(std::string("cannot draw: ") + cairo_status_to_string(drawing));
    canvas.context.reset();
    if (canvas.format == PictureFormat::png) {
        // Pending drawing must reach the pixels before they are read for the PNG.
        cairo_surface_flush(canvas.surface.get());
        const cairo_status_t written =
            cairo_surface_write_to_png_stream(canvas.surface.get(), append_bytes, canvas.bytes.get());
        if (written != CAIRO_STATUS_SUCCESS)
            return failure(std::string("cannot make the PNG: ") + cairo_status_to_string(written));
    } else {
        // SVG and PDF are complete only after this call, which sends the remaining bytes to
        // append_bytes.
        cairo_surface_finish(canvas.surface.get());
    }
    const cairo_status_t status = cairo_surface_status(canvas.surface.get());
    if (status != CAIRO_STATUS_SUCCESS) return failure(std::string("cannot write: ") + cairo_status_to_string(status));
    return std::move(*canvas.bytes);
}

}  // namespace pictures
