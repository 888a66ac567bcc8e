/*
 * Draws printed pages with cairo and passes the PDF bytes on as they are made. The calls go in the
 * order start_pdf, add_pdf_page for each page, finish_pdf, and share one PdfWriter that holds the
 * surface, the context, the faces and the layout. start_pdf fixes the font size and the layout for
 * the whole document, so the widest line has to be known before the first page. Drawing errors
 * stay in the cairo context and are looked at in finish_pdf.
 */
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

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};

// Called by cairo with the address of the writer's PdfOutput. That output's write function returns
// nothing, so cairo is told of success each time, and whether the bytes arrived is known only to
// the owner of the closure.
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
    // cairo hands back a face in an error state rather than nullptr, so the status has to be
    // asked; the face is released even then.
    if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        return nullptr;
    }
    return face;
}

// The blank is left out because it has no ink to measure.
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
    // fit_page divides by the advance, so it must not be zero.
    font.advance_em = m.x_advance > 0 ? m.x_advance : 0.6;
    // In cairo y grows downwards and y_bearing is negative for ink above the baseline. A bearing
    // of -0.75 with a height of 1.0 gives an ascent of 0.75 and a descent of 0.25.
    font.ascent_em = -ink.y_bearing;
    font.descent_em = ink.height + ink.y_bearing;
    return font;
}

// Leaves the face it asked about set in the context, so a caller that goes on drawing with another
// must set that one again. The lock on the FreeType face has to be paired with the unlock. Glyph
// index 0 means that the face has no glyph for the code.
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
void draw_fallback(cairo_t* cr, const PdfFaces& faces, const std::string& character, uint32_t code, double x,
                   double baseline, const PageLayout& layout) {
    cairo_font_face_t* chosen = nullptr;
    for (const FontFace& face : faces.fallbacks)
        if (face_has(cr, face.get(), code)) {
            chosen = face.get();
            break;
        }
    // With no face that has the character, the monospaced one draws its sign for a missing glyph,
    // so the column is still filled.
    cairo_set_font_face(cr, chosen ? chosen : faces.mono.get());
    cairo_text_extents_t extents;
    cairo_text_extents(cr, character.c_str(), &extents);
    cairo_save(cr);
    // The origin moves to the cell's left edge on the baseline, so the scaling narrows the glyph
    // without shifting it. A pitch of 6.54 and an advance of 10.9 give a factor of 0.6; the height
    // stays.
    cairo_translate(cr, x, baseline);
    if (extents.x_advance > layout.column_pitch_pt) cairo_scale(cr, layout.column_pitch_pt / extents.x_advance, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, character.c_str());
    cairo_restore(cr);
    // The face was changed before cairo_save, so cairo_restore brings back the fallback face and
    // not the monospaced one.
    cairo_set_font_face(cr, faces.mono.get());
}

// Each line in runs: the characters the monospaced face has are drawn together from the column
// of the first, as a line of plain ASCII always was; any other alone in its column.
void draw_page(cairo_t* cr, const PdfFaces& faces, const PrintedPage& page, const PageLayout& layout) {
    for (std::size_t l = 0; l < page.lines.size(); ++l) {
        const std::string& line = page.lines[l];
        if (line.empty()) continue;
        const double baseline = line_baseline(layout, static_cast<int>(l) + 1);
        std::string run;
        int run_column = 1;
        int column = 1;
        // A run needs only its starting point, because the font size makes the font's advance
        // equal to the column pitch.
        const auto end_run = [&] {
            if (run.empty()) return;
            cairo_move_to(cr, column_x(layout, run_column), baseline);
            cairo_show_text(cr, run.c_str());
            run.clear();
        };
        // The position moves by bytes but the column by one for each character. In a line of two
        // letters, a three-byte character the face lacks and another letter, the runs start at
        // columns 1 and 4 and the fallback stands in column 3.
        for (std::size_t at = 0; at < line.size(); ++column) {
            const TextCharacter c = character_at(line, at);
            const std::string character = line.substr(at, c.bytes);
            at += c.bytes;
            // ASCII is taken without a lookup in the font, which spares plain lines a query for
            // every character.
            if (c.code < 0x80 || face_has(cr, faces.mono.get(), c.code)) {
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

bool start_pdf(PdfWriter& pdf, const Paper& paper, const std::string& title, int columns, PdfOutput output) {
    // cairo keeps the address of pdf.output, not the local parameter, so the writer must stay
    // where it is until the surface is gone.
    pdf.output = output;
    pdf.surface.reset(cairo_pdf_surface_create_for_stream(write_bytes, &pdf.output, paper.width_pt, paper.height_pt));
    pdf.context.reset(cairo_create(pdf.surface.get()));
    cairo_t* cr = pdf.context.get();
    // A context made on a failed surface takes over its error, so this one test covers both calls.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        pdf.error = std::string("cannot start the PDF: ") + cairo_status_to_string(cairo_status(cr));
        return false;
    }
    cairo_pdf_surface_set_metadata(pdf.surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(pdf.surface.get(), CAIRO_PDF_METADATA_CREATOR, "lpt2pdf");

    const FontFace face(font_from_file(mono_font_file), cairo_font_face_destroy);
    pdf.font_file_used = face != nullptr;
    if (face)
        cairo_set_font_face(cr, face.get());
    else
        cairo_select_font_face(cr, mono_font_family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // cairo_get_font_face only lends the face; the added reference lets faces.mono release it
    // later, whether it came from the file or by family name.
    pdf.faces.mono.reset(cairo_font_face_reference(cairo_get_font_face(cr)));
    for (const char* file : fallback_font_files)
        if (cairo_font_face_t* fallback = font_from_file(file)) pdf.faces.fallbacks.emplace_back(fallback, cairo_font_face_destroy);
    cairo_font_options_t* options = cairo_font_options_create();
    // Has to come before measure_font: at a font size of 1, an advance rounded to whole units
    // would be useless.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    const FontMeasures font = measure_font(cr);
    // A widest line of 100 columns shrinks the cells on every page, from 6.54 to 5.23 points on
    // A4.
    pdf.layout = fit_page(paper, font, std::max(sheet_columns, columns), sheet_lines);
    // measure_font left the size at 1.
    cairo_set_font_size(cr, pdf.layout.font_size_pt);
    cairo_set_source_rgb(cr, 0, 0, 0);
    return true;
}

void add_pdf_page(PdfWriter& pdf, const PrintedPage& page) {
    draw_page(pdf.context.get(), pdf.faces, page, pdf.layout);
    cairo_show_page(pdf.context.get());
}

bool finish_pdf(PdfWriter& pdf) {
    // Read before the context is released, since an error in any earlier drawing call is kept
    // there.
    const cairo_status_t drawing = cairo_status(pdf.context.get());
    pdf.context.reset();
    if (drawing != CAIRO_STATUS_SUCCESS) {
        pdf.error = std::string("cannot draw the pages: ") + cairo_status_to_string(drawing);
        return false;
    }
    // Finishing sends the remaining bytes through write_bytes, so the output's closure must still
    // be usable here.
    cairo_surface_finish(pdf.surface.get());
    const cairo_status_t status = cairo_surface_status(pdf.surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        pdf.error = std::string("cannot write the PDF: ") + cairo_status_to_string(status);
        return false;
    }
    return true;
}
