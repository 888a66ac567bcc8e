#include "common/stage_runner.h"

// Placeholder until the QXREPORT stage is built: it says so and ends the run.
Transfer qxreport_stage(StageStateBlock&, Console& console) {
    return fatal(console, "QXREPORT is not available in this build.");
}
