/*
 * Drives the stages as a loop: the current stage is called with the shared state block, and the
 * transfer it returns picks the next stage or ends the run. Exceptions derived from std::exception
 * are turned into a fatal transfer, so they end the run like any other exit.
 */
#include "common/stage_runner.h"

#include <cstdio>
#include <exception>
#include <iostream>

#include "common/files.h"

// This only builds the transfer; a stage must return it for the run to end.
Transfer fatal(Console& console, std::string_view message) {
    if (console.column != 1) show_line(console);
    show_line(console, message);
    return end_run(1);
}

const char* stage_program_name(StageName stage) {
    switch (stage) {
        case StageName::qxfront: return "QXFRONT";
        case StageName::qxprep: return "QXPREP";
        case StageName::qxcalc: return "QXCALC";
        case StageName::qxreport: return "QXREPORT";
        case StageName::qxwheel: return "QXWHEEL";
    }
    return "?";
}

int run_stages(StageName first, StageStateBlock& block, Console& console, const StageTable& stages,
               RunLimits limits) {
    // The planet tables and delineation files are read once in a run, whatever the transfers.
    ShippedFileStore shipped_files;
    const ShippedFileScope shipped_scope(shipped_files);
    StageName current = first;
    for (;;) {
        // Noted before the call, so a stage that throws is listed too.
        if (limits.visited) limits.visited->push_back(current);
        Transfer transfer;
        try {
            // The table counts from 1, as StageName does, so the enum value is the index without a
            // shift.
            transfer = stages[static_cast<int>(current)](block, console);
        } catch (const EndOfInput&) {
            transfer = fatal(console, end_of_input_message);
        } catch (const std::exception& error) {
            transfer = fatal(console, std::string(stage_program_name(current)) + ": " + error.what());
        }
        switch (transfer.kind) {
            case Transfer::Kind::end_run:
                return transfer.exit_status;
            case Transfer::Kind::fresh_start:
                // Cleared before the stop check, so a run stopped ahead of a fresh start leaves
                // the caller a cleared block.
                block = StageStateBlock{};
                break;
            case Transfer::Kind::hand_over:
                break;
        }
        if (limits.stop_before && *limits.stop_before == transfer.next) {
            // Only ever set to true here; the caller clears it beforehand.
            if (limits.stopped) *limits.stopped = true;
            return 0;
        }
        current = transfer.next;
    }
}
