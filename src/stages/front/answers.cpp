#include "stages/front/answers.h"

#include <cmath>

#include "common/number_form.h"
#include "common/record_text.h"
#include "common/time_zones.h"
#include "formats/file_names.h"

std::optional<bool> yes_no_of(std::string_view answer) {
    if (answer.empty()) return std::nullopt;
    const std::string first = upper_case(answer.substr(0, 1));
    if (first == "Y") return true;
    if (first == "N") return false;
    return std::nullopt;
}

bool ask_yes_no(Console& console, std::string_view question) {
    for (;;) {
        if (const auto answer = yes_no_of(ask(console, question))) return *answer;
    }
}

double ask_number(Console& console, std::string_view prompt) {
    for (;;) {
        if (const auto value = parse_number(ask(console, prompt))) return *value;
    }
}

double rounded(double value) { return std::floor(value + 0.5); }

std::string ask_non_empty(Console& console, std::string_view prompt) {
    for (;;) {
        std::string line = ask(console, prompt);
        if (!line.empty()) return line;
    }
}

ZoneAnswer ask_zone(Console& console, std::string_view prompt, bool atlas_allowed) {
    for (;;) {
        const std::string typed = ask(console, prompt);
        ZoneAnswer answer;
        if (typed.empty()) {
            show_line(console, atlas_allowed ? zone_hint_with_atlas : zone_hint);
            continue;
        }
        if (first_control_character(typed) != std::string_view::npos) {
            show_line(console, abbreviation_not_printable);
            continue;
        }
        std::string abbreviation = upper_case(typed);
        if (atlas_allowed && abbreviation == "ATLAS") {
            answer.from_atlas = true;
            return answer;
        }
        if (abbreviation.size() <= 4 && typed.find('/') == std::string::npos) {
            abbreviation.resize(4, ' ');
            answer.abbreviation = abbreviation;
            return answer;
        }
        if (const std::optional<std::string> name = zone_name_of(typed)) {
            answer.zone_name = *name;
            return answer;
        }
        show_line(console, typed.find('/') == std::string::npos ? abbreviation_too_long : unknown_zone_name);
    }
}

std::string ask_file_name(Console& console, std::string_view prompt) {
    for (;;) {
        std::string name = upper_case(ask_non_empty(console, prompt));
        if (is_plain_file_name(name)) return name;
        show_line(console, unsafe_file_name);
    }
}

std::string plain_number(float value) {
    std::string text = number_form_bare(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}
