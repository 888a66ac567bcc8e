#pragma once
// The chart points by number, with the names and two-letter codes used throughout: 1 Sun, 2 Moon,
// 3 Mercury, 4 Venus, 5 Mars, 6 Jupiter, 7 Saturn, 8 Uranus, 9 Neptune, 10 Pluto, 11 North Node,
// 12 Ascendant, 13 Midheaven, 14 Vertex, 15 East Point, 16 Pars Fortuna. Points 1 to 11 transit;
// points 1 to 13 are the natal points of the report.
#include <string_view>

inline constexpr int transiting_body_count = 11;
inline constexpr int natal_point_count = 13;
inline constexpr int chart_point_count = 16;
inline constexpr int house_count = 12;

// "Sun" ... "N. Node", "Ascendant", "Midheaven" for points 1 to 13.
std::string_view point_name(int point);
// "SU" ... "NO", "AS", "MC", "VX", "EP", "PF" for points 1 to 16.
std::string_view point_code(int point);
// "First" ... "Twelfth" for house_count 1 to 12.
std::string_view house_ordinal(int house);
// "Aries" ... "Pisces" for the signs 1 to 12.
inline constexpr int sign_count = 12;
std::string_view zodiac_sign_name(int sign);
// "Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sg", "Cp", "Aq", "Pi", as a printed position
// spells the sign; empty for any other number (a point with no printed position).
std::string_view zodiac_sign_abbreviation(int sign);

// The house systems of a chart, by number: 1 "Koch", 2 "Placidus", 3 "Regiomontanus",
// 4 "Campanus", 5 "Meridian", 6 "Topocentric", 7 "Equal House", 8 "Porphyry"; an empty name for
// any other number.
inline constexpr int house_system_count = 8;
std::string_view house_system_name(int system);
