/*
 * Turns a sky event choice into its line of words and back through one shared word table, so that
 * writing and reading agree on the spelling.
 */
#include "formats/sky_event_options.h"

#include "formats/entry_words.h"

namespace {

constexpr EntryWords<SkyEventChoice, 2> words = {{
    {"SKY-EVENTS", &SkyEventChoice::sky_events},
    {"VOID-WITH-OUTER-PLANETS", &SkyEventChoice::void_with_outer_planets},
}};

}  // namespace

std::string sky_event_words(const SkyEventChoice& choice) {
    // A choice with only void_with_outer_planets set also becomes an empty line, since the parser
    // refuses that combination.
    if (!choice.sky_events) return {};
    return entry_words_line(choice, words);
}

std::optional<SkyEventChoice> parse_sky_event_words(std::string_view line) {
    const std::optional<SkyEventChoice> choice = parse_entry_words(line, words);
    if (!choice || (choice->void_with_outer_planets && !choice->sky_events)) return std::nullopt;
    return choice;
}

SkyEventChoice sky_event_choice(std::string_view line) { return parse_sky_event_words(line).value_or(SkyEventChoice{}); }
