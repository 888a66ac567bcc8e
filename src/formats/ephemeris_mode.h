#pragma once
// The ephemeris mode of a working directory. Classic mode computes every position with the
// suite's own series and tables; precise mode takes them from the Swiss Ephemeris and times
// every crossing on it to under a second. The setting file EPHMODE.DAT in the working directory
// holds one line, "PRECISE" or "CLASSIC" (read in any case, blanks around the word allowed);
// without it the mode is classic. `./qx setup --precise DIR` writes it, and every job run in that
// directory follows it.
#include <string>
#include <string_view>

#include "common/outcome.h"

enum class EphemerisMode { classic, precise };

inline constexpr std::string_view ephemeris_mode_file = "EPHMODE.DAT";

// The mode of the current working directory, checked: a setting file that is empty, holds
// another word or more than one line, or is not a file at all gives a message naming it.
Outcome<EphemerisMode> read_working_directory_mode();
// The same for what only shows the mode (the banner, the job review): a damaged setting shows
// as classic there, and the job interpreter stops the job with the message above.
EphemerisMode working_directory_mode();
// The setting's one line, for the file and for the operator.
std::string_view ephemeris_mode_word(EphemerisMode mode);
// Writes the setting file into a directory ("" for the current one); false on a write error.
bool write_ephemeris_mode(const std::string& directory, EphemerisMode mode);
