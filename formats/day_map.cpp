/*
 * Days fill each map byte from its high bit down, so day 10 is bit 64 of byte 2; 48 bytes give the
 * limit of 384.
 */
#include "formats/day_map.h"

namespace {
bool in_map(int day) { return day >= 1 && day <= 384; }
uint8_t bit_of(int day) { return static_cast<uint8_t>(1u << (7 - (day - 1) % 8)); }
}  // namespace

bool day_map_bit(const DayMap& map, int day) {
    return in_map(day) && (map[(day - 1) / 8 + 1] & bit_of(day)) != 0;
}

void set_day_map_bit(DayMap& map, int day) {
    if (in_map(day)) map[(day - 1) / 8 + 1] |= bit_of(day);
}
