#pragma once
// The place of a birth in the atlas of the working directory, and the latitude and longitude
// (items 8 and 9): degrees, a compass letter, minutes and seconds, or a place found in the atlas.
// At the latitude an empty answer takes the first place found and a number from the list that
// place; at the longitude an empty answer takes the place taken at the latitude. A south latitude
// and a west longitude are kept as 360 minus their value. Decimal degrees as maps give them are
// taken too: a signed number without a compass letter, north and east positive (40.7128,
// -74.006); a number of the list at the latitude still names its place.
#include <string>
#include <string_view>
#include <vector>

#include "atlas/atlas.h"
#include "job_checks/checked.h"

inline constexpr std::string_view latitude_out_of_range = "Latitude must be 90 degrees or less";
inline constexpr std::string_view longitude_out_of_range = "Longitude must be 180 degrees or less";
inline constexpr int listed_places = 9;

// The places of the atlas matching a place's name, the first listed_places of them, or the atlas's
// message when it cannot be read.
Outcome<atlas::Lookup> places_named(const std::string& place);
inline constexpr std::string_view no_such_place = "No place of that name in the atlas";
// The names of the places nearest a name the atlas lacks, "Sydney, New South Wales, Australia;
// ..."; empty when none comes near.
std::string nearest_place_names(const std::string& place);
// A place as the lists show it: "Boston, Massachusetts, United States  42N21'30 71W03'35
// America/New_York".
std::string listed_place(const atlas::Place& place);

struct Coordinate {
    float degrees = 0;    // as the natal data keep it
    std::string display;  // " 42N21'30\"": the groups and the letter as typed
    int place_taken = 0;  // the place of the list whose value was taken, numbered from 1; 0 none
};
enum class Axis { latitude, longitude };
// The place whose value an empty answer takes, numbered from 1; 0 for none.
int offered_place(Axis axis, const std::vector<atlas::Place>& places, int place_taken);
// The value of a place in the notation typed: "42N21'30".
std::string place_coordinate(Axis axis, const atlas::Place& place);
inline constexpr std::string_view latitude_form = "DD, N or S, MM, SS, or decimal degrees, north positive";
inline constexpr std::string_view longitude_form = "DDD, E or W, MM, SS, or decimal degrees, east positive";
// place_taken: the place taken at the latitude, which the longitude offers.
Checked<Coordinate> check_coordinate(Axis axis, std::string_view typed, const std::vector<atlas::Place>& places,
                                     int place_taken = 0);
