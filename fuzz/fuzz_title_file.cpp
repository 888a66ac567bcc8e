// TITLE.FIL as the chart wheel stage reads its three title lines, with the sample chart file.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "wheel/chart_data.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = {
        {"NATAL.CHT", fuzz::report_fixture().files.at("NATAL.CHT")}};
    fuzz::reset_dir(files);
    fuzz::put_file(wheel::title_file_name, data, size);

    (void)wheel::load_title_lines();
    StageStateBlock block;
    block.chart_file_name = "NATAL.CHT";
    (void)fuzz::run_stage_without_input(qxwheel_stage, block);
    return 0;
}
