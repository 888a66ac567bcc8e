/*
 * Prints the console text of a scripted chart job for reading by eye; it checks nothing, and the
 * DISABLED_ prefix keeps it out of ordinary test runs.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "tests/front/front_script.h"
#include "tests/support/work_dir.h"
TEST(DISABLED_Show, ChartJob) {
    TempWorkDir dir;
    const FrontRun run = run_front(answers::chart_job() + std::vector<std::string>{"n", ""});
    std::string out;
    for (std::size_t i = 0; i < run.output.size(); ++i) {
        // Skips a newline that another one follows, so a run of them prints as one.
        if (run.output.compare(i, 2, "\n\n") == 0) continue;
        out += run.output[i];
    }
    std::cout << out;
}
