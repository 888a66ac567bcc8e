/*
 * Turns what is typed for a birth's latitude or longitude into stored degrees and display text,
 * with the atlas as a source of values. check_coordinate first settles whether the answer takes a
 * listed place. A taken place becomes text that goes through the number-group parser, while a
 * typed answer is tried as decimal degrees first. The latitude must be checked before the
 * longitude, because the place_taken it yields is what an empty longitude answer takes.
 */
#include "job_checks/place_checks.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "common/console.h"
#include "job_checks/number_groups.h"

Outcome<atlas::Lookup> places_named(const std::string& place) {
    return atlas::find_places(std::string(atlas::working_file_name), place, listed_places);
}

std::string nearest_place_names(const std::string& place) {
    std::string names;
    // Asks the atlas for 5 near names; with none the loop adds nothing and the result stays empty.
    for (const atlas::Place& p : atlas::nearest_places(std::string(atlas::working_file_name), place, 5))
        names += (names.empty() ? "" : "; ") + atlas::place_title(p);
    return names;
}

std::string listed_place(const atlas::Place& p) {
    return atlas::place_title(p) + "  " + atlas::latitude_text(p.latitude) + " " + atlas::longitude_text(p.longitude) +
           " " + p.zone;
}

int offered_place(Axis axis, const std::vector<atlas::Place>& places, int place_taken) {
    const int count = static_cast<int>(places.size());
    // The latitude offers the first place found; the longitude can offer only what was taken at
    // the latitude.
    const int offered = axis == Axis::latitude ? (count > 0 ? 1 : 0) : place_taken;
    // A place_taken beyond the list gives 0, so the caller's index stays inside places.
    return offered > count ? 0 : offered;
}

std::string place_coordinate(Axis axis, const atlas::Place& place) {
    return axis == Axis::latitude ? atlas::latitude_text(place.latitude) : atlas::longitude_text(place.longitude);
}

namespace {

// A number of the list typed at the latitude: one or two digits naming a place found.
int place_number(std::string_view typed, int count) {
    // Two digits at most also keep std::stoi within range. A typed "5.0" fails here and is left to
    // be read as degrees.
    if (typed.empty() || typed.size() > 2 || typed.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    const int number = std::stoi(std::string(typed));
    // With 9 places "5" names the fifth, while "42" gives 0 and is then read as 42 degrees.
    return number >= 1 && number <= count ? number : 0;
}

// A decimal number with an optional sign and no letter ("-74.006", "40.7128", "42"), or a
// number with a decimal point and the axis's compass letter after it ("40.7128N", "74.006 w"),
// which the number-group parser never took.
std::optional<double> decimal_degrees(std::string_view typed, char plus, char minus) {
    while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
    // Without a decimal point a lettered answer such as "40N" skips this block, fails the scan
    // below on its letter and so reaches the number-group parser.
    if (!typed.empty() && typed.find('.') != std::string_view::npos && typed.front() != '-' && typed.front() != '+') {
        const char letter = upper_case(typed.substr(typed.size() - 1))[0];
        if (letter == plus || letter == minus) {
            std::string_view number = typed.substr(0, typed.size() - 1);
            while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
            const std::optional<double> value = decimal_degrees(number, plus, minus);
            if (!value) return std::nullopt;
            // For "74.006 w" the call gives 74.006 and the west letter makes it -74.006.
            return letter == minus ? -*value : *value;
        }
    }
    std::size_t i = 0;
    if (i < typed.size() && (typed[i] == '+' || typed[i] == '-')) ++i;
    bool digits = false, point = false;
    for (; i < typed.size(); ++i) {
        if (typed[i] >= '0' && typed[i] <= '9') digits = true;
        else if (typed[i] == '.' && !point) point = true;
        else return std::nullopt;
    }
    // A sign or a point alone has passed the scan, but std::stod would throw on it.
    if (!digits) return std::nullopt;
    return std::stod(std::string(typed));
}

// The display text of decimal degrees in the notation typed by groups: " 40N42'46\"".
std::string degrees_display(double degrees, char plus, char minus) {
    // Rounding to whole seconds before splitting lets carries through: 40.7128 gives 146566
    // seconds, shown as 40, 42 and 46, and 59.99999 becomes 60 degrees, not 59 with 60 seconds.
    const long seconds = std::lround(std::fabs(degrees) * 3600.0);
    char text[32];
    std::snprintf(text, sizeof text, "%3ld%c%02ld'%02ld\"", seconds / 3600, degrees < 0 ? minus : plus,
                  (seconds / 60) % 60, seconds % 60);
    return text;
}

}  // namespace

Checked<Coordinate> check_coordinate(Axis axis, std::string_view typed, const std::vector<atlas::Place>& places,
                                     int place_taken) {
    const bool latitude = axis == Axis::latitude;
    const std::string_view item = latitude ? "Latitude" : "Longitude";
    const std::string_view form = latitude ? latitude_form : longitude_form;
    const std::string plain = latitude ? "N" : "E";
    const std::string from_360 = latitude ? "S" : "W";
    const double limit = latitude ? 90.0 : 180.0;

    const int offered = offered_place(axis, places, place_taken);
    int taken = 0;
    // An empty answer takes the offered place on either axis; a list number counts only at the
    // latitude.
    if (offered > 0 && typed.empty()) taken = offered;
    else if (latitude) taken = place_number(typed, static_cast<int>(places.size()));
    const std::string answer =
        taken > 0 ? place_coordinate(axis, places[static_cast<std::size_t>(taken - 1)]) : std::string(typed);

    // A taken place skips the decimal reading, so place_taken can stay 0 in this branch.
    if (const std::optional<double> decimal =
            taken > 0 ? std::nullopt : decimal_degrees(answer, plain[0], from_360[0])) {
        if (std::fabs(*decimal) > limit)
            return Refused{item, form, std::string(latitude ? latitude_out_of_range : longitude_out_of_range)};
        Coordinate c;
        c.degrees = static_cast<float>(std::fabs(*decimal));
        // West and south wrap around: -74.006 is kept as 285.994. The second test keeps a value
        // that became 0 as a float from turning into 360.
        if (*decimal < 0 && c.degrees > 0) c.degrees = 360.0f - c.degrees;
        c.display = degrees_display(*decimal, plain[0], from_360[0]);
        // Negative zero, from "-0" or "0.0S", is not less than 0, so the far letter is passed for
        // both signs to show S or W.
        if (*decimal == 0 && std::signbit(*decimal)) c.display = degrees_display(0, from_360[0], from_360[0]);
        return c;
    }
    const NumberGroups g = parse_number_groups(answer);
    if (g.letters != plain && g.letters != from_360) return Refused{item, form, {}};
    // The sum is tested, not the degrees alone: 90N00'00 passes and 90N00'01 is refused.
    if (g.values[1] + g.values[2] / 60.0 + g.values[3] / 3600.0 > limit)
        return Refused{item, form, std::string(latitude ? latitude_out_of_range : longitude_out_of_range)};
    Coordinate c;
    c.degrees = static_cast<float>(g.values[1]) + static_cast<float>(g.values[2]) / 60.0f +
                static_cast<float>(g.values[3]) / 3600.0f;
    // 33S30'00 is kept as 326.5. 0S00 becomes 360 here, which check_return_place turns back to 0.
    if (g.letters == from_360) c.degrees = 360.0f - c.degrees;
    c.display = g.groups[1] + g.letters + g.groups[2] + "'" + g.groups[3] + "\"";
    c.place_taken = taken;
    return c;
}
