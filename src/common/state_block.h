#pragma once
// The stage state block: the only data that travels from one stage to the next.
// Fields stand in their fixed order; flags are -1 yes / 0 no, any non-zero value reads as yes.
#include <cstdint>
#include <string>

#include "common/table.h"

using Flag = int16_t;
constexpr Flag yes = -1;
constexpr Flag no = 0;

using DayMap = Table<uint8_t, 48>;  // one bit per day of the year, day 1 in the top bit of byte 1

struct CalendarDate {
    int16_t month = 0;
    int16_t day = 0;
    int16_t year = 0;
    bool operator==(const CalendarDate&) const = default;
};

struct StageStateBlock {
    Flag chart_request = 0;                       // 1
    Flag ephemeris_request = 0;                   // 2
    Flag report_resume = 0;                       // 3
    Flag compare_with_chart = 0;                  // 4
    DayMap ephemeris_day_map;                     // 5
    Flag transit_transit_delineation = 0;         // 6
    Flag transit_into_house_delineation = 0;      // 7
    Flag print_interpretations = 0;               // 8
    Flag wheel_printed = 0;                       // 9
    Flag year_end_crossed = 0;                    // 10
    std::string format_file_name;                 // 11
    std::string chart_file_name;                  // 12
    std::string ephemeris_file_name;              // 13 "1985ALL.EPH" or "1985PART.EPH"
    std::string starting_date;                    // 14 "MM/DD/YYYY", blank before a one-digit part
    std::string ending_date;                      // 15
    int16_t current_year = 0;                     // 16
    int16_t leap_year = 0;                        // 17 0 or 1, an addend
    int16_t current_day = 0;                      // 18
    int16_t first_day = 0;                        // 19
    int16_t last_day = 0;                         // 20
    std::string time_zone_abbreviation;           // 21
    float hours_from_greenwich = 0;               // 22 positive east (-5 for Eastern standard)
    int16_t delta_t = 0;                          // 23 seconds
    Flag day_shift = 0;                           // 24
    int16_t aspect_count = 0;                     // 25 0 to 20
    Table<std::string, 20> aspect_names;          // 26 one blank before and after the name
    Table<float, 20> aspect_angles;               // 27 degrees; the conjunction carries 360
    Table<int16_t, 20> aspect_qualities;          // 28 -1 harmonious, 0 discordant, 2 either
    Table<float, 20> aspect_orbs;                 // 29 orb and mention mode in one value
    int16_t report_line_count = 0;                // 30
    int32_t report_page_number = 0;               // 31 32 bits, so a long report never wraps
    int16_t pending_phenomena_count = 0;          // 32
    Table<std::string, 100> pending_phenomena;    // 33 8 bytes each, the report's encoding
    Flag precession_correction = 0;               // 34
    double natal_sun_longitude = 0;               // 35 degrees
    double natal_moon_longitude = 0;              // 36 degrees
    Table<float, 16> natal_positions;             // 37 degrees, chart point order
    Table<float, 13> natal_cusps;                 // 38 degrees; entry 13 repeats cusp 1
    std::string natal_name;                       // 39
    std::string natal_place;                      // 40
    double natal_julian_day = 0;                  // 41
    CalendarDate calendar_date;                   // 42 month, day, year
    float natal_time = 0;                         // 43 hours on the 12-hour clock
    float natal_zone_hours = 0;                   // 44 positive west (5 for Eastern standard)
    std::string natal_zone_abbreviation;          // 45
    std::string natal_am_pm;                      // 46 "AM" or "PM"
    float local_sidereal_time = 0;                // 47 hours
    float sidereal_time_greenwich = 0;            // 48 hours, at 0h of the chart's day
    int16_t chart_carry_word = 0;                 // 49
    float natal_longitude = 0;                    // 50 degrees, west as 360 minus the value
    float natal_latitude = 0;                     // 51 degrees, south as 360 minus the value
    double natal_sidereal_offset = 0;             // 52 degrees
    int16_t chart_flags = 0;                      // 53 bits 0-3 house system, bit 4 sidereal
    Table<float, 16> working_positions;           // 54
    Table<float, 13> working_cusps;               // 55
    // Progressions, directions and returns the job asks for, as the job control file holds them
    // (formats/technique_request.h); empty when it asks for none.
    std::string techniques;                       // 56
    std::string return_place;                     // 57
    // Return charts of the job whose wheel page the job interpreter has handed to the wheel
    // stage, in time order; a fresh start begins at 0.
    int16_t return_wheels_printed = 0;            // 58
    // The sky events the job asks for, as the job control file holds them
    // (formats/sky_event_options.h); empty when it asks for none.
    std::string sky_events;                       // 59

    bool operator==(const StageStateBlock&) const = default;
};

inline bool is_yes(Flag f) { return f != 0; }
inline Flag flag_of(bool b) { return b ? yes : no; }
