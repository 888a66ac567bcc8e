#pragma once
// Record addressing of the delineation files: which records of which file hold the text of a
// transit to a natal point, of a pair of transiting bodies, or of a body in a house. Records are
// 64 bytes and numbered from 1; the text of an aspect is a block of 2 * lines records, the
// harmonious text first and the discordant text after it.
#include <string>

#include "common/chart_points.h"

enum class DelineationKind { transit_natal = 1, transit_transit = 2, house = 3 };

constexpr int delineation_record_length = 64;

struct TextPlace {
    int first_record = 0;
    int lines = 0;   // lines of one text (L); an aspect block spans 2 * lines records
};

// "TRNA", "TRTR" or "HOUSE".
std::string delineation_ending(DelineationKind kind);
// The delineation file of a body and kind, for example "MATRNA.DYS"; for a pair the body is the
// lower-numbered one.
std::string delineation_file_name(int body, DelineationKind kind);

// Transiting body 1 to 11 against natal point 1 to 13.
TextPlace transit_natal_place(int body, int natal_point);
// Lower-numbered body 1 to 10 with higher-numbered body lower + 1 to 11.
TextPlace transit_transit_place(int lower_body, int higher_body);
// Transiting body 1 to 11 in house 1 to 12.
TextPlace house_place(int body, int house);
