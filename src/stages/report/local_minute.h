#pragma once
// The minute a phenomenon is printed at: its local day and minute of that day.
#include <cmath>

struct LocalMinute {
    int day = 0;     // day of the current year in local time
    int minute = 0;  // 0 to 1440; 1440 is the midnight that ends the day
};

// A fraction of the searched day in local time, which may run into the day before or after, as
// that day and the nearest minute, in the arithmetic of Real: single precision for the classic
// search (its rounding is the printed minute's), double for the precise one.
template <class Real>
LocalMinute local_minute_of(Real t, int day) {
    LocalMinute local{day, 0};
    if (t < Real(0)) {
        local.day = day - 1;
        t = t + Real(1);
    } else if (t >= Real(1)) {
        local.day = day + 1;
        t = t - Real(1);
    }
    local.minute = static_cast<int>(std::floor(t * Real(1440) + Real(0.5)));
    return local;
}
