// The yearly ephemeris file as the job interpreter and the report read it: the day map of
// records 1 and 2, then the report stage over the sample job's days, reading its window of
// day records.
#include <cstddef>
#include <cstdint>

#include "fuzz/support/fuzz_support.h"
#include "prep/year_file.h"
#include "report/ephemeris_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    fuzz::reset_dir(fixture.files);
    StageStateBlock block = fixture.block;
    fuzz::put_file(block.ephemeris_file_name, data, size);

    DayMap map;
    (void)load_day_map(block.ephemeris_file_name, map);
    if (!report::load_day_map(block)) return 0;
    (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
