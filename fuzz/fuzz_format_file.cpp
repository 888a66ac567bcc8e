// The format file (.FMT) through its reader, then the report stage
// searching the sample job's days with those selections.
#include <cstddef>
#include <cstdint>

#include "formats/format_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/report/transit_search.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    fuzz::reset_dir(fixture.files);
    StageStateBlock block = fixture.block;
    fuzz::put_file(block.format_file_name, data, size);

    // The job interpreter stops a job whose format file the reader refuses.
    if (!read_format_file(block.format_file_name, true)) return 0;
    (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
