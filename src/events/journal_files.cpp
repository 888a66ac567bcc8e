// The event files of a job made from its event journal, record by record.
#include <algorithm>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>

#include "events/event_files.h"

namespace events {

namespace {

using Json = nlohmann::json;

// An array in fixed order, which moment_of reads back by position.
Json moment_record(const SpanMoment& m) { return Json{m.instant, m.local, m.printed_moment}; }

SpanMoment moment_of(const Json& j) {
    return {j.at(0).get<std::string>(), j.at(1).get<Minutes>(), j.at(2).get<std::string>()};
}

// A text of any bytes (an interpretation need not be UTF-8) as hexadecimal digits, and back.
std::string hex_of(const std::string& bytes) {
    // Two digits a byte, the high one first: a line feed (10) becomes '0a'. Taking each char as
    // unsigned keeps bytes above 127 from giving a negative index.
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

std::string bytes_of(const std::string& hex) {
    std::string bytes;
    // An odd last digit is passed over; a pair that does not start with a hexadecimal digit makes
    // stoi throw.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// A done span as one line of the temporary file of spans.
std::string span_line(const SpanRecord& s) {
    Json exact = Json::array();
    for (const SpanMoment& m : s.exact) exact.push_back(moment_record(m));
    // The fields have no names, so their order must stay that of the indexes 0 to 13 in
    // span_of_line. What a span lacks is written as null to keep the later places fixed.
    const Json j{s.uid, s.summary, s.kind, s.first, s.second, s.aspect, s.aspect_name, s.aspect_angle,
                 s.entering ? moment_record(*s.entering) : Json(nullptr),
                 s.leaving ? moment_record(*s.leaving) : Json(nullptr), exact,
                 s.until ? Json(*s.until) : Json(nullptr), s.begins_utc, hex_of(s.description)};
    // Bytes that are not UTF-8 are replaced here instead of making dump throw. The description
    // must come back byte for byte, so it goes as hexadecimal digits.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The inverse of span_line: a null leaves its optional empty, and a malformed line makes the JSON
// library throw.
SpanRecord span_of_line(const std::string& line) {
    const Json j = Json::parse(line);
    SpanRecord s;
    s.uid = j.at(0).get<std::string>();
    s.summary = j.at(1).get<std::string>();
    s.kind = static_cast<PhenomenonKind>(j.at(2).get<int>());
    s.first = j.at(3).get<int>();
    s.second = j.at(4).get<int>();
    s.aspect = j.at(5).get<int>();
    s.aspect_name = j.at(6).get<std::string>();
    s.aspect_angle = j.at(7).get<float>();
    if (!j.at(8).is_null()) s.entering = moment_of(j.at(8));
    if (!j.at(9).is_null()) s.leaving = moment_of(j.at(9));
    for (const Json& m : j.at(10)) s.exact.push_back(moment_of(m));
    if (!j.at(11).is_null()) s.until = j.at(11).get<Minutes>();
    s.begins_utc = j.at(12).get<Minutes>();
    s.description = bytes_of(j.at(13).get<std::string>());
    return s;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Where each done span stands in the temporary file, by its first phenomenon.
struct SpanPlace {
    std::size_t first = 0;
    bool void_moon = false;
    long offset = 0;
    std::size_t length = 0;
};

}  // namespace

// Reads the journal twice: once to name the spans, once to write each phenomenon as it is made.
// Done spans wait in a temporary file, since they are written after the last phenomenon and in
// another order than they end; only their places stay in memory.
Outcome<Done> write_event_files(const std::string& journal_name, const EventFileSinks& sinks, Minutes stamp) {
    const std::string unreadable = "the event journal " + journal_name + " holds no report of the job";
    JournalReader reader;
    const std::optional<JournalJob> journal_job = open_journal_report(reader, journal_name);
    if (!journal_job) return failure(unreadable);
    const Outcome<StreamJob> job = stream_job(*journal_job);
    if (!job) return failure("the event journal: " + job.message);

    // The first pass notes the spans a leaving line ends; the second writes.
    SpanBook book;
    // The book keeps a pointer, so the job must live as long as the book.
    book.job = &*job;
    JournalEvent e;
    while (next_journal_event(reader, e))
        if (const Outcome<Done> noted = note_span_endings(book, e); !noted)
            return failure("the event journal: " + noted.message);
    // The second pass needs the same events from the start, as the book knows spans by the number
    // of their first phenomenon.
    reader = JournalReader{};
    if (!open_journal_report(reader, journal_name)) return failure(unreadable);
    begin_second_pass(book);

    // The writers are all made, with an empty sink where none was asked for; the checks on sinks
    // below decide which are used.
    CalendarWriter calendar{sinks.calendar.value_or(EventSink{}), stamp, sinks.calendar_content, {}};
    CalendarWriter spans_calendar{sinks.spans_calendar.value_or(EventSink{}), stamp,
                                  {.exact = false, .spans = true, .alarm_minutes = {}}, {}};
    CsvWriter csv{sinks.csv.value_or(EventSink{})};
    JsonWriter json{sinks.json.value_or(EventSink{})};
    // The whole journal has been read once by now, so a record refused by the first pass ends the
    // work before any file is begun.
    if (sinks.calendar) begin_calendar(calendar, *job);
    if (sinks.spans_calendar) begin_calendar(spans_calendar, *job);
    if (sinks.csv) begin_csv(csv, *job);
    if (sinks.json) begin_json(json, *job);
    // The C library removes this file when it is closed, which the closer does on every return.
    const std::unique_ptr<std::FILE, FileCloser> spans(std::tmpfile());
    if (!spans) return failure("no temporary file for the spans of the event files");
    std::vector<SpanPlace> places;
    std::vector<DoneSpan> done;
    auto keep_done = [&] {
        for (const DoneSpan& d : done) {
            const std::string record = span_line(d.record);
            // The offset is taken before the record is written, so it marks the record's first
            // byte. A span with an end in until counts as a void Moon.
            places.push_back({d.first, d.record.until.has_value(), std::ftell(spans.get()), record.size()});
            std::fwrite(record.data(), 1, record.size(), spans.get());
        }
        // Emptied after each phenomenon, so that done spans do not pile up in memory.
        done.clear();
    };
    while (next_journal_event(reader, e)) {
        const Outcome<StreamPhenomenon> p = stream_phenomenon(book, e, done);
        if (!p) return failure("the event journal: " + p.message);
        if (sinks.calendar) calendar_phenomenon(calendar, *p);
        if (sinks.spans_calendar) calendar_phenomenon(spans_calendar, *p);
        if (sinks.csv) csv_phenomenon(csv, *p);
        if (sinks.json) json_phenomenon(json, *p);
        keep_done();
    }
    // Spans still in orb have had no later phenomenon to hand them over, so they are collected
    // here.
    end_of_stream(book, done);
    keep_done();
    // A failed write leaves the stream's error flag set, so this one check covers the writes
    // above; the flush brings out errors still held back by buffering.
    if (std::fflush(spans.get()) != 0 || std::ferror(spans.get()))
        return failure("the spans of the event files cannot be kept in a temporary file");

    // The spans in the order of their first phenomena, the void Moons after the contacts.
    std::stable_sort(places.begin(), places.end(), [](const SpanPlace& a, const SpanPlace& b) {
        // Contacts first seen at 7 and 2 and a void Moon at 1 come out as 2, 7, 1. Equal numbers
        // keep the order in which the spans were done.
        if (a.void_moon != b.void_moon) return b.void_moon;
        return a.first < b.first;
    });
    std::string line;
    for (const SpanPlace& place : places) {
        // The stored length includes the line feed, which the JSON parser skips as white space.
        line.resize(place.length);
        if (std::fseek(spans.get(), place.offset, SEEK_SET) != 0 ||
            std::fread(line.data(), 1, place.length, spans.get()) != place.length)
            return failure("the spans of the event files cannot be read back");
        const SpanRecord span = span_of_line(line);
        // The CSV file takes phenomena only, so it gets neither spans here nor a closing call
        // below.
        if (sinks.calendar) calendar_span(calendar, *job, span);
        if (sinks.spans_calendar) calendar_span(spans_calendar, *job, span);
        if (sinks.json) json_span(json, span);
    }
    if (sinks.calendar) end_calendar(calendar);
    if (sinks.spans_calendar) end_calendar(spans_calendar);
    if (sinks.json) end_json(json);
    return Done{};
}

}  // namespace events
