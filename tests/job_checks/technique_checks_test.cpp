// The place of a job's returns from its checked items, and a request into the job's entries.
#include <gtest/gtest.h>

#include "job_checks/technique_checks.h"
#include "tests/job_checks/refusals.h"

namespace {

Coordinate coordinate(Axis axis, const std::string& typed) {
    const Checked<Coordinate> c = check_coordinate(axis, typed, {});
    EXPECT_TRUE(c) << typed;
    return c ? *c : Coordinate{};
}

}  // namespace

TEST(ReturnPlace, TheBirthPlacesChecksAndTheEntrysLine) {
    struct Case {
        std::string name, latitude, longitude;
        std::string line;  // the entry's value line
    };
    const std::vector<Case> cases = {
        {"Paris", "48n51", "2e21", " 48.85  2.35 Paris"},
        // The name without its surrounding blanks, as the entry reads it back.
        {"  Rio de Janeiro ", "22s54", "43w12", " 337.1  316.8 Rio de Janeiro"},
        // 0 degrees south is the equator, which the entry holds as 0 (not 360).
        {"Quito", "0s0", "78w31", " 0  281.4833 Quito"},
        {"", "0n0", "0e0", " 0  0 "},
        {std::string(24, 'p'), "10n", "10e", " 10  10 " + std::string(24, 'p')},
    };
    for (const Case& c : cases) {
        const Checked<ReturnPlace> place = check_return_place(c.name, coordinate(Axis::latitude, c.latitude),
                                                              coordinate(Axis::longitude, c.longitude));
        ASSERT_TRUE(place) << c.name;
        EXPECT_EQ(return_place_line(*place), c.line) << c.name;
        EXPECT_EQ(parse_return_place(c.line), *place) << c.name;
    }
    const Coordinate north = coordinate(Axis::latitude, "10n"), east = coordinate(Axis::longitude, "10e");
    expect_refused(check_return_place(std::string(25, 'p'), north, east), "Place", "24 chars or less",
                   "Place name must be 24 chars or less", "25 characters");
    expect_refused(check_return_place("New\x01York", north, east), "Place", "24 chars or less",
                   "Place name must hold no control characters", "a control character");
}

TEST(ReturnPlace, ARequestIntoTheJobsEntriesAndBack) {
    JobRecord job;
    TechniqueRequest request;
    request.progressions = request.naibod = request.lunar_returns = true;
    request.return_place = ReturnPlace{"Paris", 48.85f, 2.35f};
    put_techniques(job, request);
    EXPECT_EQ(job.techniques, "PROGRESSIONS NAIBOD LUNAR-RETURNS");
    EXPECT_EQ(job.return_place, " 48.85  2.35 Paris");
    EXPECT_EQ(techniques_of(job), request);
    // A request of nothing leaves both entries empty, so that the job is its 26 lines.
    put_techniques(job, {});
    EXPECT_EQ(job, JobRecord{});
    EXPECT_EQ(job_lines(job).size(), 26u);
}
