/*
 * Adds leap_year to February's 28 days, so 1 gives 29.
 */
#include "report/report_tables.h"

namespace report {

MonthLengths report_month_lengths(int16_t leap_year) {
    return {31, 31, static_cast<int16_t>(28 + leap_year), 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

}  // namespace report
