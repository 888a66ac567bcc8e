/*
 * Formats the numbers of a chart as the short fixed texts of the wheel page. Each angle or time is
 * split into whole units from the largest down, and only the smallest printed unit is rounded. A
 * rounded 60 is then carried upward, from the smallest unit to the larger ones, so that no text
 * shows 60 minutes or seconds. Angles that are not finite count as 0, while an unusable time gives
 * dashes.
 */
#include "stages/wheel/sign_texts.h"

#include <cmath>
#include <cstdlib>

#include "common/angles.h"
#include "common/calendar.h"
#include "common/number_form.h"

namespace wheel {

const Table<const char*, 12>& sign_codes() {
    static const Table<const char*, 12> codes{
        {"AR", "TA", "GE", "CN", "LE", "VI", "LI", "SC", "SA", "CP", "AQ", "PI"}};
    return codes;
}


std::string right_aligned(long n, int width, bool zero_fill) {
    std::string digits = std::to_string(std::labs(n));
    const std::size_t sign_width = n < 0 ? 1 : 0;
    const std::size_t wanted = static_cast<std::size_t>(width);
    std::string fill;
    // The sign counts towards the width: -5 in width 4 gives "-005" with zero fill and otherwise
    // two blanks and "-5".
    if (digits.size() + sign_width < wanted)
        fill.assign(wanted - digits.size() - sign_width, zero_fill ? '0' : ' ');
    if (n < 0) return zero_fill ? "-" + fill + digits : fill + "-" + digits;
    return fill + digits;
}

namespace {

// The sum is formed in double because in single the largest value below 0.5, plus 0.5, would round
// to 1 and give 1 instead of 0.
int rounded(float x) { return static_cast<int>(std::floor(static_cast<double>(x) + 0.5)); }

// A rounded 60th that reached 60 becomes 0 and carries one to the next larger unit.
void carry_sixty(int& part, int& whole) {
    if (part >= 60) {
        part = 0;
        ++whole;
    }
}

}  // namespace

SignText angle_to_sign_text(float longitude) {
    float x = longitude;
    if (!std::isfinite(x)) x = 0.0f;
    if (x < 0.0f || x >= 360.0f) x = real_mod(x, 360.0f);  // exactly 360 counts as 0
    // The reduction of a tiny negative angle can round up to 360 itself, which would lie beyond
    // the last sign.
    if (x >= 360.0f) x = 0.0f;
    int sign = static_cast<int>(x / 30.0f) + 1;
    if (sign > 12) sign = 12;
    float in_sign = x - 30.0f * static_cast<float>(sign - 1);
    if (in_sign < 0.0f) {  // x / 30 rounded up to the next whole number in single
        --sign;
        in_sign = x - 30.0f * static_cast<float>(sign - 1);
    }
    int degrees = static_cast<int>(in_sign);
    int minutes = rounded((in_sign - static_cast<float>(degrees)) * 60.0f);
    // The carry can run through all units: 359.995 is 29 degrees 59.7 minutes in sign 12, the
    // minutes round to 60, the degrees become 30, and the sign passes 12 and returns to 1, giving
    // " 0AR00".
    carry_sixty(minutes, degrees);
    if (degrees >= 30) {
        degrees = 0;
        ++sign;
    }
    if (sign > 12) sign = 1;
    return {right_aligned(degrees, 2), sign_codes()[sign], two_digits(minutes)};
}

std::string hours_minutes_seconds(float hours) {
    // A time outside 0 to 10000 hours cannot come from a chart the system made; it is not split.
    if (!(hours >= 0.0f && hours < 10000.0f)) return "--:--:--";
    int h = static_cast<int>(hours);
    const float minutes_f = (hours - static_cast<float>(h)) * 60.0f;
    // Minutes are cut, not rounded, since their fraction becomes the seconds.
    int m = static_cast<int>(minutes_f);
    int s = rounded((minutes_f - static_cast<float>(m)) * 60.0f);
    // Seconds must carry before minutes: 1.99999 hours splits into 1, 59 and a rounded 60, which
    // becomes 1:60:00 and then 2:00:00.
    carry_sixty(s, m);
    carry_sixty(m, h);
    return right_aligned(h, 2) + ":" + two_digits(m) + ":" + two_digits(s);
}

std::string longitude_latitude_text(float longitude, float latitude) {
    if (!std::isfinite(longitude)) longitude = 0.0f;
    if (!std::isfinite(latitude)) latitude = 0.0f;
    if (longitude > 360.0f) longitude = real_mod(longitude, 360.0f);
    if (latitude > 360.0f) latitude = real_mod(latitude, 360.0f);

    // Stored longitudes run eastward through 360, so those above 180 are printed as west: 288.9333
    // leaves 71.0667, printed as 71W04.
    const bool east = longitude <= 180.0f;
    const float lon = east ? longitude : 360.0f - longitude;
    int lon_degrees = static_cast<int>(lon);
    int lon_minutes = rounded((lon - static_cast<float>(lon_degrees)) * 60.0f);
    carry_sixty(lon_minutes, lon_degrees);
    if (lon_degrees >= 360) lon_degrees = 0;

    // Southern latitudes are stored as 360 less their size: 342.5 gives 17.5, printed as 17S30.
    const bool north = latitude <= 90.0f;
    const float lat = north ? latitude : 360.0f - latitude;
    int lat_degrees = static_cast<int>(lat);
    int lat_minutes = rounded((lat - static_cast<float>(lat_degrees)) * 60.0f);
    carry_sixty(lat_minutes, lat_degrees);
    return "LONG." + right_aligned(lon_degrees, 3) + (east ? "E" : "W") + two_digits(lon_minutes) +
           "    LAT." + right_aligned(lat_degrees, 2) + (north ? "N" : "S") + two_digits(lat_minutes);
}

std::string delta_t_text(int delta_t_seconds) {
    const int magnitude = std::abs(delta_t_seconds);
    // The sign is written apart and only the magnitude aligned, so the padding blank falls between
    // sign and digit. Zero gets a plus.
    return std::string("DT=") + (delta_t_seconds >= 0 ? "+" : "-") + right_aligned(magnitude, 2);
}

std::string vernal_point_text(double svp_degrees) {
    double v = std::isfinite(svp_degrees) ? svp_degrees : 0.0;
    if (v >= 360.0 || v < 0.0) v = real_mod_d(v, 360.0);
    if (v >= 360.0) v = 0.0;
    int sign = static_cast<int>(v / 30.0) + 1;
    if (sign > 12) sign = 12;
    // The split stays in double throughout, as it goes down to seconds. 335.62 lies 5.62 degrees
    // into sign 12, which gives 5 degrees, 37 minutes and 12 seconds.
    const double in_sign = v - 30.0 * (sign - 1);
    int degrees = static_cast<int>(in_sign);
    const double minutes_d = (in_sign - degrees) * 60.0;
    int minutes = static_cast<int>(minutes_d);
    int seconds = static_cast<int>(std::floor((minutes_d - minutes) * 60.0 + 0.5));
    carry_sixty(seconds, minutes);
    carry_sixty(minutes, degrees);
    if (degrees >= 30) {
        degrees = 0;
        ++sign;
    }
    if (sign > 12) sign = 1;
    return "SVP= " + right_aligned(degrees, 2) + sign_codes()[sign] + two_digits(minutes) + " " +
           two_digits(seconds);
}

std::string date_time_text(int month, int day, int year, float clock_hours,
                           const std::string& am_pm, const std::string& zone) {
    // A month outside 1 to 12 has no name; its place keeps its four columns.
    const std::string month_name = month >= 1 && month <= 12 ? std::string(month_abbreviation(month)) : "????";
    // The year as the last 4 characters of its decimal text, which has a blank before it.
    std::string year_text = (year < 0 ? "-" : " ") + std::to_string(std::abs(year));
    // 1984 loses its leading blank here and follows the comma directly, while 476 has only four
    // characters with the blank and keeps it.
    if (year_text.size() > 4) year_text = year_text.substr(year_text.size() - 4);
    return month_name + " " + right_aligned(day, 2) + "," + year_text + " " +
           hours_minutes_seconds(clock_hours) + " " + am_pm + " " + zone;
}

}  // namespace wheel
