/*
 * Keeps one presence bit per day in 48 bytes indexed from 1; lookup and setting share the range
 * check and the mask.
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

void mark_day_written(DayMap& map, int day, int days_in_year) {
    if (day < 1 || day > days_in_year) return;
    set_day_map_bit(map, day);
    // Day 365 of 365 is bit 3 of byte 46, so days 366 to 368 are set too and then read as present.
    if (day == days_in_year)
        for (int later = day + 1; later <= (day - 1) / 8 * 8 + 8; ++later) set_day_map_bit(map, later);
}

DayMap day_map_from(const uint8_t* bytes) {
    DayMap map;
    for (int i = 1; i <= 48; ++i) map[i] = bytes[i - 1];
    return map;
}

void put_day_map(const DayMap& map, uint8_t* bytes) {
    for (int i = 1; i <= 48; ++i) bytes[i - 1] = map[i];
}
