#pragma once
// The natal data dialog: the ten items of the birth data, each asked until the job checks accept
// it, reviewed and written to the natal data file the input file dialog has named.
#include <string>
#include <string_view>
#include <vector>

#include "atlas/atlas.h"
#include "common/console.h"
#include "common/outcome.h"
#include "common/table.h"
#include "formats/natal_data_file.h"
#include "job_checks/birth_checks.h"
#include "job_checks/date_checks.h"
#include "job_checks/place_checks.h"
#include "job_checks/zone_checks.h"

struct NatalEntry {
    NatalData data;
    Table<std::string, 10> display;  // the text of each item shown in the review
    int clock_seconds = 0;           // the clock time of item 3 in seconds of the 24-hour day
    std::string clock_text;          // " 10:30:00 PM ", as item 3 shows it before the zone
    std::string zone_name;           // the tz database zone of item 3, empty for an abbreviation
    bool zone_from_atlas = false;    // the zone waits for the place taken from the atlas
    std::vector<atlas::Place> places;  // the atlas's matches of the place of item 7
    int place_taken = 0;             // the match whose latitude was taken, numbered from 1; 0 none
};

const Table<std::string_view, 10>& natal_item_labels();

// Asks every item, runs the review and writes the file (a write error ends the run).
Outcome<NatalEntry> natal_data_dialog(Console& console, const std::string& file_name);
// The single items, as the review asks them again.
void ask_natal_item(Console& console, NatalEntry& entry, int item);
void natal_review(Console& console, NatalEntry& entry);
