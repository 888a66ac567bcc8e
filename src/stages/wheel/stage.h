#pragma once
// The entry point of the stage, which the stage table names and the runner calls.
#include "common/console.h"
#include "common/stage_runner.h"

Transfer qxwheel_stage(StageStateBlock& block, Console& console);
