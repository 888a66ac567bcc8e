// Sky events in the event journal and the three event files: their records read back, their
// kinds and states, the void-of-course Moon as a span, and the files of a job without them as
// they always were.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "events/event_files.h"
#include "events/event_stream.h"
#include "formats/event_journal.h"
#include "tests/support/work_dir.h"

namespace {

// Only the sky_events flag varies between jobs built here, so a difference between the files of
// two such jobs and the same events comes from that flag alone.
JournalJob world_job(bool sky_events) {
    JournalJob job;
    job.title = "World transits,  4/ 1/2024 -  4/10/2024";
    job.starting_date = " 4/ 1/2024";
    job.ending_date = " 4/10/2024";
    job.delta_t = 69;
    job.sky_events = sky_events;
    return job;
}

// Fills the fields that these events share; magnitude, state_word and the until fields keep their
// defaults until the caller sets them. The minute counts from midnight and has to agree with the
// printed time: 1097 = 18 * 60 + 17, which is 6:17 PM.
JournalEvent sky_event(PhenomenonKind kind, int state, int first, int second, const std::string& text) {
    JournalEvent e;
    e.date_text = " 4/08/2024";
    e.minute = 1097;
    e.time_text = " 6:17 PM GMT ";
    e.zone_abbreviation = "GMT ";
    e.kind = kind;
    e.state = state;
    e.first = first;
    e.first_position = {1, 19, 24, false};
    e.second = second;
    e.text = text;
    return e;
}

// The one event here with an end as well as a beginning. Both minutes match their printed times:
// 159 = 2 * 60 + 39 for 2:39 AM and 683 = 11 * 60 + 23 for 11:23 AM. The until fields are what the
// span's end is later checked against.
JournalEvent void_moon() {
    JournalEvent e = sky_event(void_moon_kind, 0, 2, 0, "Moon void of course until 4/09/2024 11:23 AM GMT");
    e.date_text = " 4/09/2024";
    e.minute = 159;
    e.time_text = " 2:39 AM GMT ";
    e.until_date_text = " 4/09/2024";
    e.until_minute = 683;
    e.until_time_text = "11:23 AM GMT ";
    return e;
}

// The order is part of the contract with the tests, which pick events by position: the eclipse is
// at 2 and the void Moon at 4, and the expected kinds, states and summaries are listed in the same
// order.
std::vector<JournalEvent> sky_events() {
    JournalEvent eclipse = sky_event(eclipse_kind, 1, 1, 1, "Total Solar Eclipse at 19Ar24, mag. 1.058");
    // The text rounds the magnitude to 1.058 while the field holds 1.0575, so a check for 1.0575
    // shows that the value came from the field and not from the printed text.
    eclipse.magnitude = 1.0575;
    eclipse.state_word = "on Natal Sun";
    return {sky_event(station_kind, 1, 3, 0, "Trans. Mercury 27Ar13 stations retrograde"),
            sky_event(sign_ingress_kind, 2, 3, 12, "Trans. Mercury retrograde re-enters Pisces"), eclipse,
            sky_event(lunation_kind, 0, 2, 0, "New Moon at 19Ar24"), void_moon()};
}

events::EventStream stream_of(const JournalJob& job, const std::vector<JournalEvent>& printed) {
    const Outcome<events::EventStream> result = events::event_stream({job, printed});
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a stream. After a failure the callers get an empty stream.
    EXPECT_TRUE(result) << result.message;
    return result.value.value_or(events::EventStream{});
}

}  // namespace

TEST(SkyEventJournal, RecordsReadBackAsWrittenAndOtherRecordsKeepTheirFields) {
    TempWorkDir dir;
    ASSERT_TRUE(start_event_journal(event_journal_file_name));
    {
        // The inner block ends the journal's life before the file is read back, and the close is
        // checked first, so that a failed write shows here and not as a puzzling read.
        EventJournal journal = open_event_journal();
        record_job(journal, world_job(true));
        for (const JournalEvent& e : sky_events()) record_event(journal, e);
        ASSERT_TRUE(close_event_journal(journal));
    }
    const std::optional<JournalReport> report = read_event_journal(event_journal_file_name);
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->job.sky_events);
    ASSERT_EQ(report->events.size(), 5u);
    // Comparing whole journal lines covers each field that is written, but would not notice one
    // left out of the line on both sides. The checks of magnitude and until_minute below therefore
    // look at the parsed values themselves.
    for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(journal_line(report->events[n]), journal_line(sky_events()[n]));
    EXPECT_EQ(report->events[2].magnitude, 1.0575);
    EXPECT_EQ(report->events[4].until_minute, 683);
    // A job without sky events and a contact carry the fields they always did, and no more.
    auto fields = [](const std::string& line) { return std::count(line.begin(), line.end(), '\t') + 1; };
    // Fields are counted as tabs plus one, so 13 fields mean 12 tabs. The count guards the record
    // layout: a sky event field added to all records without condition would raise it.
    EXPECT_EQ(fields(journal_line(world_job(false))), 13);
    JournalEvent contact = sky_event(transit_transit_kind, 0, 1, 5, "Trans. Sun 19Ar24 square Trans. Mars 19Cn24");
    EXPECT_EQ(fields(journal_line(contact)), 24);
}

TEST(SkyEventFiles, KindsStatesAndTheVoidMoonAsASpan) {
    const events::EventStream stream = stream_of(world_job(true), sky_events());
    ASSERT_EQ(stream.phenomena.size(), 5u);
    // The three arrays run parallel to sky_events(), entry n describing event n; a new event needs
    // an entry in each, and the counts of 5 changed.
    const char* const kinds[] = {"station", "sign-ingress", "eclipse", "lunation", "void-of-course"};
    // The ingress has state 2 and is still named "exact"; that it went backward is told by the
    // "direction" field of the JSON, checked below.
    const char* const states[] = {"retrograde", "exact", "total-solar", "new-moon", "begins"};
    // Summaries drop what varies from the printed text: the position 27Ar13, the eclipse's
    // magnitude and the end time of the void Moon.
    const char* const summaries[] = {"Trans. Mercury stations retrograde", "Trans. Mercury re-enters Pisces",
                                     "Total Solar Eclipse", "New Moon", "Moon void of course"};
    for (std::size_t n = 0; n < 5; ++n) {
        EXPECT_EQ(events::kind_name(stream.phenomena[n].printed.kind), kinds[n]);
        EXPECT_EQ(events::state_name(stream.phenomena[n].printed), states[n]);
        EXPECT_EQ(stream.phenomena[n].summary, summaries[n]);
    }
    ASSERT_EQ(stream.spans.size(), 1u);
    // The span points to its opening event by a zero-based index into phenomena, so 4 is the void
    // Moon, the fifth event.
    EXPECT_EQ(stream.spans[0].entering, 4u);
    EXPECT_EQ(events::utc_text(*stream.spans[0].until), "2024-04-09T11:23:00Z");

    const nlohmann::json doc = nlohmann::json::parse(events::json_text(stream));
    EXPECT_EQ(doc["job"]["sky_events"], true);
    const nlohmann::json& p = doc["phenomena"];
    EXPECT_EQ(p[1]["direction"], "backward");
    EXPECT_EQ(p[1]["sign"]["name"], "Pisces");
    EXPECT_EQ(p[2]["eclipse"]["type"], "total");
    EXPECT_EQ(p[2]["eclipse"]["magnitude"], 1.0575);
    EXPECT_EQ(p[2]["natal_point"]["name"], "Sun");
    // Only the contact kind of event has an aspect, and for a station the key must be absent, not
    // null or empty.
    EXPECT_FALSE(p[0].contains("aspect"));
    EXPECT_EQ(p[4]["until"], "2024-04-09T11:23:00Z");
    // The event and its span refer to each other: the event carries the span's uid, and the span
    // repeats the event's time as "entering" and its until time as "leaving".
    EXPECT_EQ(p[4]["span"], doc["spans"][0]["uid"]);
    EXPECT_EQ(doc["spans"][0]["entering"], "2024-04-09T02:39:00Z");
    EXPECT_EQ(doc["spans"][0]["leaving"], "2024-04-09T11:23:00Z");

    const std::string csv = events::csv_text(stream);
    // Takes the header row up to the first line end, then its tail from span_uid on. The sky event
    // columns must come last, after span_uid, so that the earlier columns keep their places.
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")).substr(csv.find("span_uid")), "span_uid,sign,magnitude,until");
    // The commas and the line end pin each value to its column among the last three, sign,
    // magnitude and until. ",Pisces,," has a sign and nothing after it, ",1.0575," has an empty
    // until, and ",," before the time means an empty magnitude.
    EXPECT_NE(csv.find(",Pisces,,\r\n"), std::string::npos);
    EXPECT_NE(csv.find(",1.0575,\r\n"), std::string::npos);
    EXPECT_NE(csv.find(",,2024-04-09T11:23:00Z\r\n"), std::string::npos);

    const std::string calendar = events::calendar_text(stream, 0);
    // The calendar gives the same end as the span, 11:23 GMT on 4/09, in the compact form of
    // iCalendar.
    EXPECT_NE(calendar.find("DTEND:20240409T112300Z"), std::string::npos);
    EXPECT_NE(calendar.find("CATEGORIES:Sky event"), std::string::npos);
    EXPECT_NE(calendar.find("CATEGORIES:Void of course"), std::string::npos);
}

TEST(SkyEventFiles, AJobWithoutSkyEventsKeepsItsColumnsAndFields) {
    JournalEvent contact = sky_event(transit_transit_kind, 0, 1, 5, "Trans. Sun 19Ar24 square Trans. Mars 19Cn24");
    contact.aspect = 3;
    contact.aspect_name = "square";
    contact.aspect_angle = 90;
    const events::EventStream stream = stream_of(world_job(false), {contact});
    const std::string csv = events::csv_text(stream);
    // Ten characters are the 8 of "span_uid" and the 2 of the line end, so equality proves that no
    // column follows it.
    EXPECT_EQ(csv.substr(csv.find("span_uid"), 10), "span_uid\r\n");
    const nlohmann::json doc = nlohmann::json::parse(events::json_text(stream));
    // The key is left out altogether and not written as false, so the JSON of such a job has the
    // same keys as before.
    EXPECT_FALSE(doc["job"].contains("sky_events"));
    EXPECT_EQ(doc["phenomena"][0]["aspect"]["angle"], 90);
}
