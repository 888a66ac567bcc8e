#pragma once
// Year files after a recovered run, against complete year files computed in one go.
#include <cstdint>
#include <filesystem>
#include <string>

// The whole year file of the year, every day present, as the computation stage makes it when a
// report runs through the whole year. Computed in the current directory, which must hold the
// planet tables; no file of it is left there.
std::string complete_year_bytes(int16_t year);

// Empty when dir holds exactly one year file of the year (partial or complete) of the year's
// full length, whose days before and after the year and every day its map claims equal the
// complete year's, whose map sets no bit past the year and, under the complete name, every bit;
// otherwise what is wrong.
std::string year_file_problem(const std::filesystem::path& dir, int16_t year, const std::string& complete);

// True when the partial file of the year in dir claims every day of the year (it was completed
// but never renamed).
bool complete_under_partial_name(const std::filesystem::path& dir, int16_t year);
