#pragma once
// The PDF document: one PDF page per printed page, every character in its cell of the page
// layout, in DejaVu Sans Mono; a character it lacks in the first of the fallback faces that has
// it (DejaVu Sans, then Droid Sans Fallback for Chinese, Japanese and Korean), narrowed to its
// cell where it is wider.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cairo.h>

#include "utilities/lpt2pdf/page_layout.h"
#include "utilities/lpt2pdf/page_split.h"

inline constexpr const char* mono_font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* mono_font_family = "DejaVu Sans Mono";
inline constexpr const char* fallback_font_files[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

// A PDF document written page by page: its bytes go to the output as they are made, so that a
// printer file of any length is turned into a PDF in the same memory.
struct PdfOutput {
    void* closure = nullptr;
    void (*write)(void* closure, const unsigned char* data, unsigned int length) = nullptr;
};
using FontFace = std::unique_ptr<cairo_font_face_t, void (*)(cairo_font_face_t*)>;
// The faces a page is drawn with: the monospaced one, and those a character it lacks is taken
// from.
struct PdfFaces {
    FontFace mono{nullptr, cairo_font_face_destroy};
    std::vector<FontFace> fallbacks;
};
struct PdfWriter {
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> surface{nullptr, cairo_surface_destroy};
    std::unique_ptr<cairo_t, void (*)(cairo_t*)> context{nullptr, cairo_destroy};
    PdfFaces faces;
    PdfOutput output;
    std::optional<std::string> error;
    bool font_file_used = false; // false: the font was found by family name instead of by file
    PageLayout layout;
};

// Starts the document on the paper; the frame is sheet_columns by sheet_lines, or columns wide
// when that is more (the widest line of all its pages). False, with the error, when it cannot.
bool start_pdf(PdfWriter& pdf, const Paper& paper, const std::string& title, int columns, PdfOutput output);
void add_pdf_page(PdfWriter& pdf, const PrintedPage& page);
// Ends the document, its last bytes written; false, with the error, when drawing failed.
bool finish_pdf(PdfWriter& pdf);
