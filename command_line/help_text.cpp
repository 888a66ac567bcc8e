#include "command_line/job_request.h"

namespace command_line {

const char* help_text() {
    return R"(usage: QXJOB [OPTIONS]
Runs one transit report job without the job entry dialog: writes the job as job entry would,
runs the stages in the working directory and writes the files asked for. Every value passes
the same checks as the dialog's answer to the same question.

The chart (exactly one of):
  --natal NAME          the input file NAME of the working directory (NAME.CHT, else NAME.NAT;
                        NAME.NAT and NAME.CHT are taken as NAME); a path with a "/" names a
                        natal data file elsewhere, copied in as the job's temporary natal data
  --world               world transits: no chart, transit-transit contacts only
  birth data, as the natal data dialog takes them (the job's temporary natal data file):
  --name TEXT           name, at most 24 characters
  --birth-date M/D/YYYY date of birth (required)
  --birth-time H:MM:SS  clock time on the 12-hour clock (required)
  --am-pm AM|PM         half of the day (AM when not given)
  --birth-zone ABBR     time zone abbreviation of the birth (required)
  --birth-zone-hours H  hours from Greenwich, + if west, for a zone the suite does not know
  --birth-delta-t S     delta T in seconds, for the years whose delta T job entry asks
  --house-system N      1 Koch (when not given), 2 Placidus, 3 Regiomontanus, 4 Campanus,
                        5 Meridian, 6 Topocentric, 7 Equal House, 8 Porphyry
  --place TEXT          place, at most 24 characters
  --latitude 42N22'30   degrees, N or S, minutes, seconds (required)
  --longitude 71W04     degrees, E or W, minutes, seconds (required)
  --zodiac T|S          tropical (when not given) or sidereal
  --save NAME           keep the birth data as NAME.NAT (replacing it and its old NAME.CHT)

The report:
  --from M/D/YYYY       starting date (required)
  --to M/D/YYYY         ending date (required)
  --zone ABBR           time zone of the report (required), as job entry takes it
  --zone-hours H        hours from Greenwich, + if west, for a zone the suite does not know
  --delta-t S           delta T of the period, for the starting years whose delta T is asked
  --houses              ingresses of the transiting bodies into the natal houses
  --transits            transit-transit contacts (always on for --world)
  --wheel               the natal chart wheel before the report
  --no-interpretations  no interpretation texts
  --precession          transits corrected for precession
  --format NAME         the format file NAME.FMT of the working directory (a path with a "/"
                        names one elsewhere); without it the default pairs are delineated
  --all-pairs           without --format: every pair, those of the Moon and the Node too

Where it runs and what it writes (paths are taken from the directory QXJOB starts in):
  --dir DIR             the working directory (the current directory when not given)
  --printer FILE        the job's printed pages, as appended to LPT1.PRN
  --pdf FILE            the job's printed pages as a PDF, on A4 paper
  --letter              the PDF on US Letter paper instead
  --ics FILE            iCalendar: an event per exact phenomenon, an all-day event per span
  --csv FILE            CSV with a header row, one row per printed phenomenon
  --json FILE           JSON, one document for the job (its schema is in the README)
  --help                this text
  --version             the program's version

Exit status: 0 done; 2 usage (an unknown option, a value missing, a required option missing);
3 bad input (a value job entry refuses, a file that does not exist); 4 run failure (the stages
stopped with a message, or a file asked for cannot be written).
)";
}

}  // namespace command_line
