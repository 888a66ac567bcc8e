#include "job_checks/place_checks.h"

#include "job_checks/number_groups.h"

atlas::Lookup places_named(const std::string& place) {
    return atlas::find_places(std::string(atlas::working_file_name), place, listed_places);
}

int offered_place(Axis axis, const std::vector<atlas::Place>& places, int place_taken) {
    const int count = static_cast<int>(places.size());
    const int offered = axis == Axis::latitude ? (count > 0 ? 1 : 0) : place_taken;
    return offered > count ? 0 : offered;
}

std::string place_coordinate(Axis axis, const atlas::Place& place) {
    return axis == Axis::latitude ? atlas::latitude_text(place.latitude) : atlas::longitude_text(place.longitude);
}

namespace {

// A number of the list typed at the latitude: one or two digits naming a place found.
int place_number(std::string_view typed, int count) {
    if (typed.empty() || typed.size() > 2 || typed.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    const int number = std::stoi(std::string(typed));
    return number >= 1 && number <= count ? number : 0;
}

}  // namespace

Checked<Coordinate> check_coordinate(Axis axis, std::string_view typed, const std::vector<atlas::Place>& places,
                                     int place_taken) {
    const bool latitude = axis == Axis::latitude;
    const std::string_view item = latitude ? "Latitude" : "Longitude";
    const std::string_view form = latitude ? "DD, N or S, MM, SS" : "DDD, E or W, MM, SS";
    const std::string plain = latitude ? "N" : "E";
    const std::string from_360 = latitude ? "S" : "W";
    const double limit = latitude ? 90.0 : 180.0;

    const int offered = offered_place(axis, places, place_taken);
    int taken = 0;
    if (offered > 0 && typed.empty()) taken = offered;
    else if (latitude) taken = place_number(typed, static_cast<int>(places.size()));
    const std::string answer =
        taken > 0 ? place_coordinate(axis, places[static_cast<std::size_t>(taken - 1)]) : std::string(typed);

    const NumberGroups g = parse_number_groups(answer);
    if (g.letters != plain && g.letters != from_360) return Refused{item, form, {}};
    if (g.values[1] + g.values[2] / 60.0 + g.values[3] / 3600.0 > limit)
        return Refused{item, form, std::string(latitude ? latitude_out_of_range : longitude_out_of_range)};
    Coordinate c;
    c.degrees = static_cast<float>(g.values[1]) + static_cast<float>(g.values[2]) / 60.0f +
                static_cast<float>(g.values[3]) / 3600.0f;
    if (g.letters == from_360) c.degrees = 360.0f - c.degrees;
    c.display = g.groups[1] + g.letters + g.groups[2] + "'" + g.groups[3] + "\"";
    c.place_taken = taken;
    return c;
}
