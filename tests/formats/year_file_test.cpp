#include <gtest/gtest.h>

#include <filesystem>

#include "formats/year_file.h"
#include "tests/support/work_dir.h"

namespace {

// A year file of 1985 (373 records of 24 bytes) whose map bytes 1 to 46 hold the given value.
std::string year_file_with_map(unsigned char map_byte) {
    std::string bytes(373 * 24, '\x05');
    for (int i = 0; i < 48; ++i) bytes[static_cast<std::size_t>(i)] = i < 46 ? static_cast<char>(map_byte) : '\0';
    return bytes;
}

}  // namespace

TEST(YearFile, CompleteBeforePartialAndAbsentAsPartial) {
    TempWorkDir dir;
    EXPECT_EQ(find_year_file("1985").name, "1985PART.EPH");
    EXPECT_FALSE(find_year_file("1985").present);
    write_file("1985PART.EPH", year_file_with_map(0x7F));
    EXPECT_EQ(find_year_file("1985").name, "1985PART.EPH");
    EXPECT_TRUE(find_year_file("1985").present);
    write_file("1985ALL.EPH", year_file_with_map(0xFF));
    EXPECT_EQ(find_year_file("1985").name, "1985ALL.EPH");
}

TEST(YearFile, APartialFileWithEveryDayIsGivenTheCompleteName) {
    // A run stopped between the last fill's map and its rename leaves such a file.
    TempWorkDir dir;
    const std::string bytes = year_file_with_map(0xFF);
    write_file("1985PART.EPH", bytes);
    const YearFileLookup found = find_year_file("1985");
    EXPECT_EQ(found.name, "1985ALL.EPH");
    EXPECT_TRUE(found.present);
    EXPECT_FALSE(std::filesystem::exists("1985PART.EPH"));
    EXPECT_EQ(read_file("1985ALL.EPH"), bytes);
    DayMap map;
    ASSERT_TRUE(load_day_map("1985ALL.EPH", map));
    EXPECT_TRUE(day_map_complete(map));
    map[46] = 0xFE;
    EXPECT_FALSE(day_map_complete(map));
}
