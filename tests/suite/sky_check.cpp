/*
 * Turns printed dates, times and zodiac positions into Julian days and degrees, and computes the
 * Sun longitude and sidereal offset they are compared with. Report times end in civil_julian_day,
 * and wheel lines pass through position_degrees one match at a time. No result depends on an
 * earlier call.
 */
#include "tests/suite/sky_check.h"

#include <cmath>
#include <cstdio>
#include <regex>
#include <vector>

#include "common/calendar.h"

namespace {

constexpr double degree = 3.14159265358979323846 / 180.0;

// std::fmod keeps the sign of its argument, so -30 stays -30 and needs the added 360 to become
// 330.
double reduced(double degrees) {
    double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

int sign_number(std::string sign) {
    static const char* const signs[12] = {"AR", "TA", "GE", "CN", "LE", "VI",
                                          "LI", "SC", "SG", "CP", "AQ", "PI"};
    for (char& c : sign) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The wheel writes Sagittarius "SA".
    if (sign == "SA") sign = "SG";
    for (int i = 0; i < 12; ++i)
        if (sign == signs[i]) return i + 1;
    return 0;
}

}  // namespace

double civil_julian_day(int year, int month, int day, double hours) {
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year. For 3/1/1985 at 0 hours, a is 19, b is -13 and the result is
    // 2446125.5.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    const int b = 2 - a + a / 4;
    // Hours below 0 or above 24 simply carry into the neighbouring day, which report_instant_tt
    // relies on after adding the zone.
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5 +
           hours / 24.0;
}

double apparent_sun_longitude(double jd) {
    const double t = (jd - 2451545.0) / 36525.0;
    const double mean_longitude = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
    const double m = (357.52911 + 35999.05029 * t - 0.0001537 * t * t) * degree;
    const double centre = (1.914602 - 0.004817 * t - 0.000014 * t * t) * std::sin(m) +
                          (0.019993 - 0.000101 * t) * std::sin(2 * m) + 0.000289 * std::sin(3 * m);
    const double node = (125.04 - 1934.136 * t) * degree;
    return reduced(mean_longitude + centre - 0.00569 - 0.00478 * std::sin(node));
}

double sidereal_offset_without_nutation(double jd) {
    const double t = (jd - julian_day_1900) / days_per_century;
    return 336.6560694 - 1.39611 * t - 0.000308736 * t * t;
}

std::optional<double> position_degrees(const std::string& text) {
    static const std::regex pattern(R"(^ *(\d{1,2})([A-Za-z]{2})(\d\d)( ?R)?$)");
    std::smatch match;
    if (!std::regex_match(text, match, pattern)) return std::nullopt;
    const int sign = sign_number(match[2]);
    if (sign == 0) return std::nullopt;
    // "23Pi59 R" has sign 12, so it gives 330 + 23 + 59/60, about 353.98; the retrograde mark is
    // matched but not used.
    return (sign - 1) * 30.0 + std::stoi(match[1]) + std::stoi(match[3]) / 60.0;
}

double angular_distance(double a, double b) {
    // For 350 and 10 the reduced difference is 340, which folds to 20.
    const double d = reduced(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

double report_instant_tt(const std::string& date_text, const std::string& time_text,
                         double zone_hours_west, double delta_t_seconds) {
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    char half[3] = {};
    std::sscanf(date_text.c_str(), "%d/%d/%d", &month, &day, &year);
    std::sscanf(time_text.c_str(), "%d:%d %2s", &hour, &minute, half);
    // Twelve becomes 0 before the PM test, so 12:05 AM is hour 0 and 12:05 PM is hour 12.
    if (hour == 12) hour = 0;
    if (half[0] == 'P') hour += 12;
    const double hours = hour + minute / 60.0 + zone_hours_west + delta_t_seconds / 3600.0;
    return civil_julian_day(year, month, day, hours);
}

std::map<std::string, double> wheel_positions(const std::vector<std::string>& wheel_lines) {
    static const std::regex pattern(R"(\b(SU|MO|ME|VE|MA|JU|SA|UR|NE|PL|NO) ([ \d]\d[A-Z]{2}\d\d))");
    std::map<std::string, double> positions;
    // A code found twice keeps its last position, and a match with an unknown sign is dropped.
    for (const std::string& line : wheel_lines)
        for (auto it = std::sregex_iterator(line.begin(), line.end(), pattern); it != std::sregex_iterator(); ++it)
            if (const auto degrees = position_degrees((*it)[2])) positions[(*it)[1]] = *degrees;
    return positions;
}
