#include "utilities/lpt2pdf/pdf_document.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include "common/utf8_text.h"

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
struct FaceDeleter {
    void operator()(cairo_font_face_t* f) const { cairo_font_face_destroy(f); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;
using FontFace = std::unique_ptr<cairo_font_face_t, FaceDeleter>;

cairo_status_t append_bytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// The font by its file, so that the document never depends on which fonts fontconfig knows;
// nullptr when the file is not there.
FontFace font_from_file(const char* path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
    if (!pattern) return nullptr;
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(path));
    FcPatternAddInteger(pattern.get(), FC_INDEX, 0);
    FontFace face(cairo_ft_font_face_create_for_pattern(pattern.get()));
    if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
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

// The faces a page is drawn with: the monospaced one, and those a character it lacks is taken
// from, each with whether it has a code point.
struct Faces {
    cairo_font_face_t* mono = nullptr;
    std::vector<FontFace> fallbacks;
};

bool face_has(cairo_t* cr, cairo_font_face_t* face, uint32_t code) {
    cairo_set_font_face(cr, face);
    cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
    FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
    if (!ft) return false;
    const bool has = FT_Get_Char_Index(ft, code) != 0;
    cairo_ft_scaled_font_unlock_face(scaled);
    return has;
}

// One character the monospaced face lacks, in the first fallback face that has it, in its cell:
// narrowed to the cell's width where its glyph is wider.
void draw_fallback(cairo_t* cr, const Faces& faces, const std::string& character, uint32_t code, double x,
                   double baseline, const PageLayout& layout) {
    cairo_font_face_t* chosen = nullptr;
    for (const FontFace& face : faces.fallbacks)
        if (face_has(cr, face.get(), code)) {
            chosen = face.get();
            break;
        }
    cairo_set_font_face(cr, chosen ? chosen : faces.mono);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, character.c_str(), &extents);
    cairo_save(cr);
    cairo_translate(cr, x, baseline);
    if (extents.x_advance > layout.column_pitch_pt) cairo_scale(cr, layout.column_pitch_pt / extents.x_advance, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, character.c_str());
    cairo_restore(cr);
    cairo_set_font_face(cr, faces.mono);
}

// Each line in runs: the characters the monospaced face has are drawn together from the column
// of the first, as a line of plain ASCII always was; any other alone in its column.
void draw_page(cairo_t* cr, const Faces& faces, const PrintedPage& page, const PageLayout& layout) {
    for (std::size_t l = 0; l < page.lines.size(); ++l) {
        const std::string& line = page.lines[l];
        if (line.empty()) continue;
        const double baseline = line_baseline(layout, static_cast<int>(l) + 1);
        std::string run;
        int run_column = 1;
        int column = 1;
        const auto end_run = [&] {
            if (run.empty()) return;
            cairo_move_to(cr, column_x(layout, run_column), baseline);
            cairo_show_text(cr, run.c_str());
            run.clear();
        };
        for (std::size_t at = 0; at < line.size(); ++column) {
            const TextCharacter c = character_at(line, at);
            const std::string character = line.substr(at, c.bytes);
            at += c.bytes;
            if (c.code < 0x80 || face_has(cr, faces.mono, c.code)) {
                if (run.empty()) run_column = column;
                run += character;
                continue;
            }
            end_run();
            draw_fallback(cr, faces, character, c.code, column_x(layout, column), baseline, layout);
        }
        end_run();
    }
}

}  // namespace

PdfDocument render_pdf(const std::vector<PrintedPage>& pages, const Paper& paper,
                       const std::string& title) {
    PdfDocument document;
    Surface surface(cairo_pdf_surface_create_for_stream(append_bytes, &document.bytes,
                                                        paper.width_pt, paper.height_pt));
    Context cr(cairo_create(surface.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        document.error = std::string("cannot start the PDF: ") + cairo_status_to_string(cairo_status(cr.get()));
        return document;
    }
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "lpt2pdf");

    FontFace face = font_from_file(mono_font_file);
    document.font_file_used = face != nullptr;
    if (face)
        cairo_set_font_face(cr.get(), face.get());
    else
        cairo_select_font_face(cr.get(), mono_font_family, CAIRO_FONT_SLANT_NORMAL,
                               CAIRO_FONT_WEIGHT_NORMAL);
    Faces faces;
    faces.mono = cairo_get_font_face(cr.get());
    cairo_font_face_reference(faces.mono);
    for (const char* file : fallback_font_files)
        if (FontFace fallback = font_from_file(file)) faces.fallbacks.push_back(std::move(fallback));
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr.get(), options);
    cairo_font_options_destroy(options);

    const FontMeasures font = measure_font(cr.get());
    const int columns = std::max(sheet_columns, widest_line(pages));
    document.layout = fit_page(paper, font, columns, sheet_lines);
    cairo_set_font_size(cr.get(), document.layout.font_size_pt);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);

    for (const PrintedPage& page : pages) {
        draw_page(cr.get(), faces, page, document.layout);
        cairo_show_page(cr.get());
    }
    cairo_font_face_destroy(faces.mono);
    const cairo_status_t drawing = cairo_status(cr.get());
    cr.reset();
    if (drawing != CAIRO_STATUS_SUCCESS) {
        document.error = std::string("cannot draw the pages: ") + cairo_status_to_string(drawing);
        return document;
    }
    cairo_surface_finish(surface.get());
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        document.error = std::string("cannot write the PDF: ") + cairo_status_to_string(status);
        document.bytes.clear();
    }
    return document;
}
