#pragma once
// The fixed tables of the job entry dialogs: bodies and points and the flag words. The month
// names and the delta T table belong to the job checks (job_checks/date_checks.h, delta_t.h).
#include <string_view>

#include "common/chart_points.h"
#include "common/delta_t.h"
#include "common/state_block.h"
#include "common/table.h"

struct BodyName {
    std::string_view name;
    std::string_view abbreviation;
};

// Numbered 1 (Sun) to 13 (Midheaven); bodies 1 to 11 can transit.
const Table<BodyName, 13>& body_names();

// "Yes" for any non-zero flag, "No" for 0.
std::string_view flag_word(Flag flag);
