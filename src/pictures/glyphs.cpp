/*
 * Writes points, signs, aspects and zodiac positions as symbols, and joins them into a line for a
 * journal event. position_text splits a longitude with sign_position, while glyph_line uses
 * positions the event already holds split; both end in position_glyphs. Point and sign numbers
 * count from 1, and a number out of range gives empty text.
 */
#include "pictures/glyphs.h"

#include <cmath>

#include "common/chart_points.h"
#include "common/number_form.h"

namespace pictures {

namespace {

std::string position_glyphs(int sign, int degrees, int minutes, bool retrograde) {
    // Without a valid sign the whole position is left out, not just its symbol.
    if (sign < 1 || sign > 12) return "";
    return std::to_string(degrees) + "\u00B0" + sign_glyph(sign) + two_digits(minutes) + "'" + (retrograde ? " R" : "");
}

std::string position_glyphs(const JournalPosition& p) { return position_glyphs(p.sign, p.degrees, p.minutes, p.retrograde); }

}  // namespace

std::string point_glyph(int point) {
    static const char* const glyphs[] = {"\u2609", "\u263D", "\u263F", "\u2640", "\u2642", "\u2643",
                                         "\u2644", "\u2645", "\u2646", "\u2647", "\u260A", "Asc",
                                         "MC",     "Vx",     "EP",     "\u2297"};
    // The range test must match the table's 16 entries, as it guards the index.
    return point >= 1 && point <= 16 ? glyphs[point - 1] : "";
}

std::string sign_glyph(int sign) {
    static const char* const glyphs[] = {"\u2648", "\u2649", "\u264A", "\u264B", "\u264C", "\u264D",
                                         "\u264E", "\u264F", "\u2650", "\u2651", "\u2652", "\u2653"};
    return sign >= 1 && sign <= 12 ? glyphs[sign - 1] : "";
}

std::string aspect_glyph(float angle, const std::string& name) {
    const long whole = std::lround(static_cast<double>(angle));
    // Only whole angles can have a symbol: 22.5 rounds to 23, differs, and keeps its name.
    if (static_cast<double>(whole) != static_cast<double>(angle)) return name;
    switch (whole) {
        // Angles past 180 share the symbol of the same separation measured the other way: 300 is
        // 60, 270 is 90.
        case 0:
        case 360: return "\u260C";
        case 60:
        case 300: return "\u26B9";
        case 90:
        case 270: return "\u25A1";
        case 120:
        case 240: return "\u25B3";
        case 180: return "\u260D";
        default: return name;
    }
}

SignPosition sign_position(double longitude) {
    double reduced = std::fmod(longitude, 360.0);
    if (reduced < 0) reduced += 360.0;
    // Rounding comes before the split so that 29.9999 becomes 1800 minutes, sign 2 at 0°00', and
    // not 29°60'.
    long total_minutes = std::lround(std::floor(reduced * 60.0 + 0.5));
    // 359.9999 rounds up to the full circle and must return to sign 1; without this the sign would
    // be 13.
    if (total_minutes >= 360 * 60) total_minutes -= 360 * 60;
    SignPosition p;
    // 135.5 degrees are 8130 minutes: four full signs of 1800 give sign 5, and the 930 left are 15
    // degrees 30.
    p.sign = static_cast<int>(total_minutes / (30 * 60)) + 1;
    p.degrees = static_cast<int>((total_minutes % (30 * 60)) / 60);
    p.minutes = static_cast<int>(total_minutes % 60);
    return p;
}

std::string position_text(double longitude, bool retrograde) {
    const SignPosition p = sign_position(longitude);
    return position_glyphs(p.sign, p.degrees, p.minutes, retrograde);
}

std::string glyph_line(const JournalEvent& e) {
    const std::string first = point_glyph(e.first) + " " + position_glyphs(e.first_position);
    // For a house ingress, second is a house number, so it must not reach point_glyph.
    if (e.kind == house_ingress_kind) return first + "  enters the " + std::string(house_ordinal(e.second)) + " House";
    const std::string aspect = aspect_glyph(e.aspect_angle, e.aspect_name);
    // The natal point is named without its position; other events go on to print both positions.
    if (e.kind == transit_natal_kind) return first + "  " + aspect + "  natal " + point_glyph(e.second);
    return first + "  " + aspect + "  " + point_glyph(e.second) + " " + position_glyphs(e.second_position);
}

}  // namespace pictures
