#include "common/stage_runner.h"

// Placeholder until the QXWHEEL stage is built: it says so and ends the run.
Transfer qxwheel_stage(StageStateBlock&, Console& console) {
    return fatal(console, "QXWHEEL is not available in this build.");
}
