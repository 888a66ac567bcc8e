#include "atlas/atlas.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <unordered_map>

namespace atlas {

namespace {

struct Region {
    std::string code;
    std::string name;
    std::string code_key;
    std::string name_key;
};

struct Tables {
    std::unordered_map<std::string, std::string> folded;  // one UTF-8 character to its folding
    std::map<std::string, std::pair<std::string, std::string>> countries;  // code: name, key
    std::vector<Region> regions;                                          // numbered from 1
    std::vector<std::string> zones;                                       // numbered from 1
};

std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

std::size_t character_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// ASCII letters lose their case, other characters take the atlas's folding (or stay as they
// are); blanks at either end are dropped and one trailing dot of an abbreviation ("Mass.").
std::string fold(const Tables& tables, std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.')) text.remove_suffix(1);
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::min(character_length(static_cast<unsigned char>(text[i])),
                                            text.size() - i);
        const std::string one(text.substr(i, length));
        if (length == 1) {
            const char c = one[0];
            out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        } else if (const auto found = tables.folded.find(one); found != tables.folded.end()) {
            out += found->second;
        } else {
            out += one;
        }
        i += length;
    }
    return out;
}

long number_of(std::string_view text) {
    long value = 0;
    bool negative = false;
    for (char c : text) {
        if (c == '-') negative = true;
        else if (c >= '0' && c <= '9') value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// A qualifier names the place's region or country: a beginning of its name ("mass" for
// Massachusetts) or its code ("ma", "us").
bool qualifier_fits(const Tables& tables, const std::string& qualifier, std::size_t region,
                    const std::string& country_code) {
    if (region >= 1 && region <= tables.regions.size()) {
        const Region& r = tables.regions[region - 1];
        if (starts_with(r.name_key, qualifier) || r.code_key == qualifier) return true;
    }
    const auto country = tables.countries.find(country_code);
    std::string code_key;
    for (char c : country_code) code_key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (code_key == qualifier) return true;
    return country != tables.countries.end() && starts_with(country->second.second, qualifier);
}

std::string seconds_text(int32_t value, char plus, char minus) {
    // 0.00001 degree is 0.036 seconds of arc.
    const long seconds = std::lround(std::fabs(static_cast<double>(value)) * 0.036);
    char text[32];
    std::snprintf(text, sizeof text, "%ld%c%02ld'%02ld", seconds / 3600, value < 0 ? minus : plus,
                  (seconds / 60) % 60, seconds % 60);
    return text;
}

}  // namespace

Lookup find_places(const std::string& atlas_file, std::string_view query, std::size_t limit) {
    Lookup result;
    gzFile file = gzopen(atlas_file.c_str(), "rb");
    if (!file) return result;
    Tables tables;
    std::string name_key;
    std::vector<std::string> qualifiers;
    bool places_begun = false;
    std::string line;
    char buffer[4096];
    bool damaged = false;
    bool any_line = false;
    for (;;) {
        if (!gzgets(file, buffer, sizeof buffer)) break;
        line += buffer;
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        any_line = true;
        const std::vector<std::string_view> f = fields_of(line);
        const std::string_view kind = f[0];
        if (kind == "F" && f.size() >= 3) {
            tables.folded.emplace(std::string(f[1]), std::string(f[2]));
        } else if (kind == "C" && f.size() >= 3) {
            tables.countries[std::string(f[1])] = {std::string(f[2]), ""};
        } else if (kind == "R" && f.size() >= 5) {
            tables.regions.push_back({std::string(f[3]), std::string(f[4]), "", ""});
        } else if (kind == "Z" && f.size() >= 3) {
            tables.zones.emplace_back(f[2]);
        } else if (kind == "P" && f.size() >= 9) {
            if (!places_begun) {
                // The folding table stands first, so names can be folded from here on.
                places_begun = true;
                for (auto& [code, country] : tables.countries) country.second = fold(tables, country.first);
                for (Region& r : tables.regions) {
                    r.name_key = fold(tables, r.name);
                    r.code_key = fold(tables, r.code);
                }
                std::size_t start = 0;
                bool first = true;
                for (;;) {
                    const std::size_t comma = query.find(',', start);
                    const std::string part = fold(tables, query.substr(start, comma - start));
                    if (first) name_key = part;
                    else if (!part.empty()) qualifiers.push_back(part);
                    first = false;
                    if (comma == std::string_view::npos) break;
                    start = comma + 1;
                }
            }
            const std::string key = f[2].empty() ? fold(tables, f[1]) : std::string(f[2]);
            if (key != name_key) {
                line.clear();
                continue;
            }
            const std::string country_code(f[3]);
            const auto region = static_cast<std::size_t>(number_of(f[4]));
            bool fits = true;
            for (const std::string& q : qualifiers)
                fits = fits && qualifier_fits(tables, q, region, country_code);
            if (!fits) {
                line.clear();
                continue;
            }
            Place place;
            place.name = std::string(f[1]);
            place.country_code = country_code;
            if (const auto c = tables.countries.find(country_code); c != tables.countries.end())
                place.country = c->second.first;
            if (region >= 1 && region <= tables.regions.size())
                place.region = tables.regions[region - 1].name;
            place.latitude = static_cast<int32_t>(number_of(f[5]));
            place.longitude = static_cast<int32_t>(number_of(f[6]));
            const auto zone = static_cast<std::size_t>(number_of(f[7]));
            if (zone >= 1 && zone <= tables.zones.size()) place.zone = tables.zones[zone - 1];
            else damaged = true;
            place.population = f.size() > 8 ? number_of(f[8]) : 0;
            ++result.total;
            if (result.places.size() < limit) result.places.push_back(place);
        } else if (!kind.empty()) {
            damaged = true;
        }
        line.clear();
    }
    int error = Z_OK;
    gzerror(file, &error);
    gzclose(file);
    result.readable = any_line && !damaged && error == Z_OK;
    return result;
}

std::string place_title(const Place& place) {
    std::string title = place.name;
    if (!place.region.empty()) title += ", " + place.region;
    if (!place.country.empty()) title += ", " + place.country;
    return title;
}

std::string latitude_text(int32_t latitude) { return seconds_text(latitude, 'N', 'S'); }
std::string longitude_text(int32_t longitude) { return seconds_text(longitude, 'E', 'W'); }

}  // namespace atlas
