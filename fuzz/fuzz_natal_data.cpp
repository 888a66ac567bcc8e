// The natal data file (.NAT): the reader of its record, then the chart computation stage that
// turns it into a chart file, and the chart wheel printed from that chart file.
#include <cstddef>
#include <cstdint>

#include "formats/natal_data_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = fuzz::shipped_data();
    fuzz::reset_dir(files);
    fuzz::put_file("NATAL.NAT", data, size);

    const Outcome<NatalData> natal = read_natal_data("NATAL.NAT");
    if (natal) {
        // What the reader accepts, the writer writes so that it reads back the same.
        if (!write_natal_data("AGAIN.NAT", *natal)) __builtin_trap();
        const Outcome<NatalData> again = read_natal_data("AGAIN.NAT");
        if (!again || !(*again == *natal)) __builtin_trap();
    }

    StageStateBlock block;
    block.chart_file_name = "NATAL.CHT";
    block.chart_request = yes;
    const std::optional<Transfer> t = fuzz::run_stage_without_input(qxcalc_stage, block);
    // A refused file makes no chart.
    if (!natal && fuzz::file_bytes("NATAL.CHT")) __builtin_trap();
    if (t && t->kind == Transfer::Kind::hand_over) {
        StageStateBlock wheel;
        wheel.chart_file_name = "NATAL.CHT";
        (void)fuzz::run_stage_without_input(qxwheel_stage, wheel);
    }
    return 0;
}
