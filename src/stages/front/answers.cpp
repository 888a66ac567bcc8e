/*
 * Repeats each console question until the answer parses or passes its check, so callers receive
 * only accepted values and need no error path. The loops have no limit on attempts; yes/no, number
 * and empty-text questions simply ask again without an explanation.
 */
#include "stages/front/answers.h"

#include "common/number_form.h"

void show_refusal(Console& console, const Refused& refusal) {
    if (!refusal.message.empty()) show_line(console, refusal.message);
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

std::string ask_non_empty(Console& console, std::string_view prompt) {
    for (;;) {
        std::string line = ask(console, prompt);
        if (!line.empty()) return line;
    }
}

ZoneText ask_zone(Console& console, std::string_view prompt, bool atlas_allowed) {
    for (;;) {
        const Checked<ZoneText> zone = check_zone_text(ask(console, prompt), atlas_allowed);
        if (zone) return *zone;
        // A refusal without text gets the hint instead, and the hint offers ATLAS only where the
        // caller allows it.
        if (!zone.refusal.message.empty()) show_line(console, zone.refusal.message);
        else show_line(console, atlas_allowed ? zone_hint_with_atlas : zone_hint);
    }
}

std::string ask_file_name(Console& console, std::string_view prompt) {
    return ask_checked(console, prompt, [](std::string_view typed) { return check_file_name(typed, "File name"); });
}
