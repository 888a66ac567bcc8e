#include "common/stage_runner.h"

// Placeholder until the QXCALC stage is built: it says so and ends the run.
Transfer qxcalc_stage(StageStateBlock&, Console& console) {
    return fatal(console, "QXCALC is not available in this build.");
}
