#pragma once
// The answers of the job entry dialogs: yes/no questions, numbers, texts that may not be empty,
// zone abbreviations and the operator's file names. Each is asked until the job checks accept it.
#include <optional>
#include <string>
#include <string_view>

#include "common/console.h"
#include "job_checks/job_numbers.h"
#include "job_checks/option_checks.h"
#include "job_checks/zone_checks.h"

// Shows a refusal's message on a line of its own; a refusal without one shows nothing.
void show_refusal(Console& console, const Refused& refusal);
// Shows the prompt and reads until the check accepts the answer, showing each refusal.
template <class Check>
auto ask_checked(Console& console, std::string_view prompt, Check check) {
    for (;;) {
        auto checked = check(ask(console, prompt));
        if (checked) return *checked;
        show_refusal(console, checked.refusal);
    }
}

// Shows the question (with any lines that belong to it) and reads until the answer is Y or N.
bool ask_yes_no(Console& console, std::string_view question);

// Reads until the answer is a number.
double ask_number(Console& console, std::string_view prompt);

// Reads until the line is not empty.
std::string ask_non_empty(Console& console, std::string_view prompt);

// What an empty answer to a zone question shows.
inline constexpr std::string_view zone_hint =
    "    An abbreviation such as EST, or a zone name such as America/New_York";
inline constexpr std::string_view zone_hint_with_atlas =
    "    An abbreviation such as EST, a zone name such as America/New_York, or ATLAS for the zone of the place";

// A zone answer as check_zone_text takes it; where the caller allows it, ATLAS leaves the zone to
// the place taken from the atlas. An empty answer shows the forms and is asked again.
ZoneText ask_zone(Console& console, std::string_view prompt, bool atlas_allowed);

// A plain file name of the working directory after upper-casing; the extension is added by the
// dialog.
std::string ask_file_name(Console& console, std::string_view prompt);
