/*
 * Settles a job's delta T, either from the zone and date or from a typed number.
 */
#include "job_checks/delta_t.h"

#include <array>
#include <cmath>

#include "common/number_form.h"
#include "job_checks/date_checks.h"
#include "job_checks/job_numbers.h"

// The match is exact, trailing blanks included, so an unpadded "ET" does not count.
bool is_ephemeris_time(std::string_view abbreviation) { return abbreviation == "ET  "; }

std::optional<int16_t> delta_t_of(std::string_view abbreviation, int month, int day, int year) {
    if (is_ephemeris_time(abbreviation)) return 0;
    return computed_delta_t(month, day, year);
}

Checked<int16_t> check_delta_t(std::string_view typed) {
    const std::optional<double> value = parse_number(typed);
    if (!value) return Refused{"Delta T in seconds", delta_t_form, {}};
    const double seconds = rounded(*value);
    // The range is tested after rounding and before narrowing: 32767.4 becomes 32767 and passes,
    // 32767.5 becomes 32768 and is refused.
    if (seconds < -32768.0 || seconds > 32767.0)
        return Refused{"Delta T in seconds", delta_t_form, std::string(delta_t_range_message)};
    return static_cast<int16_t>(seconds);
}
