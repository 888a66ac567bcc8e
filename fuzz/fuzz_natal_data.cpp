// The natal data file (.NAT): the reader of its record, then the chart computation stage that
// turns it into a chart file, and the chart wheel printed from that chart file.
#include <cstddef>
#include <cstdint>

#include "calc/natal_data.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = fuzz::shipped_data();
    fuzz::reset_dir(files);
    fuzz::put_file("NATAL.NAT", data, size);

    NatalData natal;
    std::string failure;
    (void)read_natal_data("NATAL.NAT", natal, failure);

    StageStateBlock block;
    block.chart_file_name = "NATAL.CHT";
    block.chart_request = yes;
    const std::optional<Transfer> t = fuzz::run_stage_without_input(qxcalc_stage, block);
    if (t && t->kind == Transfer::Kind::hand_over) {
        StageStateBlock wheel;
        wheel.chart_file_name = "NATAL.CHT";
        (void)fuzz::run_stage_without_input(qxwheel_stage, wheel);
    }
    return 0;
}
