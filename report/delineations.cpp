/*
 * Finds the stored text for a phenomenon and prints it from a fixed-length record file.
 * delineation_block maps kind, body and other to a file name, first record and line count;
 * delineation_text_lines and print_delineation both build on it and must agree on which texts a
 * quality selects. Each line printed also raises report_line_count in the block, which keeps the
 * count in step with the page.
 */
#include "report/delineations.h"

#include <cstdint>
#include <optional>

#include "common/delineation_addressing.h"
#include "common/files.h"
#include "common/table.h"

namespace report {

namespace {


// Quality -1 selects the first text alone, 0 the second alone, and other values both.
bool both_texts(int quality) { return quality != -1 && quality != 0; }

// A record that cannot be read still takes up an empty line, so the printed length does not depend
// on the file.
void print_record(Printer& printer, StageStateBlock& block, std::optional<RecordFile>& file,
                  int record) {
    uint8_t bytes[delineation_record_length] = {};
    if (file && record >= 1 && read_record(*file, record, bytes)) {
        print_to_column(printer, 10);
        print_text(printer, std::string_view(reinterpret_cast<const char*>(bytes), delineation_record_length));
    }
    print_line_end(printer);
    block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
}

}  // namespace

DelineationBlock delineation_block(const Phenomenon& p) {
    DelineationBlock d;
    if (p.body < 1 || p.body > transiting_body_count) return d;
    TextPlace place;
    if (p.kind == 1 && p.other >= 1 && p.other <= natal_point_count) {
        place = transit_natal_place(p.body, p.other);
        d.file_name = delineation_file_name(p.body, DelineationKind::transit_natal);
    } else if (p.kind == 3 && p.other >= 1 && p.other <= house_count) {
        place = house_place(p.body, p.other);
        d.file_name = delineation_file_name(p.body, DelineationKind::house);
    } else if (p.kind == 2 && p.other >= 1 && p.other < p.body) {
        // The texts of a pair stand in the file of its lower-numbered body (byte 7).
        place = transit_transit_place(p.other, p.body);
        d.file_name = delineation_file_name(p.other, DelineationKind::transit_transit);
    } else {
        return d;
    }
    d.first_record = place.first_record;
    d.lines = place.lines;
    return d;
}

// The empty line print_delineation starts with is not counted. For 5 lines per text, both texts
// give 2 * 5 + 1 = 11, the 1 being the line between them; a house text stands alone whatever the
// quality.
int delineation_text_lines(const Phenomenon& p, int quality) {
    const DelineationBlock d = delineation_block(p);
    if (p.kind == 3) return d.lines;
    return both_texts(quality) ? 2 * d.lines + 1 : d.lines;
}

void print_delineation(Printer& printer, StageStateBlock& block, const Phenomenon& p, int quality) {
    print_line_end(printer);
    block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
    const DelineationBlock d = delineation_block(p);
    std::optional<RecordFile> file;
    if (!d.file_name.empty())
        file = open_record_file(d.file_name, delineation_record_length, RecordAccess::read_only);

    const int f = d.first_record;
    const int lines = d.lines;
    if (p.kind == 3) {
        for (int r = f; r < f + lines; ++r) print_record(printer, block, file, r);
    } else {
        if (quality != 0)
            for (int r = f; r < f + lines; ++r) print_record(printer, block, file, r);
        if (both_texts(quality)) {
            print_to_column(printer, 34);
            print_text(printer, "or if negative");
            print_line_end(printer);
            block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
        }
        // The second text follows the first directly in the file: with f = 101 and 5 lines, the
        // first is records 101 to 105 and this one 106 to 110.
        if (quality != -1)
            for (int r = f + lines; r < f + 2 * lines; ++r) print_record(printer, block, file, r);
    }
    if (file) close_record_file(*file);
}

}  // namespace report
