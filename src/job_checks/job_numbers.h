#pragma once
// Numbers as job entry reads and shows them.
#include <string>

// Whole numbers are rounded half up: floor(x + 0.5).
double rounded(double value);
// The number form without its leading blank ("5", "-1", "5.5").
std::string plain_number(float value);
