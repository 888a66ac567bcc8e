#pragma once
// Reading the job control file I!FCF: jobs of 26 lines, for each of the 13 entries a label line
// and then its value line. Numbers are read from the start of their value line.
#include <cstdint>
#include <string>
#include <vector>

#include "common/state_block.h"

inline constexpr const char* job_control_file_name = "I!FCF";
inline constexpr int lines_per_job = 26;

struct JobEntries {
    Flag compare_with_chart = no;              // 1
    Flag transit_transit_delineation = no;     // 2
    Flag transit_into_house_delineation = no;  // 3
    std::string input_file_name;               // 4
    Flag print_natal_chart = no;               // 5
    std::string format_file_name;              // 6
    std::string starting_date;                 // 7
    std::string ending_date;                   // 8
    std::string time_zone_abbreviation;        // 9
    float hours_from_greenwich = 0;            // 10 positive east
    int16_t delta_t = 0;                       // 11 seconds
    Flag print_interpretations = no;           // 12
    Flag precession_correction = no;           // 13
    bool operator==(const JobEntries&) const = default;
};

enum class JobReadStatus { ok, missing, cut_short, bad_value };

struct JobRead {
    JobReadStatus status = JobReadStatus::ok;
    JobEntries job;
    std::string message;  // the console text when status is not ok
};

// The job numbered job_number (from 1) among the lines of a job control file; messages name
// the file.
JobRead job_from_lines(const std::vector<std::string>& lines, int job_number = 1,
                       const std::string& file_name = job_control_file_name);
// Whole jobs among the lines.
int job_count(const std::vector<std::string>& lines);
// The first job of the file; the file is not changed (the existence test deletes an empty one).
JobRead read_first_job(const std::string& file_name = job_control_file_name);
