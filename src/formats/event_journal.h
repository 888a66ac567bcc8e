#pragma once
// The event journal LPT1.EVT beside the printer file: when it is present, the report stage
// appends one record for each phenomenon it prints and one for the start of each job's report.
// It holds the facts as printed, so that calendar, spreadsheet and program files can be made
// from it after the run. A text file of CR LF lines: a header line, then records whose fields are
// separated by tabs (a tab, line end or backslash inside a field is written \t, \n, \r or \\).
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/files.h"

inline constexpr const char* event_journal_file_name = "LPT1.EVT";
inline constexpr const char* event_journal_header = "ORBWRIGHT event journal 1";
// The time column of a stationary contact (precise mode), as wide as a time text with its zone,
// and so the time text of its record.
inline constexpr std::string_view stationary_time_text = "Stationary   ";
// What a phenomenon is, as the journal's records and the report's pending entries number it: the
// transits' contacts and house ingresses, the sky events, and the phenomena of the techniques
// (formats/technique_request.h names their points, aspects and states).
enum PhenomenonKind : int {
    transit_natal_kind = 1,
    transit_transit_kind = 2,
    house_ingress_kind = 3,  // a transiting body into a house of the chart
    // The sky events, whose records carry their own last fields.
    station_kind = 4,
    sign_ingress_kind = 5,
    lunation_kind = 6,
    eclipse_kind = 7,
    void_moon_kind = 8,       // the Moon void of course
    progression_kind = 13,    // a progressed point: its aspects and its own events
    direction_kind = 14,      // a point directed by the solar arc: its aspects
    return_kind = 15,         // a solar (body 1) or lunar (body 2) return
};
inline constexpr PhenomenonKind first_sky_event_kind = station_kind;
inline constexpr PhenomenonKind last_sky_event_kind = void_moon_kind;
inline bool is_sky_event_kind(int kind) { return kind >= first_sky_event_kind && kind <= last_sky_event_kind; }
inline bool is_technique_kind(int kind) { return kind >= progression_kind && kind <= return_kind; }

// The start of one job's report ("J" record).
struct JournalJob {
    std::string title;              // the page header's title as printed
    bool compare_with_chart = false;
    std::string natal_name;
    double natal_julian_day = 0;    // of the birth, on the ephemeris time scale
    float natal_latitude = 0;       // degrees, south as 360 minus the value
    float natal_longitude = 0;      // degrees, west as 360 minus the value
    int chart_flags = 0;            // bits 0-3 house system, bit 4 sidereal
    std::string starting_date;      // job dates as stored: ' 3/ 1/1985'
    std::string ending_date;
    bool print_interpretations = false;
    bool precession_correction = false;
    int delta_t = 0;                // seconds
    bool sky_events = false;        // the job prints sky events (a last field only when it does)
};

// A position as printed: ' 11Pi02 R' is sign 12, 11 degrees, 2 minutes, retrograde.
struct JournalPosition {
    int sign = 0;  // 1 Aries to 12 Pisces; 0 when the point has no printed position
    int degrees = 0;
    int minutes = 0;
    bool retrograde = false;
};

// One printed phenomenon ("E" record). The bodies stand in the order the line names them: for a
// transit-transit aspect the lower-numbered body first.
struct JournalEvent {
    std::string date_text;          // the day heading it stands under: ' 3/05/1985'
    int minute = 0;                 // of that local day, 0 to 1440 (1440 ends the day)
    std::string time_text;          // as printed, zone abbreviation included: '11:28 AM EST '
    std::string zone_abbreviation;  // as printed, 4 characters
    float hours_from_greenwich = 0; // positive east: local clock = Universal Time + these hours
    PhenomenonKind kind{};
    int state = 0;                  // 0 exact, 1 entering, 2 leaving; an ingress 1 forward, 2 back
    int first = 0;                  // the transiting body named first
    JournalPosition first_position;
    int second = 0;                 // natal point, second transiting body, or house
    JournalPosition second_position; // a transit-transit contact only
    int aspect = 0;                 // aspect number, 0 for an ingress
    std::string aspect_name;        // without its blanks
    float aspect_angle = 0;         // degrees; the conjunction carries 360
    std::string text;               // the phenomenon text as printed
    std::string state_word;         // as printed at the end of the line
    std::vector<std::string> interpretation;  // the lines printed under it, trailing blanks cut
    // Sky events only, recorded after the interpretation: a solar eclipse's
    // magnitude, and the end of a void-of-course Moon as it would be printed.
    double magnitude = 0;
    std::string until_date_text;
    int until_minute = 0;
    std::string until_time_text;
    float until_hours_from_greenwich = 0;
};

struct EventJournal {
    FileHandle handle;
    bool failed = false;
};

// Opens the journal for appending when it is present; otherwise the journal stays closed and
// nothing is recorded.
EventJournal open_event_journal();
void record_job(EventJournal& journal, const JournalJob& job);
void record_event(EventJournal& journal, const JournalEvent& event);
// Flushes and closes; false when anything written failed.
bool close_event_journal(EventJournal& journal);

std::string journal_line(const JournalJob& job);
std::string journal_line(const JournalEvent& event);

// One job's report as the journal holds it: the last job record and the events after it.
struct JournalReport {
    JournalJob job;
    std::vector<JournalEvent> events;
    int job_records = 0;  // in the whole journal, this job's included
};
// Reads a journal; nothing when the file is missing, has no header, holds no job record or has
// a record that cannot be read.
std::optional<JournalReport> read_event_journal(const std::string& name);

// The same report read record by record, for a journal too long to hold whole: opening checks
// every record and stops after the last job record, each call of next_journal_event then gives
// the next event.
struct JournalReader {
    FileHandle handle;
    int job_records = 0;  // in the whole journal, the job read included
};
std::optional<JournalJob> open_journal_report(JournalReader& reader, const std::string& name);
// False after the last event.
bool next_journal_event(JournalReader& reader, JournalEvent& event);
// The journal made anew with only its header; false on an error.
bool start_event_journal(const std::string& name);
