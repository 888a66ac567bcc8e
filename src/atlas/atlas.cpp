#include "atlas/atlas.h"

#include <zlib.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <map>
#include <unordered_set>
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
    // Places found by another of their names (A lines) come after those found by their own, so
    // the first place a name finds is the one it always found.
    std::unordered_set<long> other_name_places;
    std::vector<Place> by_other_name;
    long place_number = 0;
    const auto begin_names = [&] {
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
    };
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
        } else if (kind == "A" && f.size() >= 3) {
            if (!places_begun) begin_names();
            if (f[1] == name_key) other_name_places.insert(number_of(f[2]));
        } else if (kind == "P" && f.size() >= 9) {
            if (!places_begun) begin_names();
            ++place_number;
            const std::string key = f[2].empty() ? fold(tables, f[1]) : std::string(f[2]);
            const bool own_name = key == name_key;
            if (!own_name && !other_name_places.count(place_number)) {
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
            if (own_name && result.places.size() < limit) result.places.push_back(place);
            else if (!own_name) by_other_name.push_back(place);
        } else if (!kind.empty()) {
            damaged = true;
        }
        line.clear();
    }
    int error = Z_OK;
    gzerror(file, &error);
    gzclose(file);
    std::stable_sort(by_other_name.begin(), by_other_name.end(),
                     [](const Place& a, const Place& b) { return a.population > b.population; });
    for (Place& place : by_other_name)
        if (result.places.size() < limit) result.places.push_back(std::move(place));
    result.readable = any_line && !damaged && error == Z_OK;
    return result;
}

namespace {

// The edit distance of two names, adjacent letters swapped counting as one edit; anything
// above most is most + 1.
std::size_t name_distance(std::string_view a, std::string_view b, std::size_t most) {
    const std::size_t gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    if (gap > most) return most + 1;
    std::vector<std::size_t> before(b.size() + 1), row(b.size() + 1), next(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        next[0] = i;
        std::size_t least = next[0];
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            next[j] = std::min({row[j] + 1, next[j - 1] + 1, row[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                next[j] = std::min(next[j], before[j - 2] + 1);
            least = std::min(least, next[j]);
        }
        if (least > most) return most + 1;
        before.swap(row);
        row.swap(next);
    }
    return std::min(row[b.size()], most + 1);
}

}  // namespace

std::vector<Place> nearest_places(const std::string& atlas_file, std::string_view name, std::size_t limit) {
    // The query's own name only: a region or a country after a comma plays no part.
    const std::string_view own = name.substr(0, name.find(','));
    gzFile file = gzopen(atlas_file.c_str(), "rb");
    if (!file) return {};
    Tables tables;
    std::string key;
    std::size_t most = 0;
    std::map<long, std::size_t> distance_of;  // place number: distance of its nearest name
    std::vector<std::pair<std::size_t, Place>> found;
    long place_number = 0;
    std::string line;
    char buffer[4096];
    bool names_begun = false;
    while (gzgets(file, buffer, sizeof buffer)) {
        line += buffer;
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        const std::vector<std::string_view> f = fields_of(line);
        if (f[0] == "F" && f.size() >= 3) tables.folded.emplace(std::string(f[1]), std::string(f[2]));
        else if (f[0] == "C" && f.size() >= 3) tables.countries[std::string(f[1])] = {std::string(f[2]), ""};
        else if (f[0] == "R" && f.size() >= 5) tables.regions.push_back({std::string(f[3]), std::string(f[4]), "", ""});
        else if (f[0] == "Z" && f.size() >= 3) tables.zones.emplace_back(f[2]);
        else if ((f[0] == "A" && f.size() >= 3) || (f[0] == "P" && f.size() >= 9)) {
            if (!names_begun) {
                names_begun = true;
                key = fold(tables, own);
                // A letter or two apart, more for longer names.
                most = key.size() <= 4 ? 1 : key.size() <= 8 ? 2 : 3;
            }
            if (f[0] == "A") {
                const std::size_t d = name_distance(f[1], key, most);
                const long number = number_of(f[2]);
                if (d <= most && (!distance_of.count(number) || distance_of[number] > d)) distance_of[number] = d;
            } else {
                ++place_number;
                const std::string own_key = f[2].empty() ? fold(tables, f[1]) : std::string(f[2]);
                std::size_t d = name_distance(own_key, key, most);
                if (const auto other = distance_of.find(place_number); other != distance_of.end())
                    d = std::min(d, other->second);
                if (d <= most && d > 0) {
                    Place place;
                    place.name = std::string(f[1]);
                    place.country_code = std::string(f[3]);
                    if (const auto c = tables.countries.find(place.country_code); c != tables.countries.end())
                        place.country = c->second.first;
                    const auto region = static_cast<std::size_t>(number_of(f[4]));
                    if (region >= 1 && region <= tables.regions.size()) place.region = tables.regions[region - 1].name;
                    place.latitude = static_cast<int32_t>(number_of(f[5]));
                    place.longitude = static_cast<int32_t>(number_of(f[6]));
                    const auto zone = static_cast<std::size_t>(number_of(f[7]));
                    if (zone >= 1 && zone <= tables.zones.size()) place.zone = tables.zones[zone - 1];
                    place.population = number_of(f[8]);
                    found.emplace_back(d, std::move(place));
                }
            }
        }
        line.clear();
    }
    gzclose(file);
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second.population > b.second.population;
    });
    std::vector<Place> nearest;
    for (auto& [d, place] : found) {
        if (nearest.size() == limit) break;
        nearest.push_back(std::move(place));
    }
    return nearest;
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
