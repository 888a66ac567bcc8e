// The chart and natal data file layouts: every field in its place, none overlapping, and the
// scaled fields read back as they were written.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "formats/natal_file_layout.h"
#include "common/record_text.h"

namespace {

// One entry of a record's layout in bytes: where the field begins, counted from 0, and how many
// bytes it takes. Entries must be listed in record order, because expect_tiled compares each
// offset with the end of the entry before it.
struct Field {
    int offset;
    int width;
};

// The fields must follow one another without gap or overlap and end at the record's end.
void expect_tiled(const std::vector<Field>& fields, int end, const char* what) {
    // Offset at which the next field must begin. With {0, 4} and {4, 4} it runs 0, 4, 8.
    int at = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].offset, at) << what << " field " << i;
        // Goes on from the field's actual offset, not the expected one, so a misplaced field is
        // reported where it stands and does not make all later fields fail with it.
        at = fields[i].offset + fields[i].width;
    }
    // Catches a field left off the end of the list, or a record length changed without its fields.
    EXPECT_EQ(at, end) << what;
}

}  // namespace

TEST(FileLayouts, ChartRecordFieldsTileBothRecords) {
    namespace f1 = chart_record_1;
    namespace f2 = chart_record_2;
    // The slot range includes both its ends, hence the + 1 before doubling for 2-byte words.
    expect_tiled({{f1::sun_x10000, 4},
                  {f1::moon_x10000, 4},
                  {f1::positions_x100, 2 * (f1::last_position_slot - f1::first_position_slot + 1)},
                  {f1::zero_words, 32},
                  {f1::heliocentric_longitudes_x100, 2 * f1::heliocentric_count},
                  {f1::heliocentric_latitudes_x100, 2 * f1::heliocentric_count},
                  {f1::daily_motions_x100, 2 * f1::daily_motion_count},
                  {f1::blanks, 2}},
                 chart_record_length, "record 1");
    // The Julian day takes six bytes because its value times 10000 does not fit 32 bits;
    // ScaledFieldsReadBackAsWritten works through such a value.
    expect_tiled({{f2::cusps_x100, 2 * f2::cusp_count}, {f2::name, f2::name_width},
                  {f2::place, f2::place_width},     {f2::julian_day_x10000, 6},
                  {f2::zero_48, 6},                 {f2::zero_32, 4},
                  {f2::month, 2},                   {f2::day, 2},
                  {f2::year, 2},                    {f2::clock_time_real4, 4},
                  {f2::zone_hours_x100, 2},         {f2::zone_abbreviation, f2::zone_abbreviation_width},
                  {f2::delta_t_seconds, 2},         {f2::am_pm, f2::am_pm_width},
                  {f2::local_sidereal_time_real4, 4}, {f2::st0_real4, 4},
                  {f2::chart_carry_word, 2},        {f2::longitude_x100, 2},
                  {f2::latitude_x100, 2},           {f2::svp_x10000, 4},
                  {f2::chart_flags, 2}},
                 chart_record_length, "record 2");
    // The tiling sees just the start and total width of an array. These lines check the functions
    // that locate a single word: the last position slot, and the last motion and cusp, which are
    // numbered from 1, must end exactly where the next field begins.
    EXPECT_EQ(f1::position_word(f1::last_position_slot) + 2, f1::zero_words);
    EXPECT_EQ(f1::daily_motion_word(f1::daily_motion_count) + 2, f1::blanks);
    EXPECT_EQ(f2::cusp_word(f2::cusp_count) + 2, f2::name);
}

TEST(FileLayouts, NatalRecordFieldsTileTheRecordUpToItsLastByte) {
    namespace f = natal_record;
    const int blanks = f::reserved_blanks_width;
    // The record's last byte belongs to no field, so the tiling stops one byte before the record
    // length.
    expect_tiled({{f::name, f::name_width}, {f::month, 2}, {f::day, 2}, {f::year, 2},
                  {f::clock_time_real4, 4}, {f::am_pm, f::am_pm_width},
                  {f::zone_abbreviation, f::zone_abbreviation_width}, {f::zone_hours_real4, 4},
                  {f::delta_t_seconds, 2}, {f::house_system, 2}, {f::latitude_real4, 4},
                  {f::longitude_real4, 4}, {f::place, f::place_width}, {f::zodiac, 2},
                  {f::reserved_blanks_1, blanks}, {f::reserved_word_1, 2}, {f::reserved_word_2, 2},
                  {f::reserved_n_1, 1}, {f::reserved_real4, 4}, {f::reserved_code_0, 1},
                  {f::reserved_n_2, 1}, {f::reserved_n_3, 1}, {f::reserved_n_4, 1},
                  {f::reserved_blanks_2, blanks}, {f::option_111, 2}, {f::reserved_blank_1, 1},
                  {f::reserved_blank_2, 1}, {f::reserved_word_3, 2}, {f::reserved_word_4, 2},
                  {f::reserved_word_5, 2}, {f::sidereal_mark, 1}, {f::option_122, 2},
                  {f::reserved_word_6, 2}, {f::reserved_n_5, 1}},
                 natal_record_length - 1, "natal record");
}

TEST(FileLayouts, ScaledFieldsReadBackAsWritten) {
    uint8_t b[8] = {};
    struct Angle {
        float degrees;
        float read;
    };
    // 359.996 rounds to the word 36000 and 12.344 to 1234. 327.68 gives 32768, which fits a 16-bit
    // word only if it is unsigned. A negative angle is stored as 0.
    for (const Angle& c : {Angle{0.0f, 0.0f}, Angle{359.996f, 360.0f}, Angle{327.68f, 327.68f},
                           Angle{12.344f, 12.34f}, Angle{-1.0f, 0.0f}}) {
        put_angle_x100(b, c.degrees);
        EXPECT_EQ(angle_x100_at(b), c.read) << c.degrees;
    }
    struct Signed {
        double value;
        int16_t word;
    };
    // -0.125 scales to -12.5 and is stored as -12. 400 scales to 40000, which a signed word cannot
    // hold, so it stops at 32767 instead of wrapping to a negative value. NaN has no integer value
    // and is stored as 0.
    for (const Signed& c : {Signed{-12.0, -1200}, Signed{-0.125, -12}, Signed{400.0, 32767},
                            Signed{-400.0, -32768}, Signed{std::nan(""), 0}}) {
        put_signed_x100(b, c.value);
        EXPECT_EQ(get_int16_le(b), c.word) << c.value;
        EXPECT_EQ(signed_x100_at(b), static_cast<float>(c.word) / 100.0f) << c.value;
    }
    // Scaling gives 3599999.6, which rounds up, so this field can hold a full 360 degrees.
    put_x10000_32(b, 359.99996);
    EXPECT_EQ(get_uint32_le(b), 3600000u);
    EXPECT_EQ(x10000_32_at(b), 360.0);
    put_x10000_32(b, -0.5);  // a negative offset keeps its two's complement bits
    EXPECT_EQ(static_cast<int32_t>(get_uint32_le(b)), -5000);
    // 24331134375 is above 4294967295, the largest 32-bit value, hence the 48-bit field. The
    // fraction .4375 is 7/16, exact in binary, so the doubles can be compared for equality.
    put_x10000_48(b, 2433113.4375);
    EXPECT_EQ(get_uint48_le(b), 24331134375u);
    EXPECT_EQ(x10000_48_at(b), 2433113.4375);
}

TEST(FileLayouts, ChartFlagsWordPutsEachPartInItsBits) {
    EXPECT_EQ(chart_flags_word(7, 1, 2, 1), 7 | chart_flag_sidereal | (2 << 9) | (1 << 12));
    // Parts too large for their bits are cut so that they cannot spill into a neighbour: 18 leaves
    // 2, 7 leaves 3 in the two bits from bit 9, and 3 sets just bit 12.
    EXPECT_EQ(chart_flags_word(18, 0, 7, 3), 2 | (3 << 9) | (1 << 12));
}

TEST(RecordText, TextIsCutOrBlankFilledToItsWidthAndReadAsStored) {
    uint8_t b[6];
    put_text_field(b, "AB", 4);
    EXPECT_EQ(text_field(b, 4), "AB  ");
    put_text_field(b, "ABCDEFGH", 6);
    EXPECT_EQ(text_field(b, 6), "ABCDEF");
    // The buffer still holds ABCDEF from the call before, so this shows that an empty text writes
    // blanks over its whole width.
    put_text_field(b, "", 3);
    EXPECT_EQ(text_field(b, 3), "   ");
}
