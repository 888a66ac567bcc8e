#pragma once
#include <cstdint>

#include "common/state_block.h"

// Day n of the year is present when bit 2^(7 - ((n - 1) mod 8)) of byte (n - 1) / 8 + 1 is set.
// A day outside 1 to 384 is never looked up: it reads as absent and cannot be set.
bool day_map_bit(const DayMap& map, int day);
void set_day_map_bit(DayMap& map, int day);
// Sets the bit of day n of a year of days_in_year days; day N also sets the lower bits of its
// byte, so that byte reads 255 once the year is complete.
void mark_day_written(DayMap& map, int day, int days_in_year);

// The 48 bytes of the map as the year file holds them (records 1 and 2 of the classic files, the
// head of record 1 of the precise ones).
DayMap day_map_from(const uint8_t* bytes);
void put_day_map(const DayMap& map, uint8_t* bytes);
