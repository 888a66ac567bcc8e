#pragma once
// The entry point of the stage, which the stage table names and the runner calls.
#include <optional>

#include "common/console.h"
#include "common/stage_runner.h"

Transfer qxfront_stage(StageStateBlock& block, Console& console);
// Job entry that also asks, for each job, whether its report prints the sky events
// (QXFRONT --sky-events).
Transfer qxfront_stage_asking_sky_events(StageStateBlock& block, Console& console);

// The stage in its two parts, for a runner that holds the working directory's lock only while
// job entry works: the banner and the key the operator presses there (nothing at the end of
// input), then the rest of job entry with that key.
std::optional<int> banner_key(Console& console);
Transfer front_after_banner(std::optional<int> key, Console& console, bool ask_sky_events = false);
