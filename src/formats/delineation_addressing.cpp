#include "formats/delineation_addressing.h"

#include <array>
#include <cassert>

#include "formats/file_names.h"

namespace {

// Lines of one text by transiting body, for the TRNA files; the HOUSE files have twice as many.
constexpr std::array<int, transiting_body_count> transit_natal_lines = {4, 2, 2, 2, 4, 4, 4, 3, 3, 3, 2};

// Moon, Mercury and Venus pair files: lines and first record by partner (3 Mercury ... 11 N. Node);
// the blocks are packed one after the other, so they are not evenly spaced.
using PartnerPlaces = std::array<TextPlace, 9>;   // partner 3 Mercury at index 0
constexpr PartnerPlaces moon_pairs = {{{1, 2}, {5, 2}, {9, 4}, {17, 4}, {25, 4},
                                       {33, 3}, {39, 3}, {45, 3}, {51, 2}}};
constexpr PartnerPlaces mercury_pairs = {{{0, 0}, {1, 4}, {9, 4}, {17, 4}, {25, 4},
                                          {33, 3}, {39, 3}, {45, 3}, {51, 2}}};
constexpr PartnerPlaces venus_pairs = {{{0, 0}, {0, 0}, {1, 4}, {9, 4}, {17, 4},
                                        {25, 3}, {31, 3}, {37, 3}, {43, 2}}};

std::size_t index_of(int number) { return static_cast<std::size_t>(number - 1); }

}  // namespace

std::string delineation_ending(DelineationKind kind) {
    switch (kind) {
        case DelineationKind::transit_natal: return "TRNA";
        case DelineationKind::transit_transit: return "TRTR";
        case DelineationKind::house: return "HOUSE";
    }
    return {};
}

std::string delineation_file_name(int body, DelineationKind kind) {
    return std::string(point_code(body)) + delineation_ending(kind) + delineation_extension;
}

TextPlace transit_natal_place(int body, int natal_point) {
    assert(body >= 1 && body <= transiting_body_count && natal_point >= 1 && natal_point <= natal_point_count);
    const int lines = transit_natal_lines[index_of(body)];
    return {(natal_point - 1) * 2 * lines + 1, lines};
}

TextPlace house_place(int body, int house) {
    assert(body >= 1 && body <= transiting_body_count && house >= 1 && house <= house_count);
    const int lines = 2 * transit_natal_lines[index_of(body)];
    return {(house - 1) * lines + 1, lines};
}

TextPlace transit_transit_place(int lower_body, int higher_body) {
    assert(lower_body >= 1 && lower_body < higher_body && higher_body <= transiting_body_count);
    const std::size_t partner = static_cast<std::size_t>(higher_body - 3);
    switch (lower_body) {
        case 2: return moon_pairs[partner];
        case 3: return mercury_pairs[partner];
        case 4: return venus_pairs[partner];
        default: break;
    }
    // Sun, Mars, Jupiter, Saturn: 4 lines; Uranus, Neptune, Pluto: 3, as in the TRNA files.
    const int lines = transit_natal_lines[index_of(lower_body)];
    return {(higher_body - lower_body - 1) * 2 * lines + 1, lines};
}
