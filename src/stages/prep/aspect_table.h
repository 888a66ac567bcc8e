#pragma once
// Loading the aspect table from ASPECT.DAT into the aspect fields of the stage state block.
#include <optional>

#include "common/console.h"
#include "common/stage_runner.h"
#include "common/state_block.h"

enum class AspectNotices { shown, held_back };

// Loads up to 20 entries and shows the notice and warnings about the table's shape (held back
// when the table is only checked before a wheel page, to be shown when it is loaded after it).
// Gives the transfer that ends the run when there is no usable table, nothing when the job goes
// on.
std::optional<Transfer> load_aspect_table(StageStateBlock& block, Console& console,
                                          AspectNotices notices = AspectNotices::shown);
