// The chart file (.CHT) as the chart wheel stage reads it (`read_chart_file` with its checks),
// and the wheel page printed from it. A chart the reader refuses prints nothing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/files.h"
#include "formats/chart_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/wheel/chart_data.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = {
        {"TITLE.FIL", crlf_text({"Orbwright Charts", "12 Harbour Street", "Boston, Mass."})}};
    fuzz::reset_dir(files);
    fuzz::put_file("NATAL.CHT", data, size);
    const bool sound = static_cast<bool>(read_chart_file("NATAL.CHT"));

    StageStateBlock block;
    block.chart_file_name = "NATAL.CHT";
    (void)fuzz::run_stage_without_input(qxwheel_stage, block);
    if (!sound && file_present("LPT1.PRN")) std::abort();
    return 0;
}
