// QXATLAS [--file ATLAS] NAME...: prints the places of the atlas that match a name.
#include <cstdio>
#include <string>

#include "atlas/atlas.h"
#include "common/program_about.h"
#include "common/utf8_text.h"

namespace {

const ProgramAbout about = {
    "QXATLAS", "[--file ATLAS] NAME...",
    "Prints the places of the atlas named NAME (the words of the command line joined\n"
    "by blanks), by falling population, at most 50: each with its region and\n"
    "country, latitude and longitude as job entry takes them, and its tz database\n"
    "zone. A region or a country after a comma narrows the search (\"Boston, Mass.\",\n"
    "\"Paris, France\"); case and accents do not matter. The atlas is ATLAS.GZ of the\n"
    "current directory, as QXSETUP puts it there.\n",
    "  --file ATLAS  read this atlas file instead of ATLAS.GZ\n",
    "  0  places were found\n"
    "  1  no place has that name\n"
    "  3  the atlas file is missing or cannot be read\n"};

// A text as the terminal may show it: a control character (a byte below 32, 127, or one of the
// UTF-8 characters U+0080 to U+009F), which would move the cursor or change the terminal, is
// shown as "?"; the atlas and the command line are both outside input.
std::string printable(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            out += '?';
            ++i;
        } else {
            out += byte < 32 || byte == 127 ? '?' : text[i];
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string file(atlas::working_file_name);
    std::string query;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const StandardOption option = standard_option(word);
        if (option != StandardOption::none) return show_standard_option(about, option);
        if (word == "--file") {
            if (i + 1 >= argc) return refuse_command_line(about, "--file needs the atlas file");
            file = argv[++i];
            continue;
        }
        if (word.size() > 1 && word[0] == '-') return refuse_command_line(about, "unknown option " + word);
        if (!query.empty()) query += ' ';
        query += word;
    }
    if (query.empty()) return refuse_command_line(about, "no place name given");
    constexpr std::size_t shown = 50;
    const Outcome<atlas::Lookup> found = atlas::find_places(file, query, shown);
    if (!found) {
        std::fprintf(stderr, "QXATLAS: the atlas %s is missing or cannot be read.\n", printable(file).c_str());
        return 3;
    }
    if (found->places.empty()) {
        std::printf("No place named \"%s\" in the atlas.\n", printable(query).c_str());
        const std::vector<atlas::Place> nearest = atlas::nearest_places(file, query, 5);
        if (!nearest.empty()) std::printf("Nearest names:\n");
        for (const atlas::Place& p : nearest) std::printf("    %s\n", printable(atlas::place_title(p)).c_str());
        return 1;
    }
    for (const atlas::Place& p : found->places) {
        // Columns counted in characters, so names beyond ASCII keep the columns aligned.
        std::string title = printable(atlas::place_title(p));
        if (const std::size_t width = character_count(title); width < 50) title.append(50 - width, ' ');
        std::printf("%s %10s %11s  %s\n", title.c_str(),
                    atlas::latitude_text(p.latitude).c_str(), atlas::longitude_text(p.longitude).c_str(),
                    printable(p.zone).c_str());
    }
    if (found->total > found->places.size())
        std::printf("... and %zu more; add a region or a country after a comma.\n",
                    found->total - found->places.size());
    return 0;
}
