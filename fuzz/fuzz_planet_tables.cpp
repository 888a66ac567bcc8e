// The planet tables JUPITER.EPH .. PLUTO.EPH (the input stands for all five): the table reader's
// check, the interpolation at the middle of every interval the input holds, then the computation
// stage initialising the year 1800, whose days lie in the first records of every table.
#include <cstddef>
#include <cstdint>

#include "astronomy/planet_tables.h"
#include "astronomy/positions.h"
#include "formats/planet_table.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::reset_dir({});
    for (int p = 1; p <= 5; ++p) fuzz::put_file(planet_table_file(p).name, data, size);

    // A table the check accepts holds only records within the ranges, and gives them all.
    const Outcome<PlanetTable> table = read_planet_table(planet_table_file(1).name);
    if (table) {
        if (table->records.size() != size / planet_table_record_length) __builtin_trap();
        for (const PlanetTableRecord& record : table->records)
            if (!check_planet_table_record(record)) __builtin_trap();
    }

    PlanetTableReader reader;
    const long intervals = static_cast<long>(size / planet_table_record_length);
    for (int p = 1; p <= 5; ++p) {
        const double step = planet_table_file(p).step_days;
        for (long n = 0; n < intervals && n < 64; ++n) {
            (void)outer_planet(p, planet_tables_first_julian_day + (n + 0.5) * step, reader);
        }
    }

    StageStateBlock block;
    block.current_year = 1800;
    block.leap_year = 0;
    block.ephemeris_request = yes;
    (void)fuzz::run_stage_without_input(qxcalc_stage, block);
    return 0;
}
