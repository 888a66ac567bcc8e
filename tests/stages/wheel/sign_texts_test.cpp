#include <gtest/gtest.h>

#include "stages/wheel/chart_data.h"
#include "stages/wheel/sign_texts.h"
#include "stages/wheel/wheel_layout.h"

using namespace wheel;

namespace {

std::string sign_text(float longitude) {
    const SignText t = angle_to_sign_text(longitude);
    return t.degrees + t.sign + t.minutes;
}

}  // namespace

TEST(AngleToSignText, WorkedExamples) {
    const struct {
        float longitude;
        const char* text;
    } cases[] = {
        {123.5f, " 3LE30"},   {29.995f, " 0TA00"}, {59.999f, " 0GE00"}, {0.2f, " 0AR12"},
        {0.0f, " 0AR00"},     {360.0f, " 0AR00"},  {359.999f, " 0AR00"}, {359.99f, "29PI59"},
        {15.125f, "15AR08"},  {270.0f, " 0CP00"},  {239.5f, "29SC30"},  {83.9512f, "23GE57"},
    };
    for (const auto& c : cases) EXPECT_EQ(sign_text(c.longitude), c.text) << c.longitude;
    const SignText t = angle_to_sign_text(29.995f);
    EXPECT_EQ(t.degrees, " 0");
    EXPECT_EQ(t.sign, "TA");
    EXPECT_EQ(t.minutes, "00");
}

TEST(AngleToSignText, OutOfRangeValuesStayInTheSignTable) {
    EXPECT_EQ(sign_text(655.35f), sign_text(295.35f));
    EXPECT_EQ(sign_text(-30.0f), " 0PI00");
    EXPECT_EQ(sign_text(359.99997f), " 0AR00");
}

TEST(SlotText, CodeDegreesSignMinutesAndMotionMark) {
    ChartPoint mercury{"ME", 123.5f, 'R', true};
    EXPECT_EQ(slot_text(mercury), "ME  3LE30R");
    ChartPoint sun{"SU", 83.9512f, ' ', true};
    EXPECT_EQ(slot_text(sun), "SU 23GE57 ");
    EXPECT_EQ(slot_text(sun).size(), 10u);
}

TEST(TimeTexts, HoursMinutesSecondsWithCarries) {
    const struct {
        float hours;
        const char* text;
    } cases[] = {
        {10.5f, "10:30:00"}, {23.99999f, "24:00:00"}, {0.0f, " 0:00:00"},
        {9.0841667f, " 9:05:03"}, {12.25f, "12:15:00"}, {15.2533f, "15:15:12"},
    };
    for (const auto& c : cases) EXPECT_EQ(hours_minutes_seconds(c.hours), c.text) << c.hours;
}

TEST(DateTimeText, MonthDayYearTimeMarkerZone) {
    EXPECT_EQ(date_time_text(6, 14, 1984, 10.5f, "PM", "EDT"), "June 14,1984 10:30:00 PM EDT");
    EXPECT_EQ(date_time_text(1, 5, 1984, 9.0841667f, "AM", "EST ").substr(0, 12), "Jan.  5,1984");
    EXPECT_EQ(date_time_text(5, 1, 984, 12, "PM", "EST").substr(0, 12), "May   1, 984");
    EXPECT_EQ(date_time_text(13, 1, 1984, 12, "PM", "EST").substr(0, 4), "????");
}

TEST(PositionText, LongitudeAndLatitude) {
    const struct {
        float longitude, latitude;
        const char* text;
    } cases[] = {
        {288.94f, 42.36f, "LONG. 71W04    LAT.42N22"},
        {180.0f, 0.0f, "LONG.180E00    LAT. 0N00"},
        {180.01f, 90.0f, "LONG.179W59    LAT.90N00"},
        {151.21f, 326.13f, "LONG.151E13    LAT.33S52"},
        {0.999f, 359.999f, "LONG.  1E00    LAT. 0S00"},
    };
    for (const auto& c : cases) EXPECT_EQ(longitude_latitude_text(c.longitude, c.latitude), c.text);
    // Through the chart file's hundredths, as the stage reads them.
    EXPECT_EQ(longitude_latitude_text(28894 / 100.0f, 4236 / 100.0f), "LONG. 71W04    LAT.42N22");
}

TEST(DeltaTText, SignAndTwoColumns) {
    EXPECT_EQ(delta_t_text(54), "DT=+54");
    EXPECT_EQ(delta_t_text(5), "DT=+ 5");
    EXPECT_EQ(delta_t_text(-3), "DT=- 3");
    EXPECT_EQ(delta_t_text(0), "DT=+ 0");
    EXPECT_EQ(delta_t_text(-32768), "DT=-32768");
}

TEST(VernalPointText, SignDegreesMinutesSeconds) {
    EXPECT_EQ(vernal_point_text(335.62), "SVP=  5PI37 12");
    EXPECT_EQ(vernal_point_text(335.6599), "SVP=  5PI39 36");
    EXPECT_EQ(vernal_point_text(359.99999), "SVP=  0AR00 00");
    EXPECT_EQ(vernal_point_text(365.5), "SVP=  5AR30 00");
    EXPECT_EQ(vernal_point_text(360.0), "SVP=  0AR00 00");
}
