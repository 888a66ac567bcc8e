#pragma once
// Day records of the precise year files ("1985ALL.PRE", "1985PART.PRE"). Records of 176 bytes:
// record 1 holds the 48-byte day map in its first bytes (the rest zero), record 2 is zero, and
// day n (-2 .. N + 3) is record n + 5, as in the classic files. A day record holds, for bodies 1
// to 11 in report order, the apparent longitude (degrees) and its speed (degrees per day) at 0h
// Terrestrial Time, each an IEEE double of 8 bytes, least significant byte first; body b at
// offset 16 (b - 1), its speed 8 bytes later.
#include <cstdint>

#include "common/table.h"

inline constexpr int precise_year_record_length = 176;

struct PreciseDay {
    Table<double, 11> longitude;  // degrees, 0 <= l < 360
    Table<double, 11> speed;      // degrees per day
    bool operator==(const PreciseDay&) const = default;
};

void encode_precise_day(const PreciseDay& day, uint8_t* record);
PreciseDay decode_precise_day(const uint8_t* record);
// Whether every longitude is in [0, 360) and every speed finite and at most 30 degrees a day
// (no body of the report moves faster).
bool precise_day_in_range(const PreciseDay& day);
// The longitudes of bodies 1 to 11 in single; one a hair below 360 that rounds to 360 is 0.
Table<float, 11> day_longitudes(const PreciseDay& day);
