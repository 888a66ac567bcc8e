#pragma once
// Interpretation texts: 64-byte records of the .DYS files, one file per transiting body and kind
// of phenomenon. For an aspect each pair owns 2L records, the harmonious text then the
// discordant one; for an ingress each house owns L records.
#include <string>
#include <vector>

#include "common/printer.h"
#include "common/state_block.h"
#include "formats/delineation_addressing.h"
#include "stages/report/transit_search.h"

namespace report {

struct DelineationBlock {
    int body = 0;           // whose file: the transiting body, or the lower-numbered of a pair
    DelineationKind kind = DelineationKind::transit_natal;
    std::string file_name;  // e.g. "MATRNA.DYS"; empty when the phenomenon has no text
    int first_record = 0;   // f
    int lines = 0;          // L; 0 when the phenomenon has no text
};

// File, first record and lines per text of a phenomenon (kind, byte 6, byte 7).
DelineationBlock delineation_block(const Phenomenon& p);
// Lines the page fit reserves for the texts of a phenomenon whose aspect has quality q
// (the quality is ignored for an ingress).
int delineation_text_lines(const Phenomenon& p, int quality);
// The empty line, then the chosen records from column 10 (and "or if negative" from column 34
// between both texts); a missing file or record prints an empty line in its place, and so does
// every record of a file its check refuses. Every line is counted in the report line count.
void print_delineation(Printer& printer, StageStateBlock& block, const Phenomenon& p, int quality);
// The lines print_delineation prints after its empty line, without their columns and trailing
// blanks; a missing record is an empty line.
std::vector<std::string> delineation_lines(const Phenomenon& p, int quality);

}  // namespace report
