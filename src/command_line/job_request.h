#pragma once
// A job given on the command line: the options as typed, before job entry's validations.
#include <optional>
#include <string>
#include <vector>

#include "formats/ephemeris_mode.h"
#include "formats/technique_request.h"

namespace command_line {

// Exit statuses of QXJOB.
inline constexpr int exit_done = 0;
inline constexpr int exit_usage = 2;      // an option unknown, missing its value, or missing
inline constexpr int exit_bad_input = 3;  // a value job entry refuses, or a file that is not there
inline constexpr int exit_run_failed = 4; // the stages stopped, or an output file cannot be written
inline constexpr int exit_directory_busy = 5;  // another run holds the working directory; nothing written

// A command refused, or a run that failed: the message QXJOB prints and the status it exits with.
struct Refusal {
    int status = exit_bad_input;
    std::string message;
};

// Birth data typed as the natal data dialog's items take them.
struct BirthOptions {
    std::string name;
    std::string date;        // M/D/YYYY, YYYY-MM-DD, today or tomorrow
    std::string time;        // H:MM:SS on the 24-hour clock, or on the 12-hour clock with am_pm
    std::optional<std::string> am_pm;
    std::optional<std::string> repeated;    // earlier or later: a clock time that came twice
    std::string zone;
    std::optional<std::string> zone_hours;  // for an abbreviation the zone routine does not know
    std::optional<std::string> delta_t;     // for a birth year whose delta T is asked
    std::string house_system = "1";
    std::string place;
    std::string latitude;    // 42N22'30, 42.375 or the number of a place of the atlas
    std::string longitude;   // 71W04, -71.07
    std::string zodiac = "T";
    std::optional<std::string> save_as;     // NAME: kept as NAME.NAT instead of a temporary file
};

struct JobRequest {
    // What the report is compared against: exactly one of these.
    std::optional<std::string> natal;        // NAME of the working directory, or a path to a .NAT
    std::optional<BirthOptions> birth;
    bool world = false;

    bool houses = false;
    bool transits = false;
    bool wheel = false;
    std::optional<std::string> format;       // NAME of the working directory, or a path to a .FMT
    bool all_pairs = false;                  // every pair delineated, the Moon and the Node too
    bool sky_events = false;                 // stations, sign ingresses, lunations, eclipses, void Moon
    bool void_with_outer_planets = false;    // Uranus, Neptune and Pluto count for the void Moon
    std::string from;
    std::string to;
    std::string zone;
    std::optional<std::string> zone_hours;
    std::optional<std::string> delta_t;
    bool interpretations = true;
    bool precession = false;
    // Progressions, directions and returns; the return place as typed.
    TechniqueRequest techniques;
    std::optional<std::string> return_place;
    std::optional<std::string> return_latitude;   // 48N51
    std::optional<std::string> return_longitude;  // 2E21

    // Where the run happens and what it writes; paths are the caller's.
    std::optional<std::string> directory;
    std::optional<std::string> printer_copy;
    std::optional<std::string> pdf;
    bool letter = false;
    std::optional<std::string> ics;
    bool no_spans = false;                   // the calendar without the all-day events of the spans
    std::optional<std::string> spans_ics;    // the spans in a calendar file of their own
    std::optional<std::string> alarm;        // minutes before each exact event of the calendar
    std::optional<std::string> csv;
    std::optional<std::string> json;
    // The pictures: the drawn wheel, the timeline of the spans and the typeset report.
    std::optional<std::string> wheel_svg;
    std::optional<std::string> wheel_png;
    std::optional<std::string> timeline_svg;
    std::optional<std::string> timeline_png;
    std::optional<std::string> report_pdf;
    bool timeline_moon = false;              // the Moon's contacts on the timelines too
    // Folders for the drawn wheels of the return charts, a file per chart.
    std::optional<std::string> return_wheels_svg;
    std::optional<std::string> return_wheels_png;
    std::optional<std::string> bi_wheel;     // YYYY-MM-DDTHH:MM, UTC: transits on an outer ring
    // --precise or --classic: the working directory's ephemeris mode, from this run on.
    std::optional<EphemerisMode> mode;
    bool both_modes = false;
    // --cache FOLDER or --no-cache: where the working directory keeps its year files, from
    // this run on (the folder as typed).
    std::optional<std::string> cache;
    bool no_cache = false;
    // --summary: on success, the pages printed and the files written, on standard error.
    bool summary = false;
};

struct ParsedCommandLine {
    JobRequest request;
    bool help = false;
    bool version = false;
    std::optional<std::string> error;  // a usage error
};

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments);
// The --help and --version texts, in the form every program of the suite shows them.
std::string help_text();
// Every option the command line takes, as typed.
std::vector<std::string> option_names();
std::string version_text();

}  // namespace command_line
