#pragma once
// The small texts of the wheel page: a longitude as degrees, sign and minutes; clock and
// sidereal times as h:mm:ss; the geographic position; delta T; the synetic vernal point.
// Every "rounded" is floor(x + 0.5), formed in double from the single-precision value.
#include <string>

#include "common/table.h"

namespace wheel {

const Table<const char*, 12>& sign_codes();

struct SignText {
    std::string degrees;  // 2 characters, a blank before a single digit
    std::string sign;     // 2-character sign code
    std::string minutes;  // 2 digits
};

// Degrees within the sign, sign code and minutes of a longitude in degrees (single).
SignText angle_to_sign_text(float longitude);

// "h:mm:ss", hours right-aligned in 2; seconds and minutes carry, hours do not wrap.
std::string hours_minutes_seconds(float hours);
// 'LONG. 71W04    LAT.42N22' from the stored longitude and latitude (0 to 360 degrees).
std::string longitude_latitude_text(float longitude, float latitude);
// 'DT=+54', 'DT=+ 5', 'DT=- 3'.
std::string delta_t_text(int delta_t_seconds);
// 'SVP=  5PI37 12' from the synetic vernal point in degrees (double).
std::string vernal_point_text(double svp_degrees);
// 'June 14,1984 10:30:00 PM EDT'.
std::string date_time_text(int month, int day, int year, float clock_hours,
                           const std::string& am_pm, const std::string& zone);

// The digits of n right-aligned in width with blanks (or, with zero_fill, zeros); a longer
// text is left whole.
std::string right_aligned(long n, int width, bool zero_fill = false);

}  // namespace wheel
