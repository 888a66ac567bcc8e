#include "common/stage_runner.h"

// Placeholder until the QXFRONT stage is built: it says so and ends the run.
Transfer qxfront_stage(StageStateBlock&, Console& console) {
    return fatal(console, "QXFRONT is not available in this build.");
}
