#pragma once
#include "common/state_block.h"

// Day n of the year is present when bit 2^(7 - ((n - 1) mod 8)) of byte (n - 1) / 8 + 1 is set.
// A day outside 1 to 384 is never looked up: it reads as absent and cannot be set.
bool day_map_bit(const DayMap& map, int day);
void set_day_map_bit(DayMap& map, int day);
