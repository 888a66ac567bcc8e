/*
 * Checks the birth entries as typed and gives either the value to use or a refusal with the item,
 * the accepted form and, for some, a message. A clock reading is brought to the 12-hour clock
 * first and then passes through the same time and AM/PM checks as any other. The result stays in
 * two parts, the time and its half of the day, until clock_seconds joins them.
 */
#include "job_checks/birth_checks.h"

#include <algorithm>

#include "common/console.h"
#include "common/number_form.h"
#include "common/record_text.h"
#include "common/utf8_text.h"
#include "job_checks/job_numbers.h"
#include "job_checks/number_groups.h"

namespace {

constexpr std::size_t text_width = 24;

Checked<std::string> check_text(std::string_view typed, std::string_view item, std::string_view too_long,
                                std::string_view too_many_bytes, std::string_view not_printable) {
    const auto refused = [item](std::string_view message) {
        return Refused{item, "24 chars or less", std::string(message)};
    };
    // Characters are counted before bytes so that the message fits the cause: 20 letters of two
    // bytes each pass the first test and are refused by the second, at 40 bytes.
    if (character_count(typed) > text_width) return refused(too_long);
    if (typed.size() > text_width) return refused(too_many_bytes);
    if (first_control_character(typed) != std::string_view::npos) return refused(not_printable);
    return std::string(typed);
}

}  // namespace

Checked<std::string> check_name(std::string_view typed) {
    return check_text(typed, "Name", name_too_long, name_too_many_bytes, name_not_printable);
}

Checked<std::string> check_place(std::string_view typed) {
    return check_text(typed, "Place", place_too_long, place_too_many_bytes, place_not_printable);
}

Checked<ClockTime> check_clock_time(std::string_view typed) {
    const NumberGroups g = parse_number_groups(typed);
    const auto refused = [](std::string_view message) {
        return Refused{"Time", "HH:MM:SS", std::string(message)};
    };
    // Only the 12-hour clock is accepted here; check_clock_reading converts hours 13 to 23 before
    // it calls this.
    if (g.values[1] > 12) return refused(hours_out_of_range);
    if (g.values[2] > 59 || g.values[3] > 59) return refused(minutes_out_of_range);
    ClockTime time;
    // Decimal hours of the 12-hour clock, without the half of the day: 10:30:36 gives 10.51 for AM
    // and PM alike.
    time.hours = static_cast<float>(g.values[1]) + static_cast<float>(g.values[2]) / 60.0f +
                 static_cast<float>(g.values[3]) / 3600.0f;
    time.hour = static_cast<int>(g.values[1]);
    time.minute = static_cast<int>(g.values[2]);
    time.second = static_cast<int>(g.values[3]);
    time.text = g.groups[1] + ":" + g.groups[2] + ":" + g.groups[3];
    return time;
}

Checked<ClockReading> check_clock_reading(std::string_view typed, std::string_view am_pm_typed) {
    const auto refused = [](std::string_view message) { return Refused{"Time", clock_time_form, std::string(message)}; };
    const NumberGroups g = parse_number_groups(typed);
    std::string twelve(typed);
    std::string am_pm(am_pm_typed);
    if (g.values[1] > 12) {
        // An hour above 12 already says which half of the day it is, so an AM or PM typed beside
        // it is refused, even a matching one.
        if (!am_pm_typed.empty()) return refused(hours_24_with_am_pm);
        if (g.values[1] > 23) return refused(hours_24_out_of_range);
        // The same groups with the hour on the 12-hour clock: minutes and seconds as typed.
        const std::size_t hour_at = typed.find_first_not_of(' ');
        // When nothing follows the hour the search finds no position, and substr would throw on
        // it; min turns that into the end of the text. "15:42:10" becomes "3:42:10" with PM, and
        // "15" becomes "3".
        const std::size_t after_hour = std::min(typed.find_first_not_of("0123456789", hour_at), typed.size());
        twelve = std::to_string(static_cast<int>(g.values[1]) - 12) + std::string(typed.substr(after_hour));
        am_pm = "PM";
    }
    Checked<ClockTime> time = check_clock_time(twelve);
    // The message is kept but the accepted form is replaced, since this entry also takes 24-hour
    // times.
    if (!time) return refused(time.refusal.message);
    Checked<std::string> half = check_am_pm(am_pm);
    if (!half) return Refused{"AM or PM", "AM or PM", {}};
    return ClockReading{*time, *half};
}

Checked<std::string> check_am_pm(std::string_view typed) {
    std::string am_pm = upper_case(typed);
    // A blank entry means AM.
    if (am_pm.empty()) am_pm = "AM";
    if (am_pm != "AM" && am_pm != "PM") return Refused{"AM or PM", "AM or PM", {}};
    return am_pm;
}

int clock_seconds(const ClockTime& time, std::string_view am_pm) {
    // The remainder turns hour 12 into 0, so 12:30 AM is 1800 seconds and 12:30 PM is 45000. The
    // half must be in capitals, as check_am_pm returns it; any other text counts as AM.
    const int hours_24 = time.hour % 12 + (am_pm == "PM" ? 12 : 0);
    return hours_24 * 3600 + time.minute * 60 + time.second;
}

Checked<int16_t> check_house_system(std::string_view typed) {
    const Refused refused{"Select house system",
                          "1 = Koch, 2 = Placidus, 3 = Regiomontanus, 4 = Campanus, 5 = Meridian, "
                          "6 = Topocentric, 7 = Equal House, 8 = Porphyry",
                          {}};
    const std::optional<double> value = parse_number(typed);
    if (!value) return refused;
    // The range is tested on the rounded number, the same one that is returned, so the result
    // always lies in 1 to 8.
    const double number = rounded(*value);
    if (number < 1 || number > 8) return refused;
    return static_cast<int16_t>(number);
}

Checked<int16_t> check_zodiac(std::string_view typed) {
    // Only the first character counts, in either case, so "sidereal" and "S" both give 1. An empty
    // entry yields an empty text here and is refused.
    const std::string first = upper_case(typed.substr(0, 1));
    if (first != "T" && first != "S") return Refused{"Zodiac", "(T)ropical or (S)idereal", {}};
    return static_cast<int16_t>(first == "S" ? 1 : 0);
}
