#include "common/stage_runner.h"

// Placeholder until the QXPREP stage is built: it says so and ends the run.
Transfer qxprep_stage(StageStateBlock&, Console& console) {
    return fatal(console, "QXPREP is not available in this build.");
}
