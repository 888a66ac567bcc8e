/*
 * Lists, file by file, the texts a delineation source must hold and the records they fill. For a
 * body and kind, delineation_file_layout walks the natal points, partners or houses, asks the
 * record addressing for the place of each, and pairs that place with a heading built here. The
 * positions come from the addressing alone. delineation_file_layouts repeats this over the bodies
 * and gives the whole set.
 */
#include "tools/delineations/delineation_sequence.h"

#include "formats/delineation_file.h"

namespace {

std::string variant(bool harmonious) { return harmonious ? ", harmonious" : ", discordant"; }

// place.lines is the length of one text, not of the block: the discordant text starts right behind
// the harmonious one. A place at record 21 with 10 lines gives texts at 21 and 31.
void add_aspect_block(DelineationFileLayout& layout, const TextPlace& place,
                      const std::string& harmonious, const std::string& discordant) {
    layout.texts.push_back({harmonious, place.first_record, place.lines});
    layout.texts.push_back({discordant, place.first_record + place.lines, place.lines});
}

}  // namespace

std::string transit_natal_heading(int body, int natal_point, bool harmonious) {
    return "Transiting " + std::string(point_name(body)) + " to natal " +
           std::string(point_name(natal_point)) + variant(harmonious);
}

// The order of the arguments shows in the heading, so the lower-numbered body must come first for
// the text to match its source.
std::string transit_transit_heading(int lower_body, int higher_body, bool harmonious) {
    return "Transiting " + std::string(point_name(lower_body)) + " with transiting " +
           std::string(point_name(higher_body)) +
           variant(harmonious);
}

std::string house_heading(int body, int house) {
    return "Transiting " + std::string(point_name(body)) + " in the " + std::string(house_ordinal(house)) +
           " House";
}

DelineationFileLayout delineation_file_layout(int body, DelineationKind kind) {
    DelineationFileLayout layout;
    layout.body = body;
    layout.kind = kind;
    layout.source_name = std::string(point_code(body)) + delineation_ending(kind) + ".txt";
    layout.file_name = delineation_file_name(body, kind);
    switch (kind) {
        case DelineationKind::transit_natal:
            for (int point = 1; point <= natal_point_count; ++point) {
                add_aspect_block(layout, transit_natal_place(body, point),
                                 transit_natal_heading(body, point, true),
                                 transit_natal_heading(body, point, false));
            }
            break;
        case DelineationKind::transit_transit:
            // Starting above body puts each pair in one file only, that of its lower-numbered
            // body. For the last body the loop does not run and texts stays empty.
            for (int partner = body + 1; partner <= transiting_body_count; ++partner) {
                add_aspect_block(layout, transit_transit_place(body, partner),
                                 transit_transit_heading(body, partner, true),
                                 transit_transit_heading(body, partner, false));
            }
            break;
        case DelineationKind::house:
            for (int house = 1; house <= house_count; ++house) {
                const TextPlace place = house_place(body, house);
                layout.texts.push_back({house_heading(body, house), place.first_record, place.lines});
            }
            break;
    }
    layout.record_count = delineation_record_count(body, kind);
    return layout;
}

std::vector<DelineationFileLayout> delineation_file_layouts() {
    std::vector<DelineationFileLayout> layouts;
    // With n bodies this gives 3n - 1 layouts: 11 bodies make 11 + 11 + 10 = 32.
    for (int body = 1; body <= transiting_body_count; ++body) {
        layouts.push_back(delineation_file_layout(body, DelineationKind::transit_natal));
        layouts.push_back(delineation_file_layout(body, DelineationKind::house));
        // The node is always the higher-numbered body of a pair, so it has no pair file.
        if (body < transiting_body_count) {
            layouts.push_back(delineation_file_layout(body, DelineationKind::transit_transit));
        }
    }
    return layouts;
}
