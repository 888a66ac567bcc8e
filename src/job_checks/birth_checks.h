#pragma once
// The items of the natal data other than the date, the zone and the place's coordinates: name
// (item 1), clock time and AM or PM (item 3), house system (item 6), place (item 7) and zodiac
// (item 10).
#include <cstdint>
#include <string>
#include <string_view>

#include "job_checks/checked.h"

inline constexpr std::string_view name_too_long = "Name must be 24 chars or less";
inline constexpr std::string_view place_too_long = "Place name must be 24 chars or less";
inline constexpr std::string_view name_not_printable = "Name must hold no control characters";
inline constexpr std::string_view place_not_printable = "Place name must hold no control characters";
// The natal data keep 24 bytes: a letter beyond ASCII takes 2 to 4 of them.
inline constexpr std::string_view name_too_many_bytes =
    "Name must fit in 24 bytes; letters beyond A to Z take 2 to 4 bytes each";
inline constexpr std::string_view place_too_many_bytes =
    "Place name must fit in 24 bytes; letters beyond A to Z take 2 to 4 bytes each";
inline constexpr std::string_view hours_out_of_range = "Hours must be 12 or less";
inline constexpr std::string_view minutes_out_of_range = "Minutes and seconds must be 59 or less";

Checked<std::string> check_name(std::string_view typed);
Checked<std::string> check_place(std::string_view typed);

// A clock time HH:MM:SS on the 12-hour clock.
struct ClockTime {
    float hours = 0;               // hours + minutes / 60 + seconds / 3600, as the file keeps it
    int hour = 0, minute = 0, second = 0;
    std::string text;              // " 10:30:00": the three groups as typed, as the review shows them
};
Checked<ClockTime> check_clock_time(std::string_view typed);
// The command line's clock time, H:MM or H:MM:SS: with AM or PM typed (am_pm not empty) on the
// 12-hour clock as the dialog takes it; without, an hour of 13 to 23 is on the 24-hour clock
// (14:30 is 2:30 PM) and any other as the dialog takes it with its empty answer, AM (so 0:30 and
// 12:30 are both half past midnight, as they always were).
struct ClockReading {
    ClockTime time;     // on the 12-hour clock, as the natal data keep it
    std::string am_pm;  // "AM" or "PM"
};
inline constexpr std::string_view hours_24_out_of_range = "Hours must be 23 or less";
inline constexpr std::string_view hours_24_with_am_pm = "An hour above 12 is on the 24-hour clock and takes no AM or PM";
inline constexpr std::string_view clock_time_form =
    "H:MM or H:MM:SS, on the 24-hour clock (14:30) or on the 12-hour clock with AM or PM";
Checked<ClockReading> check_clock_reading(std::string_view typed, std::string_view am_pm);
// "AM" or "PM" in any case; an empty answer is "AM".
Checked<std::string> check_am_pm(std::string_view typed);
// Seconds of the 24-hour day.
int clock_seconds(const ClockTime& time, std::string_view am_pm);

// A house system number 1 to 8.
Checked<int16_t> check_house_system(std::string_view typed);
// 1 sidereal, 0 tropical, by the first letter, S or T in any case.
Checked<int16_t> check_zodiac(std::string_view typed);
