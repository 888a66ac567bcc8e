/*
 * Rounds and prints numbers for job entry.
 */
#include "job_checks/job_numbers.h"

#include <cmath>

#include "common/number_form.h"

// Halves go up for negative numbers too: 2.5 gives 3, -2.5 gives -2.
double rounded(double value) { return std::floor(value + 0.5); }

std::string plain_number(float value) {
    std::string text = number_form_bare(value);
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return text;
}
