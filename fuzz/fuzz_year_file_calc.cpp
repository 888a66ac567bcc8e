// The yearly ephemeris file as the computation stage reads it to fill missing days: its day
// map, the days it computes around the current day, the write-back and the rename of a
// completed year. The stage runs twice, near the start and near the end of the year. Every
// day record of a file the check finds sound encodes back to its own bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/year_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = fuzz::shipped_data();
    for (int16_t day : {int16_t{3}, int16_t{360}}) {
        fuzz::reset_dir(files);
        fuzz::put_file("1990PART.EPH", data, size);
        // The stages are handed only year files the reader finds sound; a damaged one is set aside.
        if (!check_year_file("1990PART.EPH", 0)) return 0;
        for (int n = -2; n <= 365 + 3; ++n) {
            const uint8_t* record = data + static_cast<std::size_t>(ephemeris_record_of_day(n) - 1) * classic_year_record_length;
            uint8_t again[classic_year_record_length];
            encode_day_record(decode_day_record(record), again);
            for (int i = 0; i < classic_year_record_length; ++i)
                if (again[i] != record[i]) std::abort();
        }
        StageStateBlock block;
        block.current_year = 1990;
        block.leap_year = 0;
        block.current_day = day;
        block.first_day = day;
        block.ephemeris_file_name = "1990PART.EPH";
        (void)fuzz::run_stage_without_input(qxcalc_stage, block);
    }
    return 0;
}
