#pragma once
// The PDF document: one PDF page per printed page, every character in its cell of the page
// layout, in DejaVu Sans Mono; a character it lacks in the first of the fallback faces that has
// it (DejaVu Sans, then Droid Sans Fallback for Chinese, Japanese and Korean), narrowed to its
// cell where it is wider.
#include <optional>
#include <string>
#include <vector>

#include "utilities/lpt2pdf/page_layout.h"
#include "utilities/lpt2pdf/page_split.h"

inline constexpr const char* mono_font_file = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
inline constexpr const char* mono_font_family = "DejaVu Sans Mono";
inline constexpr const char* fallback_font_files[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

struct PdfDocument {
    std::string bytes;           // the whole PDF file
    std::optional<std::string> error;
    bool font_file_used = false; // false: the font was found by family name instead of by file
    PageLayout layout;
};

// Renders the pages (at least one) on the paper; the frame is sheet_columns by sheet_lines, or
// wider when a line is longer.
PdfDocument render_pdf(const std::vector<PrintedPage>& pages, const Paper& paper,
                       const std::string& title);
