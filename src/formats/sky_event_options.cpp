#include "formats/sky_event_options.h"

#include "common/files.h"

namespace {

constexpr std::size_t pair_selection_lines = 25;
const std::string heading =
    "Which sky events to print?  (SK stations, ingresses, lunations, eclipses, void Moon; "
    "VO void Moon by Uranus, Neptune, Pluto too)";

}  // namespace

std::vector<std::string> sky_event_lines(const SkyEventChoice& choice) {
    return {heading, "    SK VO ",
            "SK: " + flag_pair(choice.sky_events ? -1 : 0) + "," + flag_pair(choice.void_with_outer_planets ? -1 : 0)};
}

SkyEventChoice sky_event_choice(const std::vector<std::string>& format_lines) {
    SkyEventChoice choice;
    if (format_lines.size() < pair_selection_lines + 3 || format_lines[pair_selection_lines] != heading)
        return choice;
    const std::string& flags = format_lines[pair_selection_lines + 2];
    choice.sky_events = selection_flag(flags, 1) == -1;
    choice.void_with_outer_planets = choice.sky_events && selection_flag(flags, 2) == -1;
    return choice;
}

Outcome<SkyEventChoice> read_sky_event_choice(const std::string& file_name) {
    const std::optional<std::vector<std::string>> lines = read_text_lines(file_name);
    if (!lines) return failure("Format file " + file_name + " cannot be read; job stopped.");
    return sky_event_choice(*lines);
}

std::vector<std::string> with_sky_event_lines(std::vector<std::string> format_lines, const SkyEventChoice& choice) {
    if (format_lines.size() > pair_selection_lines) format_lines.resize(pair_selection_lines);
    if (!choice.sky_events) return format_lines;
    // A short file is made up to its 25 lines, as the report reads missing lines as empty.
    format_lines.resize(pair_selection_lines);
    for (const std::string& line : sky_event_lines(choice)) format_lines.push_back(line);
    return format_lines;
}

bool write_format_file(const std::string& file_name, const TransitNatalTable& transit_natal,
                       const TransitTransitTable& transit_transit, const SkyEventChoice& choice) {
    return replace_file(file_name,
                        crlf_text(with_sky_event_lines(format_file_lines(transit_natal, transit_transit), choice)));
}
