/*
 * Checks the binary chart file by encoding a known chart, writing it, reading it back and encoding
 * it again, and by damaging single fields that the reader must then refuse by name. Every chart
 * starts from sound_chart; with changes a fresh copy for one case, and places supplies angles at
 * full precision. Offsets come from the layout header, through f1 for record 1 and f2 for record
 * 2. A chart takes two records, or four when it carries the full-precision places.
 */
#include "formats/chart_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "common/binary_fields.h"
#include "formats/chart_file_layout.h"
#include "tests/support/work_dir.h"

namespace {

namespace f1 = chart_record_1;
namespace f2 = chart_record_2;

// A chart as the reader returns one: every value as its field stores it.
ChartRecord sound_chart() {
    ChartRecord c;
    // Values are written as the stored whole number over its scale, here 263.4567 from 2634567
    // ten-thousandths. A value with more digits than its field holds would come back changed, and
    // the exact comparison of the round trip would fail.
    c.sun_longitude = 2634567 / 10000.0;
    c.moon_longitude = 123456 / 10000.0;
    // Slots 1 and 2 repeat the Sun and Moon in single precision and must agree with the doubles
    // above. The case for the ends of the ranges therefore sets both forms.
    c.longitudes[1] = static_cast<float>(c.sun_longitude);
    c.longitudes[2] = static_cast<float>(c.moon_longitude);
    // Gives 64.57 for point 3 up to 344.07 for point 16. All are different and below 360, so two
    // slots exchanged by mistake would show.
    for (int p = 3; p <= 16; ++p) c.longitudes[p] = static_cast<float>(2150 * p + 7) / 100.0f;
    for (int k = 1; k <= 9; ++k) {
        c.heliocentric_longitudes[k] = static_cast<float>(3900 * k + 11) / 100.0f;
        // The sign alternates, 0.23 for 1 and -0.34 for 2, so a latitude read as an unsigned word
        // would not compare equal.
        c.heliocentric_latitudes[k] = static_cast<float>(k % 2 == 0 ? -17 * k : 23 * k) / 100.0f;
    }
    // Every third point has a negative motion, -21 at point 3 against 95 at point 1, which brings
    // the sign into the round trip.
    for (int p = 1; p <= 11; ++p) c.daily_motion[p] = static_cast<int16_t>(p % 3 == 0 ? -7 * p : 95 * p);
    for (int k = 1; k <= 12; ++k) c.cusps[k] = static_cast<float>(3000 * k - 1450) / 100.0f;
    // The slot after the twelfth repeats cusp 1, so a case that changes cusp 1 has to change this
    // one with it.
    c.cusps[13] = c.cusps[1];
    // Texts are given at the full width of their fields, 24 bytes here, because the reader returns
    // them with their trailing blanks. A shorter text would come back longer than it was.
    c.name = "John Smith              ";
    c.place = "Boston, Mass.           ";
    c.julian_day = 24459661458 / 10000.0;
    c.month = 6;
    c.day = 14;
    c.year = 1984;
    c.clock_time = 10.5f;
    // The zone is in hundredths of an hour, so 400 is four hours.
    c.zone_hundredths = 400;
    c.zone_abbreviation = "EDT ";
    c.delta_t = 54;
    c.am_pm = "PM";
    c.sidereal_time = 15.25f;
    c.second_sidereal = 17.5f;
    c.carry_word = -2;
    c.geo_longitude = 28893 / 100.0f;
    c.geo_latitude = 4237 / 100.0f;
    c.svp = 0;
    // The reader refuses a chart whose house system is not 1 to 8, so the flags word cannot be
    // left at 0.
    c.flags = chart_flags_word(1, 0, 0, 0);
    return c;
}

// Each call starts from a new sound chart, so a case states only what differs and its changes
// cannot reach another case.
ChartRecord with(std::function<void(ChartRecord&)> change) {
    ChartRecord c = sound_chart();
    change(c);
    return c;
}

ChartRecord::FullPrecision places() {
    ChartRecord::FullPrecision p;
    // Runs from 22.376543211 in slot 1 to 359.876543211 in slot 16. The values stay inside the
    // circle but have more digits than a float keeps, so a place that passed through single
    // precision would be noticed.
    for (int slot = 1; slot <= 16; ++slot) p.longitudes[slot] = 22.5 * slot - 0.123456789;
    for (int k = 1; k <= 12; ++k) p.cusps[k] = 30.0 * k - 0.987654321;
    return p;
}

}  // namespace

// What the writer puts in the file, the reader returns, field for field; and the forms the
// suite's own charts take at the ends of their ranges are accepted.
TEST(ChartFile, RoundTripOfTheRecordsTheWriterMakes) {
    const struct {
        const char* what;
        ChartRecord chart;
    } cases[] = {
        {"tropical", sound_chart()},
        {"sidereal, options set", with([](ChartRecord& c) {
             c.flags = chart_flags_word(7, 1, 3, 1);
             c.svp = 3358823 / 10000.0;
         })},
        {"precise, with its full-precision places", with([](ChartRecord& c) {
             // The flag and the places are set together; the cast is there because the | of two
             // 16-bit values yields an int.
             c.flags = static_cast<int16_t>(chart_flags_word(8, 0, 0, 0) | chart_flag_precise);
             c.full_precision = places();
         })},
        {"ends of the ranges", with([](ChartRecord& c) {
             c.sun_longitude = 360.0;  // 359.99996 rounded to ten-thousandths
             c.moon_longitude = 0.0;
             c.longitudes[1] = 360.0f;
             c.longitudes[2] = 0.0f;
             c.longitudes[4] = 360.0f;  // 36000 hundredths, the top bit set
             c.longitudes[5] = 0.0f;
             c.cusps[12] = 360.0f;
             c.heliocentric_latitudes[9] = -90.0f;
             // The largest motion allowed either way; the damage test goes one step further, to
             // -18001, and expects a refusal.
             c.daily_motion[2] = 18000;
             c.daily_motion[11] = -18000;
             c.zone_hundredths = -2400;
             c.clock_time = 0.0f;
             c.sidereal_time = 24.0f;
             c.second_sidereal = 0.0f;
             c.geo_longitude = 360.0f;
             c.geo_latitude = 0.0f;
             // February 29 is accepted because the sound chart's year, 1984, is a leap year.
             c.month = 2;
             c.day = 29;
             // The carry word and delta_t have no narrower range than their 16 bits, so even the
             // smallest value must pass.
             c.carry_word = std::numeric_limits<int16_t>::min();
             c.delta_t = std::numeric_limits<int16_t>::min();
         })},
        {"texts: blank, full width, bytes above 127", with([](ChartRecord& c) {
             c.name = std::string(24, ' ');
             // The second letter takes two bytes in UTF-8, so these 23 characters fill the 24
             // bytes exactly.
             c.place = "S\xC3\xA3o Paulo, Brasil 12345";
             c.zone_abbreviation = "    ";
             c.am_pm = "  ";
         })},
    };
    for (const auto& c : cases) {
        TempWorkDir dir;
        ASSERT_TRUE(write_chart_file("CASE.CHT", c.chart)) << c.what;
        const std::string bytes = read_file("CASE.CHT");
        // With records of 128 bytes this is 512 for a chart with full-precision places and 256 for
        // any other.
        EXPECT_EQ(bytes.size(), (c.chart.full_precision ? 4u : 2u) * chart_record_length) << c.what;
        EXPECT_EQ(bytes.substr(f1::blanks, 2), "  ") << c.what;
        const Outcome<ChartRecord> read = read_chart_file("CASE.CHT");
        ASSERT_TRUE(read) << c.what << ": " << read.message;
        EXPECT_TRUE(*read == c.chart) << c.what;
        // Encoding the chart just read must give the same bytes again, so a chart can be read and
        // saved without changing its file.
        EXPECT_EQ(encoded_chart_file(*read), bytes) << c.what;
    }
}

// A text longer than its field is cut, a shorter one blank-filled; an angle word above 32767
// keeps its unsigned value.
TEST(ChartFile, WriterCutsAndFillsTextsAndKeepsAngleWordsUnsigned) {
    ChartRecord c = sound_chart();
    c.name = "A name much longer than twenty-four";
    c.place = "Rome";
    // 359.996 rounds to 36000 hundredths. Taken as a signed word that would be -29536.
    c.longitudes[3] = 359.996f;
    const std::string bytes = encoded_chart_file(c);
    const auto* r1 = reinterpret_cast<const uint8_t*>(bytes.data());
    const uint8_t* r2 = r1 + chart_record_length;
    // The cut falls after 24 bytes, so the blank behind "than" is still part of the field.
    EXPECT_EQ(bytes.substr(chart_record_length + f2::name, 24), "A name much longer than ");
    EXPECT_EQ(bytes.substr(chart_record_length + f2::place, 24), "Rome" + std::string(20, ' '));
    EXPECT_EQ(get_uint16_le(r1 + f1::position_word(3)), 36000);
    EXPECT_EQ(get_int16_le(r2 + f2::zone_hours_x100), 400);
    // The string is built by count because a literal would end at its first NUL.
    EXPECT_EQ(bytes.substr(f1::zero_words, 32), std::string(32, '\0'));
}

TEST(ChartFile, FilesTooShortToHoldAChart) {
    struct Case {
        const char* what;
        std::optional<std::string> bytes;
        std::string message;
    };
    // Two whole records are the least the reader takes, so 192 bytes are refused just as 128 are.
    // An empty file gets the same message as an absent one.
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

// Damaged and hostile charts: a field its writer never leaves so is refused, with the field named.
TEST(ChartFile, DamagedFieldsAreRefusedWithTheFieldNamed) {
    using Bytes = std::function<void(uint8_t* r1, uint8_t* r2)>;
    using Places = std::function<void(ChartRecord::FullPrecision&)>;
    // A case damages the bytes of the sound chart's records 1 and 2, or the full-precision places
    // of a precise chart before it is written.
    struct Case {
        const char* what;
        // Null in the cases that change the full-precision places. The loop tests both functions
        // before it calls them, since calling an empty std::function throws.
        Bytes damage;
        std::string fault;
        Places places = nullptr;
    };
    // Many values lie one step past their limit: 3600001 ten-thousandths is 360.0001 and -9001
    // hundredths is -90.01. The zone word -32768 has no positive twin in 16 bits, so a limit test
    // on a 16-bit absolute value would miss it. A flags word of 16 leaves the low four bits, the
    // house system, at 0. The two cases with forbidden flag bits add 1 to keep the house system
    // valid, so that the message can only be about the bits.
    const Case cases[] = {
        {"Sun beyond 360", [](uint8_t* r1, uint8_t*) { put_uint32_le(r1 + f1::sun_x10000, 3600001); },
         "the Sun's longitude is out of range"},
        {"Moon all ones", [](uint8_t* r1, uint8_t*) { put_uint32_le(r1 + f1::moon_x10000, 0xFFFFFFFF); },
         "the Moon's longitude is out of range"},
        {"a point beyond 360", [](uint8_t* r1, uint8_t*) { put_uint16_le(r1 + f1::position_word(5), 36001); },
         "the longitude of point 5 is out of range"},
        {"Pars Fortuna all ones", [](uint8_t* r1, uint8_t*) { put_uint16_le(r1 + f1::position_word(16), 0xFFFF); },
         "the longitude of point 16 is out of range"},
        {"heliocentric longitude", [](uint8_t* r1, uint8_t*) { put_uint16_le(r1 + f1::heliocentric_longitude_word(3), 40000); },
         "heliocentric longitude 3 is out of range"},
        {"heliocentric latitude", [](uint8_t* r1, uint8_t*) { put_int16_le(r1 + f1::heliocentric_latitude_word(2), -9001); },
         "heliocentric latitude 2 is out of range"},
        {"daily motion beyond half a circle", [](uint8_t* r1, uint8_t*) { put_int16_le(r1 + f1::daily_motion_word(4), -18001); },
         "the daily motion of point 4 is out of range"},
        {"cusp all ones", [](uint8_t*, uint8_t* r2) { put_uint16_le(r2 + f2::cusp_word(12), 0xFFFF); },
         "cusp 12 is out of range"},
        {"a tab in the name", [](uint8_t*, uint8_t* r2) { r2[f2::name + 3] = '\t'; },
         "the name holds a control character"},
        {"a NUL in the name", [](uint8_t*, uint8_t* r2) { r2[f2::name + 23] = '\0'; },
         "the name holds a control character"},
        {"DEL in the place", [](uint8_t*, uint8_t* r2) { r2[f2::place] = 127; },
         "the place holds a control character"},
        {"escape in the zone", [](uint8_t*, uint8_t* r2) { r2[f2::zone_abbreviation + 1] = 27; },
         "the zone abbreviation holds a control character"},
        {"form feed in AM/PM", [](uint8_t*, uint8_t* r2) { r2[f2::am_pm] = '\f'; },
         "the AM/PM marker holds a control character"},
        {"month 13", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::month, 13); },
         "the date of birth 13/14/1984 is no calendar date"},
        {"month 0", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::month, 0); },
         "the date of birth 0/14/1984 is no calendar date"},
        {"day 0", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::day, 0); },
         "the date of birth 6/0/1984 is no calendar date"},
        {"June 31", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::day, 31); },
         "the date of birth 6/31/1984 is no calendar date"},
        {"February 29 of a common year", [](uint8_t*, uint8_t* r2) {
             // The year has to change as well, because the sound chart's own year does have a
             // February 29.
             put_int16_le(r2 + f2::month, 2);
             put_int16_le(r2 + f2::day, 29);
             put_int16_le(r2 + f2::year, 1985);
         }, "the date of birth 2/29/1985 is no calendar date"},
        {"negative clock time", [](uint8_t*, uint8_t* r2) { double_to_real4(-1.0, r2 + f2::clock_time_real4); },
         "the time of birth is out of range"},
        {"zone hours beyond 24", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::zone_hours_x100, 2401); },
         "the zone hours are out of range"},
        {"zone hours of the smallest word", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::zone_hours_x100, -32768); },
         "the zone hours are out of range"},
        {"sidereal time beyond 24", [](uint8_t*, uint8_t* r2) { double_to_real4(24.5, r2 + f2::local_sidereal_time_real4); },
         "the local sidereal time is out of range"},
        {"negative Greenwich time", [](uint8_t*, uint8_t* r2) { double_to_real4(-0.5, r2 + f2::st0_real4); },
         "the sidereal time at Greenwich is out of range"},
        {"longitude beyond 360", [](uint8_t*, uint8_t* r2) { put_uint16_le(r2 + f2::longitude_x100, 36001); },
         "the geographic longitude is out of range"},
        {"latitude all ones", [](uint8_t*, uint8_t* r2) { put_uint16_le(r2 + f2::latitude_x100, 0xFFFF); },
         "the geographic latitude is out of range"},
        {"vernal point beyond 360", [](uint8_t*, uint8_t* r2) { put_uint32_le(r2 + f2::svp_x10000, 3600001); },
         "the synetic vernal point is out of range"},
        {"house system 0", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::chart_flags, 16); },
         "house system 0 is not 1 to 8"},
        {"house system 9", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::chart_flags, 9); },
         "house system 9 is not 1 to 8"},
        {"flag bit 5", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::chart_flags, 1 + 32); },
         "the flags word holds bits its writer never sets"},
        {"flag bit 15", [](uint8_t*, uint8_t* r2) { put_int16_le(r2 + f2::chart_flags, -32768 + 1); },
         "the flags word holds bits its writer never sets"},
        // The full-precision places of a precise chart are angles too.
        {"NaN longitude", nullptr, "the full-precision longitude of point 7 is out of range",
         [](ChartRecord::FullPrecision& p) { p.longitudes[7] = std::numeric_limits<double>::quiet_NaN(); }},
        {"infinite Moon", nullptr, "the full-precision longitude of point 2 is out of range",
         [](ChartRecord::FullPrecision& p) { p.longitudes[2] = std::numeric_limits<double>::infinity(); }},
        {"negative cusp", nullptr, "full-precision cusp 3 is out of range",
         [](ChartRecord::FullPrecision& p) { p.cusps[3] = -0.5; }},
    };
    for (const Case& c : cases) {
        TempWorkDir dir;
        ChartRecord chart = sound_chart();
        if (c.places) {
            chart.flags = static_cast<int16_t>(chart.flags | chart_flag_precise);
            // The places must exist before the case changes them, as the next line dereferences
            // the optional. They are damaged ahead of the encoding because they are members of the
            // chart, while the words of records 1 and 2 are damaged in the encoded bytes, where
            // values can be put that the writer would not produce.
            chart.full_precision = places();
            c.places(*chart.full_precision);
        }
        std::string bytes = encoded_chart_file(chart);
        // The damage goes through this pointer straight into the string that is written next. The
        // pointer stays valid because nothing resizes the string in between.
        auto* r1 = reinterpret_cast<uint8_t*>(bytes.data());
        if (c.damage) c.damage(r1, r1 + chart_record_length);
        write_file("CASE.CHT", bytes);
        const Outcome<ChartRecord> read = read_chart_file("CASE.CHT");
        EXPECT_FALSE(read) << c.what;
        EXPECT_EQ(read.message, "Chart file CASE.CHT is damaged: " + c.fault) << c.what;
    }
}

// A precise chart's places at full precision are read when records 3 and 4 are there.
TEST(ChartFile, FullPrecisionPlacesOfAPreciseChart) {
    TempWorkDir dir;
    ChartRecord chart = sound_chart();
    chart.flags = static_cast<int16_t>(chart.flags | chart_flag_precise);
    // The rounded value and the full one, 123.456789 below, differ on purpose: each must come back
    // from its own record, and neither may replace the other.
    chart.longitudes[3] = 123.45f;
    chart.full_precision = places();
    chart.full_precision->longitudes[3] = 123.456789;
    chart.full_precision->cusps[12] = 359.5;
    const std::string bytes = encoded_chart_file(chart);
    write_file("CASE.CHT", bytes);
    const Outcome<ChartRecord> read = read_chart_file("CASE.CHT");
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read->longitudes[3], 123.45f);
    ASSERT_TRUE(read->full_precision);
    EXPECT_EQ(read->full_precision->longitudes[3], 123.456789);
    EXPECT_EQ(read->full_precision->cusps[12], 359.5);

    // Three records are 384 bytes, so the fourth is gone although the flag still says precise. The
    // chart is accepted with its rounded values, and the places are left out altogether, not half
    // filled.
    write_file("CASE.CHT", bytes.substr(0, 3 * 128));
    const Outcome<ChartRecord> rounded_only = read_chart_file("CASE.CHT");
    ASSERT_TRUE(rounded_only) << rounded_only.message;
    EXPECT_FALSE(rounded_only->full_precision);
}
