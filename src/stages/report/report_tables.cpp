/*
 * Shifts the one-based month lengths of common/calendar.h into an array indexed from 0, with
 * December's length repeated ahead of January.
 */
#include "stages/report/report_tables.h"

#include "common/calendar.h"

namespace report {

MonthLengths report_month_lengths(int16_t leap_year) {
    const Table<int16_t, 12> lengths = month_lengths(leap_year);
    MonthLengths report{};
    report[0] = lengths[12];
    for (int month = 1; month <= 12; ++month) report[static_cast<std::size_t>(month)] = lengths[month];
    return report;
}

}  // namespace report
