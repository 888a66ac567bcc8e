#include "pictures/chart_data.h"

#include <cmath>
#include <cstdio>

#include "common/chart_points.h"
#include "common/record_text.h"
#include "pictures/glyphs.h"
#include "pictures/text.h"

namespace pictures {

namespace {

const char* const month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

double reduced(double degrees) {
    // std::fmod keeps the sign of its argument: -30 stays -30 and needs the added turn to become
    // 330.
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// 42°22'N from a stored value of 0 to 360 degrees, the far half as the other hemisphere.
std::string coordinate_text(double stored, double half, char near, char far) {
    // The middle value itself stays in the near half: 90 prints as N, while 326.13 is taken as
    // 33.87 and prints as 33°52'S.
    const bool other = stored > half;
    const double value = other ? 360.0 - stored : stored;
    // Rounded as whole minutes, so 42.995 degrees gives 2580 and prints 43°00', never 60 minutes.
    long minutes = std::lround(std::floor(value * 60.0 + 0.5));
    char text[32];
    std::snprintf(text, sizeof text, "%ld\u00B0%02ld'%c", minutes / 60, minutes % 60, other ? far : near);
    return text;
}

}  // namespace

std::string clock_text(double hours) {
    // 11.9999 hours round to 43200 seconds and print 12:00:00. Hours are not wrapped at a day, so
    // 23.99999 prints 24:00:00.
    long seconds = std::lround(std::floor(hours * 3600.0 + 0.5));
    // A negative time prints as 0:00:00; otherwise the parts could each carry a minus sign.
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", seconds / 3600, (seconds / 60) % 60, seconds % 60);
    return text;
}

std::string chart_name(const ChartRecord& chart) {
    const std::string name = without_surrounding_blanks(chart.name);
    return name.empty() ? "Name not given" : readable_text(name);
}

std::vector<LabelledValue> chart_data(const ChartRecord& chart) {
    std::vector<LabelledValue> data;
    // The range test guards the index into month_names; a month outside 1 to 12 prints as "?".
    const std::string month = chart.month >= 1 && chart.month <= 12 ? month_names[chart.month - 1] : "?";
    data.push_back({"Born", std::to_string(chart.day) + " " + month + " " + std::to_string(chart.year) + ", " +
                                clock_text(static_cast<double>(chart.clock_time)) + " " +
                                without_surrounding_blanks(chart.am_pm) + " " +
                                readable_text(without_surrounding_blanks(chart.zone_abbreviation))});
    // The stored hours are positive west: the clock shows Universal Time minus them.
    const long zone_minutes = std::lround(static_cast<double>(chart.zone_hundredths) * 0.6);
    char zone[32];
    // The sign turns over: 500 hundredths west are 300 minutes and print UTC-5:00, -550 print
    // UTC+5:30, and 0 takes the plus. The absolute values keep the sign from being printed twice.
    std::snprintf(zone, sizeof zone, "UTC%c%ld:%02ld", zone_minutes > 0 ? '-' : '+', std::labs(zone_minutes) / 60,
                  std::labs(zone_minutes) % 60);
    data.push_back({"Zone", std::string(zone) + ", delta T " + std::to_string(chart.delta_t) + " s"});
    const std::string place = without_surrounding_blanks(chart.place);
    data.push_back({"Place", place.empty() ? "Place not given" : readable_text(place)});
    data.push_back({"Coordinates", coordinate_text(static_cast<double>(chart.geo_latitude), 90.0, 'N', 'S') + "  " +
                                       coordinate_text(static_cast<double>(chart.geo_longitude), 180.0, 'E', 'W')});
    // The low four bits of flags hold the house system; the next bit, 16, marks a sidereal chart.
    const int system = chart.flags & 15;
    data.push_back({"Houses", std::string(house_system_name(system))});
    if (chart.flags & 16) {
        // The remainder brings a value that rounds up to the full circle back to 0, so the sign
        // below stays within 1 to 12.
        long seconds = std::lround(std::floor(reduced(chart.svp) * 3600.0 + 0.5)) % (360L * 3600L);
        // An SVP of 335.25 is 1206900 seconds: sign 12, with 18900 seconds left, printed as 5
        // degrees 15'00".
        const int sign = static_cast<int>(seconds / (30L * 3600L)) + 1;
        seconds %= 30L * 3600L;
        char text[48];
        std::snprintf(text, sizeof text, "Sidereal, SVP %ld\u00B0%s%02ld'%02ld\"", seconds / 3600,
                      sign_glyph(sign).c_str(), (seconds / 60) % 60, seconds % 60);
        data.push_back({"Zodiac", text});
    } else {
        data.push_back({"Zodiac", "Tropical"});
    }
    data.push_back({"Sidereal time", clock_text(static_cast<double>(chart.sidereal_time))});
    return data;
}

int house_of(double longitude, const Table<float, 13>& cusps) {
    const double start = static_cast<double>(cusps[1]);
    // Measuring from cusp 1 removes the break at 360. With cusp 1 at 350 and cusp 2 at 20,
    // longitude 10 lies at 20, short of the second cusp's 30, so it is in house 1.
    const double relative = reduced(longitude - start);
    int house = 1;
    // The last cusp reached decides, so cusps 1 to 12 must run in zodiac order.
    for (int k = 2; k <= house_count; ++k)
        if (relative >= reduced(static_cast<double>(cusps[k]) - start)) house = k;
    return house;
}

}  // namespace pictures
