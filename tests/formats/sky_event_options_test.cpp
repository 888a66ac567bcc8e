// The sky events of a job: an entry of the job control file after the job's 13 and its technique
// entries, written only when the job asks for them; every job file written before it asks for none.
#include "formats/sky_event_options.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "formats/job_control_file.h"
#include "formats/technique_request.h"
#include "tests/support/work_dir.h"

namespace {

JobRecord world_job() {
    JobRecord job;
    job.transit_transit_delineation = yes;
    job.input_file_name = "none";
    job.format_file_name = "PAIRS.FMT";
    job.starting_date = " 3/ 1/1985";
    job.ending_date = " 3/31/1985";
    job.time_zone_abbreviation = "EST ";
    job.hours_from_greenwich = -5;
    return job;
}

}  // namespace

TEST(SkyEventOptions, WordsOfEachChoiceAndBack) {
    struct Case {
        SkyEventChoice choice;
        const char* words;
    };
    for (const Case& c : {Case{{false, false}, ""}, Case{{true, false}, "SKY-EVENTS"},
                          Case{{true, true}, "SKY-EVENTS VOID-WITH-OUTER-PLANETS"}}) {
        EXPECT_EQ(sky_event_words(c.choice), c.words);
        EXPECT_EQ(parse_sky_event_words(c.words), c.choice) << c.words;
    }
    // Words in any order and case, as the technique words.
    EXPECT_EQ(parse_sky_event_words(" void-with-outer-planets  Sky-Events "), (SkyEventChoice{true, true}));
    // The outer planets alone ask for nothing job entry writes, nor does an unknown word.
    for (const char* line : {"VOID-WITH-OUTER-PLANETS", "SKY-EVENTS ECLIPSES", "SKY EVENTS"}) {
        EXPECT_FALSE(parse_sky_event_words(line)) << line;
        EXPECT_EQ(sky_event_choice(line), SkyEventChoice{}) << line;
    }
}

TEST(SkyEventOptions, TheEntryFollowsItsJobOnlyWhenAskedAndTheFileKeepsItsJobsApart) {
    TempWorkDir dir;
    JobRecord sky = world_job();
    sky.sky_events = sky_event_words({true, false});
    JobRecord both = world_job();
    both.compare_with_chart = yes;
    both.input_file_name = "SMITH.NAT";
    TechniqueRequest progressions;
    progressions.progressions = true;
    both.techniques = technique_words(progressions);
    both.return_place = return_place_line({"Paris", 48.85f, 2.35f});
    both.sky_events = sky_event_words({true, true});
    ASSERT_TRUE(create_job_control_file());
    for (const JobRecord& job : {sky, world_job(), both, world_job()}) ASSERT_TRUE(append_job(job));

    const std::vector<std::string> lines = *read_text_lines(job_control_file_name);
    ASSERT_EQ(lines.size(), 28u + 26u + 32u + 26u);
    EXPECT_EQ(lines[26], "Sky events?");
    EXPECT_EQ(lines[27], "SKY-EVENTS");
    // After the technique entries.
    EXPECT_EQ(lines[54 + 26], "Progressions, directions, returns?");
    EXPECT_EQ(lines[54 + 30], "Sky events?");
    EXPECT_EQ(lines[54 + 31], "SKY-EVENTS VOID-WITH-OUTER-PLANETS");
    EXPECT_EQ(job_count(lines), 4);
    EXPECT_EQ(*job_from_lines(lines, 1), sky);
    EXPECT_EQ(*job_from_lines(lines, 2), world_job());
    EXPECT_EQ(*job_from_lines(lines, 3), both);
    EXPECT_EQ(*job_from_lines(lines, 4), world_job());

    // Each job taken out with its entries, so the next starts where it should.
    for (const JobRecord& next : {world_job(), both, world_job()}) {
        ASSERT_TRUE(*remove_first_job());
        EXPECT_EQ(*read_first_job(), next);
    }
    EXPECT_FALSE(*remove_first_job());
    EXPECT_FALSE(file_present(job_control_file_name));
}

TEST(SkyEventOptions, AJobWithoutTheEntryAsksForNoneAndOneWithWordsJobEntryNeverWritesStops) {
    // A job of 26 lines, as every job file before the entry: no sky events, and the same lines
    // written back.
    const std::vector<std::string> old = job_lines(world_job());
    ASSERT_EQ(old.size(), 26u);
    const Outcome<JobRecord> read = job_from_lines(old);
    ASSERT_TRUE(read) << read.message;
    EXPECT_EQ(read->sky_events, "");
    EXPECT_EQ(job_lines(*read), old);

    std::vector<std::string> odd = old;
    odd.insert(odd.end(), {"Sky events?", "VOID-WITH-OUTER-PLANETS"});
    const Outcome<JobRecord> refused = job_from_lines(odd, 1, "I!FCF");
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message,
              "Job control file I!FCF: the sky events 'VOID-WITH-OUTER-PLANETS' are not what job entry writes");
}
