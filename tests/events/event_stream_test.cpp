// The event journal read back as written, the stream's instants and spans, and the CSV quoting.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "formats/event_journal.h"
#include "formats/technique_request.h"
#include "events/event_files.h"
#include "events/event_stream.h"
#include "tests/support/work_dir.h"

namespace {

// The job behind the streams below. The chart's name has a part in the uids, so tests that compare
// uids change it on purpose.
JournalJob natal_job() {
    JournalJob job;
    job.title = "Daily transits for John Smith,  3/ 1/1985 -  3/31/1985";
    job.compare_with_chart = true;
    job.natal_name = "John Smith";
    job.natal_julian_day = 2445866.60486111;
    job.natal_latitude = 42.3666687f;
    job.natal_longitude = 288.933319f;
    job.chart_flags = 1;
    job.starting_date = " 3/ 1/1985";
    job.ending_date = " 3/31/1985";
    job.delta_t = 55;
    return job;
}

// Transiting Sun (1) square natal Uranus (8) in the given state, on a March day and minute, EST.
JournalEvent sun_square_uranus(int day, int minute, int state) {
    JournalEvent e;
    e.date_text = " 3/" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/1985";
    e.minute = minute;
    e.time_text = "11:28 AM EST ";
    e.zone_abbreviation = "EST ";
    e.hours_from_greenwich = -5;
    e.kind = transit_natal_kind;
    e.state = state;
    e.first = 1;
    e.first_position = {12, 11, 2, false};
    e.second = 8;
    e.aspect = 3;
    e.aspect_name = "square";
    e.aspect_angle = 90;
    e.text = "Trans. Sun 11Pi02 square Natal Uranus";
    e.state_word = state == 0 ? "Exact" : state == 1 ? "Entering orb" : "Leaving orb";
    return e;
}

events::EventStream stream_of(const std::vector<JournalEvent>& printed) {
    const Outcome<events::EventStream> result = events::event_stream({natal_job(), printed});
    EXPECT_TRUE(result) << result.message;
    return result.value.value_or(events::EventStream{});
}

TEST(EventJournal, RecordsReadBackAsWritten) {
    TempWorkDir dir;
    ASSERT_TRUE(start_event_journal(event_journal_file_name));
    JournalEvent pair = sun_square_uranus(5, 1440, 0);
    pair.kind = transit_transit_kind;
    pair.second = 5;
    pair.second_position = {4, 11, 2, true};
    pair.text = "Trans. Sun 11Pi02 square Trans. Mars 11Cn02 R";
    // Texts with the journal's own separators in them.
    pair.interpretation = {"A tab\there, a backslash \\ and", "", "or if negative", "a CR\r"};
    {
        EventJournal journal = open_event_journal();
        ASSERT_TRUE(journal.handle);
        record_job(journal, natal_job());
        record_event(journal, sun_square_uranus(1, 688, 1));
        record_event(journal, pair);
        ASSERT_TRUE(close_event_journal(journal));
    }
    const std::optional<JournalReport> report = read_event_journal(event_journal_file_name);
    ASSERT_TRUE(report);
    EXPECT_EQ(journal_line(report->job), journal_line(natal_job()));
    EXPECT_EQ(report->job.natal_julian_day, natal_job().natal_julian_day);
    ASSERT_EQ(report->events.size(), 2u);
    EXPECT_EQ(journal_line(report->events[0]), journal_line(sun_square_uranus(1, 688, 1)));
    EXPECT_EQ(report->events[1].interpretation, pair.interpretation);
    EXPECT_TRUE(report->events[1].second_position.retrograde);
}

TEST(EventJournal, AbsentJournalRecordsNothing) {
    TempWorkDir dir;
    EventJournal journal = open_event_journal();
    EXPECT_FALSE(journal.handle);
    record_event(journal, sun_square_uranus(1, 0, 0));
    EXPECT_TRUE(close_event_journal(journal));
    EXPECT_FALSE(file_present(event_journal_file_name));
}

TEST(EventJournal, UnreadableJournalsGiveNothing) {
    TempWorkDir dir;
    // In turn: no header, an event cut off after its date, an event where the job should come
    // first, and an unknown record letter. Each spoils the whole journal; no part of it is
    // returned.
    for (const std::string& bytes :
         {std::string("no header\r\n"), std::string(event_journal_header) + "\r\nE\t 3/01/1985\r\n",
          std::string(event_journal_header) + "\r\n" + journal_line(sun_square_uranus(1, 0, 0)) + "\r\n",
          std::string(event_journal_header) + "\r\nX\r\n"}) {
        write_file(event_journal_file_name, bytes);
        EXPECT_FALSE(read_event_journal(event_journal_file_name)) << bytes;
    }
}

TEST(EventStream, InstantsAreTheLocalTimeLessTheZoneHours) {
    struct Case {
        const char* date;
        int minute;
        // Hours east of Greenwich, so zones to the west are negative. UTC is the local time minus
        // this: 11:28 less -5 hours is 16:28.
        float hours_east;
        const char* utc;
        const char* local;
    };
    // The second case ends a year: minute 1440 of December 31 is midnight on January 1, 05:00 UTC.
    // The third goes back over the year's end, as 5.5 hours before midnight is 18:30 the day
    // before. The last needs a leap day.
    for (const Case& c : std::vector<Case>{
             {" 3/01/1985", 688, -5.0f, "1985-03-01T16:28:00Z", "1985-03-01T11:28:00"},
             {"12/31/1985", 1440, -5.0f, "1986-01-01T05:00:00Z", "1986-01-01T00:00:00"},
             {" 1/01/1986", 0, 5.5f, "1985-12-31T18:30:00Z", "1986-01-01T00:00:00"},
             {" 2/29/1984", 30, 0.0f, "1984-02-29T00:30:00Z", "1984-02-29T00:30:00"},
         }) {
        JournalEvent e = sun_square_uranus(1, c.minute, 0);
        e.date_text = c.date;
        e.hours_from_greenwich = c.hours_east;
        const events::EventStream s = stream_of({e});
        ASSERT_EQ(s.phenomena.size(), 1u);
        EXPECT_EQ(events::utc_text(s.phenomena[0].utc), c.utc) << c.date << " " << c.minute;
        EXPECT_EQ(events::local_text(s.phenomena[0].local), c.local);
    }
    // The offset is in minutes. The sign is written once in front, so -330 gives -05:30, and zero
    // takes a plus.
    EXPECT_EQ(events::offset_text(-330), "-05:30");
    EXPECT_EQ(events::offset_text(0), "+00:00");
}

TEST(EventStream, SpansRunFromEnteringToLeaving) {
    // States in print order for one contact; the spans expected as (entering?, exact passes,
    // leaving?).
    struct Case {
        std::vector<int> states;
        std::vector<std::tuple<bool, int, bool>> spans;
    };
    // State 1 opens a span, 0 adds an exact pass and 2 closes it. A pass with no entering before
    // it still belongs to the span that a later leaving closes, as in the third case.
    for (const Case& c : std::vector<Case>{
             {{1, 0, 2}, {{true, 1, true}}},
             {{1, 0, 0, 0, 2}, {{true, 3, true}}},         // a retrograde loop: three passes
             {{0, 2, 1, 0}, {{false, 1, true}, {true, 1, false}}},  // in orb at both ends
             {{1, 2}, {{true, 0, true}}},                  // into the orb and out, never exact
             {{0, 0}, {}},                                 // exact only: no orb, no span
             {{2}, {{false, 0, true}}},
         }) {
        std::vector<JournalEvent> printed;
        // Each state falls on the next day at the same minute, so print order is also time order.
        for (std::size_t n = 0; n < c.states.size(); ++n)
            printed.push_back(sun_square_uranus(static_cast<int>(n) + 1, 600, c.states[n]));
        const events::EventStream s = stream_of(printed);
        ASSERT_EQ(s.spans.size(), c.spans.size()) << ::testing::PrintToString(c.states);
        for (std::size_t n = 0; n < s.spans.size(); ++n) {
            EXPECT_EQ(s.spans[n].entering.has_value(), std::get<0>(c.spans[n]));
            EXPECT_EQ(static_cast<int>(s.spans[n].exact.size()), std::get<1>(c.spans[n]));
            EXPECT_EQ(s.spans[n].leaving.has_value(), std::get<2>(c.spans[n]));
            // The summary leaves out the position 11Pi02, which changes from pass to pass, while
            // the span stands for the whole contact.
            EXPECT_EQ(s.spans[n].summary, "Trans. Sun square Natal Uranus");
        }
        int members = 0;
        // An empty span uid marks a phenomenon outside any span. In these cases either the whole
        // list belongs to spans or, for two exact passes alone, none of it does.
        for (const events::StreamPhenomenon& p : s.phenomena) members += p.span_uid.empty() ? 0 : 1;
        EXPECT_EQ(members, c.spans.empty() ? 0 : static_cast<int>(c.states.size()));
    }
}

TEST(EventStream, ContactsOfOtherPairsKeepTheirOwnSpans) {
    JournalEvent other = sun_square_uranus(2, 600, 1);
    other.second = 9;
    // The other contact enters between the entering and leaving of the first. The leaving must
    // close the first span and leave the second open.
    const events::EventStream s =
        stream_of({sun_square_uranus(1, 600, 1), other, sun_square_uranus(3, 600, 2)});
    ASSERT_EQ(s.spans.size(), 2u);
    EXPECT_TRUE(s.spans[0].leaving);
    EXPECT_FALSE(s.spans[1].leaving);
}

// A UID names the chart, the contact, its state and its pass: the same pass timed a few minutes
// apart (the other ephemeris mode) or found in another period keeps it; another pass has its own.
TEST(EventStream, UidsFollowTheChartTheContactAndItsPass) {
    const events::EventStream first = stream_of({sun_square_uranus(1, 600, 0)});
    const events::EventStream again = stream_of({sun_square_uranus(1, 600, 0)});
    const events::EventStream moved = stream_of({sun_square_uranus(1, 609, 0)});
    const events::EventStream weeks_later = stream_of({sun_square_uranus(25, 600, 0)});
    ASSERT_EQ(first.phenomena.size(), 1u);
    EXPECT_EQ(first.phenomena[0].uid, again.phenomena[0].uid);
    EXPECT_EQ(first.phenomena[0].uid, moved.phenomena[0].uid);
    EXPECT_NE(first.phenomena[0].uid, weeks_later.phenomena[0].uid);
    EXPECT_NE(first.phenomena[0].uid, stream_of({sun_square_uranus(1, 600, 2)}).phenomena[0].uid);
    // Two passes close together are told apart by their order.
    const events::EventStream two = stream_of({sun_square_uranus(1, 600, 0), sun_square_uranus(2, 600, 0)});
    ASSERT_EQ(two.phenomena.size(), 2u);
    EXPECT_NE(two.phenomena[0].uid, two.phenomena[1].uid);
    // So are two spans of a contact entering the orb twice close together without an exact pass.
    const events::EventStream twice = stream_of({sun_square_uranus(1, 600, 1), sun_square_uranus(2, 600, 1)});
    ASSERT_EQ(twice.spans.size(), 2u);
    EXPECT_NE(twice.spans[0].uid, twice.spans[1].uid);
    EXPECT_NE(twice.phenomena[0].span_uid, twice.phenomena[1].span_uid);
    // The chart computed in the precise mode is the same chart.
    JournalJob precise = natal_job();
    precise.chart_flags |= 2048;
    EXPECT_EQ(events::event_stream({precise, {sun_square_uranus(1, 600, 0)}})->phenomena[0].uid,
              first.phenomena[0].uid);
    JournalJob other = natal_job();
    other.natal_name = "Jane Smith";
    const Outcome<events::EventStream> theirs = events::event_stream({other, {sun_square_uranus(1, 600, 0)}});
    ASSERT_TRUE(theirs);
    EXPECT_NE(theirs->phenomena[0].uid, first.phenomena[0].uid);
    EXPECT_TRUE(first.phenomena[0].uid.ends_with("@orbwright-skyledger"));
}

TEST(EventStream, RecordsThatAreNoPhenomenonAreRefused) {
    JournalEvent no_date = sun_square_uranus(1, 600, 0);
    no_date.date_text = "13/45/1985";
    JournalEvent no_body = sun_square_uranus(1, 600, 0);
    no_body.first = 12;
    JournalEvent late = sun_square_uranus(1, 1441, 0);
    for (const JournalEvent& e : {no_date, no_body, late})
        EXPECT_FALSE(events::event_stream({natal_job(), {e}})) << e.date_text;
}

TEST(EventFiles, FilesMadeFromTheJournalRecordByRecordAreThoseOfTheStreamInMemory) {
    // Spans of two contacts interleaved, one in orb at the start and one at the end, a contact
    // mentioned only when exact, an ingress and a pair of transiting bodies.
    std::vector<JournalEvent> printed;
    const int states[] = {0, 1, 2, 1, 0, 0, 2, 1, 0};
    for (int n = 0; n < 9; ++n) printed.push_back(sun_square_uranus(n + 1, 600 + n, states[n]));
    JournalEvent other = sun_square_uranus(3, 700, 2);
    other.second = 9;
    printed.insert(printed.begin() + 4, other);
    JournalEvent exact_only = sun_square_uranus(4, 10, 0);
    exact_only.aspect_name = "trine";
    exact_only.aspect = 4;
    printed.insert(printed.begin() + 2, exact_only);
    printed.insert(printed.begin() + 7, exact_only);
    JournalEvent ingress = sun_square_uranus(6, 20, 1);
    ingress.kind = house_ingress_kind;
    ingress.second = 4;
    ingress.text = "Trans. Sun 11Pi02 enters Fourth House";
    printed.insert(printed.begin() + 5, ingress);
    JournalEvent pair = sun_square_uranus(7, 30, 1);
    pair.kind = transit_transit_kind;
    pair.second = 5;
    pair.second_position = {4, 11, 2, true};
    printed.push_back(pair);
    // A stationary pass, whose instant in a span is its day, and a directed point's aspect, a span
    // with the technique's own fields.
    printed[7].time_text = "Stationary   ";
    for (int state : {1, 0, 2}) {
        JournalEvent directed = sun_square_uranus(20 + state, 100, state);
        directed.kind = direction_kind;
        directed.second = 12;
        directed.text = "S.A. Sun 11Pi02 square Natal Asc";
        printed.push_back(directed);
    }
    // A void-of-course Moon early on, a span of its own that stands after the contacts' spans,
    // with an interpretation that is no UTF-8, in a job that prints sky events.
    JournalEvent void_moon = sun_square_uranus(2, 159, 0);
    void_moon.kind = void_moon_kind;
    void_moon.first = 2;
    void_moon.second = 0;
    void_moon.aspect = 0;
    void_moon.text = "Moon void of course until 3/02/1985 11:23 AM EST";
    void_moon.state_word = "";
    void_moon.interpretation = {"A quiet d\xe9tour of the Moon"};
    void_moon.until_date_text = " 3/02/1985";
    void_moon.until_minute = 683;
    void_moon.until_time_text = "11:23 AM EST ";
    void_moon.until_hours_from_greenwich = -5;
    printed.insert(printed.begin() + 1, void_moon);
    JournalJob job = natal_job();
    job.sky_events = true;
    const Outcome<events::EventStream> made = events::event_stream({job, printed});
    ASSERT_TRUE(made) << made.message;
    const events::EventStream& stream = *made;
    EXPECT_EQ(stream.spans.size(), 7u);
    EXPECT_TRUE(stream.spans.back().until);
    EXPECT_TRUE(stream.phenomena[8].stationary);  // moved on by the void Moon before it

    TempWorkDir dir;
    ASSERT_TRUE(start_event_journal(event_journal_file_name));
    {
        EventJournal journal = open_event_journal();
        record_job(journal, job);
        for (const JournalEvent& e : printed) record_event(journal, e);
        ASSERT_TRUE(close_event_journal(journal));
    }
    // Each file handed on in pieces, as QXJOB writes them.
    std::string ics, spans_ics, csv, json;
    auto pieces_into = [](std::string& text) {
        return events::EventSink{nullptr, [&text](std::string_view piece) { text.append(piece); }};
    };
    events::EventFileSinks sinks;
    sinks.calendar = pieces_into(ics);
    sinks.calendar_content.alarm_minutes = 15;
    sinks.spans_calendar = pieces_into(spans_ics);
    sinks.csv = pieces_into(csv);
    sinks.json = pieces_into(json);
    const Outcome<Done> written = events::write_event_files(event_journal_file_name, sinks, 99);
    EXPECT_TRUE(written) << written.message;
    EXPECT_EQ(ics, events::calendar_text(stream, 99, {.exact = true, .spans = true, .alarm_minutes = 15}));
    EXPECT_EQ(spans_ics, events::calendar_text(stream, 99, {.exact = false, .spans = true, .alarm_minutes = {}}));
    EXPECT_EQ(csv, events::csv_text(stream));
    EXPECT_EQ(json, events::json_text(stream));
    // The same document as one dump of the whole: the streamed one is that text.
    EXPECT_EQ(nlohmann::ordered_json::parse(json).dump(2) + "\n", json);
}

TEST(EventFiles, CsvQuotesWhatNeedsIt) {
    JournalEvent e = sun_square_uranus(1, 688, 0);
    e.text = "Trans. Sun, \"quoted\"";
    e.interpretation = {"First line", "second line", "or if negative", "third"};
    const std::string csv = events::csv_text(stream_of({e}));
    // A field with a comma or quotes is put in quotes and its inner quotes are doubled. The commas
    // around the pattern show that the field ends there.
    EXPECT_NE(csv.find(",\"Trans. Sun, \"\"quoted\"\"\","), std::string::npos) << csv;
    // Neighbouring lines are joined by a blank, while "or if negative" becomes a paragraph of its
    // own with an empty line on either side.
    EXPECT_NE(csv.find("\"First line second line\r\n\r\nor if negative\r\n\r\nthird\""), std::string::npos);
    EXPECT_EQ(csv.substr(0, 13), "uid,utc,local");
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

TEST(EventFiles, CalendarHoldsExactPhenomenaAndSpans) {
    // Entering on the 1st, exact on the 2nd, leaving on the 4th. Two calendar entries come of it,
    // the exact moment and the span; entering and leaving get none of their own.
    const std::string ics = events::calendar_text(
        stream_of({sun_square_uranus(1, 600, 1), sun_square_uranus(2, 688, 0), sun_square_uranus(4, 600, 2)}),
        0);
    auto count = [&](const std::string& part) {
        int n = 0;
        for (std::size_t at = ics.find(part); at != std::string::npos; at = ics.find(part, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("BEGIN:VEVENT"), 2);
    // Minute 688 is 11:28 local time, five hours behind UTC. The exact moment is given as an
    // instant, the span as whole days.
    EXPECT_EQ(count("DTSTART:19850302T162800Z"), 1);
    EXPECT_EQ(count("DTSTART;VALUE=DATE:19850301"), 1);
    // An end date in iCalendar is not part of the event, so the 5th is needed for the 4th to be
    // covered.
    EXPECT_EQ(count("DTEND;VALUE=DATE:19850305"), 1);  // the day after the leaving day
    // Equal counts mean that no line feed stands without its carriage return, as iCalendar
    // requires.
    EXPECT_EQ(count("\r\n"), count("\n"));
}

// A stationary contact (precise mode) is printed with "Stationary" in place of its time; the
// files give its day and say that its time is not defined to the minute.
TEST(EventFiles, AStationaryContactHasItsDayNotAMinute) {
    JournalEvent stationary = sun_square_uranus(2, 688, 0);
    stationary.time_text = "Stationary   ";
    const events::EventStream stream =
        stream_of({sun_square_uranus(1, 600, 1), stationary, sun_square_uranus(4, 600, 2)});
    ASSERT_EQ(stream.phenomena.size(), 3u);
    EXPECT_FALSE(stream.phenomena[0].stationary);
    EXPECT_TRUE(stream.phenomena[1].stationary);

    const std::string csv = events::csv_text(stream);
    const std::string row = csv.substr(csv.find(stream.phenomena[1].uid));
    EXPECT_EQ(row.substr(0, row.find(",EST,")), stream.phenomena[1].uid + ",,1985-03-02,-05:00,3/02/1985,Stationary")
        << row;

    const std::string json = events::json_text(stream);
    EXPECT_NE(json.find("\"utc\": null,\n      \"local\": {\n        \"time\": \"1985-03-02\","), std::string::npos)
        << json;
    EXPECT_NE(json.find(std::string("\"time_note\": \"") + events::stationary_time_note + "\""), std::string::npos);
    EXPECT_EQ(json.find("\"time_note\""), json.rfind("\"time_note\""));  // the others are timed
    EXPECT_NE(json.find("\"exact\": [\n        \"1985-03-02\"\n      ]"), std::string::npos) << json;

    const std::string ics = events::calendar_text(stream, 0);
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:19850302\r\nDTEND;VALUE=DATE:19850303"), std::string::npos) << ics;
    EXPECT_EQ(ics.find("T162800Z"), std::string::npos);  // its computed minute, 11:28 AM EST
    EXPECT_NE(ics.find("Stationary: the contact's time is not defined to the minute"), std::string::npos);
}

}  // namespace
