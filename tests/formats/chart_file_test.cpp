#include "formats/chart_file.h"

#include <gtest/gtest.h>

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "tests/support/work_dir.h"

TEST(ChartFile, FilesTooShortToHoldAChart) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        std::string message;
    };
    const Case cases[] = {
        {"absent", std::nullopt, "Chart file CASE.CHT not found"},
        {"empty", std::string(), "Chart file CASE.CHT not found"},
        {"one record", std::string(128, ' '), "Chart file CASE.CHT is shorter than two records"},
        {"a record and a half", std::string(192, ' '), "Chart file CASE.CHT is shorter than two records"},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        if (c.bytes) write_file("CASE.CHT", *c.bytes);
        const Outcome<ChartRecord> read = read_chart_file("CASE.CHT");
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
    }
}

// A precise chart's places at full precision are read when records 3 and 4 are there.
TEST(ChartFile, FullPrecisionPlacesOfAPreciseChart) {
    TempWorkDir dir;
    std::string bytes(4 * 128, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    put_int16_le(p + 128 + chart_record_2::chart_flags, chart_flag_precise);
    put_uint16_le(p + chart_record_1::position_word(3), 12345);
    put_double_le(p + 2 * 128 + chart_record_precise::position_field(3), 123.456789);
    put_double_le(p + 3 * 128 + chart_record_precise::cusp_field(12), 359.5);
    write_file("CASE.CHT", bytes);
    const Outcome<ChartRecord> read = read_chart_file("CASE.CHT");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read->longitudes[3], 123.45f);
    ASSERT_TRUE(read->full_precision);
    EXPECT_EQ(read->full_precision->longitudes[3], 123.456789);
    EXPECT_EQ(read->full_precision->cusps[12], 359.5);

    write_file("CASE.CHT", bytes.substr(0, 3 * 128));
    const Outcome<ChartRecord> rounded_only = read_chart_file("CASE.CHT");
    ASSERT_TRUE(rounded_only);
    EXPECT_FALSE(rounded_only->full_precision);
}
