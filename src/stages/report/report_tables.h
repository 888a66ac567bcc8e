#pragma once
// The fixed name tables of the report: the state words of a phenomenon (the chart points, houses
// and signs are named in common/chart_points.h).
#include <array>
#include <cstdint>
#include <string_view>

#include "common/table.h"

namespace report {

// Indexed by the state of a phenomenon: 0 exact, 1 entering orb, 2 leaving orb.
inline constexpr std::array<std::string_view, 3> state_words{"Exact", "Entering orb",
                                                             "Leaving orb"};

// Month lengths for months 0 to 12 of the year being worked; month 0 is the December before.
using MonthLengths = std::array<int16_t, 13>;
MonthLengths report_month_lengths(int16_t leap_year);

}  // namespace report
