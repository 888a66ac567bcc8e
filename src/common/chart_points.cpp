/*
 * Looks up the printed names and codes of chart points, houses, signs and house systems in
 * constant tables indexed from 1. The returned views refer to string literals, so they stay valid
 * for the whole run. Functions with an assertion need a number in range; the other two accept any
 * number and return an empty view outside the table.
 */
#include "common/chart_points.h"

#include <cassert>

#include "common/table.h"

std::string_view point_name(int point) {
    static constexpr Table<std::string_view, natal_point_count> names{
        {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune",
         "Pluto", "N. Node", "Ascendant", "Midheaven"}};
    // The name table ends at the Midheaven: point 14, the Vertex, has a code in point_code but no
    // name here.
    assert(point >= 1 && point <= natal_point_count);
    return names[point];
}

std::string_view point_code(int point) {
    static constexpr Table<std::string_view, chart_point_count> codes{
        {"SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "NO", "AS", "MC", "VX", "EP",
         "PF"}};
    assert(point >= 1 && point <= chart_point_count);
    return codes[point];
}

std::string_view house_ordinal(int house) {
    static constexpr Table<std::string_view, house_count> ordinals{
        {"First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth",
         "Tenth", "Eleventh", "Twelfth"}};
    assert(house >= 1 && house <= house_count);
    return ordinals[house];
}

std::string_view zodiac_sign_name(int sign) {
    static constexpr Table<std::string_view, sign_count> names{
        {"Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
         "Capricorn", "Aquarius", "Pisces"}};
    assert(sign >= 1 && sign <= sign_count);
    return names[sign];
}

std::string_view zodiac_sign_abbreviation(int sign) {
    static constexpr Table<std::string_view, sign_count> abbreviations{
        {"Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sg", "Cp", "Aq", "Pi"}};
    // The range is tested before the table is read, so 0 or 13 yields an empty view.
    return sign >= 1 && sign <= sign_count ? abbreviations[sign] : std::string_view();
}

std::string_view house_system_name(int system) {
    static constexpr Table<std::string_view, house_system_count> names{
        {"Koch", "Placidus", "Regiomontanus", "Campanus", "Meridian", "Topocentric", "Equal House",
         "Porphyry"}};
    return system >= 1 && system <= house_system_count ? names[system] : std::string_view();
}
