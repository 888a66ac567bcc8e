/*
 * Turns the tab-separated birth table into ZoneBirth records, one for each line that is neither
 * empty nor a '#' comment. The fields are cut first by tabs and then by '/', blank or ':', and a
 * missing required part makes at() throw. A table that cannot be opened yields an empty vector.
 */
#include "tests/support/zone_births.h"

#include <fstream>
#include <sstream>

#include "tests/support/work_dir.h"

namespace {

// An empty part between two separators is kept, but a separator at the very end adds no empty
// part.
std::vector<std::string> split(const std::string& text, char at) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, at);) parts.push_back(part);
    return parts;
}

// The first character is taken as the sign and dropped before the numbers are read, so "-00:30:00"
// still gives -1800.
int offset_seconds(const std::string& text) {
    const std::vector<std::string> hms = split(text.substr(1), ':');
    const int seconds = std::stoi(hms.at(0)) * 3600 + std::stoi(hms.at(1)) * 60 + std::stoi(hms.at(2));
    return text[0] == '-' ? -seconds : seconds;
}

}  // namespace

std::vector<ZoneBirth> zone_births() {
    std::vector<ZoneBirth> births;
    std::ifstream in(source_path("tests/data/zone_births.tsv"));
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> f = split(line, '\t');
        ZoneBirth b;
        b.zone = f.at(0);
        const std::vector<std::string> date = split(f.at(1), '/');
        b.month = std::stoi(date.at(0));
        b.day = std::stoi(date.at(1));
        b.year = std::stoi(date.at(2));
        const std::vector<std::string> time = split(f.at(2), ' ');
        b.clock = time.at(0);
        b.am_pm = time.at(1);
        const std::vector<std::string> hms = split(b.clock, ':');
        // The remainder by 12 turns 12 AM into hour 0 and 12 PM into hour 12; "4:24:00" PM gives
        // 16 * 3600 + 24 * 60 = 59040.
        b.seconds_of_day = (std::stoi(hms.at(0)) % 12 + (b.am_pm == "PM" ? 12 : 0)) * 3600 +
                           std::stoi(hms.at(1)) * 60 + std::stoi(hms.at(2));
        b.kind = f.at(3);
        b.offset = offset_seconds(f.at(4));
        b.abbreviation = f.at(5);
        // Rows with fewer than eight fields keep a second offset of 0 and an empty second
        // abbreviation.
        if (f.size() >= 8) {
            b.second_offset = offset_seconds(f.at(6));
            b.second_abbreviation = f.at(7);
        }
        births.push_back(b);
    }
    return births;
}
