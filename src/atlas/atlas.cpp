#include "atlas/atlas.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>

namespace atlas {

namespace {

struct Region {
    std::string code;
    std::string name;
    std::string code_key;
    std::string name_key;
};

struct IndexEntry {
    std::string first_key;  // of the places of the member
    std::size_t bytes = 0;  // the member's size in the file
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


// A look-up under way: the folded name and qualifiers of the query, and what matched.
struct Query {
    std::string name_key;
    std::vector<std::string> qualifiers;
    std::size_t limit = 0;
    Lookup result;
    bool damaged = false;
};

// The name and qualifiers folded, once the folding table is read.
void fold_query(const Tables& tables, std::string_view query, Query& q) {
    std::size_t start = 0;
    bool first = true;
    for (;;) {
        const std::size_t comma = query.find(',', start);
        const std::string part = fold(tables, query.substr(start, comma - start));
        if (first) q.name_key = part;
        else if (!part.empty()) q.qualifiers.push_back(part);
        first = false;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

// Names of countries and regions folded, for the qualifiers.
void fold_names(Tables& tables) {
    for (auto& [code, country] : tables.countries) country.second = fold(tables, country.first);
    for (Region& r : tables.regions) {
        r.name_key = fold(tables, r.name);
        r.code_key = fold(tables, r.code);
    }
}

// A line of the tables (F, C, R, Z) or of the index (I, into index); false for any other.
bool table_line(Tables& tables, const std::vector<std::string_view>& f, std::vector<IndexEntry>* index) {
    const std::string_view kind = f[0];
    if (kind == "F" && f.size() >= 3) {
        tables.folded.emplace(std::string(f[1]), std::string(f[2]));
    } else if (kind == "C" && f.size() >= 3) {
        tables.countries[std::string(f[1])] = {std::string(f[2]), ""};
    } else if (kind == "R" && f.size() >= 5) {
        tables.regions.push_back({std::string(f[3]), std::string(f[4]), "", ""});
    } else if (kind == "Z" && f.size() >= 3) {
        tables.zones.emplace_back(f[2]);
    } else if (kind == "I" && f.size() >= 3) {
        if (index) index->push_back({std::string(f[1]), static_cast<std::size_t>(number_of(f[2]))});
    } else {
        return false;
    }
    return true;
}

// A P line: the place when it is the one asked for.
void place_line(const Tables& tables, const std::vector<std::string_view>& f, Query& q) {
    if (f.size() < 9) {
        q.damaged = true;
        return;
    }
    const std::string key = f[2].empty() ? fold(tables, f[1]) : std::string(f[2]);
    if (key != q.name_key) return;
    const std::string country_code(f[3]);
    const auto region = static_cast<std::size_t>(number_of(f[4]));
    for (const std::string& qualifier : q.qualifiers)
        if (!qualifier_fits(tables, qualifier, region, country_code)) return;
    Place place;
    place.name = std::string(f[1]);
    place.country_code = country_code;
    if (const auto c = tables.countries.find(country_code); c != tables.countries.end())
        place.country = c->second.first;
    if (region >= 1 && region <= tables.regions.size()) place.region = tables.regions[region - 1].name;
    place.latitude = static_cast<int32_t>(number_of(f[5]));
    place.longitude = static_cast<int32_t>(number_of(f[6]));
    const auto zone = static_cast<std::size_t>(number_of(f[7]));
    if (zone >= 1 && zone <= tables.zones.size()) place.zone = tables.zones[zone - 1];
    else q.damaged = true;
    place.population = number_of(f[8]);
    ++q.result.total;
    if (q.result.places.size() < q.limit) q.result.places.push_back(place);
}

// Lines of text, each given to line() without its line end; the text may end inside a line,
// which waits in `partial` for the rest.
template <typename Line>
void each_line(std::string& partial, std::string_view text, Line line) {
    for (;;) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            partial.append(text);
            return;
        }
        partial.append(text.substr(0, end));
        line(std::string_view(partial));
        partial.clear();
        text.remove_prefix(end + 1);
    }
}

// One gzip member of the file from where it stands, its text given to text(); the bytes of the
// file it took. Nothing when the file ends first or holds no gzip member there.
template <typename Text>
std::optional<std::size_t> inflate_member(std::FILE* file, Text text) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK) return std::nullopt;
    unsigned char in[16384];
    unsigned char out[65536];
    const long start = std::ftell(file);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0) {
            z.avail_in = static_cast<uInt>(std::fread(in, 1, sizeof in, file));
            z.next_in = in;
            if (z.avail_in == 0) break;
        }
        z.next_out = out;
        z.avail_out = sizeof out;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        text(std::string_view(reinterpret_cast<const char*>(out), sizeof out - z.avail_out));
    }
    const std::size_t used = z.total_in;
    inflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    // The read went past the member: the file stands where the next one begins.
    std::fseek(file, start + static_cast<long>(used), SEEK_SET);
    return used;
}

// An atlas made before it was packed: every line read, the places among them matched.
Lookup scan_whole(const std::string& atlas_file, std::string_view query, std::size_t limit) {
    Lookup result;
    gzFile file = gzopen(atlas_file.c_str(), "rb");
    if (!file) return result;
    Tables tables;
    Query q;
    q.limit = limit;
    bool places_begun = false;
    std::string line;
    char buffer[4096];
    bool any_line = false;
    for (;;) {
        if (!gzgets(file, buffer, sizeof buffer)) break;
        line += buffer;
        if (line.empty() || line.back() != '\n') continue;
        line.pop_back();
        any_line = true;
        const std::vector<std::string_view> f = fields_of(line);
        if (f[0] == "P") {
            if (!places_begun) {
                // The folding table stands first, so names can be folded from here on.
                places_begun = true;
                fold_names(tables);
                fold_query(tables, query, q);
            }
            place_line(tables, f, q);
        } else if (!table_line(tables, f, nullptr) && !f[0].empty()) {
            q.damaged = true;
        }
        line.clear();
    }
    int error = Z_OK;
    gzerror(file, &error);
    gzclose(file);
    q.result.readable = any_line && !q.damaged && error == Z_OK;
    return q.result;
}

}  // namespace

Lookup find_places(const std::string& atlas_file, std::string_view query, std::size_t limit) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(atlas_file.c_str(), "rb"), std::fclose);
    if (!file) return {};
    // The first member: the tables and, in a packed atlas, the index of the others.
    Tables tables;
    std::vector<IndexEntry> index;
    bool head_damaged = false;
    std::string partial;
    const std::optional<std::size_t> head = inflate_member(file.get(), [&](std::string_view text) {
        each_line(partial, text, [&](std::string_view line) {
            if (!line.empty() && !table_line(tables, fields_of(line), &index)) head_damaged = true;
        });
    });
    if (!head || index.empty()) return scan_whole(atlas_file, query, limit);
    Query q;
    q.limit = limit;
    fold_names(tables);
    fold_query(tables, query, q);
    q.result.readable = !head_damaged && partial.empty();
    // The member whose first key is the last one not after the name holds all its places.
    const auto after = std::upper_bound(index.begin(), index.end(), q.name_key,
                                        [](const std::string& key, const IndexEntry& e) { return key < e.first_key; });
    if (after == index.begin() || !q.result.readable) return q.result;
    std::size_t offset = *head;
    for (auto e = index.begin(); e != after - 1; ++e) offset += e->bytes;
    if (std::fseek(file.get(), static_cast<long>(offset), SEEK_SET) != 0) {
        q.result.readable = false;
        return q.result;
    }
    const std::optional<std::size_t> member = inflate_member(file.get(), [&](std::string_view text) {
        each_line(partial, text, [&](std::string_view line) {
            const std::vector<std::string_view> f = fields_of(line);
            if (f[0] == "P") place_line(tables, f, q);
            else q.damaged = true;
        });
    });
    q.result.readable = member && *member == (after - 1)->bytes && partial.empty() && !q.damaged;
    if (!q.result.readable) q.result.places.clear();
    return q.result;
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
