#pragma once
// The entry point of the stage, which the stage table names and the runner calls.
#include "common/console.h"
#include "common/stage_runner.h"

Transfer qxreport_stage(StageStateBlock& block, Console& console);
