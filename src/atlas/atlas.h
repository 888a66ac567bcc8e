#pragma once
// The atlas of places: towns with their country, region, latitude, longitude and tz database
// zone, read from the compressed file the atlas generator writes (its layout is described in
// tools/atlas/make_atlas.mjs). A look-up takes a name, optionally followed by a region and a
// country after commas ("Boston, Mass.", "Paris, France"); letters are compared without case
// or accents. A place is found by its own name and by the others the atlas lists for it (other
// languages, older names, ASCII spellings: "Bombay", "München", "Muenchen"), those found by
// their own names first.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/outcome.h"

namespace atlas {

// The atlas file as the working directory holds it.
inline constexpr std::string_view working_file_name = "ATLAS.GZ";

struct Place {
    std::string name;
    std::string region;        // empty when unknown
    std::string country;       // English name
    std::string country_code;  // ISO 3166-1 alpha-2
    std::string zone;          // tz database zone
    int32_t latitude = 0;      // units of 0.00001 degree, north positive
    int32_t longitude = 0;     // units of 0.00001 degree, east positive
    int64_t population = 0;
};

struct Lookup {
    std::vector<Place> places;  // by falling population
    std::size_t total = 0;      // matches found, including those past the limit
};

// The places matching a query, at most limit of them; "the atlas FILE is missing or cannot be
// read" when the file is missing or damaged (places read from a damaged atlas could be wrong,
// so none is given then).
Outcome<Lookup> find_places(const std::string& atlas_file, std::string_view query, std::size_t limit);

// When a name finds nothing: the places whose names come nearest it, a letter or two apart
// ("Sidney", "Munchn"), by their own names or their others; the nearest first, then by falling
// population, at most limit.
std::vector<Place> nearest_places(const std::string& atlas_file, std::string_view name, std::size_t limit);

// "Boston, Massachusetts, United States".
std::string place_title(const Place& place);
// In the natal dialog's notation, rounded to the second: "42N21'30", "71W03'35".
std::string latitude_text(int32_t latitude);
std::string longitude_text(int32_t longitude);

}  // namespace atlas
