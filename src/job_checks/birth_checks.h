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
// "AM" or "PM" in any case; an empty answer is "AM".
Checked<std::string> check_am_pm(std::string_view typed);
// Seconds of the 24-hour day.
int clock_seconds(const ClockTime& time, std::string_view am_pm);

// A house system number 1 to 8.
Checked<int16_t> check_house_system(std::string_view typed);
// 1 sidereal, 0 tropical, by the first letter, S or T in any case.
Checked<int16_t> check_zodiac(std::string_view typed);
