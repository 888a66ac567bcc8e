#pragma once
// The values of one job and the private record of a job entry run. Job values carry over from
// one job to the next: a question not asked for a job leaves the previous job's value.
#include <string>

#include "common/state_block.h"
#include "common/table.h"
#include "formats/format_file.h"

// A period date: the stored text " 3/ 5/1985" and the display form "Mar. 5, 1985".
struct PeriodDate {
    std::string stored;
    std::string display;
    int month = 0, day = 0, year = 0;
};

struct Job {
    Flag compare_with_chart = no;          // entry 1
    Flag transit_transit = no;             // entry 2
    Flag transit_into_house = no;          // entry 3
    std::string input_file;                // entry 4, "none" without a natal chart
    Flag print_natal_chart = no;           // entry 5
    std::string format_file;               // entry 6
    PeriodDate starting_date;              // entry 7
    PeriodDate ending_date;                // entry 8
    std::string zone_abbreviation;         // entry 9, 4 characters
    float zone_hours_west = 0;             // entry 10, kept positive west, written positive east
    std::string delta_t_text;              // entry 11, whole seconds
    Flag print_interpretations = no;       // entry 12
    Flag precession_correction = no;       // entry 13
};


struct FrontSession {
    Job job;
    TransitNatalTable transit_natal{};      // all 0 at the start of the run
    TransitTransitTable transit_transit{};
    int temporary_number = 0;               // shared by the input and format temporary names
};
