#pragma once
// Page layout: where the character cells of a printed page go on a sheet of paper. All lengths
// are in PDF points (1/72 inch). The cells keep the line printer's proportions, 10 characters
// per inch across and 6 lines per inch down, scaled to fit the paper inside its margins, so a
// circle drawn in characters stays as round as it was on the printer.
#include <string_view>

struct Paper {
    std::string_view name;
    double width_pt = 0;
    double height_pt = 0;
};

inline constexpr Paper a4_paper{"A4", 595.2756, 841.8898};
inline constexpr Paper letter_paper{"US Letter", 612.0, 792.0};

inline constexpr double page_margin_pt = 36.0;
// Height of a printer line over the width of a printer column: (1/6 inch) / (1/10 inch).
inline constexpr double printer_cell_aspect = 10.0 / 6.0;

// Font measures for a font size of 1 (in ems).
struct FontMeasures {
    double advance_em = 0;  // advance of every character of a monospaced font
    double ascent_em = 0;   // baseline up to the top of the highest printable character
    double descent_em = 0;  // baseline down to the bottom of the lowest one
};

struct PageLayout {
    double font_size_pt = 0;
    double column_pitch_pt = 0;
    double line_pitch_pt = 0;
    double left_pt = 0;            // left edge of column 1
    double first_baseline_pt = 0;  // baseline of line 1, from the top of the sheet
};

// Fits a frame of columns by lines into the paper within the margins, centred on the sheet; the
// font size makes the font's advance equal to the column pitch.
PageLayout fit_page(const Paper& paper, const FontMeasures& font, int columns, int lines,
                    double margin_pt = page_margin_pt);

// Left edge of column (from 1) and baseline of line (from 1).
double column_x(const PageLayout& layout, int column);
double line_baseline(const PageLayout& layout, int line);
