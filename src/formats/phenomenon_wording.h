#pragma once
// The words of a phenomenon, written once for the printed report and the event files: a report
// line gives the positions, an event file's summary leaves them out ("Trans. Sun 11Pi02 square
// Natal Uranus" is summed up as "Trans. Sun square Natal Uranus").
#include <string>
#include <string_view>

// A transit's contact or house ingress, its points in the order the line names them: for a
// transit-transit contact the lower-numbered body first.
struct TransitWords {
    int kind = 0;                 // transit_natal_kind, transit_transit_kind or house_ingress_kind
    int first = 0;                // the transiting body named first
    int second = 0;               // natal point, the other transiting body, or house
    std::string first_position;   // after the first body's name (" 11Pi02"), or empty
    std::string aspect;           // the aspect's name with one blank before and after it
    std::string second_position;  // after the other transiting body's name, or empty
};
// "Trans. Sun 11Pi02 square Natal Uranus", "Trans. Sun 11Pi02 square Trans. Mars 11Ge02",
// "Trans. Sun 11Pi02 enters Fifth House".
std::string transit_wording(const TransitWords& words);

// "Trans. Sun" for transiting body 1.
std::string transiting_body_words(int body);
// A body's station, state 1 retrograde, 2 direct: "Trans. Mercury 27Ar13 stations retrograde".
std::string station_wording(int body, std::string_view position, int state);
// A body's entry into a sign, state 1 forward, 2 backward: "Trans. Mars enters Aries". A planet
// going backward comes back into the sign (the node moves backward as a rule): the printed line
// says "Trans. Mercury retrograde re-enters Pisces", the summary "Trans. Mercury re-enters Pisces".
std::string sign_ingress_wording(int body, int state, int sign, bool printed);
// State 0 "New Moon", 1 "First Quarter Moon", 2 "Full Moon", 3 "Last Quarter Moon".
std::string_view lunation_name(int state);
// States 1 to 4 the solar eclipses "Total", "Annular", "Hybrid", "Partial Solar Eclipse", 5 to 7
// the lunar ones "Total", "Partial", "Penumbral Lunar Eclipse".
std::string_view eclipse_name(int state);
inline constexpr std::string_view void_moon_words = "Moon void of course";
