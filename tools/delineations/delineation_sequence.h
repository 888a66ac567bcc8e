#pragma once
// The expected contents of each delineation file, built from the record addressing: the heading
// of every text in record order, where its records start and how many lines it has.
#include <string>
#include <vector>

#include "formats/delineation_addressing.h"

struct ExpectedText {
    std::string heading;   // without the leading "## "
    int first_record = 0;
    int lines = 0;
};

struct DelineationFileLayout {
    int body = 0;   // transiting body, or the lower-numbered body of a pair
    DelineationKind kind = DelineationKind::transit_natal;
    std::string source_name;   // "MATRNA.txt"
    std::string file_name;     // "MATRNA.DYS"
    std::vector<ExpectedText> texts;   // in record order
    int record_count = 0;              // the last record the addressing reaches
};

// Headings as the sources write them, for example "Transiting Mars to natal Moon, discordant",
// "Transiting Moon with transiting Saturn, harmonious", "Transiting Pluto in the Seventh House".
std::string transit_natal_heading(int body, int natal_point, bool harmonious);
std::string transit_transit_heading(int lower_body, int higher_body, bool harmonious);
std::string house_heading(int body, int house);

DelineationFileLayout delineation_file_layout(int body, DelineationKind kind);
// All 32 files: for each body its TRNA, HOUSE and (except the node) TRTR file.
std::vector<DelineationFileLayout> delineation_file_layouts();
