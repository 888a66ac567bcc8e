#pragma once
// The glyphs of the chart points, the signs and the aspects, and a longitude as degrees, sign
// glyph and minutes.
#include <string>

#include "formats/event_journal.h"

namespace pictures {

// The glyph of chart point 1 to 16 (Sun .. North Node, then "Asc", "MC", "Vx", "EP" and the
// Pars Fortuna's circled cross); empty for any other number.
std::string point_glyph(int point);
// The glyph of sign 1 (Aries) to 12 (Pisces).
std::string sign_glyph(int sign);
// The glyph of an aspect by its angle in degrees (the conjunction carries 360 or 0): the five
// majors have one; any other aspect is written with its name.
std::string aspect_glyph(float angle, const std::string& name);

// A longitude as degrees within the sign, sign and minutes, the minutes rounded with their carry
// into the degree and the sign (59.999 degrees is 0 Gemini 00).
struct SignPosition {
    int sign = 1;  // 1 to 12
    int degrees = 0;
    int minutes = 0;
};
SignPosition sign_position(double longitude);
// '23°♋45'' with ' R' after it when retrograde.
std::string position_text(double longitude, bool retrograde);

// The line of a printed phenomenon in glyphs, its positions as printed: '♂ 15°♋23' R  □  natal
// ☉', '☉ 15°♈23'  □  ♂ 15°♋23'', '♀ 12°♌34'  enters the Fifth House'.
std::string glyph_line(const JournalEvent& e);

}  // namespace pictures
