#pragma once
// The sky events a job asks for, kept in its format file after the 25 lines of the pair
// selections, in the same form:
//   line 26  "Which sky events to print?  (SK stations, ingresses, lunations, eclipses, void Moon;"
//            " VO void Moon by Uranus, Neptune, Pluto too)"
//   line 27  "    SK VO "
//   line 28  "SK: -1, 0"   the flag of column c at characters 3c + 2 and 3c + 3
// A format file without these lines (every file written before they existed) asks for none, and
// a job that asks for none writes its format file without them, byte for byte as before.
#include <string>
#include <vector>

#include "common/outcome.h"
#include "formats/format_file.h"

struct SkyEventChoice {
    bool sky_events = false;               // stations, sign ingresses, lunations, eclipses, void Moon
    bool void_with_outer_planets = false;  // Uranus, Neptune and Pluto count for the void Moon
    bool operator==(const SkyEventChoice&) const = default;
};

// The three lines, for a choice that asks for sky events.
std::vector<std::string> sky_event_lines(const SkyEventChoice& choice);
// The choice a format file's lines hold: none unless line 26 is the heading above.
SkyEventChoice sky_event_choice(const std::vector<std::string>& format_lines);
// The choice of a format file; a file that cannot be read gives its message.
Outcome<SkyEventChoice> read_sky_event_choice(const std::string& file_name);

// The format file with its pair selections and, when it asks for sky events, the three lines.
bool write_format_file(const std::string& file_name, const TransitNatalTable& transit_natal,
                       const TransitTransitTable& transit_transit, const SkyEventChoice& choice);
// The lines of an existing format file (at most the 25 of the pair selections kept) with the
// choice put after them.
std::vector<std::string> with_sky_event_lines(std::vector<std::string> format_lines, const SkyEventChoice& choice);
