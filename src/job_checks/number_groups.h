#pragma once
// The number-group parser of dates, times, latitudes and longitudes: up to three runs of digits
// and the letters between them. Signs and decimal points are not digits, so 42.5 gives 42 and 5.
#include <string>
#include <string_view>

#include "common/table.h"

struct NumberGroups {
    Table<std::string, 3> groups;  // group 1 padded on the left to 3 characters, " 0" when empty;
                                   // groups 2 and 3 "00" when empty
    std::string letters;           // separator 1 in upper case, only N, E, W and S kept
    Table<double, 3> values;       // the numeric values of the three groups
};

NumberGroups parse_number_groups(std::string_view line);
