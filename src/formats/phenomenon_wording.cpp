/*
 * Builds the English phrases for transits, stations, sign ingresses, lunations and eclipses from
 * numeric codes. Phrases about a moving body all open with transiting_body_words. Positions come
 * in as ready text with their own leading blank, so an empty one drops out without leaving a gap.
 */
#include "formats/phenomenon_wording.h"

#include <algorithm>
#include <array>

#include "common/chart_points.h"
#include "common/table.h"
#include "formats/event_journal.h"

std::string transiting_body_words(int body) { return "Trans. " + std::string(point_name(body)); }

std::string transit_wording(const TransitWords& w) {
    const std::string first = transiting_body_words(w.first) + w.first_position;
    if (w.kind == transit_natal_kind) return first + w.aspect + "Natal " + std::string(point_name(w.second));
    if (w.kind == transit_transit_kind) return first + w.aspect + transiting_body_words(w.second) + w.second_position;
    // Every kind other than the two contact kinds ends here, with second taken as a house number.
    return first + " enters " + std::string(house_ordinal(w.second)) + " House";
}

std::string station_wording(int body, std::string_view position, int state) {
    return transiting_body_words(body) + std::string(position) + (state == 1 ? " stations retrograde" : " stations direct");
}

std::string sign_ingress_wording(int body, int state, int sign, bool printed) {
    // The body numbered transiting_body_count is never said to re-enter: even in state 2 it gets "
    // enters ".
    const bool reentry = state == 2 && body != transiting_body_count;
    const char* entry = !reentry ? " enters " : printed ? " retrograde re-enters " : " re-enters ";
    return transiting_body_words(body) + entry + std::string(zodiac_sign_name(sign));
}

std::string_view lunation_name(int state) {
    static constexpr std::array<std::string_view, 4> names{"New Moon", "First Quarter Moon", "Full Moon",
                                                           "Last Quarter Moon"};
    // A state outside the range takes the nearest name: -1 gives "New Moon", 9 gives "Last Quarter
    // Moon".
    return names[static_cast<std::size_t>(std::clamp(state, 0, 3))];
}

std::string_view eclipse_name(int state) {
    static constexpr Table<std::string_view, 7> names{
        {"Total Solar Eclipse", "Annular Solar Eclipse", "Hybrid Solar Eclipse", "Partial Solar Eclipse",
         "Total Lunar Eclipse", "Partial Lunar Eclipse", "Penumbral Lunar Eclipse"}};
    return names[std::clamp(state, 1, 7)];
}
