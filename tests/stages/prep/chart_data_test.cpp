/*
 * Checks that load_chart_data decodes the records of a chart file into the state block, and that
 * it reports a missing or short file. The tests write a chart from a ChartSpec, load it and
 * compare exactly; since storing rounds the angles, the expected values are worked out from the
 * stored integers and not taken from the spec. Two bits of the flags word steer the load: 16 turns
 * the precession correction off, and chart_flag_precise takes the longitudes from records 3 and 4.
 */
#include "stages/prep/chart_data.h"

#include <gtest/gtest.h>

#include "common/sidereal_offset.h"
#include "tests/stages/prep/builders.h"

TEST(ChartData, DecodesEveryField) {
    TempWorkDir dir;
    ChartSpec c;
    // A negative value shows that the word is read as signed.
    c.carry = -1234;
    write_chart("SMITH.CHT", c);
    StageStateBlock block;
    // The correction is set before the load, which leaves it alone for a chart without flag 16.
    block.precession_correction = yes;
    ASSERT_TRUE(load_chart_data("SMITH.CHT", block));

    // Dividing the stored integer in the same way as the decoder gives the identical double, so no
    // tolerance is needed.
    EXPECT_EQ(block.natal_sun_longitude, 2634567.0 / 10000.0);
    EXPECT_EQ(block.natal_moon_longitude, 123456.0 / 10000.0);
    EXPECT_EQ(block.natal_positions[1], static_cast<float>(2634567.0 / 10000.0));
    EXPECT_EQ(block.natal_positions[2], static_cast<float>(123456.0 / 10000.0));
    for (int slot = 3; slot <= 16; ++slot)
        EXPECT_EQ(block.natal_positions[slot],
                  static_cast<float>(hundredths(c.positions[slot - 3])) / 100.0f)
            << slot;
    // Stored as 35999, above the signed limit of 32767; read as signed it would come out negative.
    EXPECT_EQ(block.natal_positions[8], 359.99f);
    for (int cusp = 1; cusp <= 12; ++cusp)
        EXPECT_EQ(block.natal_cusps[cusp],
                  static_cast<float>(hundredths(c.cusps[cusp - 1])) / 100.0f);
    // Cusp 1 is repeated as entry 13, so cusps k and k + 1 exist for house 12 too.
    EXPECT_EQ(block.natal_cusps[13], block.natal_cusps[1]);
    EXPECT_EQ(block.natal_name, "John Smith");
    // The place keeps its full 24 columns, blanks included, while the name is trimmed.
    EXPECT_EQ(block.natal_place, padded("Boston", 24));
    EXPECT_EQ(block.natal_julian_day, 24464167654.0 / 10000.0);
    EXPECT_EQ(block.calendar_date, (CalendarDate{12, 1, 1985}));
    EXPECT_EQ(block.natal_time, 10.5f);
    EXPECT_EQ(block.natal_zone_hours, 5.0f);
    EXPECT_EQ(block.natal_zone_abbreviation, "EST ");
    EXPECT_EQ(block.natal_am_pm, "PM");
    EXPECT_EQ(block.local_sidereal_time, 3.25f);
    EXPECT_EQ(block.sidereal_time_greenwich, 4.75f);
    EXPECT_EQ(block.chart_carry_word, -1234);
    EXPECT_EQ(block.natal_longitude, static_cast<float>(hundredths(288.93)) / 100.0f);
    EXPECT_EQ(block.natal_latitude, static_cast<float>(hundredths(42.36)) / 100.0f);
    EXPECT_EQ(block.chart_flags, 1);
    EXPECT_EQ(block.precession_correction, yes);
    // The offset belongs to the Julian day as stored, rounded to four decimals.
    EXPECT_EQ(block.natal_sidereal_offset, sidereal_offset(block.natal_julian_day));
}

TEST(ChartData, UnsignedAnglesAndSignedZoneHours) {
    TempWorkDir dir;
    ChartSpec c;
    c.positions[0] = 359.996f;  // 36000 in its word, top bit set
    // Gives 32768, the first value that a signed word cannot hold.
    c.cusps[0] = 327.68f;
    c.zone_hours = -9.5f;
    write_chart("A.CHT", c);
    StageStateBlock block;
    ASSERT_TRUE(load_chart_data("A.CHT", block));
    // An angle rounded up to the full circle stays 360 and is not turned into 0.
    EXPECT_EQ(block.natal_positions[3], 360.0f);
    EXPECT_EQ(block.natal_cusps[1], 327.68f);
    EXPECT_EQ(block.natal_zone_hours, -9.5f);
}

TEST(ChartData, SiderealChartTurnsOffPrecessionCorrection) {
    TempWorkDir dir;
    // The values are 17, 1 and 4625. Only bit 16 decides, whatever other bits are set beside it.
    for (const int16_t flags : {int16_t{16 + 1}, int16_t{1}, int16_t{1 + 16 + 512 + 4096}}) {
        ChartSpec c;
        c.flags = flags;
        write_chart("A.CHT", c);
        StageStateBlock block;
        block.precession_correction = yes;
        ASSERT_TRUE(load_chart_data("A.CHT", block));
        EXPECT_EQ(block.precession_correction, (flags & 16) ? no : yes) << flags;
        EXPECT_EQ(block.chart_flags, flags);
    }
}

TEST(ChartData, NameLosesItsOuterBlanks) {
    TempWorkDir dir;
    // Blanks inside a name stay, and a field of nothing but blanks gives an empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"  Mary Ann Jones  ", "Mary Ann Jones"},
        {"Smith", "Smith"},
        {"                        ", ""},
        {" A B ", "A B"},
    };
    for (const auto& [stored, loaded] : cases) {
        ChartSpec c;
        c.name = stored;
        write_chart("A.CHT", c);
        StageStateBlock block;
        ASSERT_TRUE(load_chart_data("A.CHT", block));
        EXPECT_EQ(block.natal_name, loaded) << "'" << stored << "'";
    }
}

TEST(ChartData, ShortOrMissingFileLeavesTheBlock) {
    TempWorkDir dir;
    StageStateBlock block;
    EXPECT_FALSE(load_chart_data("NONE.CHT", block));
    // The first 200 bytes of a valid chart, so only the length is at fault.
    write_file("SHORT.CHT", chart_bytes(ChartSpec{}).substr(0, 200));
    EXPECT_FALSE(load_chart_data("SHORT.CHT", block));
    // After both failures the block still equals a new one: nothing may be stored before the file
    // has proved complete.
    EXPECT_EQ(block, StageStateBlock{});
}

TEST(ChartData, APreciseChartGivesItsFullPrecisionPlacesAndAClassicOneItsWords) {
    for (bool precise : {false, true}) {
        TempWorkDir dir;
        ChartSpec c;
        if (precise) c.flags = static_cast<int16_t>(c.flags | chart_flag_precise);
        std::string bytes = chart_bytes(c);
        // Records 3 and 4 as a precise chart has them; a classic chart's reader never looks.
        std::string extra(2 * chart_record_length, '\0');
        // Writes one double at a byte offset of the two extra records; each takes eight bytes.
        auto put = [&](std::size_t at, double value) {
            put_double_le(reinterpret_cast<uint8_t*>(extra.data()) + at, value);
        };
        // Nine decimals make the source visible: slot 1 is 10.123456789 here but 263.4567 in the
        // first record. Slots go into record 3 and cusps into record 4.
        for (int slot = 1; slot <= 16; ++slot) put(8 * (slot - 1), 10.0 * slot + 0.123456789);
        for (int cusp = 1; cusp <= 12; ++cusp) put(chart_record_length + 8 * (cusp - 1), 30.0 * cusp - 0.987654321);
        // The extra records are written in both rounds, so the flag and not the length of the file
        // must decide whether they are used.
        write_file("SMITH.CHT", bytes + extra);
        StageStateBlock block;
        ASSERT_TRUE(load_chart_data("SMITH.CHT", block));
        const Outcome<bool> is_precise = chart_file_is_precise("SMITH.CHT");
        // The Outcome itself tells whether the question could be answered; the answer is the value
        // inside, compared on the next line.
        ASSERT_TRUE(is_precise) << is_precise.message;
        EXPECT_EQ(*is_precise, precise);
        if (precise) {
            // The separate sun and moon fields keep full double precision, while the positions
            // array holds floats.
            EXPECT_EQ(block.natal_sun_longitude, 10.123456789);
            EXPECT_EQ(block.natal_moon_longitude, 20.123456789);
            for (int slot = 1; slot <= 16; ++slot)
                EXPECT_EQ(block.natal_positions[slot], static_cast<float>(10.0 * slot + 0.123456789));
            for (int cusp = 1; cusp <= 12; ++cusp)
                EXPECT_EQ(block.natal_cusps[cusp], static_cast<float>(30.0 * cusp - 0.987654321));
            EXPECT_EQ(block.natal_cusps[13], block.natal_cusps[1]);
        } else {
            EXPECT_EQ(block.natal_sun_longitude, 2634567.0 / 10000.0);
            EXPECT_EQ(block.natal_positions[3], static_cast<float>(hundredths(c.positions[0])) / 100.0f);
        }
    }
}
