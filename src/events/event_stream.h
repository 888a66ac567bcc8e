#pragma once
// The event stream of one job's report: every printed phenomenon with its UTC instant, its local
// time as printed and the names of what it relates, and the spans from entering to leaving an
// orb with their exact passes. It is made from the event journal the report stage kept, and the
// iCalendar, CSV and JSON writers write it (events/event_files.h).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/outcome.h"
#include "formats/event_journal.h"

namespace events {

// Instants are whole minutes since 1970-01-01 00:00 UTC, the precision of the printed times.
using Minutes = int64_t;

// A report date text ' 3/05/1985' (or a job date ' 3/ 5/1985'); nothing when it is not a date.
std::optional<CivilDate> date_of_text(const std::string& text);

// "1985-03-05T16:28:00Z"; local ones without the Z, and the date alone.
std::string utc_text(Minutes instant);
std::string local_text(Minutes local);
std::string iso_date(const CivilDate& date);
// "-05:00" for -300 minutes.
std::string offset_text(int offset_minutes);

struct StreamPhenomenon {
    JournalEvent printed;
    std::string uid;
    Minutes utc = 0;
    Minutes local = 0;          // the printed local clock time, midnight 1440 as the next day's 0:00
    CivilDate printed_date;     // the day heading it stands under
    int utc_offset_minutes = 0; // local clock minus UTC for this instant
    std::string summary;        // the printed text without positions: 'Trans. Sun square Natal Uranus'
    std::string span_uid;       // the span it belongs to, if any
    std::optional<Minutes> until_utc;  // a void-of-course Moon: when it ends
    // Precise mode: the contact was stationary, printed with "Stationary" in place of its time.
    // Its computed minute means nothing, so the files give its printed day instead of a time.
    bool stationary = false;
};

// What the files say of a stationary contact's time.
inline constexpr const char* stationary_time_note =
    "Stationary: the contact's time is not defined to the minute; only its day is given.";

// The instant of a phenomenon in the files: its UTC time, or for a stationary contact the day
// it is printed under ("1985-03-05").
std::string instant_text(const StreamPhenomenon& p);

// One contact from entering its orb to leaving it, by the numbers of its phenomena in the
// stream. A span whose entering (or leaving) lies outside the period has none.
struct StreamSpan {
    std::string uid;
    std::string summary;
    std::optional<std::size_t> entering;  // index into the phenomena
    std::optional<std::size_t> leaving;
    std::vector<std::size_t> exact;
    // A void-of-course Moon: a span from its phenomenon (entering) until the Moon enters the next
    // sign, which is no printed phenomenon.
    std::optional<Minutes> until;
};

struct EventStream {
    JournalJob job;
    CivilDate period_start;
    CivilDate period_end;
    std::vector<StreamPhenomenon> phenomena;  // in print order
    std::vector<StreamSpan> spans;            // in order of their first phenomenon
};

// Refused, with the reason, when a record of the journal does not hold a date or its values:
// "the job's period is not a pair of dates", "a phenomenon of the journal cannot be read: "
// and its date and text.
Outcome<EventStream> event_stream(const JournalReport& report);

// The same stream made from the journal's events in print order, one at a time, so that a
// report of any length needs no more memory than the contacts in orb at once (the files are
// written so, events/event_files.h). A span then carries what the files say of its phenomena.
struct SpanMoment {
    std::string instant;  // as instant_text gives it
    Minutes local = 0;
    std::string printed_moment;  // '3/05/1985 11:28 AM EST'
};
struct SpanRecord {
    std::string uid;
    std::string summary;
    PhenomenonKind kind{};  // a contact's (transit-natal, transit-transit, a technique's) or a void Moon's
    int first = 0;     // the transiting (progressed, directed) point named first
    int second = 0;    // natal point or second transiting body
    int aspect = 0;    // the aspect's number in the aspect table
    std::string aspect_name;
    float aspect_angle = 0;
    std::optional<SpanMoment> entering;
    std::optional<SpanMoment> leaving;
    std::vector<SpanMoment> exact;
    // A void-of-course Moon: its phenomenon's UTC instant and the end, and what the calendar says
    // of it (events/event_files.h sky_description).
    std::optional<Minutes> until;
    Minutes begins_utc = 0;
    std::string description;
};
// A span of a stream held in memory, as the files take it.
SpanRecord span_record(const EventStream& stream, const StreamSpan& span);

// What every phenomenon of a job's stream shares.
struct StreamJob {
    JournalJob job;
    CivilDate period_start;
    CivilDate period_end;
    std::string chart;  // what makes this chart's phenomena differ from another's
};
// Refused when the job's period is not a pair of dates.
Outcome<StreamJob> stream_job(const JournalJob& job);
StreamJob stream_job_of(const EventStream& stream);

// A span is named by its first exact pass, which may come long after its first phenomenon, and
// whether a span opened without an entering line (in orb when the period began) ends with a
// leaving one is known only at its end; so the events are read twice: the first pass names the
// spans, the second makes each phenomenon with its span and hands over each span as it is done.
// What either pass keeps grows with the contacts in orb at once, and the names with the spans of
// the report (a number and a hash each).
struct SpanBook {
    const StreamJob* job = nullptr;
    std::size_t next = 0;  // the number of the next phenomenon, from 0
    struct Open {
        std::size_t first = 0;  // the number of its first phenomenon
        bool has_uid = false;
        SpanRecord record;
        StreamSpan members;
        // The first pass: what names the span.
        bool entered = false;                 // opened by an entering line
        int64_t first_window = 0;             // of its first phenomenon
        std::optional<int64_t> exact_window;  // of its first exact pass
    };
    std::map<std::string, Open> open;  // by contact
    // A contact's spans, and its passes in one state, follow one another in time: each keeps the
    // window of the last one and how many of that window came before.
    std::map<std::string, std::pair<int64_t, int>> last_window;
    // The identifier of every span by the number of its first phenomenon, in that order; a
    // contact printed only as exact passes (an aspect mentioned only when exact) has none.
    std::vector<std::pair<std::size_t, uint64_t>> span_uids;
};
struct DoneSpan {
    std::size_t first = 0;  // spans stand in the order of their first phenomena, the void Moons last
    SpanRecord record;
    StreamSpan members;
};
// The order of the spans in the files.
bool stands_before(const DoneSpan& a, const DoneSpan& b);
// The first pass: refused, with the reason, for a record that holds no phenomenon.
Outcome<Done> note_span_endings(SpanBook& book, const JournalEvent& e);
// Between the passes: the spans still in orb named, the book made ready for the second.
void begin_second_pass(SpanBook& book);
// The second pass: the phenomenon, with the spans it ends (those without an entering or a
// leaving line dropped) appended to done; refused as the first pass refuses.
Outcome<StreamPhenomenon> stream_phenomenon(SpanBook& book, const JournalEvent& e, std::vector<DoneSpan>& done);
// After the last phenomenon: the spans still in orb.
void end_of_stream(SpanBook& book, std::vector<DoneSpan>& done);

// Names of a phenomenon's values as the files write them.
// "transit-natal", "transit-transit", "ingress"; the sky events "station", "sign-ingress",
// "lunation", "eclipse", "void-of-course".
std::string kind_name(int kind);
// "exact", "entering", "leaving"; a station "retrograde" or "direct", a sign ingress "exact", a
// lunation "new-moon", "first-quarter", "full-moon" or "last-quarter", an eclipse
// "total-solar", "annular-solar", "hybrid-solar", "partial-solar", "total-lunar",
// "partial-lunar" or "penumbral-lunar", a void Moon "begins".
std::string state_name(const JournalEvent& e);
// House and sign ingresses: "forward" or "backward"; else "".
std::string direction_name(const JournalEvent& e);
bool is_sky_event(const JournalEvent& e);
// Eclipses: "solar" or "lunar", and "total", "annular", "hybrid", "partial" or "penumbral".
std::string eclipse_body_name(const JournalEvent& e);
std::string eclipse_type_name(const JournalEvent& e);
// The natal point a station or an eclipse falls on, 0 for none; the natal point of a
// transit-natal contact.
int natal_point_of(const JournalEvent& e);
// Degrees of ecliptic longitude of a printed position, to its arc minute.
double longitude_of(const JournalPosition& p);
// ' 11Pi02 R' without the leading blank: '11Pi02 R'.
std::string position_text(const JournalPosition& p);

}  // namespace events
