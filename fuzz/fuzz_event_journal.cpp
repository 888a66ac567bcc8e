// LPT1.EVT as the report stage appends to it and QXJOB reads it back: the report of the sample
// job recorded after the input, then the whole journal read.
#include <cstddef>
#include <cstdint>

#include "formats/event_journal.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    fuzz::reset_dir(fixture.files);
    fuzz::put_file(event_journal_file_name, data, size);

    (void)read_event_journal(event_journal_file_name);
    StageStateBlock block = fixture.block;
    (void)fuzz::run_stage_without_input(qxreport_stage, block);
    (void)read_event_journal(event_journal_file_name);
    return 0;
}
