/*
 * Turns the words of a command line into a JobRequest and refuses combinations that cannot form a
 * job. One table pairs each option name with a small setter; the shared long-option reader works
 * from that table and fills the request. Once the words are read, the request as a whole is
 * checked for missing or clashing options, and the first problem found becomes the error text. The
 * values themselves (dates, zones, coordinates) pass through as typed, so a request without an
 * error may still hold a value the job later turns down.
 */
#include "command_line/job_request.h"
#include "common/long_options.h"

namespace command_line {

namespace {

using Option = LongOption<JobRequest>;

// Every value is taken as typed here; the job checks judge it when the job is entered.
Option taking(std::string_view name, void (*set)(JobRequest&, const std::string&)) {
    // The setter is captured by value, since the lambda outlives this call inside the table. It is
    // a plain function pointer, so the lambdas passed in must capture nothing.
    return {name, true, [set](JobRequest& r, const std::string& v) {
                set(r, v);
                return true;
            }};
}
// The counterpart of taking() for options without a value: the second field is false, and the
// string handed to the lambda is left unnamed because it is ignored.
Option flag(std::string_view name, void (*set)(JobRequest&)) {
    return {name, false, [set](JobRequest& r, const std::string&) {
                set(r);
                return true;
            }};
}

// The birth data come into being with the first option that touches them, and later options add to
// the same object. Their mere presence counts as a chart in missing_values(), so even --save or
// --house-system alone makes the request one with birth data; together with --natal it is then
// refused as two charts.
BirthOptions& birth(JobRequest& r) {
    if (!r.birth) r.birth = BirthOptions{};
    return *r.birth;
}

// Repeating the same mode is harmless; two different ones raise both_modes, which stays set
// whatever follows. The clash has to be noted here because mode keeps just the last one given:
// after "--precise --classic" it holds classic and no longer shows that precise was asked for.
void set_mode(JobRequest& r, EphemerisMode mode) {
    if (r.mode && *r.mode != mode) r.both_modes = true;
    r.mode = mode;
}

// Built on the first call and kept until the program ends, so the reference returned stays valid.
// Parsing and option_names() share it: an option added here is known to both. One that depends on
// another option or excludes it also needs its rule in missing_values().
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        // The chart, or none.
        taking("--natal", [](JobRequest& r, const std::string& v) { r.natal = v; }),
        flag("--world", [](JobRequest& r) { r.world = true; }),
        // Birth data, instead of a natal file.
        taking("--name", [](JobRequest& r, const std::string& v) { birth(r).name = v; }),
        taking("--birth-date", [](JobRequest& r, const std::string& v) { birth(r).date = v; }),
        taking("--birth-time", [](JobRequest& r, const std::string& v) { birth(r).time = v; }),
        taking("--am-pm", [](JobRequest& r, const std::string& v) { birth(r).am_pm = v; }),
        taking("--birth-time-repeated", [](JobRequest& r, const std::string& v) { birth(r).repeated = v; }),
        taking("--birth-zone", [](JobRequest& r, const std::string& v) { birth(r).zone = v; }),
        taking("--birth-zone-hours", [](JobRequest& r, const std::string& v) { birth(r).zone_hours = v; }),
        taking("--birth-delta-t", [](JobRequest& r, const std::string& v) { birth(r).delta_t = v; }),
        taking("--house-system", [](JobRequest& r, const std::string& v) { birth(r).house_system = v; }),
        taking("--place", [](JobRequest& r, const std::string& v) { birth(r).place = v; }),
        taking("--latitude", [](JobRequest& r, const std::string& v) { birth(r).latitude = v; }),
        taking("--longitude", [](JobRequest& r, const std::string& v) { birth(r).longitude = v; }),
        taking("--zodiac", [](JobRequest& r, const std::string& v) { birth(r).zodiac = v; }),
        taking("--save", [](JobRequest& r, const std::string& v) { birth(r).save_as = v; }),
        // What the report contains and over which period.
        flag("--houses", [](JobRequest& r) { r.houses = true; }),
        flag("--transits", [](JobRequest& r) { r.transits = true; }),
        flag("--wheel", [](JobRequest& r) { r.wheel = true; }),
        taking("--format", [](JobRequest& r, const std::string& v) { r.format = v; }),
        flag("--all-pairs", [](JobRequest& r) { r.all_pairs = true; }),
        flag("--sky-events", [](JobRequest& r) { r.sky_events = true; }),
        flag("--void-with-outer-planets", [](JobRequest& r) { r.void_with_outer_planets = true; }),
        taking("--from", [](JobRequest& r, const std::string& v) { r.from = v; }),
        taking("--to", [](JobRequest& r, const std::string& v) { r.to = v; }),
        taking("--zone", [](JobRequest& r, const std::string& v) { r.zone = v; }),
        taking("--zone-hours", [](JobRequest& r, const std::string& v) { r.zone_hours = v; }),
        taking("--delta-t", [](JobRequest& r, const std::string& v) { r.delta_t = v; }),
        flag("--no-interpretations", [](JobRequest& r) { r.interpretations = false; }),
        flag("--precession", [](JobRequest& r) { r.precession = true; }),
        // Progressions, directions and returns.
        flag("--progressions", [](JobRequest& r) { r.techniques.progressions = true; }),
        flag("--naibod", [](JobRequest& r) { r.techniques.naibod = true; }),
        flag("--directions", [](JobRequest& r) { r.techniques.directions = true; }),
        flag("--solar-returns", [](JobRequest& r) { r.techniques.solar_returns = true; }),
        flag("--lunar-returns", [](JobRequest& r) { r.techniques.lunar_returns = true; }),
        taking("--return-place", [](JobRequest& r, const std::string& v) { r.return_place = v; }),
        taking("--return-latitude", [](JobRequest& r, const std::string& v) { r.return_latitude = v; }),
        taking("--return-longitude", [](JobRequest& r, const std::string& v) { r.return_longitude = v; }),
        // Where it runs and what it writes.
        taking("--dir", [](JobRequest& r, const std::string& v) { r.directory = v; }),
        taking("--printer", [](JobRequest& r, const std::string& v) { r.printer_copy = v; }),
        taking("--pdf", [](JobRequest& r, const std::string& v) { r.pdf = v; }),
        flag("--letter", [](JobRequest& r) { r.letter = true; }),
        taking("--ics", [](JobRequest& r, const std::string& v) { r.ics = v; }),
        flag("--no-spans", [](JobRequest& r) { r.no_spans = true; }),
        taking("--spans-ics", [](JobRequest& r, const std::string& v) { r.spans_ics = v; }),
        taking("--alarm", [](JobRequest& r, const std::string& v) { r.alarm = v; }),
        taking("--csv", [](JobRequest& r, const std::string& v) { r.csv = v; }),
        taking("--json", [](JobRequest& r, const std::string& v) { r.json = v; }),
        taking("--wheel-svg", [](JobRequest& r, const std::string& v) { r.wheel_svg = v; }),
        taking("--wheel-png", [](JobRequest& r, const std::string& v) { r.wheel_png = v; }),
        taking("--timeline-svg", [](JobRequest& r, const std::string& v) { r.timeline_svg = v; }),
        taking("--timeline-png", [](JobRequest& r, const std::string& v) { r.timeline_png = v; }),
        taking("--report-pdf", [](JobRequest& r, const std::string& v) { r.report_pdf = v; }),
        flag("--timeline-moon", [](JobRequest& r) { r.timeline_moon = true; }),
        taking("--bi-wheel", [](JobRequest& r, const std::string& v) { r.bi_wheel = v; }),
        flag("--precise", [](JobRequest& r) { set_mode(r, EphemerisMode::precise); }),
        flag("--classic", [](JobRequest& r) { set_mode(r, EphemerisMode::classic); }),
        taking("--cache", [](JobRequest& r, const std::string& v) { r.cache = v; }),
        flag("--no-cache", [](JobRequest& r) { r.no_cache = true; }),
        flag("--summary", [](JobRequest& r) { r.summary = true; }),
        taking("--return-wheels-svg", [](JobRequest& r, const std::string& v) { r.return_wheels_svg = v; }),
        taking("--return-wheels-png", [](JobRequest& r, const std::string& v) { r.return_wheels_png = v; }),
    };
    return table;
}

// The message for the first rule broken, or nothing when the request holds together. The order
// decides which message a user sees when several rules are broken, and some later checks rely on
// earlier ones having returned.
std::optional<std::string> missing_values(const JobRequest& r) {
    // Exactly one source is allowed. For example, --natal with --birth-date counts 1 + 1 + 0 = 2
    // and is refused, while --world alone counts 1 and passes.
    const int charts = (r.natal ? 1 : 0) + (r.birth ? 1 : 0) + (r.world ? 1 : 0);
    if (charts == 0) return "give a chart (--natal, or the birth data from --birth-date on) or --world";
    if (charts > 1) return "give only one of --natal, the birth data and --world";
    if (r.both_modes) return "give only one of --precise and --classic";
    if (r.cache && r.no_cache) return "give only one of --cache and --no-cache";
    // An empty argument still sets the option, so presence alone does not prove that a folder was
    // named.
    if (r.cache && r.cache->empty()) return "--cache needs a folder";
    if (r.world && (r.houses || r.wheel))
        return "--houses and --wheel need a chart; world transits have none";
    if (r.birth) {
        const BirthOptions& b = *r.birth;
        // The date stands before the time, so when both are lacking the message names
        // --birth-date. Only the first pair spells out its type; the braces after it take theirs
        // from it. The pointers refer into r.birth, which does not change during the loop.
        for (const auto& [value, option] : {std::pair{&b.date, "--birth-date"}, {&b.time, "--birth-time"}})
            if (value->empty()) return std::string("the birth data need ") + option;
        // --place alone stands for the zone and the coordinates of its place in the atlas.
        if (b.place.empty())
            for (const auto& [value, option] :
                 {std::pair{&b.zone, "--birth-zone"}, {&b.latitude, "--latitude"}, {&b.longitude, "--longitude"}})
                if (value->empty()) return std::string("the birth data need ") + option + " (or --place)";
    }
    // These three are plain strings, so an option left out and one given an empty value are
    // refused alike. --zone-hours does not stand in for --zone.
    if (r.from.empty()) return std::string("the period needs --from");
    if (r.to.empty()) return std::string("the period needs --to");
    if (r.zone.empty()) return std::string("the report needs --zone");
    if (r.world && r.techniques.any())
        return "progressions, directions and returns need a chart; world transits have none";
    if (r.techniques.naibod && !r.techniques.progressions) return std::string("--naibod is a rate for --progressions");
    // The return place is all or nothing. A place with a latitude but no longitude counts 2 and is
    // refused below; 0 leaves it out and 3 is complete. Without a return asked for, even a
    // complete place is refused first.
    const int place_parts = (r.return_place ? 1 : 0) + (r.return_latitude ? 1 : 0) + (r.return_longitude ? 1 : 0);
    if (place_parts != 0 && !r.techniques.returns())
        return std::string("--return-place is a place for --solar-returns or --lunar-returns");
    if (place_parts != 0 && place_parts != 3)
        return std::string("a return place needs --return-place, --return-latitude and --return-longitude");
    if ((r.return_wheels_svg || r.return_wheels_png) && !r.techniques.returns())
        return std::string("--return-wheels-svg and --return-wheels-png draw the charts of --solar-returns or "
                           "--lunar-returns");
    // Only --pdf satisfies this; --letter with --report-pdf alone is refused.
    if (r.letter && !r.pdf) return std::string("--letter is a paper size for --pdf");
    if (r.void_with_outer_planets && !r.sky_events)
        return std::string("--void-with-outer-planets is a choice of --sky-events");
    if ((r.no_spans || r.spans_ics || r.alarm) && !r.ics)
        return std::string("--no-spans, --spans-ics and --alarm are for the calendar of --ics");
    // Reached with either option set only when --ics is given too, since the check above has
    // already returned otherwise.
    if (r.no_spans && r.spans_ics) return std::string("give only one of --no-spans and --spans-ics");
    if (r.world && (r.wheel_svg || r.wheel_png))
        return std::string("--wheel-svg and --wheel-png need a chart; world transits have none");
    if (r.bi_wheel && !r.wheel_svg && !r.wheel_png && !r.report_pdf)
        return std::string("--bi-wheel draws on the wheel of --wheel-svg, --wheel-png or --report-pdf");
    // By now a world request with --wheel-svg or --wheel-png has been refused, and so has a
    // bi-wheel with nothing to draw on. What this still catches is --world with --bi-wheel and
    // --report-pdf.
    if (r.bi_wheel && r.world) return std::string("--bi-wheel needs a chart; world transits have none");
    if (r.timeline_moon && !r.timeline_svg && !r.timeline_png && !r.report_pdf)
        return std::string("--timeline-moon is for the timeline of --timeline-svg, --timeline-png or --report-pdf");
    return std::nullopt;
}

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    const LongOptionsRead read = read_long_options(arguments, options(), parsed.request);
    parsed.help = read.standard == StandardOption::help;
    parsed.version = read.standard == StandardOption::version;
    parsed.error = read.error;
    // The combinations are judged only for a line that was read without error and asks for a job.
    // Otherwise --help alone would be answered with a complaint about a missing chart, and an
    // error from reading would be overwritten by a later, less direct one.
    if (read.standard == StandardOption::none && !read.error) parsed.error = missing_values(parsed.request);
    return parsed;
}

std::vector<std::string> option_names() { return long_option_names(options()); }

}  // namespace command_line
