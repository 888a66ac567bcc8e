#pragma once
// The entry point of the stage, which the stage table names and the runner calls.
#include "common/console.h"
#include "common/stage_runner.h"

Transfer qxfront_stage(StageStateBlock& block, Console& console);
// Job entry that also asks, for each job, whether its report prints the sky events
// (QXFRONT --sky-events).
Transfer qxfront_stage_asking_sky_events(StageStateBlock& block, Console& console);
