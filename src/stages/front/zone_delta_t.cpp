#include "stages/front/zone_delta_t.h"

#include <array>
#include <cmath>

#include "common/number_form.h"
#include "stages/front/answers.h"
#include "stages/front/front_tables.h"

std::optional<float> known_zone_hours(std::string_view abbreviation) {
    if (abbreviation == "GMT " || abbreviation == "UT  " || abbreviation == "ET  ") return 0.0f;
    if (abbreviation.size() != 4 || abbreviation[3] != ' ' || abbreviation[2] != 'T')
        return std::nullopt;
    const char kind = abbreviation[1];
    if (kind != 'S' && kind != 'D' && kind != 'W') return std::nullopt;
    float hours = 0;
    switch (abbreviation[0]) {
        case 'P': hours = 8; break;
        case 'M': hours = 7; break;
        case 'C': hours = 6; break;
        case 'E': hours = 5; break;
        default: return std::nullopt;
    }
    if (kind == 'D' || kind == 'W') hours -= 1;
    return hours;
}

float ask_zone_hours(Console& console) {
    for (;;) {
        const double hours = ask_number(console, zone_hours_label);
        if (hours >= -14.0 && hours <= 14.0) return static_cast<float>(hours);
        show_line(console, zone_hours_range_message);
    }
}

ZoneHours zone_hours_loud(Console& console, std::string_view abbreviation) {
    ZoneHours result;
    if (const auto known = known_zone_hours(abbreviation)) {
        result.hours_west = *known;
        result.display = plain_number(result.hours_west);
        show_line(console, std::string(zone_hours_label) + result.display);
    } else {
        result.hours_west = ask_zone_hours(console);
        result.display = plain_number(result.hours_west);
    }
    return result;
}

int16_t ask_delta_t(Console& console) {
    for (;;) {
        const double seconds = rounded(ask_number(console, delta_t_label));
        if (seconds >= -32768.0 && seconds <= 32767.0) return static_cast<int16_t>(seconds);
        show_line(console, delta_t_range_message);
    }
}

DeltaT delta_t_loud(Console& console, int month, int day, int year, std::string_view abbreviation) {
    DeltaT result;
    if (abbreviation == "ET  ") {
        result.display = " 0";
        show_line(console, std::string(delta_t_label) + result.display + " seconds");
    } else if (const std::optional<int16_t> seconds = computed_delta_t(month, day, year)) {
        result.seconds = *seconds;
        result.display = plain_number(result.seconds);
        show_line(console, std::string(delta_t_label) + result.display + " seconds");
    } else {
        result.seconds = ask_delta_t(console);
        result.display = plain_number(result.seconds);
    }
    return result;
}

int16_t delta_t_quiet(Console& console, int month, int day, int year) {
    if (const std::optional<int16_t> seconds = computed_delta_t(month, day, year)) return *seconds;
    return ask_delta_t(console);
}
