#pragma once
// What a natal job asks beyond its transits: secondary progressions, solar arc directions and
// solar and lunar return charts, and the place the return charts are cast for. The job control
// file holds them in two entries of their own after a job's 13, each written only when the job
// asks for something: a job without them is the 26 lines it always was.
//
// "Progressions, directions, returns?" is followed by words, each one technique: PROGRESSIONS,
// NAIBOD (the progressed Midheaven by the Naibod rate rather than the solar arc), DIRECTIONS,
// SOLAR-RETURNS, LUNAR-RETURNS. "Place of returns" is followed by the latitude and longitude in
// the number form (as the natal data file holds them: south and west as 360 minus the value) and
// the place's name: " 48.85  2.35 Paris".
#include <optional>
#include <string>
#include <string_view>

#include "formats/event_journal.h"

inline constexpr std::string_view techniques_label = "Progressions, directions, returns?";
inline constexpr std::string_view return_place_label = "Place of returns";

struct ReturnPlace {
    std::string name;    // at most 24 characters
    float latitude = 0;  // degrees, south as 360 minus the value
    float longitude = 0; // degrees, west as 360 minus the value
    bool operator==(const ReturnPlace&) const = default;
};

struct TechniqueRequest {
    bool progressions = false;
    bool naibod = false;  // with progressions: the Midheaven by the Naibod rate
    bool directions = false;
    bool solar_returns = false;
    bool lunar_returns = false;
    std::optional<ReturnPlace> return_place;  // none: the birth place
    bool any() const { return progressions || directions || solar_returns || lunar_returns; }
    bool returns() const { return solar_returns || lunar_returns; }
    bool operator==(const TechniqueRequest&) const = default;
};

// The value line of the techniques entry; empty when nothing is asked.
std::string technique_words(const TechniqueRequest& request);
// The techniques of a value line (words in any order, any case); nothing when a word is none of
// them. The return place is not part of it.
std::optional<TechniqueRequest> parse_technique_words(std::string_view line);

// The value line of the return place entry.
std::string return_place_line(const ReturnPlace& place);
// Nothing when the line is not two numbers in range (latitude 0 to 90 or 270 to 360, longitude 0
// to 360) and a name of at most 24 printable characters.
std::optional<ReturnPlace> parse_return_place(std::string_view line);

// The request as the job control file's two entries hold it (empty texts for entries not there).
std::optional<TechniqueRequest> technique_request_of(std::string_view words, std::string_view place);

// The phenomena of the techniques, as the report's pending entries and the event journal hold
// them: kind (progression_kind, direction_kind, return_kind of formats/event_journal.h), body
// (byte 6), the other point (byte 7), the aspect (byte 8), the state.
// A progressed point's own events stand where an aspect number (1 to 20) stands.
inline constexpr int progressed_station = 21;      // state 1 turns retrograde, 2 turns direct
inline constexpr int progressed_sign_entry = 22;   // the Moon enters the sign of byte 7
inline constexpr int progressed_house_entry = 23;  // the Moon enters natal house byte 7; state 1
                                                   // forward over the cusp, 2 backward
inline constexpr int progressed_new_moon = 24;
inline constexpr int progressed_full_moon = 25;
// Points of the techniques: the progressed or directed Sun .. Pluto, Ascendant and Midheaven.
inline bool is_technique_point(int point) { return (point >= 1 && point <= 10) || point == 12 || point == 13; }
// A technique's point as its lines name it: "Sun" ... "Pluto", the angles "Asc" and "MC".
std::string technique_point_name(int point);

// The name of a return chart of the working directory: a plain name from the job's chart file
// (or, for a job's temporary chart, from the natal name) cut to 8 characters, then "_SR" and the
// year, or "_LR" and the date, of the return in Universal Time: "SMITH_SR1990",
// "SMITH_LR19900314". Without the extension.
std::string return_chart_name(const std::string& chart_file_name, const std::string& natal_name, int body,
                              int year, int month, int day);
