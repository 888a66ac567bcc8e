/*
 * Asks the operator for the values of one aspect and returns them as an AspectEntry, leaving the
 * caller's table alone. The questions come in a fixed order, name, angle, mention and quality, and
 * each helper repeats its own question until the answer is acceptable. DialogMode decides what an
 * empty line means: in change mode it mostly keeps the current value, in add mode it is refused or
 * takes a default. show_notice reports refused answers here and also serves the editor's main
 * loop.
 */
#include "utilities/aspect_editor/aspect_dialog.h"

#include <cmath>
#include <optional>
#include <string>

#include "utilities/aspect_editor/aspect_list.h"
#include "common/number_form.h"
#include "common/record_text.h"

namespace {

constexpr std::string_view range_notice =
    "*** Routine expects a number greater than 0 and less than or equal to 180 ***";
constexpr std::string_view options_notice = "*** Please choose one of the options shown ***";
constexpr std::string_view choice_prompt = "         ";

// Zero is outside the range, so the 0 that ask_number returns for an empty line is refused by the
// callers; 180 itself is accepted.
bool in_range(double degrees) { return degrees > 0.0 && degrees <= 180.0; }

// A whole line that is a number, an empty line counting as 0; asked again on the same prompt
// until it is one.
double ask_number(Console& console, std::string_view prompt) {
    for (;;) {
        const std::string text = ask(console, prompt);
        if (text.find_first_not_of(' ') == std::string::npos) return 0.0;
        // Text that is no number brings the same prompt again without a notice.
        if (const std::optional<double> value = parse_number(text)) return *value;
    }
}

// A menu choice rounded to the nearest whole number; 0 for a line that is no number.
double choice_of(const std::string& text) { return std::floor(leading_number(text) + 0.5); }

std::string ask_name(Console& console) {
    for (;;) {
        show_line(console);
        const std::string typed = ask(console, "    Name of aspect?                      ");
        // Both checks look at the line as typed, before editor_name shortens it, so a comma far
        // behind the kept characters is refused too.
        if (typed.find(',') != std::string::npos) {
            show_notice(console, "*** A name cannot hold a comma ***");
            continue;
        }
        if (has_control_character(typed)) {
            show_notice(console, "*** A name cannot hold a control character ***");
            continue;
        }
        const std::string name = editor_name(typed);
        // A line of blanks leaves an empty name, and the question is repeated without a notice.
        if (!name.empty()) return name;
    }
}

float ask_angle(Console& console, DialogMode mode, float current) {
    for (;;) {
        double angle = 0.0;
        if (mode == DialogMode::add) {
            angle = ask_number(console, "    Angular separation for exact aspect? ");
        } else {
            const std::string text = ask(console, "    Angular separation for exact aspect? ");
            // The current angle is returned without a range check, so RETURN keeps even a value
            // from the file that could not be typed here.
            if (text.empty()) return current;
            angle = leading_number(text);
        }
        if (in_range(angle)) return static_cast<float>(angle);
        show_notice(console, range_notice);
    }
}

// The current orb is not offered here: an empty line counts as 0 and is refused, in change mode
// too.
float ask_orb_degrees(Console& console) {
    for (;;) {
        const double orb = ask_number(console, "             Orb in degrees? ");
        if (in_range(orb)) return static_cast<float>(orb);
        show_notice(console, range_notice);
    }
}

// The orb also carries the kind of mention: 0 for exact only, a positive number of degrees for
// entering and leaving as well, -1 for no mention.
struct MentionChoice {
    float orb = 0;
    bool one_or_two = false;  // the quality menu then leaves out its empty line
};

MentionChoice ask_mention(Console& console, DialogMode mode, float current) {
    for (;;) {
        show_line(console);
        show_line(console, "    Choose one by number:");
        show(console, "      1. Mention only when exact");
        show_line(console, mode == DialogMode::add ? " (this is the default)" : "");
        show_line(console, "      2. Mention when entering or leaving orb, as well as exact");
        show_line(console, "      3. Don't mention this aspect at all");
        const std::string text = ask(console, choice_prompt);
        // RETURN takes the default, 0, in add mode and keeps the current orb in change mode.
        if (text.empty()) return {mode == DialogMode::add ? 0.0f : current, false};
        const double choice = choice_of(text);
        if (choice == 1.0) return {0.0f, true};
        // Choice 2 leads to a second question: "2" followed by "6.5" gives {6.5, true}.
        if (choice == 2.0) return {ask_orb_degrees(console), true};
        if (choice == 3.0) return {-1.0f, false};
        show_notice(console, options_notice);
    }
}

// Menu numbers 1, 2 and 3 stand for the stored values -1, 0 and 2. Only change mode accepts an
// empty line; add mode has no default quality and shows the notice.
int16_t ask_quality(Console& console, DialogMode mode, int16_t current, bool empty_line_first) {
    for (bool first = true;; first = false) {
        if (!first || empty_line_first) show_line(console);
        show_line(console, "    Choose one by number:");
        show_line(console, "      1. Aspect is " + quality_text(-1));
        show_line(console, "      2. Aspect is " + quality_text(0));
        show_line(console, "      3. Aspect " + quality_text(2));
        const std::string text = ask(console, choice_prompt);
        if (text.empty() && mode == DialogMode::change) return current;
        if (!text.empty()) {
            const double choice = choice_of(text);
            if (choice == 1.0) return -1;
            if (choice == 2.0) return 0;
            if (choice == 3.0) return 2;
        }
        show_notice(console, options_notice);
    }
}

}  // namespace

// Waiting for a key keeps the message readable, since the editor clears the screen before it draws
// its menu again.
void show_notice(Console& console, std::string_view message) {
    ring_bell(console);
    show_line(console);
    show_line(console, message);
    show(console, "    Any key to continue ... ");
    wait_key(console);
}

AspectEntry aspect_data_dialog(Console& console, DialogMode mode, const AspectEntry& current) {
    // Working on a copy keeps the name in change mode, and an exception at a question leaves the
    // caller's entry as it was.
    AspectEntry entry = current;
    show_line(console);
    show_line(console, "Aspect data input:");
    if (mode == DialogMode::add) entry.name = ask_name(console);
    entry.angle = ask_angle(console, mode, current.angle);
    const MentionChoice mention = ask_mention(console, mode, current.orb);
    entry.orb = mention.orb;
    entry.quality = ask_quality(console, mode, current.quality, !mention.one_or_two);
    return entry;
}
