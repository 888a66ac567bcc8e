// The chart file (.CHT) as the job interpreter loads it into the stage state block, then the
// report stage working with the natal points and cusps it loaded (sample job of eight days,
// every pair selected, ingresses and interpretations asked for). A chart the reader accepts
// is written again by the chart writer and must read back as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "formats/chart_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/prep/chart_data.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const fuzz::Fixture files = [] {
        fuzz::Fixture f = fuzz::report_fixture().files;
        f["I!FCF"] = fuzz::job_text(fuzz::sample_job());
        return f;
    }();
    fuzz::reset_dir(files);
    fuzz::put_file("NATAL.CHT", data, size);

    if (const Outcome<ChartRecord> read = read_chart_file("NATAL.CHT")) {
        if (!write_chart_file("AGAIN.CHT", *read)) std::abort();
        const Outcome<ChartRecord> again = read_chart_file("AGAIN.CHT");
        if (!again || !(*again == *read)) std::abort();
    }

    StageStateBlock loaded;
    (void)load_chart_data("NATAL.CHT", loaded);

    StageStateBlock block;
    const std::optional<Transfer> t = fuzz::run_stage_without_input(qxprep_stage, block);
    if (t && t->kind == Transfer::Kind::hand_over && t->next == StageName::qxreport)
        (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
