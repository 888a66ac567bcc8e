#pragma once
// The ephemeris mode of a working directory. Classic mode computes every position with the
// suite's own series and tables; precise mode takes them from the Swiss Ephemeris and times
// every crossing on it to under a second. The setting file EPHMODE.DAT in the working directory
// holds one line, "PRECISE" or "CLASSIC"; without it (or with anything else) the mode is classic.
// `./qx setup --precise DIR` writes it, and every job run in that directory follows it.
#include <string>
#include <string_view>

enum class EphemerisMode { classic, precise };

inline constexpr std::string_view ephemeris_mode_file = "EPHMODE.DAT";

// The mode of the current working directory.
EphemerisMode working_directory_mode();
// The setting's one line, for the file and for the operator.
std::string_view ephemeris_mode_word(EphemerisMode mode);
// Writes the setting file into a directory ("" for the current one); false on a write error.
bool write_ephemeris_mode(const std::string& directory, EphemerisMode mode);
