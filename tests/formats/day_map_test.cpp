/*
 * Pins down which bit stands for which day: day 1 is the top bit of byte 1, day 8 its lowest, and
 * day 9 the top bit of byte 2.
 */
#include "formats/day_map.h"

#include <gtest/gtest.h>

TEST(DayMap, BitLayoutAndLimits) {
    DayMap map{};
    set_day_map_bit(map, 1);
    EXPECT_EQ(map[1], 0x80);
    set_day_map_bit(map, 8);
    EXPECT_EQ(map[1], 0x81);
    set_day_map_bit(map, 9);
    EXPECT_EQ(map[2], 0x80);
    set_day_map_bit(map, 366);  // byte 46, bit 2^(7 - 5)
    EXPECT_EQ(map[46], 0x04);
    EXPECT_TRUE(day_map_bit(map, 366));
    EXPECT_FALSE(day_map_bit(map, 365));
    // Outside 1 to 384 nothing is read or written.
    for (uint8_t& b : map.items) b = 0xFF;
    // Every bit is set by now, so a false for 0 or 385 can only come from the range check.
    EXPECT_FALSE(day_map_bit(map, 0));
    EXPECT_FALSE(day_map_bit(map, 385));
    EXPECT_TRUE(day_map_bit(map, 384));
}
