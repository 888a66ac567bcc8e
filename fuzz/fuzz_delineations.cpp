// The delineation files (.DYS; the input stands for every one of them): the file reader's check,
// the texts of every phenomenon printed with both qualities, then the report stage printing the
// sample job's interpretations.
#include <cstddef>
#include <cstdint>
#include <set>

#include "common/printer.h"
#include "formats/delineation_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/report/delineations.h"
#include "stages/stage_table.h"

namespace {

std::vector<report::Phenomenon> every_phenomenon() {
    std::vector<report::Phenomenon> all;
    for (int body = 1; body <= 11; ++body) {
        for (int other = 1; other <= 13; ++other) all.push_back({1, 0, 1, 0, body, other, 1});
        for (int house = 1; house <= 12; ++house) all.push_back({1, 0, 3, 1, body, house, 0});
        for (int other = 1; other < body; ++other) all.push_back({1, 0, 2, 0, body, other, 1});
    }
    return all;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const std::vector<report::Phenomenon> phenomena = every_phenomenon();
    static const std::set<std::string> names = [] {
        std::set<std::string> n;
        for (const report::Phenomenon& p : every_phenomenon())
            if (!report::delineation_block(p).file_name.empty())
                n.insert(report::delineation_block(p).file_name);
        return n;
    }();
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    fuzz::reset_dir(fixture.files);
    for (const std::string& name : names) fuzz::put_file(name, data, size);

    // A file the check accepts gives records of printable characters only.
    const bool accepted = static_cast<bool>(check_delineation_files(true, true, true));
    const Outcome<DelineationFile> file = read_delineation_file(5, DelineationKind::transit_natal);
    if (accepted && !file) __builtin_trap();
    if (file)
        for (const std::string& record : file->records)
            for (const char c : record)
                if (c < 32 || c > 126 || record.size() != 64) __builtin_trap();

    StageStateBlock block = fixture.block;
    Printer printer = open_printer();
    for (const report::Phenomenon& p : phenomena) report::print_delineation(printer, block, p, 2);
    (void)close_printer(printer);

    block = fixture.block;
    (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
