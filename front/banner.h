#pragma once
// The banner of job entry: a box of 79 columns with the product title, and the keys it waits for.
#include <string>
#include <vector>

#include "common/console.h"

std::vector<std::string> banner_lines();
void show_banner(Console& console);
