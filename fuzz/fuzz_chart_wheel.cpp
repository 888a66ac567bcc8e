// The chart file (.CHT) as the chart wheel stage reads it, and the wheel page printed from it.
#include <cstddef>
#include <cstdint>

#include "common/files.h"
#include "fuzz/support/fuzz_support.h"
#include "wheel/chart_data.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = {
        {"TITLE.FIL", crlf_text({"Orbwright Charts", "12 Harbour Street", "Boston, Mass."})}};
    fuzz::reset_dir(files);
    fuzz::put_file("NATAL.CHT", data, size);

    StageStateBlock block;
    block.chart_file_name = "NATAL.CHT";
    (void)fuzz::run_stage_without_input(qxwheel_stage, block);
    return 0;
}
