/*
 * Checks the numeric, calendar and text helpers against worked values, with no files involved.
 * Exact comparisons are used where the rounding to single precision is itself part of the result,
 * and tolerances where only closeness is promised. Many tests are tables of input and expected
 * output, so a new case is usually one more row, and paired conversions are run both ways.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "common/angles.h"
#include "common/binary_fields.h"
#include "common/calendar.h"
#include "common/number_form.h"
#include "common/record_text.h"

TEST(RealMod, ReducesIntoRange) {
    EXPECT_FLOAT_EQ(real_mod(360.0f, 360.0f), 0.0f);
    // A negative remainder is lifted by one modulus, so -0.5 becomes 359.5, and a full turn
    // becomes 0 and not 360.
    EXPECT_FLOAT_EQ(real_mod(-0.5f, 360.0f), 359.5f);
    EXPECT_FLOAT_EQ(real_mod(-30.0f, 360.0f), 330.0f);
    EXPECT_NEAR(real_mod_d(725.25, 360.0), 5.25, 1e-12);
}

TEST(Trigonometry, SinglePrecisionInDegrees) {
    EXPECT_FLOAT_EQ(sin_deg(30.0f), 0.5f);
    EXPECT_FLOAT_EQ(cos_deg(60.0f), 0.5f);
    EXPECT_NEAR(tan_deg(45.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(cot_deg(45.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(atan_deg(1.0f), 45.0f, 1e-5f);
    EXPECT_NEAR(asin_deg(0.5f), 30.0f, 1e-5f);
    EXPECT_NEAR(acos_deg(0.5f), 60.0f, 1e-5f);
    // The argument is rounded to single before the library function sees it.
    const float radians = 100.0f * rad_per_deg_s;
    // Compared exactly: the radians are formed in single, widened for the double sine, and the
    // result is rounded once more. Converting degrees in double could change the last bit.
    EXPECT_EQ(sin_deg(100.0f), static_cast<float>(std::sin(static_cast<double>(radians))));
    EXPECT_EQ(pi_s, static_cast<float>(3.14159265358979323846));
    EXPECT_EQ(pi_d, 4.0 * std::atan(1.0));
    EXPECT_EQ(rad_per_deg_s, static_cast<float>(4.0 * std::atan(1.0) / 180.0));
    EXPECT_EQ(deg_per_rad_s, static_cast<float>(180.0 / (4.0 * std::atan(1.0))));
}

// One row of the table below. The integers are narrowed to 16 bits at the call, the hour and zone
// are in hours, and delta_t is in seconds.
struct JulianCase {
    int year, month, day;
    float hour, zone;
    int delta_t;
    double julian_day;
};

TEST(JulianDay, WorkedExamples) {
    // The day may lie outside its month and simply counts on from the first: day -2 is three days
    // before January 1, so 2446066.5 becomes 2446063.5. The 1900 rows are one day apart because
    // that year has no February 29, while 2000 has one.
    const JulianCase cases[] = {
        {1985, 1, 1, 0, 0, 0, 2446066.5},
        {2000, 1, 1, 12, 0, 0, 2451545.0},
        {1985, 1, 0, 0, 0, 0, 2446065.5},    // December 31, 1984
        {1985, 1, -2, 0, 0, 0, 2446063.5},   // December 29, 1984
        {1984, 12, 32, 0, 0, 0, 2446066.5},  // January 1, 1985
        {1900, 3, 1, 0, 0, 0, 2415079.5},
        {1900, 2, 28, 0, 0, 0, 2415078.5},
        {2000, 2, 29, 0, 0, 0, 2451603.5},
        {2000, 3, 1, 0, 0, 0, 2451604.5},
    };
    for (const JulianCase& c : cases) {
        const JulianInstant r = julian_day(static_cast<int16_t>(c.year), static_cast<int16_t>(c.month),
                                           static_cast<int16_t>(c.day), c.hour, c.zone,
                                           static_cast<int16_t>(c.delta_t));
        EXPECT_DOUBLE_EQ(r.julian_day, c.julian_day) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_DOUBLE_EQ(r.days_since_1900, c.julian_day - julian_day_1900);
    }
    // Ties the second result to a fixed number: 2446066.5 less 31046.5 puts the zero point at
    // 2415020.0.
    EXPECT_DOUBLE_EQ(julian_day(1985, 1, 1, 0, 0, 0).days_since_1900, 31046.5);
}

TEST(JulianDay, DayFractionIsSinglePrecision) {
    // 5 h west plus 54 s of delta T: the fraction is formed in single before it is added.
    const JulianInstant r = julian_day(1985, 6, 14, 19.0f, 5.0f, 54);
    // This gives 24 / 24 plus 54 seconds as a part of a day, about 1.000625, with the rounding of
    // single arithmetic kept. The tolerance below leaves room for the spacing of doubles near 2.4
    // million, about 5e-10.
    const float fraction = (19.0f + 5.0f) / 24.0f + 54.0f * 1.1574074e-05f;
    EXPECT_NEAR(r.julian_day - 2446230.5, static_cast<double>(fraction), 1e-9);
    // Guards the check above: if the single and double fractions agreed within the tolerance, it
    // could not tell which of them was used.
    EXPECT_GT(std::fabs(static_cast<double>(fraction) - (1.0 + 54.0 / seconds_per_day)), 1e-9);
}

TEST(TimeArgument, CenturiesFrom1900) {
    const TimeArgument t = time_argument(days_per_century);
    EXPECT_NEAR(t.t, 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(t.t_squared, t.t * t.t);
}

TEST(Obliquity, AtEpochAndItsTrigonometry) {
    const Obliquity o = mean_obliquity(0.0);
    // At time zero only the constant term is left. Sine and cosine must come from the angle
    // already rounded to single, hence the exact comparisons.
    EXPECT_EQ(o.epsilon, static_cast<float>(23.45229444));
    EXPECT_EQ(o.cos_epsilon, cos_deg(o.epsilon));
    EXPECT_EQ(o.sin_epsilon, sin_deg(o.epsilon));
}

TEST(SiderealTime, GreenwichAtEpochAndLongitudeForms) {
    // At T = 0 (1900 January 0, 12h UT) ST0 is 18.646... hours; at clock hour 12, zone 0,
    // Greenwich, the local sidereal time is ST0 + 24 reduced, so ST0 itself.
    const SiderealTime s = local_sidereal_time(0.0, 0.0, 12.0f, 0.0f, 0.0f);
    EXPECT_EQ(s.st0, static_cast<float>(18.6460655551487));
    EXPECT_NEAR(s.lst, real_mod(12.0f + s.st0 + 12.0f, 24.0f), 1e-6f);
    // An hour of sidereal time is 15 degrees, so about 18.646 hours becomes about 279.69 degrees.
    EXPECT_EQ(s.ramc, s.lst * 15.0f);
    // A west longitude as 360 - w or as -w gives the same sidereal time.
    const SiderealTime a = local_sidereal_time(0.85, 0.7225, 10.5f, 5.0f, 360.0f - 71.0667f);
    const SiderealTime b = local_sidereal_time(0.85, 0.7225, 10.5f, 5.0f, -71.0667f);
    EXPECT_NEAR(a.lst, b.lst, 2e-5f);
}

TEST(DayOfYear, MonthWalkAndLeapYears) {
    // January and February have 59 days in a common year, so day 60 is March 1. With the leap flag
    // set they have 60, and the same day is February 29.
    EXPECT_EQ(month_day_from_day_of_year(60, 0).month, 3);
    EXPECT_EQ(month_day_from_day_of_year(60, 0).day, 1);
    EXPECT_EQ(month_day_from_day_of_year(60, 1).month, 2);
    EXPECT_EQ(month_day_from_day_of_year(60, 1).day, 29);
    // Zero and negative days are not carried into the previous year; they stay in month 1 with the
    // day unchanged.
    EXPECT_EQ(month_day_from_day_of_year(0, 0).month, 1);
    EXPECT_EQ(month_day_from_day_of_year(0, 0).day, 0);
    EXPECT_EQ(month_day_from_day_of_year(-2, 0).day, -2);
    EXPECT_EQ(month_day_from_day_of_year(366, 1).month, 12);
    EXPECT_EQ(month_day_from_day_of_year(366, 1).day, 31);
    // One day past a leap year's end gives month 13 and does not wrap to January, so a caller can
    // see that the year was passed.
    EXPECT_EQ(month_day_from_day_of_year(367, 1).month, 13);
    EXPECT_EQ(day_of_year(12, 31, 1), 366);
    EXPECT_EQ(day_of_year(3, 1, 0), 60);
    // The flag is 1 or 0, the form the conversions above take. 1900 fails the century rule and
    // 2000 passes it.
    EXPECT_EQ(leap_year_of(2000), 1);
    EXPECT_EQ(leap_year_of(1900), 0);
    EXPECT_EQ(leap_year_of(1984), 1);
}

TEST(Real4, KnownBytesAndRoundTrips) {
    uint8_t bytes[4];
    double_to_real4(1.0, bytes);
    // The last byte carries the exponent: 0x81 for 1.0, 0x80 for 0.5, and 0x84 for 10.0, which is
    // 1.25 times 2 to the third. The sign is the top bit of the third byte. memcmp is needed
    // because the expected bytes include zeros.
    EXPECT_EQ(std::memcmp(bytes, "\x00\x00\x00\x81", 4), 0);
    double_to_real4(0.0, bytes);
    EXPECT_EQ(std::memcmp(bytes, "\x00\x00\x00\x00", 4), 0);
    double_to_real4(-1.0, bytes);
    EXPECT_EQ(std::memcmp(bytes, "\x00\x00\x80\x81", 4), 0);
    double_to_real4(0.5, bytes);
    EXPECT_EQ(std::memcmp(bytes, "\x00\x00\x00\x80", 4), 0);
    EXPECT_EQ(real4_to_double(reinterpret_cast<const uint8_t*>("\x00\x00\x00\x81")), 1.0);
    EXPECT_EQ(real4_to_double(reinterpret_cast<const uint8_t*>("\x00\x00\x20\x84")), 10.0);
    // A zero exponent byte means the value zero, whatever the other bytes hold.
    EXPECT_EQ(real4_to_double(reinterpret_cast<const uint8_t*>("\xFF\xFF\xFF\x00")), 0.0);
    // Every normal float in range survives a round trip exactly.
    for (float f : {359.99999f, -0.0001234f, 3.1415927f, 1e-30f, -6.5e30f, 0.1f, 23.45229f}) {
        double_to_real4(f, bytes);
        EXPECT_EQ(real4_to_float(bytes), f) << f;
    }
    // A fixed seed and unsigned wraparound give the same 10,000 values on each run, so a failure
    // can be repeated.
    uint32_t state = 12345;
    for (int i = 0; i < 10000; ++i) {
        state = state * 1664525u + 1013904223u;
        float f;
        // Sign and mantissa bits are kept, while the exponent field is forced into 27 to 226,
        // powers of two from -100 to 99. So no zero, subnormal, infinity or NaN comes up, and each
        // value must survive exactly.
        uint32_t bits = (state & 0x807FFFFFu) | (((state >> 23) % 200 + 27) << 23);
        std::memcpy(&f, &bits, 4);
        double_to_real4(f, bytes);
        ASSERT_EQ(real4_to_float(bytes), f) << f;
    }
    // A double is rounded to the nearest 24-bit mantissa, and NaN is never written.
    double_to_real4(1.0 + 3.0 / 33554432.0, bytes);
    // The input lies three quarters of a step above 1.0, a step being 2 to the power -23, so it
    // must round up a full step. Cutting off the extra bits would give 1.0.
    EXPECT_EQ(real4_to_double(bytes), 1.0 + 1.0 / 16777216.0 * 2);
    double_to_real4(std::nan(""), bytes);
    EXPECT_EQ(real4_to_double(bytes), 0.0);
}

TEST(BinaryFields, LittleAndBigEndian) {
    uint8_t b[6];
    put_int16_le(b, -2);
    EXPECT_EQ(b[0], 0xFE);
    EXPECT_EQ(b[1], 0xFF);
    EXPECT_EQ(get_int16_le(b), -2);
    EXPECT_EQ(get_uint16_le(b), 65534);
    // This value exceeds 32 bits, so a field that kept only four bytes would lose its upper part.
    put_uint48_le(b, 24460665000ull);
    EXPECT_EQ(get_uint48_le(b), 24460665000ull);
    put_uint32_le(b, 3599999);
    EXPECT_EQ(get_uint32_le(b), 3599999u);
    put_uint24_be(b, 1295999);
    // 1295999 is 19 times 65536 plus 50815, so the high byte 19 comes first and the low byte 127
    // last. The middle byte is covered by reading the number back.
    EXPECT_EQ(b[0], 1295999 / 65536);
    EXPECT_EQ(b[2], 1295999 % 256);
    EXPECT_EQ(get_uint24_be(b), 1295999u);
    put_uint16_be(b, 0x1234);
    EXPECT_EQ(b[0], 0x12);
    EXPECT_EQ(get_uint16_be(b), 0x1234);
}

TEST(NumberForm, ShortestDigitsWithSignPlaceAndTrailingBlank) {
    // A number that is not negative has a blank where the minus would stand, and a blank follows
    // the digits. The zero before the point is dropped, so 0.5 gives .5, but zero itself keeps its
    // digit.
    const std::pair<float, const char*> cases[] = {
        {-1.0f, "-1 "},  {0.0f, " 0 "},      {5.0f, " 5 "},        {5.5f, " 5.5 "},
        {-5.0f, "-5 "},  {31.0f, " 31 "},    {0.5f, " .5 "},       {-3.5f, "-3.5 "},
        {0.1f, " .1 "},  {1234567.0f, " 1234567 "}, {100.0f, " 100 "}, {23.45229f, " 23.45229 "},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(number_form(value), text) << value;
    EXPECT_EQ(number_form_bare(-5.0f), "-5");
}

TEST(NumberParse, WholeTextAndLeadingNumber) {
    // Blanks around the number are allowed, but anything else left over makes the text no number,
    // as in 2x.
    EXPECT_EQ(parse_number(" 2  "), 2.0);
    EXPECT_EQ(parse_number("-1.5"), -1.5);
    EXPECT_EQ(parse_number(".5"), 0.5);
    EXPECT_FALSE(parse_number("x"));
    EXPECT_FALSE(parse_number(""));
    EXPECT_FALSE(parse_number("2x"));
    EXPECT_FALSE(parse_number("-"));
    EXPECT_EQ(leading_number("-5 "), -5.0);
    EXPECT_EQ(leading_number(" 54 seconds"), 54.0);
    // Text without a number gives 0.0, so the result alone does not tell it from a real zero.
    EXPECT_EQ(leading_number("none"), 0.0);
}

// Bytes below 32 and 127 are control characters; a blank, a tilde and bytes above 127 are not.
TEST(RecordText, ControlCharacters) {
    const struct {
        const char* what;
        std::string text;
        std::size_t first;
    } cases[] = {{"plain", "Boston, Mass. ~", std::string::npos},
                 {"tab", "a\tb", 1},
                 {"escape", "\x1b[0m", 0},
                 {"delete", "ab\x7f", 2},
                 {"above 127", "Z\xfcrich", std::string::npos},
                 {"empty", "", std::string::npos}};
    for (const auto& c : cases) {
        // Position 0 is a valid find, as in the escape row, and only npos means none. Bytes above
        // 127 are negative where char is signed, so a plain test for less than 32 would wrongly
        // count them.
        EXPECT_EQ(first_control_character(c.text), c.first) << c.what;
        EXPECT_EQ(has_control_character(c.text), c.first != std::string::npos) << c.what;
    }
    EXPECT_TRUE(is_control_character('\f'));
    EXPECT_FALSE(is_control_character(' '));
}

TEST(NumberForm, TwoDigits) {
    const struct {
        int n;
        // Short numbers are padded to two characters and longer ones are not cut. The minus counts
        // as a character, so -5 gets no zero.
        const char* text;
    } cases[] = {{0, "00"}, {5, "05"}, {12, "12"}, {123, "123"}, {-5, "-5"}};
    for (const auto& c : cases) EXPECT_EQ(two_digits(c.n), c.text) << c.n;
}

TEST(MonthLength, GregorianFebruary) {
    const struct {
        int month, year, length;
    } cases[] = {{2, 1900, 28}, {2, 2000, 29}, {2, 1984, 29}, {2, 1985, 28}, {4, 1985, 30}, {12, 1985, 31}};
    for (const auto& c : cases) EXPECT_EQ(month_length(c.month, c.year), c.length) << c.month << "/" << c.year;
}

// Day numbers as Python's datetime.date gives them (toordinal() minus that of 1970-01-01).
TEST(CivilDays, DayNumbersAndBack) {
    const struct {
        CivilDate date;
        int64_t days;
    } cases[] = {{{1970, 1, 1}, 0},      {{1969, 12, 31}, -1},      {{2000, 1, 1}, 10957}, {{2000, 2, 29}, 11016},
                 {{1, 1, 1}, -719162}, {{9999, 12, 31}, 2932896}};
    for (const auto& c : cases) {
        EXPECT_EQ(days_from_civil(c.date), c.days) << c.date.year << "-" << c.date.month << "-" << c.date.day;
        const CivilDate back = civil_from_days(c.days);
        // Year, month and day are packed into one number, 19700101 for the first row, so a single
        // comparison covers the three.
        EXPECT_EQ(back.year * 10000 + back.month * 100 + back.day, c.date.year * 10000 + c.date.month * 100 + c.date.day);
    }
    // A day past the end of its month counts on: 31 February 1985 is 3 March.
    EXPECT_EQ(days_from_civil({1985, 2, 31}), 5540);
}
