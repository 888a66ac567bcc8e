#pragma once
// The sky events a job asks for: stations, sign ingresses, lunations, eclipses and the
// void-of-course Moon. The job control file holds the choice in an entry of its own after a
// job's 13 and the technique entries (formats/technique_request.h), written only when the job
// asks for sky events, so a job without them is the lines it always was and every job file
// written before the entry existed asks for none.
//
// "Sky events?" is followed by words: SKY-EVENTS, and VOID-WITH-OUTER-PLANETS when Uranus,
// Neptune and Pluto count for the void-of-course Moon too.
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view sky_events_label = "Sky events?";

struct SkyEventChoice {
    bool sky_events = false;               // stations, sign ingresses, lunations, eclipses, void Moon
    bool void_with_outer_planets = false;  // Uranus, Neptune and Pluto count for the void Moon
    bool operator==(const SkyEventChoice&) const = default;
};

// The value line of the entry; empty when no sky events are asked.
std::string sky_event_words(const SkyEventChoice& choice);
// The choice of a value line (words in any order, any case; an empty line asks for none);
// nothing when a word is none of them or the outer planets are counted without sky events.
std::optional<SkyEventChoice> parse_sky_event_words(std::string_view line);
// The choice a job holds, none for a value line that is not one (the job control file's reader
// refuses such a job before any stage runs it).
SkyEventChoice sky_event_choice(std::string_view line);
