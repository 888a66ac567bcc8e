#pragma once
// The fixed name tables of the report: bodies and natal points, their two-letter codes, the
// zodiac signs, the house ordinals and the state words of a phenomenon.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/table.h"

namespace report {

inline constexpr int transiting_bodies = 11;  // Sun to the lunar node
inline constexpr int natal_points = 13;       // Sun to the Midheaven
inline constexpr int houses = 12;

inline const Table<std::string_view, 13> point_names{
    {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune", "Pluto",
     "N. Node", "Ascendant", "Midheaven"}};
inline const Table<std::string_view, 13> point_codes{
    {"SU", "MO", "ME", "VE", "MA", "JU", "SA", "UR", "NE", "PL", "NO", "AS", "MC"}};
inline const Table<std::string_view, 12> sign_abbreviations{
    {"Ar", "Ta", "Ge", "Cn", "Le", "Vi", "Li", "Sc", "Sg", "Cp", "Aq", "Pi"}};
inline const Table<std::string_view, 12> house_ordinals{
    {"First ", "Second ", "Third ", "Fourth ", "Fifth ", "Sixth ", "Seventh ", "Eighth ",
     "Ninth ", "Tenth ", "Eleventh ", "Twelfth "}};
// Indexed by the state of a phenomenon: 0 exact, 1 entering orb, 2 leaving orb.
inline constexpr std::array<std::string_view, 3> state_words{"Exact", "Entering orb",
                                                             "Leaving orb"};

// Month lengths for months 0 to 12 of the year being worked; month 0 is the December before.
using MonthLengths = std::array<int16_t, 13>;
MonthLengths report_month_lengths(int16_t leap_year);

}  // namespace report
