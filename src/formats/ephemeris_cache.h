#pragma once
// The ephemeris cache: one folder of year files shared by every working directory that uses it,
// so that a machine computes each year once. A working directory uses the folder its setting
// file EPHCACHE.DAT names (one line, the folder's absolute path); a directory without that file
// uses the folder the environment variable QX_EPHEMERIS_CACHE names, if any; with neither, the
// working directory keeps its own year files. QXSETUP --cache and QXJOB --cache write the
// setting, --no-cache removes it.
//
// The cache holds complete year files only ("1985ALL.EPH", "1985ALL.PRE"), each published whole
// by a rename and never changed after; beside each, its lock file (the name followed by ".LCK")
// is taken while the year is computed, so one run computes it and the others wait for it.
#include <string>
#include <string_view>

#include "common/outcome.h"

inline constexpr std::string_view ephemeris_cache_file = "EPHCACHE.DAT";
inline constexpr const char* ephemeris_cache_variable = "QX_EPHEMERIS_CACHE";
inline constexpr std::string_view cache_lock_suffix = ".LCK";

// Whether a folder can be named as the cache: an absolute path of printable characters (the
// folder need not exist yet); a failure says what is wrong with it.
Outcome<Done> check_cache_folder(const std::string& folder);
// The folder as the setting keeps it: made absolute from the current directory and without
// "." or ".." steps or a final "/".
std::string cache_folder_of(const std::string& given);

// Where the current working directory keeps its year files: the cache folder, or "" for the
// working directory itself. A failure names the setting file or the variable when it is
// damaged, and the folder when it is not an existing folder.
Outcome<std::string> year_file_folder();

// Writes the setting file naming the folder into a directory ("" for the current one), or
// removes it; false on a write error.
bool write_ephemeris_cache(const std::string& directory, const std::string& folder);
bool remove_ephemeris_cache(const std::string& directory);

// What --cache FOLDER does for a working directory ("" for the current one): the folder made
// absolute (from the current directory), made when missing, and written into the setting. The
// folder as written, or why it cannot be the cache.
Outcome<std::string> use_ephemeris_cache(const std::string& directory, const std::string& given);
