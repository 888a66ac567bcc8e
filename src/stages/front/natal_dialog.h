#pragma once
// The natal data dialog: the ten items of the birth data, checked, reviewed and written to the
// natal data file the input file dialog has named.
#include <string>
#include <string_view>
#include <vector>

#include "atlas/atlas.h"
#include "common/console.h"
#include "common/outcome.h"
#include "common/table.h"
#include "formats/natal_data_file.h"

struct NatalEntry {
    NatalData data;
    Table<std::string, 10> display;  // the text of each item shown in the review
    int clock_seconds = 0;           // the clock time of item 3 in seconds of the 24-hour day
    std::string clock_text;          // " 10:30:00 PM ", as item 3 shows it before the zone
    std::string zone_name;           // the tz database zone of item 3, empty for an abbreviation
    bool zone_from_atlas = false;    // the zone waits for the place taken from the atlas
    std::vector<atlas::Place> places;  // the atlas's matches of the place of item 7
    int place_taken = 0;             // the match whose latitude was taken, numbered from 1; 0 none
    // Whether item 7 looks the place up in the atlas: always at the dialog; for answers given
    // beforehand only when one of them takes a listed place.
    bool look_up_places = true;
};

inline constexpr std::string_view name_too_long = "Name must be 24 chars or less";
inline constexpr std::string_view place_too_long = "Place name must be 24 chars or less";
inline constexpr std::string_view name_not_printable = "Name must hold no control characters";
inline constexpr std::string_view place_not_printable = "Place name must hold no control characters";
inline constexpr std::string_view year_out_of_range = "Year must be between 1800 and 2100";
inline constexpr std::string_view month_out_of_range = "Month must be between 1 and 12";
inline constexpr std::string_view day_out_of_range = "Day must be between 1 and";
inline constexpr std::string_view latitude_out_of_range = "Latitude must be 90 degrees or less";
inline constexpr std::string_view longitude_out_of_range = "Longitude must be 180 degrees or less";
inline constexpr std::string_view hours_out_of_range = "Hours must be 12 or less";
inline constexpr std::string_view minutes_out_of_range = "Minutes and seconds must be 59 or less";
inline constexpr std::string_view skipped_clock_time =
    "That clock time did not exist there: the clocks were put forward";
inline constexpr int listed_places = 9;

const Table<std::string_view, 10>& natal_item_labels();

// "Jan. 5, 1950": the month name, the day with its leading blank, "," and the year likewise.
std::string date_display(int month, int day, int year);

// Asks every item, runs the review and writes the file (a write error ends the run).
Outcome<NatalEntry> natal_data_dialog(Console& console, const std::string& file_name);
// The single items, as the review asks them again.
void ask_natal_item(Console& console, NatalEntry& entry, int item);
void natal_review(Console& console, NatalEntry& entry);
