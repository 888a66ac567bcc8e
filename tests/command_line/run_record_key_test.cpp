// The key of a QXJOB command: commands that make different jobs have different keys, so a repeat
// of one is never taken for another's.
#include <gtest/gtest.h>

#include <set>

#include "command_line/run_record.h"
#include "tests/support/work_dir.h"

TEST(RunRecordKey, EachTechniqueAndReturnPlaceMakesAJobOfItsOwn) {
    TempWorkDir dir;
    const auto request = [](const std::vector<std::string>& extra) {
        std::vector<std::string> arguments{"--natal", "SMITH", "--from", "1/1/1990", "--to", "12/31/1990", "--zone", "est"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        const command_line::ParsedCommandLine parsed = command_line::parse_command_line(arguments);
        EXPECT_FALSE(parsed.error) << *parsed.error;
        return command_line::command_key(parsed.request);
    };
    const std::vector<std::vector<std::string>> commands = {
        {},
        {"--progressions"},
        {"--progressions", "--naibod"},
        {"--directions"},
        {"--solar-returns"},
        {"--lunar-returns"},
        {"--solar-returns", "--return-place", "Paris", "--return-latitude", "48n51", "--return-longitude", "2e21"},
        {"--solar-returns", "--return-place", "Paris", "--return-latitude", "48n52", "--return-longitude", "2e21"},
    };
    std::set<uint64_t> keys;
    for (const auto& extra : commands) keys.insert(request(extra));
    EXPECT_EQ(keys.size(), commands.size());
    // Where the pictures go is not part of the job.
    EXPECT_EQ(request({"--solar-returns"}), request({"--solar-returns", "--return-wheels-svg", "wheels"}));
}
