// QXATLAS: prints the places of the atlas that match a name.
//   QXATLAS [--file ATLAS] NAME...     the words of NAME are joined by blanks
// Exit status 0 when places were found, 1 when none was, 2 for a usage or atlas file error.
#include <cstdio>
#include <string>

#include "atlas/atlas.h"

int main(int argc, char** argv) {
    std::string file(atlas::working_file_name);
    std::string query;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--file" && i + 1 < argc) {
            file = argv[++i];
            continue;
        }
        if (!query.empty()) query += ' ';
        query += word;
    }
    if (query.empty()) {
        std::fprintf(stderr, "usage: QXATLAS [--file ATLAS] NAME[, REGION][, COUNTRY]\n");
        return 2;
    }
    constexpr std::size_t shown = 50;
    const atlas::Lookup found = atlas::find_places(file, query, shown);
    if (!found.readable) {
        std::fprintf(stderr, "The atlas %s cannot be read.\n", file.c_str());
        return 2;
    }
    if (found.places.empty()) {
        std::printf("No place named \"%s\" in the atlas.\n", query.c_str());
        return 1;
    }
    for (const atlas::Place& p : found.places) {
        std::printf("%-50s %10s %11s  %s\n", atlas::place_title(p).c_str(),
                    atlas::latitude_text(p.latitude).c_str(), atlas::longitude_text(p.longitude).c_str(),
                    p.zone.c_str());
    }
    if (found.total > found.places.size())
        std::printf("... and %zu more; add a region or a country after a comma.\n",
                    found.total - found.places.size());
    return 0;
}
