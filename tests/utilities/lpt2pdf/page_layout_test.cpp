#ifdef QX_HAVE_LPT2PDF
#include <gtest/gtest.h>

#include "utilities/lpt2pdf/page_layout.h"

namespace {

// DejaVu Sans Mono: advance 1233/2048 em; the printable ASCII ink spans these heights.
constexpr FontMeasures mono{1233.0 / 2048.0, 0.76, 0.24};
constexpr double tolerance_pt = 1e-9;

struct LayoutCase {
    Paper paper;
    int columns;
    int lines;
};

class PageLayoutFit : public testing::TestWithParam<LayoutCase> {};

TEST_P(PageLayoutFit, FrameFitsInsideTheMarginsWithPrinterProportions) {
    const auto [paper, columns, lines] = GetParam();
    const PageLayout layout = fit_page(paper, mono, columns, lines);
    SCOPED_TRACE(std::string(paper.name));

    const double right = column_x(layout, columns) + layout.column_pitch_pt;
    EXPECT_GE(column_x(layout, 1), page_margin_pt - tolerance_pt);
    EXPECT_LE(right, paper.width_pt - page_margin_pt + tolerance_pt);
    const double top_ink = line_baseline(layout, 1) - mono.ascent_em * layout.font_size_pt;
    const double bottom_ink = line_baseline(layout, lines) + mono.descent_em * layout.font_size_pt;
    EXPECT_GE(top_ink, page_margin_pt);
    EXPECT_LE(bottom_ink, paper.height_pt - page_margin_pt);

    // Ten columns to six lines, as on the printer, and the font's advance fills a column.
    EXPECT_NEAR(layout.line_pitch_pt / layout.column_pitch_pt, 10.0 / 6.0, 1e-12);
    EXPECT_NEAR(layout.font_size_pt * mono.advance_em, layout.column_pitch_pt, 1e-12);
    // The characters of two lines do not touch.
    EXPECT_GT(layout.line_pitch_pt, (mono.ascent_em + mono.descent_em) * layout.font_size_pt);

    // The frame is as large as the paper allows: it fills the width or the height.
    const double used_width = columns * layout.column_pitch_pt;
    const double used_height = lines * layout.line_pitch_pt;
    const bool fills_width = std::abs(used_width - (paper.width_pt - 2 * page_margin_pt)) < 1e-9;
    const bool fills_height = std::abs(used_height - (paper.height_pt - 2 * page_margin_pt)) < 1e-9;
    EXPECT_TRUE(fills_width || fills_height);
    // Centred on the sheet.
    EXPECT_NEAR(column_x(layout, 1), paper.width_pt - right, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Papers, PageLayoutFit,
                         testing::Values(LayoutCase{a4_paper, 80, 63}, LayoutCase{letter_paper, 80, 63},
                                         LayoutCase{a4_paper, 132, 63}, LayoutCase{letter_paper, 255, 63},
                                         LayoutCase{a4_paper, 80, 120}));

TEST(PageLayout, TheSheetSizeOfEachPaper) {
    EXPECT_NEAR(a4_paper.width_pt, 210.0 / 25.4 * 72, 1e-3);
    EXPECT_NEAR(a4_paper.height_pt, 297.0 / 25.4 * 72, 1e-3);
    EXPECT_EQ(letter_paper.width_pt, 8.5 * 72);
    EXPECT_EQ(letter_paper.height_pt, 11.0 * 72);
}

TEST(PageLayout, ColumnsAndLinesStepByTheirPitch) {
    const PageLayout layout = fit_page(a4_paper, mono, 80, 63);
    EXPECT_NEAR(column_x(layout, 11) - column_x(layout, 1), 10 * layout.column_pitch_pt, 1e-9);
    EXPECT_NEAR(line_baseline(layout, 7) - line_baseline(layout, 1), 6 * layout.line_pitch_pt, 1e-9);
}

}  // namespace
#endif
