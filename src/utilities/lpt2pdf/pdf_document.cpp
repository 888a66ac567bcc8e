#include "utilities/lpt2pdf/pdf_document.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

cairo_status_t write_bytes(void* closure, const unsigned char* data, unsigned int length) {
    const PdfOutput& output = *static_cast<const PdfOutput*>(closure);
    output.write(output.closure, data, length);
    return CAIRO_STATUS_SUCCESS;
}

// The font by its file, so that the document never depends on which fonts fontconfig knows;
// nullptr when the file is not there.
cairo_font_face_t* font_from_file(const char* path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(path));
    FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern.get());
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

std::string printable_ascii() {
    std::string all;
    for (char c = '!'; c <= '~'; ++c) all.push_back(c);
    return all;
}

// Measures at a font size of 1, without hinting, as the PDF keeps the outlines unscaled.
FontMeasures measure_font(cairo_t* cr) {
    cairo_set_font_size(cr, 1.0);
    cairo_text_extents_t ink;
    cairo_text_extents(cr, printable_ascii().c_str(), &ink);
    cairo_text_extents_t m;
    cairo_text_extents(cr, "M", &m);
    FontMeasures font;
    font.advance_em = m.x_advance > 0 ? m.x_advance : 0.6;
    font.ascent_em = -ink.y_bearing;
    font.descent_em = ink.height + ink.y_bearing;
    return font;
}

void draw_page(cairo_t* cr, const PrintedPage& page, const PageLayout& layout) {
    for (std::size_t l = 0; l < page.lines.size(); ++l) {
        const std::string& line = page.lines[l];
        if (line.empty()) continue;
        cairo_move_to(cr, column_x(layout, 1), line_baseline(layout, static_cast<int>(l) + 1));
        cairo_show_text(cr, line.c_str());
    }
}

}  // namespace

bool start_pdf(PdfWriter& pdf, const Paper& paper, const std::string& title, int columns, PdfOutput output) {
    pdf.output = output;
    pdf.surface.reset(cairo_pdf_surface_create_for_stream(write_bytes, &pdf.output, paper.width_pt, paper.height_pt));
    pdf.context.reset(cairo_create(pdf.surface.get()));
    cairo_t* cr = pdf.context.get();
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        pdf.error = std::string("cannot start the PDF: ") + cairo_status_to_string(cairo_status(cr));
        return false;
    }
    cairo_pdf_surface_set_metadata(pdf.surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(pdf.surface.get(), CAIRO_PDF_METADATA_CREATOR, "lpt2pdf");

    pdf.face.reset(font_from_file(mono_font_file));
    pdf.font_file_used = pdf.face != nullptr;
    if (pdf.face)
        cairo_set_font_face(cr, pdf.face.get());
    else
        cairo_select_font_face(cr, mono_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    const FontMeasures font = measure_font(cr);
    pdf.layout = fit_page(paper, font, std::max(sheet_columns, columns), sheet_lines);
    cairo_set_font_size(cr, pdf.layout.font_size_pt);
    cairo_set_source_rgb(cr, 0, 0, 0);
    return true;
}

void add_pdf_page(PdfWriter& pdf, const PrintedPage& page) {
    draw_page(pdf.context.get(), page, pdf.layout);
    cairo_show_page(pdf.context.get());
}

bool finish_pdf(PdfWriter& pdf) {
    const cairo_status_t drawing = cairo_status(pdf.context.get());
    pdf.context.reset();
    if (drawing != CAIRO_STATUS_SUCCESS) {
        pdf.error = std::string("cannot draw the pages: ") + cairo_status_to_string(drawing);
        return false;
    }
    cairo_surface_finish(pdf.surface.get());
    const cairo_status_t status = cairo_surface_status(pdf.surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        pdf.error = std::string("cannot write the PDF: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}
