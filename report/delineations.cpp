#include "report/delineations.h"

#include <cstdint>
#include <optional>

#include "common/files.h"
#include "common/table.h"
#include "report/report_tables.h"

namespace report {

namespace {

constexpr int record_length = 64;

// Lines per text by transiting body, for the transit-natal and the house files.
const Table<int, 11> transit_natal_lines{{4, 2, 2, 2, 4, 4, 4, 3, 3, 3, 2}};
const Table<int, 11> house_lines{{8, 4, 4, 4, 8, 8, 8, 6, 6, 6, 4}};

struct LinesAndFirst {
    int lines = 0;
    int first = 0;
};
// Transit-transit blocks of the Moon (2), Mercury (3) and Venus (4) files by partner, packed one
// after the other; {0, 0} where the partner cannot follow the body.
LinesAndFirst inner_partner_block(int body, int partner) {
    static constexpr LinesAndFirst moon[9] = {{2, 1},  {2, 5},  {4, 9},  {4, 17}, {4, 25},
                                              {3, 33}, {3, 39}, {3, 45}, {2, 51}};
    static constexpr LinesAndFirst mercury[8] = {{4, 1},  {4, 9},  {4, 17}, {4, 25},
                                                 {3, 33}, {3, 39}, {3, 45}, {2, 51}};
    static constexpr LinesAndFirst venus[7] = {{4, 1},  {4, 9},  {4, 17}, {3, 25},
                                               {3, 31}, {3, 37}, {2, 43}};
    if (body == 2 && partner >= 3 && partner <= 11) return moon[partner - 3];
    if (body == 3 && partner >= 4 && partner <= 11) return mercury[partner - 4];
    if (body == 4 && partner >= 5 && partner <= 11) return venus[partner - 5];
    return {};
}

bool both_texts(int quality) { return quality != -1 && quality != 0; }

void print_record(Printer& printer, StageStateBlock& block, std::optional<RecordFile>& file,
                  int record) {
    uint8_t bytes[record_length] = {};
    if (file && record >= 1 && read_record(*file, record, bytes)) {
        print_to_column(printer, 10);
        print_text(printer, std::string_view(reinterpret_cast<const char*>(bytes), record_length));
    }
    print_line_end(printer);
    block.report_line_count = static_cast<int16_t>(block.report_line_count + 1);
}

}  // namespace

DelineationBlock delineation_block(const Phenomenon& p) {
    DelineationBlock d;
    if (p.body < 1 || p.body > 11) return d;
    if (p.kind == 1 && p.other >= 1 && p.other <= 13) {
        d.lines = transit_natal_lines[p.body];
        d.first_record = (p.other - 1) * 2 * d.lines + 1;
        d.file_name = std::string(point_codes[p.body]) + "TRNA.DYS";
    } else if (p.kind == 3 && p.other >= 1 && p.other <= 12) {
        d.lines = house_lines[p.body];
        d.first_record = (p.other - 1) * d.lines + 1;
        d.file_name = std::string(point_codes[p.body]) + "HOUSE.DYS";
    } else if (p.kind == 2 && p.other >= 1 && p.other < p.body) {
        const int k = p.other;
        const int i = p.body;
        if (k >= 2 && k <= 4) {
            const LinesAndFirst block = inner_partner_block(k, i);
            d.lines = block.lines;
            d.first_record = block.first;
        } else {
            d.lines = (k == 1 || k == 5 || k == 6 || k == 7) ? 4 : 3;
            d.first_record = (i - k - 1) * 2 * d.lines + 1;
        }
        d.file_name = std::string(point_codes[k]) + "TRTR.DYS";
    }
    if (d.lines == 0) d = DelineationBlock{};
    return d;
}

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
        file = open_record_file(d.file_name, record_length, RecordAccess::read_only);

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
        if (quality != -1)
            for (int r = f + lines; r < f + 2 * lines; ++r) print_record(printer, block, file, r);
    }
    if (file) close_record_file(*file);
}

}  // namespace report
