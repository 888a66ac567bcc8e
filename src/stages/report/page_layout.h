#pragma once
// The printed report: pages of 60 lines (header, content, foot on line 60, form feed), day
// headings, phenomenon lines with their date, time and position texts, and the printing of one
// day's pending phenomena.
#include <string>

#include "formats/event_journal.h"
#include "common/printer.h"
#include "common/state_block.h"
#include "stages/report/ephemeris_window.h"
#include "stages/report/transit_search.h"

namespace report {

inline constexpr int line_limit = 58;

struct TechniqueRun;  // stages/report/progressed_search.h

struct ReportPage {
    Printer printer;
    bool day_heading_pending = true;
    std::string date_text;  // date text of the day being reported, as last formed
    long date_key = 0;      // the same date as year * 10000 + month * 100 + day
    EventJournal journal;   // open only when the event journal is kept
    std::string zone_name;  // a zone of the tz database the times follow; empty for fixed hours
    TechniqueRun* techniques = nullptr;  // the job's progressions, directions and returns, if any
};

// The printed day, minute and zone abbreviation of a pending entry. With fixed hours they are the
// entry's own; in a zone of the tz database (the entry timed in Greenwich time) they are the
// zone's time at the entry's instant, the offset rounded to whole minutes, and the zone's
// abbreviation of that moment.
struct PrintedTime {
    int day = 0;
    int minute = 0;
    std::string abbreviation;
    float hours_from_greenwich = 0;  // positive east, in force at the entry's instant
};
PrintedTime printed_time(const Phenomenon& entry, const StageStateBlock& block, const ReportPage& page);

// Centring column of a text: (81 - length) / 2, an exact half rounded up.
int centre_column(std::size_t length);
// The abbreviation of a tz database zone as a report prints it after a time: filled with blanks
// to 4 characters, and one blank after a longer one ("AEST "), so it never runs into the text;
// an offset without an abbreviation in full ("+1245 "), "+0530" as "+530 ".
std::string printed_zone_abbreviation(std::string_view abbreviation);
// Moves to a column; a column already passed ends the line first, and that line is counted.
void move_to_report_column(ReportPage& page, StageStateBlock& block, int column);

// The date text of day n' = day + shift of the current year: ' 3/05/1985'. Day 0 of a month
// is the last day of the month before; month 13 is January of the next year.
std::string report_date_text(int16_t month, int16_t day, int16_t year, const StageStateBlock& block);
// Sets the working date of the current day and the date text of the day being reported.
void date_of_current_day(StageStateBlock& block, ReportPage& page, int day_shift);

std::string time_text(int minute, const std::string& zone_abbreviation);

struct PositionText {
    int degrees = 0;  // in sign
    int sign = 1;
    int minutes = 0;
    bool retrograde = false;
};
std::string position_text(const PositionText& p);
// The position of a longitude (degrees, 0 ... 360; the classic mode's single-precision values
// exactly as they are): minutes rounded, carried into the next sign.
PositionText position_of_longitude(double lambda, bool retrograde);
// The position of transiting body b at minute t of the entry's day r, interpolated in the window
// that holds day current.
PositionText body_position(int body, const Phenomenon& entry, const DayWindow& window,
                           const StageStateBlock& block);
// The position text of an exact transit-transit entry's higher-numbered body, after the lower one.
PositionText matched_to_lower(PositionText higher, const PositionText& lower, float aspect_angle);

// The position texts of a phenomenon line in the order it names the bodies: the transiting body
// (for a transit-transit aspect the lower-numbered one), then the higher-numbered body of a
// transit-transit aspect, matched to the lower one when exact.
struct PhenomenonPositions {
    PositionText first;
    PositionText second;
};
PhenomenonPositions phenomenon_positions(const Phenomenon& entry, const DayWindow& window,
                                         const StageStateBlock& block);
std::string phenomenon_text(const Phenomenon& entry, const PhenomenonPositions& positions,
                            const StageStateBlock& block);
std::string phenomenon_text(const Phenomenon& entry, const DayWindow& window,
                            const StageStateBlock& block);
// "Exact", "Entering orb" or "Leaving orb"; an ingress always prints "Exact".
std::string_view printed_state_word(const Phenomenon& entry);

// A phenomenon line: the day heading when it is pending, an empty line, the time text, the
// phenomenon text centred and the state word ending in column 80; a line without a state word
// (most sky events) ends after its text.
void print_phenomenon_line(ReportPage& page, StageStateBlock& block, std::string_view state_word,
                           const std::string& time, const std::string& text);

// "Daily transits for NAME, <starting date> - <ending date>", "P/C " in front with the precession
// correction; "World transits, ..." without a chart.
std::string report_title(const StageStateBlock& block);
void page_header(ReportPage& page, StageStateBlock& block);
void page_end(ReportPage& page, StageStateBlock& block);
void page_fit(ReportPage& page, StageStateBlock& block, int text_lines);
void day_heading(ReportPage& page, StageStateBlock& block);

// Prints the pending phenomena of the day being reported and removes those of that day and
// earlier ones.
void print_day(ReportPage& page, StageStateBlock& block, const DayWindow& window, int day_shift);

}  // namespace report
