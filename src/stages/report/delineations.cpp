/*
 * Finds the text records that belong to a phenomenon and either prints them or returns them as
 * strings. delineation_block works out the file and the record range, file_of reads that range,
 * and printed_records picks the records and their order from the quality. Both output functions
 * walk that same list, so a change to the selection reaches both. delineation_text_lines counts
 * the lines without reading a file, and its arithmetic has to agree with the list.
 */
#include "stages/report/delineations.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/delineation_file.h"

namespace report {

namespace {

constexpr int or_if_negative_column = 34;
constexpr std::string_view or_if_negative = "or if negative";

// Quality -1 takes the first text alone and 0 the second alone; other values take both, with the
// separating line between them.
bool both_texts(int quality) { return quality != -1 && quality != 0; }

// The records of a phenomenon's file. A file that is absent, or that its check refuses, gives
// none: nothing of it is printed, and each of its lines is an empty one.
DelineationFile file_of(const Phenomenon& p, const DelineationBlock& d) {
    if (d.file_name.empty()) return {};
    // An aspect's two texts are read together, even when the quality will select just one of them.
    const int records = p.kind == house_ingress_kind ? d.lines : 2 * d.lines;
    Outcome<DelineationFile> read = read_delineation_records(d.body, d.kind, d.first_record, records);
    return read ? std::move(*read) : DelineationFile{};
}

// Record r, when the file holds it.
std::optional<std::string_view> record_text(const DelineationFile& file, int record) {
    // Records are looked up relative to the first one read: with first record 41, record 43 is at
    // index 2. A file with fewer records gives nothing for the rest.
    const int index = record - file.first_record;
    if (index < 0 || static_cast<std::size_t>(index) >= file.records.size()) return std::nullopt;
    return file.records[static_cast<std::size_t>(index)];
}

void print_record(Printer& printer, StageStateBlock& block, const DelineationFile& file, int record) {
    if (const std::optional<std::string_view> text = record_text(file, record)) {
        print_to_column(printer, 10);
        print_text(printer, *text);
    }
    // The line is ended and counted even without a text, so a missing record takes up the same
    // space as a present one.
    print_line_end(printer);
    block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
}

}  // namespace

DelineationBlock delineation_block(const Phenomenon& p) {
    DelineationBlock d;
    if (p.body < 1 || p.body > transiting_body_count) return d;
    TextPlace place;
    if (p.kind == transit_natal_kind && p.other >= 1 && p.other <= natal_point_count) {
        place = transit_natal_place(p.body, p.other);
        d.body = p.body;
        d.kind = DelineationKind::transit_natal;
    } else if (p.kind == house_ingress_kind && p.other >= 1 && p.other <= house_count) {
        place = house_place(p.body, p.other);
        d.body = p.body;
        d.kind = DelineationKind::house;
    } else if (p.kind == transit_transit_kind && p.other >= 1 && p.other < p.body) {
        // The texts of a pair stand in the file of its lower-numbered body (byte 7).
        place = transit_transit_place(p.other, p.body);
        d.body = p.other;
        d.kind = DelineationKind::transit_transit;
    } else {
        // A transit-to-transit pair also ends here unless its other body has the lower number, so
        // callers must put the higher number in body. The default block returned has 0 lines and
        // no file name.
        return d;
    }
    d.file_name = delineation_file_name(d.body, d.kind);
    d.first_record = place.first_record;
    d.lines = place.lines;
    return d;
}

int delineation_text_lines(const Phenomenon& p, int quality) {
    const DelineationBlock d = delineation_block(p);
    if (p.kind == house_ingress_kind) return d.lines;
    // With 6 lines per text, both texts need 6 + 1 + 6 = 13 lines. The empty line that
    // print_delineation puts first is not included.
    return both_texts(quality) ? 2 * d.lines + 1 : d.lines;
}

namespace {

// The records printed for a phenomenon, in order; 0 stands for the "or if negative" line.
std::vector<int> printed_records(const Phenomenon& p, const DelineationBlock& d, int quality) {
    std::vector<int> records;
    const int f = d.first_record;
    const int lines = d.lines;
    if (p.kind == house_ingress_kind) {
        for (int r = f; r < f + lines; ++r) records.push_back(r);
        return records;
    }
    // With first record 1, 3 lines per text and quality 1, the list becomes 1, 2, 3, 0, 4, 5, 6.
    // Quality -1 stops after 3, and quality 0 gives only 4, 5, 6.
    if (quality != 0)
        for (int r = f; r < f + lines; ++r) records.push_back(r);
    if (both_texts(quality)) records.push_back(0);
    if (quality != -1)
        for (int r = f + lines; r < f + 2 * lines; ++r) records.push_back(r);
    return records;
}

}  // namespace

void print_delineation(Printer& printer, StageStateBlock& block, const Phenomenon& p, int quality) {
    // This empty line is printed and counted before the lookup, so it appears even for a
    // phenomenon without text.
    print_line_end(printer);
    block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
    const DelineationBlock d = delineation_block(p);
    const DelineationFile file = file_of(p, d);
    for (int r : printed_records(p, d, quality)) {
        if (r != 0) {
            print_record(printer, block, file, r);
            continue;
        }
        print_to_column(printer, or_if_negative_column);
        print_text(printer, or_if_negative);
        print_line_end(printer);
        block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
    }
}

std::vector<std::string> delineation_lines(const Phenomenon& p, int quality) {
    const DelineationBlock d = delineation_block(p);
    const DelineationFile file = file_of(p, d);
    std::vector<std::string> lines;
    for (int r : printed_records(p, d, quality)) {
        if (r == 0) {
            lines.emplace_back(or_if_negative);
            continue;
        }
        std::string text(record_text(file, r).value_or(std::string_view()));
        // For a text of blanks only, the search gives npos; adding 1 wraps it to 0 and the whole
        // text is erased.
        text.erase(text.find_last_not_of(' ') + 1);
        lines.push_back(text);
    }
    return lines;
}

}  // namespace report
