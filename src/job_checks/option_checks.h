#pragma once
// The answers that set a job's flags and choices: the menu choice (compare with a chart or not),
// the yes/no questions, the interpretations (yes unless N), keeping the default pair selection,
// and the names of the input and format files.
#include <optional>
#include <string>
#include <string_view>

#include "job_checks/checked.h"

inline constexpr std::string_view menu_refusal = "Please select one of the options shown.";
inline constexpr std::string_view unsafe_file_name =
    "A file name is 1 to 20 letters, digits, _ or -, without an extension";

// "1" (global transits, no chart) or "2" (compared against a chart), rounded; true for 2.
Checked<bool> check_menu_choice(std::string_view typed);

// Y or N by the first character in upper case; anything else (an empty line too) is no answer.
std::optional<bool> yes_no_of(std::string_view answer);
Checked<bool> check_yes_no(std::string_view typed, std::string_view item);
// Yes unless the first character is N: an empty answer is the default, yes.
bool interpretations_of(std::string_view answer);
// An empty answer or Y to "Do you want the selection shown?" keeps the default selection.
bool keeps_default_selection(std::string_view answer);

// A plain file name of the working directory (is_plain_file_name) after upper-casing; the
// extension is the caller's. An empty answer is refused without a message.
Checked<std::string> check_file_name(std::string_view typed, std::string_view item);
