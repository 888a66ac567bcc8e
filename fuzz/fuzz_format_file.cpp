// The format file (.FMT) as the report reads its pair selections, then the report stage
// searching the sample job's days with those selections.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "report/transit_search.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    fuzz::reset_dir(fixture.files);
    StageStateBlock block = fixture.block;
    fuzz::put_file(block.format_file_name, data, size);

    report::PairSelections selections;
    (void)report::read_pair_selections(block, selections);
    (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
