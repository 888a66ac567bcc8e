// The yearly ephemeris file as the job interpreter and the report read it: the day map of
// records 1 and 2, then the report stage over the sample job's days, reading its window of
// day records. An input of odd length is read for a sidereal chart, so its day records also
// go through the sidereal conversion. Every written day record of a file the check finds sound
// decodes to longitudes of 0 to below 360 degrees.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/support/fuzz_support.h"
#include "formats/day_map.h"
#include "formats/year_file.h"
#include "stages/report/ephemeris_window.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    fuzz::reset_dir(fixture.files);
    StageStateBlock block = fixture.block;
    fuzz::put_file(block.ephemeris_file_name, data, size);
    if (size % 2 == 1) {
        block.chart_flags = static_cast<int16_t>(block.chart_flags | 16);
        block.precession_correction = no;  // as the job interpreter sets it for a sidereal chart
    }

    DayMap map;
    (void)load_day_map(block.ephemeris_file_name, map);
    // The stages are handed only year files the reader finds sound; a damaged one is set aside.
    if (!check_year_file(block.ephemeris_file_name, block.leap_year)) return 0;
    const int days = 365 + block.leap_year;
    for (int n = -2; n <= days + 3; ++n) {
        if (n >= 1 && n <= days && !day_map_bit(map, n)) continue;  // not written yet: never read
        const std::size_t at = static_cast<std::size_t>(ephemeris_record_of_day(n) - 1) * classic_year_record_length;
        const Table<float, 11> longitudes = day_longitudes(decode_day_record(data + at));
        for (int body = 1; body <= 11; ++body)
            if (!(longitudes[body] >= 0.0f && longitudes[body] < 360.0f)) std::abort();
    }
    if (!report::load_day_map(block)) return 0;
    (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
