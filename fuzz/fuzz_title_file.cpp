// TITLE.FIL through its checked reader `read_title_file` (titles it accepts are printable and at
// most 24 characters, and write back to a file that reads the same), then the chart wheel stage
// with the sample chart file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/record_text.h"
#include "formats/title_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = {
        {"NATAL.CHT", fuzz::report_fixture().files.at("NATAL.CHT")}};
    fuzz::reset_dir(files);
    fuzz::put_file(title_file_name, data, size);

    if (const Outcome<TitleFile> titles = read_title_file()) {
        for (int i = 1; i <= title_line_count; ++i) {
            const std::string& line = titles->lines[i];
            if (line.size() > title_width || first_control_character(line) != std::string::npos)
                std::abort();
        }
        StageStateBlock block;
        block.chart_file_name = "NATAL.CHT";
        (void)fuzz::run_stage_without_input(qxwheel_stage, block);
        if (!write_title_file(*titles)) std::abort();
        const Outcome<TitleFile> again = read_title_file();
        if (!again || !(*again == *titles)) std::abort();
    } else {
        // A refused file stops the wheel before anything is printed.
        StageStateBlock block;
        block.chart_file_name = "NATAL.CHT";
        (void)fuzz::run_stage_without_input(qxwheel_stage, block);
        if (fuzz::file_bytes("LPT1.PRN")) std::abort();
    }
    return 0;
}
