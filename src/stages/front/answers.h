#pragma once
// The answers of the job entry dialogs: yes/no questions, numbers, texts that may not be empty,
// zone abbreviations and the operator's file names.
#include <optional>
#include <string>
#include <string_view>

#include "common/console.h"

// Y or N by the first character in upper case; anything else (an empty line too) is no answer.
std::optional<bool> yes_no_of(std::string_view answer);
// Shows the question (with any lines that belong to it) and reads until the answer is Y or N.
bool ask_yes_no(Console& console, std::string_view question);

// Reads until the answer is a number.
double ask_number(Console& console, std::string_view prompt);
// Whole numbers are rounded half up: floor(x + 0.5).
double rounded(double value);

// Reads until the line is not empty.
std::string ask_non_empty(Console& console, std::string_view prompt);

inline constexpr std::string_view abbreviation_too_long = "Abbreviation must be 4 chars or less";
inline constexpr std::string_view abbreviation_not_printable = "Abbreviation must hold no control characters";
inline constexpr std::string_view unknown_zone_name =
    "No such zone in the tz database (zone names look like America/New_York)";

inline constexpr std::string_view zone_hint =
    "    An abbreviation such as EST, or a zone name such as America/New_York";
inline constexpr std::string_view zone_hint_with_atlas =
    "    An abbreviation such as EST, a zone name such as America/New_York, or ATLAS for the zone of the place";

// A zone answer: an abbreviation of up to 4 characters (upper case, padded with blanks), a zone
// name of the tz database in the database's spelling, or, where the caller allows it, ATLAS,
// which leaves the zone to the place taken from the atlas. An empty answer shows the forms and
// is asked again.
struct ZoneAnswer {
    std::string abbreviation;
    std::string zone_name;
    bool from_atlas = false;
};
ZoneAnswer ask_zone(Console& console, std::string_view prompt, bool atlas_allowed);

// A plain file name of the working directory (is_plain_file_name) after upper-casing; the
// extension is added by the dialog.
std::string ask_file_name(Console& console, std::string_view prompt);
inline constexpr std::string_view unsafe_file_name =
    "A file name is 1 to 20 letters, digits, _ or -, without an extension";

// The number form without its leading blank ("5", "-1", "5.5").
std::string plain_number(float value);
