/*
 * Supplies the help and version texts of QXJOB from one constant block of strings. Both functions
 * pass that block to the global functions of the same names, which return the finished text.
 * Nothing in the code ties the wording to the option table or to the checks made while parsing and
 * entering the job, so a changed option, default or limit has to be changed here by hand as well.
 */
#include "command_line/job_request.h"
#include "common/program_about.h"

namespace command_line {

namespace {

// The five strings fill ProgramAbout by position, ending with the options and the exit codes.
// Adjacent literals join into one string, so the few commas are what separate the sections;
// dropping one would merge two sections and shift those after it. In the options section the
// descriptions start after 24 characters, with blanks filling up shorter options. The words
// "required" and "exactly one of" mirror missing_values, and the text on --all-pairs mirrors
// format_file, which ignores that option when --format is given.
const ProgramAbout about = {
    "QXJOB", "OPTIONS",
    "Runs one transit report job without the job entry dialog: writes the job as\n"
    "job entry would, runs the stages in the working directory and writes the files\n"
    "asked for. Every value passes the same checks as the dialog's answer to the\n"
    "same question.\n",
    "The chart (exactly one of):\n"
    "  --natal NAME          the input file NAME of the working directory\n"
    "                        (NAME.CHT, else NAME.NAT; NAME.NAT and NAME.CHT are\n"
    "                        taken as NAME); a path with a \"/\" names a natal data\n"
    "                        file elsewhere, copied in as the job's temporary natal\n"
    "                        data\n"
    "  --world               world transits: no chart, transit-transit contacts only\n"
    "  birth data, as the natal data dialog takes them (the job's temporary natal\n"
    "  data file):\n"
    "  --name TEXT           name, at most 24 characters\n"
    "  --birth-date M/D/YYYY date of birth (required)\n"
    "  --birth-time H:MM:SS  clock time on the 12-hour clock (required)\n"
    "  --am-pm AM|PM         half of the day (AM when not given)\n"
    "  --birth-zone ABBR     time zone abbreviation of the birth (required)\n"
    "  --birth-zone-hours H  hours from Greenwich, + if west, for a zone the suite\n"
    "                        does not know\n"
    "  --birth-delta-t S     delta T in seconds, for the years whose delta T job\n"
    "                        entry asks\n"
    "  --house-system N      1 Koch (when not given), 2 Placidus, 3 Regiomontanus,\n"
    "                        4 Campanus, 5 Meridian, 6 Topocentric, 7 Equal House,\n"
    "                        8 Porphyry\n"
    "  --place TEXT          place, at most 24 characters\n"
    "  --latitude 42N22'30   degrees, N or S, minutes, seconds (required)\n"
    "  --longitude 71W04     degrees, E or W, minutes, seconds (required)\n"
    "  --zodiac T|S          tropical (when not given) or sidereal\n"
    "  --save NAME           keep the birth data as NAME.NAT (replacing it and its\n"
    "                        old NAME.CHT)\n"
    "\n"
    "The report:\n"
    "  --from M/D/YYYY       starting date (required)\n"
    "  --to M/D/YYYY         ending date (required)\n"
    "  --zone ABBR           time zone of the report (required), as job entry takes\n"
    "                        it\n"
    "  --zone-hours H        hours from Greenwich, + if west, for a zone the suite\n"
    "                        does not know\n"
    "  --delta-t S           delta T of the period, for the starting years whose\n"
    "                        delta T is asked\n"
    "  --houses              ingresses of the transiting bodies into the natal\n"
    "                        houses\n"
    "  --transits            transit-transit contacts (always on for --world)\n"
    "  --wheel               the natal chart wheel before the report\n"
    "  --no-interpretations  no interpretation texts\n"
    "  --precession          transits corrected for precession\n"
    "  --format NAME         the format file NAME.FMT of the working directory (a\n"
    "                        path with a \"/\" names one elsewhere); without it the\n"
    "                        default pairs are delineated\n"
    "  --all-pairs           without --format: every pair, those of the Moon and the\n"
    "                        Node too\n"
    "\n"
    "Where it runs and what it writes (paths are taken from the directory QXJOB\n"
    "starts in):\n"
    "  --dir DIR             the working directory (the current directory when not\n"
    "                        given)\n"
    "  --printer FILE        the job's printed pages, as appended to LPT1.PRN\n"
    "  --pdf FILE            the job's printed pages as a PDF, on A4 paper\n"
    "  --letter              the PDF on US Letter paper instead\n"
    "  --ics FILE            iCalendar: an event per exact phenomenon, an all-day\n"
    "                        event per span\n"
    "  --csv FILE            CSV with a header row, one row per printed phenomenon\n"
    "  --json FILE           JSON, one document for the job (its schema is in the\n"
    "                        README)\n"
    "\n",
    "  0  done\n"
    "  3  bad input (a value job entry refuses, a file that does not exist)\n"
    "  4  run failure (the stages stopped with a message, or a file asked for cannot\n"
    "     be written)\n"
    "  5  another program of the suite is running in the working directory (nothing\n"
    "     was written)\n"};

}  // namespace

// The leading :: names the global function that takes a ProgramAbout; the one defined here has the
// same name but no parameter.
std::string help_text() { return ::help_text(about); }
// Passes the same block as the help does, so an edit to it reaches both calls.
std::string version_text() { return ::version_text(about); }

}  // namespace command_line
