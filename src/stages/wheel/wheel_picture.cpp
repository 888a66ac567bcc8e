#include "stages/wheel/wheel_picture.h"

#include <cctype>

#include "common/utf8_text.h"

namespace wheel {

namespace {

// The wheel as it is drawn, with its fields marked: "A1........" is the slot of house 1 (A) in
// row 1; "aD", "aS", "aM" the degree, sign and minute texts of cusp 1 (a); "01~~~" centre row 1,
// as wide as its row. Everything else is printed as it stands.
const Table<const char*, wheel_line_count> picture{{
    "                                 *  jDjSjM  *",
    "                        *   J1........ * I8........  *",
    "                    kD      J2........   I7........      iD",
    "                  kS        J3........ * I6........        iS",
    "                kM *        J4........   I5........        * iM",
    "              *             J5........ * I4........             *",
    "                     *      J6........   I3........      *",
    "            K1........      J7........ * I2........      H8........",
    "            K2........ *    J8........   I1........    * H7........",
    "        *   K3........                 *                 H6........   *",
    "            K4........   *                           *   H5........",
    "     lD     K5........                 *                 H4........     hD",
    "    lS      K6........     *                       *     H3........      hS",
    "   lM   *   K7........                 *                 H2........   *   hM",
    "           *K8........       *     * * * * *     *       H1........*",
    "  *           *                *01~~~~~~~~~~~~~*                *           *",
    "    L1........   *           *02~~~~~~~~~~~~~~~~~*           *   G8........",
    "    L2........      *      *03~~~~~~~~~~~~~~~~~~~~~*      *      G7........",
    "    L3........         *  *04~~~~~~~~~~~~~~~~~~~~~~~*  *         G6........",
    "    L4........           *05~~~~~~~~~~~~~~~~~~~~~~~~~*           G5........",
    "    L5........          *06~~~~~~~~~~~~~~~~~~~~~~~~~~~*          G4........",
    "*   L6........          07~~~~~~~~~~~~~~~~~~~~~~~~~~~~~          G3........   *",
    "    L7........         *08~~~~~~~~~~~~~~~~~~~~~~~~~~~~~*         G2........",
    "aD  L8........          09~~~~~~~~~~~~~~~~~~~~~~~~~~~~~          G1........  gD",
    "aS * * * * * * * * * * *10~~~~~~~~~~~~~~~~~~~~~~~~~~~~~* * * * * * * * * * * gS",
    "aM  A1........          11~~~~~~~~~~~~~~~~~~~~~~~~~~~~~          F8........  gM",
    "    A2........         *12~~~~~~~~~~~~~~~~~~~~~~~~~~~~~*         F7........",
    "*   A3........          13~~~~~~~~~~~~~~~~~~~~~~~~~~~~~          F6........   *",
    "    A4........          *14~~~~~~~~~~~~~~~~~~~~~~~~~~~*          F5........",
    "    A5........           *15~~~~~~~~~~~~~~~~~~~~~~~~~*           F4........",
    "    A6........         *  *16~~~~~~~~~~~~~~~~~~~~~~~*  *         F3........",
    "    A7........      *      *17~~~~~~~~~~~~~~~~~~~~~*      *      F2........",
    "    A8........   *           *18~~~~~~~~~~~~~~~~~*           *   F1........",
    "  *           *                *19~~~~~~~~~~~~~*                *           *",
    "           *B1........       *     * * * * *     *       E8........*",
    "   bD   *   B2........                 *                 E7........   *   fD",
    "    bS      B3........     *                       *     E6........      fS",
    "     bM     B4........                 *                 E5........     fM",
    "            B5........   *                           *   E4........",
    "        *   B6........                 *                 E3........   *",
    "            B7........ *    C1........   D8........    * E2........",
    "            B8........      C2........ * D7........      E1........",
    "                     *      C3........   D6........      *",
    "              *             C4........ * D5........             *",
    "                cD *        C5........   D4........        * eD",
    "                  cS        C6........ * D3........        eS",
    "                    cM      C7........   D2........      eM",
    "                        *   C8........ * D1........  *",
    "                                  *  dDdSdM  *",}};

// Half of the test for a slot field; draw_wheel also wants a digit from 1 to 8 next. Capitals mark
// houses and small letters cusps, so C5 is a slot of house 3 and cD the degrees of cusp 3.
bool is_house_letter(char c) { return c >= 'A' && c <= 'L'; }
bool is_cusp_letter(char c) { return c >= 'a' && c <= 'l'; }

}  // namespace

// A width counts the two digits of the row number as well as the tildes after them: row 1 is 2 +
// 13 = 15 wide, rows 7 to 13 are 31. draw_wheel skips by this number without counting tildes, so a
// change here needs the same change in the picture.
const Table<int, centre_row_count>& centre_row_widths() {
    static const Table<int, centre_row_count> widths{
        {15, 19, 23, 25, 27, 29, 31, 31, 31, 31, 31, 31, 31, 29, 27, 25, 23, 19, 15}};
    return widths;
}

// Lines count from 1 to 49, as in draw_wheel. The pointer leads to a string literal, so it stays
// valid.
const char* wheel_picture_line(int line) { return picture[line]; }

// width must not be negative: the cast to an unsigned type would turn -1 into a huge width.
std::string fitted(const std::string& text, int width) {
    return fitted_to_width(text, static_cast<std::size_t>(width));
}

Table<std::string, wheel_line_count> draw_wheel(const WheelLayout& layout,
                                               const Table<std::string, centre_row_count>& centre) {
    Table<std::string, wheel_line_count> lines;
    for (int n = 1; n <= wheel_line_count; ++n) {
        const std::string pattern = picture[n];
        std::string out;
        std::size_t i = 0;
        while (i < pattern.size()) {
            const char c = pattern[i];
            // The blank stands in after the last character, so the test for a two-character mark
            // never reads past the line.
            const char next = i + 1 < pattern.size() ? pattern[i + 1] : ' ';
            if (is_house_letter(c) && next >= '1' && next <= '8') {
                // Letter and digit both become indexes from 1: for C5, 'C' - 'A' + 1 = 3 and '5' -
                // '0' = 5. The step of 10 below covers the letter, the digit and the eight dots.
                out += fitted(layout.house_rows[c - 'A' + 1][next - '0'], 10);
                i += 10;
            } else if (is_cusp_letter(c) && (next == 'D' || next == 'S' || next == 'M')) {
                const SignText& label = layout.cusp_labels[c - 'a' + 1];
                out += fitted(next == 'D' ? label.degrees : next == 'S' ? label.sign : label.minutes, 2);
                // The cast is needed because isdigit is undefined for negative char values. The
                // digit of a slot field never gets here, as the first branch has already jumped
                // over it.
                i += 2;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                // Row numbers have two digits, hence the leading zero in 01 to 09. For "12" the
                // row is 1 * 10 + 2 = 12 and the width 31, which passes the digits and 29 tildes.
                const int row = (c - '0') * 10 + (next - '0');
                const int width = centre_row_widths()[row];
                out += fitted(centre[row], width);
                i += static_cast<std::size_t>(width);
            } else {
                out += c;
                ++i;
            }
        }
        lines[n] = out;
    }
    return lines;
}

}  // namespace wheel
