#pragma once
// Stages run one after another in one process. A stage is a function of the stage state block
// that returns a transfer: a hand-over passes the block on unchanged, a fresh start replaces it
// with a cleared one, and the end of the run returns an exit status to the operating system.
#include <optional>
#include <string_view>
#include <vector>

#include "common/console.h"
#include "common/state_block.h"
#include "common/table.h"

enum class StageName { qxfront = 1, qxprep = 2, qxcalc = 3, qxreport = 4, qxwheel = 5 };

struct Transfer {
    enum class Kind { hand_over, fresh_start, end_run };
    Kind kind = Kind::end_run;
    StageName next = StageName::qxfront;
    int exit_status = 0;
};

inline Transfer hand_over(StageName next) { return {Transfer::Kind::hand_over, next, 0}; }
inline Transfer fresh_start(StageName next) { return {Transfer::Kind::fresh_start, next, 0}; }
inline Transfer end_run(int exit_status) {
    return {Transfer::Kind::end_run, StageName::qxfront, exit_status};
}
// Shows a fatal message on a line of its own and ends the run with status 1.
Transfer fatal(Console& console, std::string_view message);

using StageFunction = Transfer (*)(StageStateBlock&, Console&);
using StageTable = Table<StageFunction, 5>;  // numbered by StageName

const char* stage_program_name(StageName stage);

// Runs stages from first until one ends the run; returns its exit status. The end of console
// input at a question ends the run with a message and status 1.
struct RunLimits {
    std::vector<StageName>* visited = nullptr;  // when given, each stage started is appended
    std::optional<StageName> stop_before;       // when given, the run ends with status 0 before
                                                // a transfer (not the first start) to this stage
    bool* stopped = nullptr;                    // when given, set when the run ended so
};
int run_stages(StageName first, StageStateBlock& block, Console& console, const StageTable& stages,
               RunLimits limits = {});
