/*
 * Scales a grid of character cells to a sheet of paper. fit_page works out the pitches, the font
 * size and the origin once; column_x and line_baseline then step from that origin, counting from
 * 1.
 */
#include "utilities/lpt2pdf/page_layout.h"

#include <algorithm>

PageLayout fit_page(const Paper& paper, const FontMeasures& font, int columns, int lines,
                    double margin_pt) {
    // Keeps the divisions below away from zero when there are no pages or lines.
    columns = std::max(1, columns);
    lines = std::max(1, lines);
    const double room_width = paper.width_pt - 2 * margin_pt;
    const double room_height = paper.height_pt - 2 * margin_pt;
    // The tighter direction decides. For 80 by 63 on A4 the width allows 523.28 / 80 = 6.54 points
    // and the height 769.89 / 105 = 7.33, so the pitch is 6.54.
    const double column_pitch =
        std::min(room_width / columns, room_height / (lines * printer_cell_aspect));
    PageLayout layout;
    layout.column_pitch_pt = column_pitch;
    layout.line_pitch_pt = column_pitch * printer_cell_aspect;
    layout.font_size_pt = column_pitch / font.advance_em;
    layout.left_pt = (paper.width_pt - columns * column_pitch) / 2;
    const double top = (paper.height_pt - lines * layout.line_pitch_pt) / 2;
    // The printable characters sit in the middle of their line.
    const double ink_height = (font.ascent_em + font.descent_em) * layout.font_size_pt;
    const double free_above = (layout.line_pitch_pt - ink_height) / 2;
    layout.first_baseline_pt = top + free_above + font.ascent_em * layout.font_size_pt;
    return layout;
}

double column_x(const PageLayout& layout, int column) {
    return layout.left_pt + (column - 1) * layout.column_pitch_pt;
}

double line_baseline(const PageLayout& layout, int line) {
    return layout.first_baseline_pt + (line - 1) * layout.line_pitch_pt;
}
