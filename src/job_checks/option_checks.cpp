/*
 * Interprets the short answers that set a job's choices. Answers to yes/no questions are judged by
 * their first character only, and the functions differ in what an empty or unknown answer means.
 */
#include "job_checks/option_checks.h"

#include "common/console.h"
#include "common/number_form.h"
#include "formats/file_names.h"
#include "job_checks/job_numbers.h"

Checked<bool> check_menu_choice(std::string_view typed) {
    const std::optional<double> value = parse_number(typed);
    // Text that is no number becomes 0 and is refused; 1.4 rounds to 1 and 1.5 to 2.
    const double choice = value ? rounded(*value) : 0.0;
    if (choice == 1.0) return false;
    if (choice == 2.0) return true;
    return Refused{"Please choose one by number", "1 or 2", std::string(menu_refusal)};
}

std::optional<bool> yes_no_of(std::string_view answer) {
    // Taking substr from position 0 is valid on an empty answer and yields an empty string, which
    // matches neither letter.
    const std::string first = upper_case(answer.substr(0, 1));
    if (first == "Y") return true;
    if (first == "N") return false;
    return std::nullopt;
}

Checked<bool> check_yes_no(std::string_view typed, std::string_view item) {
    if (const std::optional<bool> answer = yes_no_of(typed)) return *answer;
    return Refused{item, "Y or N", {}};
}

bool interpretations_of(std::string_view answer) { return upper_case(answer.substr(0, 1)) != "N"; }

bool keeps_default_selection(std::string_view answer) {
    // Unlike the interpretations question, an unknown answer such as "X" does not count as yes
    // here.
    return answer.empty() || upper_case(answer.substr(0, 1)) == "Y";
}

Checked<std::string> check_file_name(std::string_view typed, std::string_view item) {
    if (typed.empty()) return Refused{item, unsafe_file_name, {}};
    // Upper-casing comes before the name test, so the name tested is the name returned.
    std::string name = upper_case(typed);
    if (!is_plain_file_name(name)) return Refused{item, unsafe_file_name, std::string(unsafe_file_name)};
    return name;
}
