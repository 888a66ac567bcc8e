/*
 * Gets the zone hours and delta T from the known or computed value where there is one, and asks
 * the operator otherwise. The loud forms also return the text for display, while the quiet form
 * returns the number alone.
 */
#include "stages/front/zone_delta_t.h"

#include "stages/front/answers.h"

float ask_zone_hours(Console& console) { return ask_checked(console, zone_hours_label, check_zone_hours); }

std::optional<float> ask_hours_or_zone(Console& console, const ZoneText& zone) {
    const std::string prompt = std::string(zone_hours_label) + "[RETURN: the zone " + zone.zone_name + "] ";
    // An empty result means that the zone was chosen over typed hours.
    return ask_checked(console, prompt, check_hours_or_zone);
}

ZoneHours zone_hours_loud(Console& console, std::string_view abbreviation) {
    ZoneHours result;
    if (const auto known = known_zone_hours(abbreviation)) {
        result.hours_west = *known;
        result.display = plain_number(result.hours_west);
        show_line(console, std::string(zone_hours_label) + result.display);
    } else {
        // Nothing is shown in this branch, since the typed answer already stands after the label.
        result.hours_west = ask_zone_hours(console);
        result.display = plain_number(result.hours_west);
    }
    return result;
}

int16_t ask_delta_t(Console& console) { return ask_checked(console, delta_t_label, check_delta_t); }

DeltaT delta_t_loud(Console& console, int month, int day, int year, std::string_view abbreviation) {
    DeltaT result;
    // The abbreviation is passed along because Ephemeris Time gives 0 whatever the date.
    if (const std::optional<int16_t> seconds = delta_t_of(abbreviation, month, day, year)) {
        result.seconds = *seconds;
        // Ephemeris Time shows its 0 in the number form, a computed value without its blank.
        result.display = is_ephemeris_time(abbreviation) ? " 0" : plain_number(result.seconds);
        show_line(console, std::string(delta_t_label) + result.display + " seconds");
    } else {
        result.seconds = ask_delta_t(console);
        result.display = plain_number(result.seconds);
    }
    return result;
}

int16_t delta_t_quiet(Console& console, int month, int day, int year) {
    // Unlike the loud form this takes no abbreviation, so the caller must deal with Ephemeris Time
    // first.
    if (const std::optional<int16_t> seconds = computed_delta_t(month, day, year)) return *seconds;
    return ask_delta_t(console);
}
