/*
 * Turns a natal job's technique request into the value lines of its two entries and back, and
 * names the return charts and the points that come of it. The technique words go through one table
 * in both directions, while the return place is written and parsed by a pair of its own.
 * technique_request_of joins both parsers and gives a request only when both entries are sound.
 */
#include "formats/technique_request.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "common/chart_points.h"
#include "common/console.h"
#include "common/number_form.h"
#include "common/record_text.h"
#include "formats/entry_words.h"

namespace {

constexpr EntryWords<TechniqueRequest, 5> words = {{
    {"PROGRESSIONS", &TechniqueRequest::progressions},
    {"NAIBOD", &TechniqueRequest::naibod},
    {"DIRECTIONS", &TechniqueRequest::directions},
    {"SOLAR-RETURNS", &TechniqueRequest::solar_returns},
    {"LUNAR-RETURNS", &TechniqueRequest::lunar_returns},
}};



}  // namespace

std::string technique_words(const TechniqueRequest& request) { return entry_words_line(request, words); }

std::optional<TechniqueRequest> parse_technique_words(std::string_view line) { return parse_entry_words(line, words); }

// The name goes last because it may hold blanks: parse_return_place takes two words as numbers and
// the rest of the line as the name.
std::string return_place_line(const ReturnPlace& place) {
    return number_form(place.latitude) + number_form(place.longitude) + place.name;
}

std::optional<ReturnPlace> parse_return_place(std::string_view line) {
    std::size_t at = 0;
    const std::optional<double> latitude = parse_number(next_word(line, at));
    const std::optional<double> longitude = parse_number(next_word(line, at));
    if (!latitude || !longitude) return std::nullopt;
    // South latitudes count down from 360, so 33.9 south stands as 326.1, and anything between 90
    // and 270 is no latitude.
    if (!((*latitude >= 0 && *latitude <= 90) || (*latitude >= 270 && *latitude < 360))) return std::nullopt;
    if (!(*longitude >= 0 && *longitude < 360)) return std::nullopt;
    while (at < line.size() && line[at] == ' ') ++at;
    ReturnPlace place;
    place.name = without_surrounding_blanks(line.substr(at));
    if (place.name.size() > 24 || has_control_character(place.name)) return std::nullopt;
    place.latitude = static_cast<float>(*latitude);
    place.longitude = static_cast<float>(*longitude);
    return place;
}

std::optional<TechniqueRequest> technique_request_of(std::string_view words_line, std::string_view place) {
    std::optional<TechniqueRequest> request = parse_technique_words(words_line);
    if (!request) return std::nullopt;
    // An empty place leaves return_place unset, which means the birth place; a faulty one refuses
    // the whole request instead of falling back to it.
    if (!place.empty()) {
        request->return_place = parse_return_place(place);
        if (!request->return_place) return std::nullopt;
    }
    return request;
}

std::string return_chart_name(const std::string& chart_file_name, const std::string& natal_name, int body,
                              int year, int month, int day) {
    std::string base;
    const std::string stem = chart_file_name.substr(0, chart_file_name.find('.'));
    const bool temporary = chart_file_name.find('$') != std::string::npos;
    // Characters that do not fit a plain name are dropped before the 8 are counted: "Anna Maria
    // Lee" gives "ANNAMARI".
    for (char c : upper_case(temporary ? natal_name : stem)) {
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (letter && base.size() < 8) base += c;
    }
    if (base.empty()) base = "CHART";
    // Pads with zeros and never cuts, so month 3 becomes "03"; the max keeps a longer number from
    // giving a negative count.
    auto digits = [](int n, int width) {
        std::string text = std::to_string(n);
        return std::string(static_cast<std::size_t>(std::max<int>(0, width - static_cast<int>(text.size()))), '0') + text;
    };
    if (body == 1) return base + "_SR" + digits(year, 4);
    return base + "_LR" + digits(year, 4) + digits(month, 2) + digits(day, 2);
}

std::string technique_point_name(int point) {
    if (point == 12) return "Asc";
    if (point == 13) return "MC";
    return std::string(point_name(point));
}
