// QXCALC: one start does one task, chosen by the request flags, and hands the block on.
#include "stages/calc/stage.h"

#include "stages/calc/ephemeris_files.h"
#include "stages/calc/natal_chart.h"
#include "common/stage_runner.h"

Transfer qxcalc_stage(StageStateBlock& block, Console& console) {
    // The planet table reader starts with nothing held, so every file is read afresh.
    EphemerisWork work;
    if (is_yes(block.chart_request)) {
        if (const Outcome<Done> computed = compute_natal_chart(block, console, work.reader); !computed)
            return fatal(console, computed.message);
        block.chart_request = no;
        return hand_over(StageName::qxprep);
    }
    if (is_yes(block.ephemeris_request)) {
        if (const Outcome<Done> initialised = initialise_ephemeris_year(block, console, work); !initialised)
            return fatal(console, initialised.message);
        block.ephemeris_request = no;
        return hand_over(StageName::qxreport);
    }
    if (const Outcome<Done> filled = fill_ephemeris_window(block, console, work); !filled)
        return fatal(console, filled.message);
    block.report_resume = yes;
    return hand_over(StageName::qxreport);
}
