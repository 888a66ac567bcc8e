#include "atlas/atlas.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

struct IndexEntry {
    std::string first_key;  // of the lines of the member
    std::size_t bytes = 0;  // the member's size in the file
    long first_place = 0;   // the number of its first place (numbered from 1 in the file)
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
    std::vector<Place> own_name;    // in the order of the file: falling population
    std::vector<Place> other_name;  // found by another of their names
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
    } else if (kind == "I" && f.size() >= 4) {
        if (index)
            index->push_back({std::string(f[1]), static_cast<std::size_t>(number_of(f[2])), number_of(f[3])});
    } else {
        return false;
    }
    return true;
}

bool is_place_line(const std::vector<std::string_view>& f) { return f[0] == "P" && f.size() >= 9; }
bool is_other_name_line(const std::vector<std::string_view>& f) { return f[0] == "A" && f.size() >= 3; }

std::string own_key_of(const Tables& tables, const std::vector<std::string_view>& f) {
    return f[2].empty() ? fold(tables, f[1]) : std::string(f[2]);
}

// The place of a P line; a zone the tables lack marks the atlas damaged.
Place place_of(const Tables& tables, const std::vector<std::string_view>& f, bool& damaged) {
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
    else damaged = true;
    place.population = number_of(f[8]);
    return place;
}

// A P line of a place the query names (by its own name or, own_name false, another): kept when
// the qualifiers fit it.
void take_place(const Tables& tables, const std::vector<std::string_view>& f, bool own_name, Query& q) {
    const std::string country_code(f[3]);
    const auto region = static_cast<std::size_t>(number_of(f[4]));
    for (const std::string& qualifier : q.qualifiers)
        if (!qualifier_fits(tables, qualifier, region, country_code)) return;
    (own_name ? q.own_name : q.other_name).push_back(place_of(tables, f, q.damaged));
}

Failure unreadable(const std::string& atlas_file) {
    return failure("the atlas " + atlas_file + " is missing or cannot be read");
}

// Those found by their own name first, then those found by another by falling population.
Outcome<Lookup> lookup_of(const std::string& atlas_file, Query& q, bool readable) {
    if (!readable || q.damaged) return unreadable(atlas_file);
    Lookup result;
    result.total = q.own_name.size() + q.other_name.size();
    std::stable_sort(q.other_name.begin(), q.other_name.end(),
                     [](const Place& a, const Place& b) { return a.population > b.population; });
    for (std::vector<Place>* found : {&q.own_name, &q.other_name})
        for (Place& place : *found)
            if (result.places.size() < q.limit) result.places.push_back(std::move(place));
    return result;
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

// Every line of a gzip-compressed atlas, whatever its members, given to line(); false when the
// file cannot be opened or read to its end.
template <typename Line>
bool each_atlas_line(const std::string& atlas_file, Line line) {
    gzFile file = gzopen(atlas_file.c_str(), "rb");
    if (!file) return false;
    std::string text;
    char buffer[4096];
    bool any_line = false;
    while (gzgets(file, buffer, sizeof buffer)) {
        text += buffer;
        if (text.back() != '\n') continue;
        text.pop_back();
        any_line = true;
        line(fields_of(text));
        text.clear();
    }
    int error = Z_OK;
    gzerror(file, &error);
    gzclose(file);
    return any_line && error == Z_OK;
}

// An atlas made before it was packed (one gzip member, its A lines before its P lines): every
// line read, the places among them matched.
Outcome<Lookup> scan_whole(const std::string& atlas_file, std::string_view query, std::size_t limit) {
    Tables tables;
    Query q;
    q.limit = limit;
    bool names_begun = false;
    std::unordered_set<long> other_name_places;
    long place_number = 0;
    const bool read = each_atlas_line(atlas_file, [&](const std::vector<std::string_view>& f) {
        const bool place = is_place_line(f), other_name = is_other_name_line(f);
        if ((place || other_name) && !names_begun) {
            // The folding table stands first, so names can be folded from here on.
            names_begun = true;
            fold_names(tables);
            fold_query(tables, query, q);
        }
        if (other_name) {
            if (f[1] == q.name_key) other_name_places.insert(number_of(f[2]));
        } else if (place) {
            ++place_number;
            if (own_key_of(tables, f) == q.name_key) take_place(tables, f, true, q);
            else if (other_name_places.count(place_number)) take_place(tables, f, false, q);
        } else if (!table_line(tables, f, nullptr) && !f[0].empty()) {
            q.damaged = true;
        }
    });
    return lookup_of(atlas_file, q, read);
}

// A packed atlas opened: its tables and the index of its members.
struct PackedAtlas {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, std::fclose};
    Tables tables;
    std::vector<IndexEntry> index;
    std::size_t head_bytes = 0;
    bool damaged = false;
};

// Nothing when the file cannot be opened; an empty index when it is not packed.
std::optional<PackedAtlas> open_packed(const std::string& atlas_file) {
    PackedAtlas atlas;
    atlas.file.reset(std::fopen(atlas_file.c_str(), "rb"));
    if (!atlas.file) return std::nullopt;
    std::string partial;
    const std::optional<std::size_t> head = inflate_member(atlas.file.get(), [&](std::string_view text) {
        each_line(partial, text, [&](std::string_view line) {
            if (!line.empty() && !table_line(atlas.tables, fields_of(line), &atlas.index)) atlas.damaged = true;
        });
    });
    if (!head) atlas.index.clear();
    atlas.head_bytes = head.value_or(0);
    atlas.damaged = atlas.damaged || !partial.empty();
    fold_names(atlas.tables);
    return atlas;
}

// The lines of member m, each with the number of the place it is or, for an A line, 0; false
// when the member cannot be read whole.
template <typename Line>
bool each_member_line(PackedAtlas& atlas, std::size_t m, Line line) {
    std::size_t offset = atlas.head_bytes;
    for (std::size_t k = 0; k < m; ++k) offset += atlas.index[k].bytes;
    if (std::fseek(atlas.file.get(), static_cast<long>(offset), SEEK_SET) != 0) return false;
    long place_number = atlas.index[m].first_place;
    std::string partial;
    bool sound = true;
    const std::optional<std::size_t> used = inflate_member(atlas.file.get(), [&](std::string_view text) {
        each_line(partial, text, [&](std::string_view text_line) {
            const std::vector<std::string_view> f = fields_of(text_line);
            if (is_place_line(f)) line(f, place_number++);
            else if (is_other_name_line(f)) line(f, 0L);
            else sound = false;
        });
    });
    return sound && used && *used == atlas.index[m].bytes && partial.empty();
}

// The member that holds a key: the last whose first key is not after it.
std::optional<std::size_t> member_of_key(const PackedAtlas& atlas, const std::string& key) {
    const auto after = std::upper_bound(atlas.index.begin(), atlas.index.end(), key,
                                        [](const std::string& k, const IndexEntry& e) { return k < e.first_key; });
    if (after == atlas.index.begin()) return std::nullopt;
    return static_cast<std::size_t>(after - atlas.index.begin() - 1);
}

// The member that holds place n: the last whose first place is not after it.
std::size_t member_of_place(const PackedAtlas& atlas, long n) {
    const auto after = std::upper_bound(atlas.index.begin(), atlas.index.end(), n,
                                        [](long number, const IndexEntry& e) { return number < e.first_place; });
    return after == atlas.index.begin() ? 0 : static_cast<std::size_t>(after - atlas.index.begin() - 1);
}

// The P lines of the places numbered, each member that holds some read once; false when one
// cannot be read.
template <typename Line>
bool each_numbered_place(PackedAtlas& atlas, const std::set<long>& numbers, Line line) {
    std::optional<std::size_t> done;
    for (const long n : numbers) {
        const std::size_t m = member_of_place(atlas, n);
        if (done == m) continue;
        done = m;
        const bool read = each_member_line(atlas, m, [&](const std::vector<std::string_view>& f, long number) {
            if (number != 0 && numbers.count(number)) line(f, number);
        });
        if (!read) return false;
    }
    return true;
}

}  // namespace

Outcome<Lookup> find_places(const std::string& atlas_file, std::string_view query, std::size_t limit) {
    std::optional<PackedAtlas> atlas = open_packed(atlas_file);
    if (!atlas) return unreadable(atlas_file);
    if (atlas->index.empty()) return scan_whole(atlas_file, query, limit);
    Query q;
    q.limit = limit;
    fold_query(atlas->tables, query, q);
    const std::optional<std::size_t> member = member_of_key(*atlas, q.name_key);
    if (atlas->damaged || !member) return lookup_of(atlas_file, q, !atlas->damaged);
    std::set<long> by_other_name;
    const bool read = each_member_line(*atlas, *member, [&](const std::vector<std::string_view>& f, long number) {
        if (number == 0 && f[1] == q.name_key) by_other_name.insert(number_of(f[2]));
        else if (number != 0 && own_key_of(atlas->tables, f) == q.name_key) take_place(atlas->tables, f, true, q);
    });
    if (!read) return lookup_of(atlas_file, q, false);
    const bool others_read = each_numbered_place(*atlas, by_other_name, [&](const std::vector<std::string_view>& f, long) {
        take_place(atlas->tables, f, false, q);
    });
    return lookup_of(atlas_file, q, others_read);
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
    Tables tables;
    std::string key;
    std::size_t most = 0;
    bool names_begun = false;
    long place_number = 0;
    // By place number: the distance of its nearest name so far, and the place once its P line is
    // read. In a packed atlas a place's other names may come after it; those places are read
    // again at the end.
    std::map<long, std::pair<std::size_t, std::optional<Place>>> near;
    bool damaged = false;
    const bool read = each_atlas_line(atlas_file, [&](const std::vector<std::string_view>& f) {
        const bool place = is_place_line(f), other_name = is_other_name_line(f);
        if (!place && !other_name) {
            table_line(tables, f, nullptr);
            return;
        }
        if (!names_begun) {
            names_begun = true;
            key = fold(tables, own);
            // A letter or two apart, more for longer names.
            most = key.size() <= 4 ? 1 : key.size() <= 8 ? 2 : 3;
        }
        const long number = place ? ++place_number : number_of(f[2]);
        const std::size_t d = name_distance(place ? own_key_of(tables, f) : std::string(f[1]), key, most);
        const auto found = near.find(number);
        if (found != near.end()) found->second.first = std::min(found->second.first, d);
        else if (d <= most) near.emplace(number, std::pair{d, std::nullopt});
        if (place && (d <= most || found != near.end())) near[number].second = place_of(tables, f, damaged);
    });
    if (!read) return {};
    std::set<long> read_again;
    for (const auto& [number, n] : near)
        if (!n.second && n.first > 0) read_again.insert(number);
    if (!read_again.empty())
        if (std::optional<PackedAtlas> atlas = open_packed(atlas_file))
            each_numbered_place(*atlas, read_again, [&](const std::vector<std::string_view>& f, long number) {
                near[number].second = place_of(atlas->tables, f, damaged);
            });
    std::vector<std::pair<std::size_t, Place>> found;
    for (auto& [number, n] : near)
        if (n.first > 0 && n.second) found.emplace_back(n.first, std::move(*n.second));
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
