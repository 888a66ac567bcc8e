// Look-ups in the shipped atlas: exact and ambiguous names, a region or country after a comma,
// letters with accents typed or left out, names not found, and the dialog's notation of places.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <set>

#include "atlas/atlas.h"
#include "common/utf8_text.h"
#include "tests/support/work_dir.h"

namespace {

const std::string shipped = source_path("data/atlas/ATLAS.GZ");

// The shipped atlas is always readable: a lookup that cannot read it fails here.
atlas::Lookup look_up(std::string_view query, std::size_t limit = 50) {
    const Outcome<atlas::Lookup> found = atlas::find_places(shipped, query, limit);
    EXPECT_TRUE(found) << found.message;
    return found.value.value_or(atlas::Lookup{});
}

TEST(Atlas, ExactNameGivesThePlaceWithItsZone) {
    const atlas::Lookup found = look_up("Kolkata");
    ASSERT_EQ(found.places.size(), 1u);
    const atlas::Place& p = found.places[0];
    EXPECT_EQ(atlas::place_title(p), "Kolkata, West Bengal, India");
    EXPECT_EQ(p.zone, "Asia/Kolkata");
    EXPECT_EQ(p.country_code, "IN");
    EXPECT_EQ(atlas::latitude_text(p.latitude), "22N33'45");
    EXPECT_EQ(atlas::longitude_text(p.longitude), "88E21'47");
}

TEST(Atlas, AmbiguousNamesByFallingPopulationAndNarrowedAfterACommas) {
    const atlas::Lookup boston = look_up("Boston");
    ASSERT_GE(boston.places.size(), 5u);
    EXPECT_EQ(atlas::place_title(boston.places[0]), "Boston, Massachusetts, United States");
    // Starts at 1 because each place is compared with the one before it; equal populations may
    // stand in either order.
    for (std::size_t n = 1; n < boston.places.size(); ++n)
        EXPECT_GE(boston.places[n - 1].population, boston.places[n].population);

    struct Case {
        const char* query;
        const char* first_title;
        const char* zone;
    };
    // The text after the comma may be an abbreviation with its full stop, a two-letter code, a
    // region, a country, or a region and a country in turn. Case and blanks around either part
    // must not matter. The last field separates places that share a name: Paris in Texas keeps
    // Chicago time.
    const Case cases[] = {
        {"Boston, Mass.", "Boston, Massachusetts, United States", "America/New_York"},
        {"boston, ma", "Boston, Massachusetts, United States", "America/New_York"},
        {"Boston, England", "Boston, England, United Kingdom", "Europe/London"},
        {"Paris, France", "Paris, Île-de-France, France", "Europe/Paris"},
        {"Paris, Texas", "Paris, Texas, United States", "America/Chicago"},
        {"Paris, TX, US", "Paris, Texas, United States", "America/Chicago"},
        {"  sydney ,  new south wales ", "Sydney, New South Wales, Australia", "Australia/Sydney"},
    };
    for (const Case& c : cases) {
        const atlas::Lookup found = look_up(c.query);
        ASSERT_FALSE(found.places.empty()) << c.query;
        EXPECT_EQ(atlas::place_title(found.places[0]), c.first_title) << c.query;
        EXPECT_EQ(found.places[0].zone, c.zone) << c.query;
    }
    // The plain name gives five places or more, so a single one here shows that the region filters
    // the list and does not just move the best match to the front.
    EXPECT_EQ(look_up("Boston, Mass.").places.size(), 1u);
    // A limit keeps the count of all matches.
    const atlas::Lookup few = look_up("Paris", 2);
    EXPECT_EQ(few.places.size(), 2u);
    EXPECT_GT(few.total, 2u);
}

TEST(Atlas, ZonesKeepTheirHistoryBefore1970) {
    // Zones alike since 1970 only are kept apart: Amsterdam kept its own time until 1940.
    const std::pair<const char*, const char*> cases[] = {
        {"Amsterdam", "Europe/Amsterdam"}, {"Oslo", "Europe/Oslo"}, {"Chicago", "America/Chicago"},
        {"Detroit", "America/Detroit"},    {"Reykjavik", "Atlantic/Reykjavik"}};
    for (const auto& [name, zone] : cases) {
        const atlas::Lookup found = look_up(name);
        ASSERT_FALSE(found.places.empty()) << name;
        EXPECT_EQ(found.places[0].zone, zone) << name;
    }
}

TEST(Atlas, AccentsTypedOrLeftOut) {
    for (const char* query : {"Zürich", "zurich", "ZÜRICH", "Zurich, Switzerland"}) {
        const atlas::Lookup found = look_up(query);
        // Stops the test before places[0], which is undefined behaviour on an empty vector.
        ASSERT_FALSE(found.places.empty()) << query;
        EXPECT_EQ(found.places[0].name, "Zürich") << query;
        EXPECT_EQ(found.places[0].zone, "Europe/Zurich") << query;
    }
    for (const char* query : {"Sao Paulo", "São Paulo", "sao paulo, brazil"}) {
        const atlas::Lookup found = look_up(query);
        ASSERT_FALSE(found.places.empty()) << query;
        EXPECT_EQ(atlas::place_title(found.places[0]), "São Paulo, São Paulo, Brazil") << query;
    }
    // at() throws on an empty list, which fails this test without ending the whole run.
    EXPECT_EQ(look_up("Kraków").places.at(0).zone, "Europe/Warsaw");
    EXPECT_EQ(look_up("Krakow").places.at(0).name, "Kraków");
}

TEST(Atlas, NamesNotFound) {
    for (const char* query : {"Nowhereville", "Bosto", "Boston, Narnia", "Paris, Germany", "", ","}) {
        const atlas::Lookup found = look_up(query);
        EXPECT_TRUE(found.places.empty()) << query;
        EXPECT_EQ(found.total, 0u) << query;
    }
    TempWorkDir dir;
    EXPECT_FALSE(atlas::find_places("MISSING.GZ", "Boston", 5));
    write_file("BROKEN.GZ", "not an atlas");
    EXPECT_FALSE(atlas::find_places("BROKEN.GZ", "Boston", 5));
}

// Every line of a gzip-compressed atlas, whatever its members.
std::vector<std::string> atlas_lines(const std::string& file) {
    std::vector<std::string> lines;
    gzFile in = gzopen(file.c_str(), "rb");
    std::string line;
    char buffer[4096];
    while (in && gzgets(in, buffer, sizeof buffer)) {
        line += buffer;
        if (line.back() != '\n') continue;
        line.pop_back();
        lines.push_back(line);
        line.clear();
    }
    if (in) gzclose(in);
    return lines;
}

TEST(Atlas, EveryPlaceOfThePackedAtlasIsFoundByItsName) {
    // Every 499th place (names without a comma, which a look-up reads as a qualifier): found by
    // its name as it stands, with its own coordinates among the places of that name.
    int checked = 0;
    std::size_t n = 0;
    for (const std::string& line : atlas_lines(shipped)) {
        if (line.rfind("P\t", 0) != 0 || n++ % 499 != 0) continue;
        std::vector<std::string> f;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            f.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        if (f[1].find(',') != std::string::npos) continue;
        const atlas::Lookup found = look_up(f[1], 100000);
        const bool there = std::any_of(found.places.begin(), found.places.end(), [&](const atlas::Place& p) {
            return p.name == f[1] && std::to_string(p.latitude) == f[5] && std::to_string(p.longitude) == f[6];
        });
        EXPECT_TRUE(there) << f[1];
        ++checked;
    }
    EXPECT_GT(checked, 250);
}

TEST(Atlas, AnAtlasOfOneGzipMemberIsReadWhole) {
    // An atlas as it was before it was packed (its lines in one member, no index, the other
    // names before the places): the same places, read by unpacking the whole file.
    TempWorkDir dir;
    gzFile out = gzopen("ONE.GZ", "wb");
    std::string places;
    for (const std::string& line : atlas_lines(shipped)) {
        if (line.rfind("P\t", 0) == 0) places += line + "\n";
        else if (line.rfind("I\t", 0) != 0) gzputs(out, (line + "\n").c_str());
    }
    gzputs(out, places.c_str());
    gzclose(out);
    for (const char* query : {"Boston, Mass.", "Zürich", "Bombay", "Muenchen", "Roma"}) {
        const atlas::Lookup packed = look_up(query, 9);
        const Outcome<atlas::Lookup> read = atlas::find_places("ONE.GZ", query, 9);
        ASSERT_TRUE(read) << query;
        const atlas::Lookup& whole = *read;
        EXPECT_EQ(whole.total, packed.total) << query;
        ASSERT_EQ(whole.places.size(), packed.places.size()) << query;
        for (std::size_t k = 0; k < whole.places.size(); ++k)
            EXPECT_EQ(atlas::place_title(whole.places[k]), atlas::place_title(packed.places[k])) << query;
    }
}

TEST(Atlas, PlacesInTheDialogsNotation) {
    // 0.00001 degree is 0.036 seconds of arc; the nearest second is taken.
    EXPECT_EQ(atlas::latitude_text(4235843), "42N21'30");   // 42.35843 = 42 21' 30.35"
    EXPECT_EQ(atlas::latitude_text(-3386785), "33S52'04");  // 33.86785 = 33 52' 04.26"
    EXPECT_EQ(atlas::longitude_text(-7105977), "71W03'35"); // 71.05977 = 71 03' 35.17"
    // 0.20732 degree is 12.4392 minutes, and 0.4392 minute is 26.35 seconds, taken as 26.
    EXPECT_EQ(atlas::longitude_text(15120732), "151E12'26");
    // 0.02664 degree is 95.9 seconds, so 96, or 1'36. The degrees are 0 here, so the W must come
    // from the sign of the whole value.
    EXPECT_EQ(atlas::longitude_text(-2664), "0W01'36");
    // Zero has no sign and counts as north.
    EXPECT_EQ(atlas::latitude_text(0), "0N00'00");
    EXPECT_EQ(atlas::latitude_text(4999987), "50N00'00");   // 49 59' 59.53" carries into the degree
    EXPECT_EQ(atlas::latitude_text(4999986), "49N59'59");   // 49 59' 59.50" less a little
}

// Fifty names as people type them: other languages' names and native scripts, ASCII spellings
// without accents or with ae, oe, ue, old names, and the capitals of every continent. Each finds
// its place among the first the dialog lists; a place of that very name comes first, as it
// always did (Roma, Texas before Rome).
TEST(Atlas, NamesAsPeopleTypeThem) {
    const std::vector<std::pair<std::string, std::string>> names = {
        {"München", "Munich, Bavaria, Germany"}, {"Munich", "Munich, Bavaria, Germany"},
        {"Muenchen", "Munich, Bavaria, Germany"}, {"Munchen", "Munich, Bavaria, Germany"},
        {"Bombay", "Mumbai, Maharashtra, India"}, {"New York", "New York City, New York, United States"},
        {"Αθήνα", "Athens, Attica, Greece"}, {"Москва", "Moscow, Moscow, Russia"}, {"東京", "Tokyo, Tokyo, Japan"},
        {"Koeln", "Köln, North Rhine-Westphalia, Germany"}, {"Wien", "Vienna, Vienna, Austria"},
        {"Praha", "Prague, Prague, Czechia"}, {"Roma", "Rome, Lazio, Italy"}, {"Lisboa", "Lisbon, Lisbon, Portugal"},
        {"Warszawa", "Warsaw, Mazovia, Poland"}, {"Kiev", "Kyiv, Kyiv City, Ukraine"},
        {"Peking", "Beijing, Beijing, China"}, {"北京", "Beijing, Beijing, China"},
        {"Saigon", "Ho Chi Minh City"}, {"Hà Nội", "Hanoi"}, {"Ha Noi", "Hanoi"},
        {"Calcutta", "Kolkata, West Bengal, India"}, {"Madras", "Chennai, Tamil Nadu, India"},
        {"القاهرة", "Cairo, Cairo, Egypt"}, {"Nairobi", "Nairobi, Nairobi County, Kenya"},
        {"Addis Ababa", "Addis Ababa, Addis Ababa, Ethiopia"}, {"Dakar", "Dakar, Dakar, Senegal"},
        {"Kinshasa", "Kinshasa, Kinshasa, Democratic Republic of the Congo"},
        {"Cape Town", "Cape Town, Western Cape, South Africa"}, {"Buenos Aires", "Buenos Aires, Buenos Aires F.D., Argentina"},
        {"Brasilia", "Brasília, Federal District, Brazil"}, {"Sao Paulo", "São Paulo, São Paulo, Brazil"},
        {"Bogota", "Bogotá, Bogota D.C., Colombia"}, {"Lima", "Lima, Lima Province, Peru"},
        {"Santiago", "Santiago, Santiago Metropolitan, Chile"}, {"Ciudad de México", "Mexico City, Mexico City, Mexico"},
        {"Ottawa", "Ottawa, Ontario, Canada"}, {"Anchorage", "Anchorage, Alaska, United States"},
        {"Canberra", "Canberra, Australian Capital Territory, Australia"},
        {"Wellington", "Wellington, Wellington Region, New Zealand"}, {"서울", "Seoul, Seoul, South Korea"},
        {"New Delhi", "New Delhi, Delhi, India"}, {"Firenze", "Florence, Tuscany, Italy"},
        {"Venezia", "Venice, Veneto, Italy"}, {"Geneve", "Genève, Geneva, Switzerland"},
        {"Zurich", "Zürich, Zurich, Switzerland"}, {"Den Haag", "The Hague, South Holland, Netherlands"},
        {"Bruxelles", "Brussels, Brussels Capital, Belgium"}, {"Reykjavik", "Reykjavík, Capital Region, Iceland"},
        {"Teheran", "Tehran, Tehran, Iran"}, {"Sankt-Peterburg", "Saint Petersburg, St.-Petersburg, Russia"},
        {"Duesseldorf", "Düsseldorf, North Rhine-Westphalia, Germany"},
    };
    EXPECT_GE(names.size(), 50u);
    for (const auto& [typed, title] : names) {
        const atlas::Lookup found = look_up(typed, 9);
        bool listed = false;
        for (const atlas::Place& p : found.places) listed = listed || atlas::place_title(p).rfind(title, 0) == 0;
        EXPECT_TRUE(listed) << typed << " does not list " << title;
    }
    EXPECT_EQ(look_up("Roma").places.at(0).name, "Roma");
    EXPECT_EQ(look_up("Bombay").places.at(0).name, "Mumbai");
}

// A name the atlas lacks: the places whose names come a letter or two near it.
TEST(Atlas, MissesGetTheNearestNames) {
    const std::vector<std::pair<std::string, std::string>> misses = {
        {"Bostn", "Boston, Massachusetts, United States"}, {"Munchn", "Munich, Bavaria, Germany"},
        {"Pariss", "Paris, Île-de-France, France"}, {"Amsterdm", "Amsterdam, North Holland, Netherlands"},
        {"Sydnee", "Sydney, New South Wales, Australia"}, {"Nwe York", "New York City, New York, United States"},
    };
    for (const auto& [typed, title] : misses) {
        EXPECT_EQ(look_up(typed).total, 0u) << typed;
        const std::vector<atlas::Place> nearest = atlas::nearest_places(shipped, typed, 5);
        ASSERT_FALSE(nearest.empty()) << typed;
        EXPECT_EQ(atlas::place_title(nearest.front()), title) << typed;
    }
    EXPECT_TRUE(atlas::nearest_places(shipped, "Qwxzvbnm", 5).empty());
}

}  // namespace

// QXATLAS prints what the atlas and the command line hold, both outside input: a control
// character (C0, DEL or C1) that would steer the terminal is shown as "?".
TEST(Atlas, QxatlasShowsNoControlCharacter) {
    TempWorkDir dir;
    // A plain text reads as the compressed atlas does.
    write_file("HOSTILE.GZ", "C\tFR\tFrance\nZ\t1\tEurope/\x1b[2JParis\n"
                             "P\tEvil\x1b]0;owned\x07Town\xc2\x9b" "31m\tevil\tFR\t0\t4885000\t235000\t1\t100\n");
    const auto shown = [](const std::string& arguments) {
        std::string output;
        FILE* pipe = ::popen((binary_path("bin/QXATLAS") + " --file HOSTILE.GZ " + arguments + " 2>&1").c_str(), "r");
        char buffer[512];
        for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
        if (pipe) ::pclose(pipe);
        return output;
    };
    const std::string found = shown("evil");
    EXPECT_EQ(found.substr(0, found.find(' ')), "Evil?]0;owned?Town?31m,") << found;
    EXPECT_NE(found.find("Europe/?[2JParis\n"), std::string::npos) << found;
    const std::string missing = shown("\"$(printf 'no\\033place')\"");
    EXPECT_EQ(missing, "No place named \"no?place\" in the atlas.\n");
}

// The listing's columns are counted in characters, so names beyond ASCII keep them aligned.
TEST(Atlas, QxatlasListsInAlignedColumns) {
    std::string output;
    const std::string command = binary_path("bin/QXATLAS") + " --file " + shipped + " Köln 2>&1; " +
                                binary_path("bin/QXATLAS") + " --file " + shipped + " Boston 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (pipe) ::pclose(pipe);
    // The latitude's minutes mark stands in the same character column on every line.
    std::set<std::size_t> marks;
    int lines = 0;
    for (std::size_t end, start = 0; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = output.substr(start, end - start);
        if (line.find('\'') == std::string::npos) continue;
        ++lines;
        marks.insert(character_count(std::string_view(line).substr(0, line.find('\''))));
    }
    EXPECT_GE(lines, 3) << output;
    EXPECT_EQ(marks.size(), 1u) << output;
}
