#pragma once
// The sky events of a job, asked only by job entry started with --sky-events, so that an answers
// file written for the dialog without them is read question by question as before.
#include <string>
#include <string_view>

#include "common/console.h"
#include "formats/job_control_file.h"

// After the precession question: whether the job's report prints the sky events, and whether
// Uranus, Neptune and Pluto count for the void-of-course Moon; the answer goes into the job's
// sky events entry.
void ask_sky_events(Console& console, JobRecord& job);

// The review's item 14, shown only by the job entry that asks about sky events.
inline constexpr int sky_events_review_item = 15;
inline constexpr std::string_view sky_events_review_label = "   15. Print sky events?                     ";
std::string sky_events_review_value(const JobRecord& job);
