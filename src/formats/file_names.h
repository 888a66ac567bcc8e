#pragma once
// Every fixed name of the working directory and every rule that makes one name from another.
// The suite's own temporaries hold a "$", which no name the operator types can hold.
#include <string>
#include <string_view>

#include "formats/ephemeris_mode.h"

inline constexpr const char* job_control_file_name = "I!FCF";
// The job control file is rewritten under this name and renamed over it.
inline constexpr const char* job_control_work_file_name = "$$$$$$$$.$$$";

// A job's own natal data and chart when the operator keeps no file of them: the job's numbered
// natal data file "D$A$T$A$.N" is renamed to "D$A$T$A$.NAT" when its job comes up, and its chart
// is "D$A$T$A$.CHT".
inline constexpr const char* temporary_natal_prefix = "D$A$T$A$";
inline constexpr const char* temporary_natal_name = "D$A$T$A$.NAT";
inline constexpr const char* temporary_chart_name = "D$A$T$A$.CHT";
// Followed by the run's temporary number: a job's own natal data file and format file.
inline constexpr std::string_view input_temporary_prefix = "D$A$T$A$.";
inline constexpr std::string_view format_temporary_prefix = "F$O$R$M$.";

inline constexpr const char* natal_extension = ".NAT";
inline constexpr const char* chart_extension = ".CHT";
inline constexpr const char* format_extension = ".FMT";
// Year files of the classic mode (and the planet tables), of the precise mode, the compiled
// delineation files, and the suffix of a file set aside as damaged.
inline constexpr const char* classic_year_extension = ".EPH";
inline constexpr const char* precise_year_extension = ".PRE";
inline constexpr const char* delineation_extension = ".DYS";
inline constexpr const char* damaged_file_suffix = ".BAD";

// The aspect table and the title lines of the chart wheel, kept by their editors.
inline constexpr const char* aspect_file_name = "ASPECT.DAT";
inline constexpr const char* title_file_name = "TITLE.FIL";

// The name with its last 4 characters (the extension with its point) replaced by ".CHT".
std::string chart_file_name_of(const std::string& name);
// The chart file name with its extension replaced by ".NAT"; empty when the name is too short to
// have one.
std::string natal_file_name_of(const std::string& chart_file_name);

// A year's file: its year digits and "ALL" once every day is present, "PART" before, with
// ".EPH" in classic mode and ".PRE" in precise mode, so a classic file never changes.
std::string complete_year_file_name(const std::string& year_text, EphemerisMode mode);
std::string partial_year_file_name(const std::string& year_text, EphemerisMode mode);
// Where a damaged file is set aside: its name followed by ".BAD" (a file of that name before is
// replaced).
std::string damaged_file_name(const std::string& name);
// The mode a year file name belongs to, from its extension.
EphemerisMode mode_of_year_file(const std::string& name);

// A name the operator gives a file of the working directory, without its extension: 1 to 20
// characters from A-Z, 0-9, "_" and "-" (after upper-casing).
bool is_plain_file_name(std::string_view name);
// The input file of a job as job entry writes it: "none", a plain name with ".NAT" or ".CHT", a
// numbered temporary or the job's renamed temporaries.
bool is_job_input_file_name(std::string_view name);
// The format file of a job: a plain name with ".FMT" or a numbered temporary.
bool is_job_format_file_name(std::string_view name);
// A prefix followed by one or more digits.
bool is_numbered_temporary(std::string_view name, std::string_view prefix);
