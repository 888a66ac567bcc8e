#include <functional>
#include <string_view>

#include "command_line/job_request.h"

namespace command_line {

namespace {

struct Option {
    std::string_view name;
    bool takes_value;
    std::function<void(JobRequest&, const std::string&)> set;
};

BirthOptions& birth(JobRequest& r) {
    if (!r.birth) r.birth = BirthOptions{};
    return *r.birth;
}

void set_mode(JobRequest& r, EphemerisMode mode) {
    if (r.mode && *r.mode != mode) r.both_modes = true;
    r.mode = mode;
}

const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        // The chart, or none.
        {"--natal", true, [](JobRequest& r, const std::string& v) { r.natal = v; }},
        {"--world", false, [](JobRequest& r, const std::string&) { r.world = true; }},
        // Birth data, instead of a natal file.
        {"--name", true, [](JobRequest& r, const std::string& v) { birth(r).name = v; }},
        {"--birth-date", true, [](JobRequest& r, const std::string& v) { birth(r).date = v; }},
        {"--birth-time", true, [](JobRequest& r, const std::string& v) { birth(r).time = v; }},
        {"--am-pm", true, [](JobRequest& r, const std::string& v) { birth(r).am_pm = v; }},
        {"--birth-time-repeated", true, [](JobRequest& r, const std::string& v) { birth(r).repeated = v; }},
        {"--birth-zone", true, [](JobRequest& r, const std::string& v) { birth(r).zone = v; }},
        {"--birth-zone-hours", true, [](JobRequest& r, const std::string& v) { birth(r).zone_hours = v; }},
        {"--birth-delta-t", true, [](JobRequest& r, const std::string& v) { birth(r).delta_t = v; }},
        {"--house-system", true, [](JobRequest& r, const std::string& v) { birth(r).house_system = v; }},
        {"--place", true, [](JobRequest& r, const std::string& v) { birth(r).place = v; }},
        {"--latitude", true, [](JobRequest& r, const std::string& v) { birth(r).latitude = v; }},
        {"--longitude", true, [](JobRequest& r, const std::string& v) { birth(r).longitude = v; }},
        {"--zodiac", true, [](JobRequest& r, const std::string& v) { birth(r).zodiac = v; }},
        {"--save", true, [](JobRequest& r, const std::string& v) { birth(r).save_as = v; }},
        // What the report contains and over which period.
        {"--houses", false, [](JobRequest& r, const std::string&) { r.houses = true; }},
        {"--transits", false, [](JobRequest& r, const std::string&) { r.transits = true; }},
        {"--wheel", false, [](JobRequest& r, const std::string&) { r.wheel = true; }},
        {"--format", true, [](JobRequest& r, const std::string& v) { r.format = v; }},
        {"--all-pairs", false, [](JobRequest& r, const std::string&) { r.all_pairs = true; }},
        {"--from", true, [](JobRequest& r, const std::string& v) { r.from = v; }},
        {"--to", true, [](JobRequest& r, const std::string& v) { r.to = v; }},
        {"--zone", true, [](JobRequest& r, const std::string& v) { r.zone = v; }},
        {"--zone-hours", true, [](JobRequest& r, const std::string& v) { r.zone_hours = v; }},
        {"--delta-t", true, [](JobRequest& r, const std::string& v) { r.delta_t = v; }},
        {"--no-interpretations", false, [](JobRequest& r, const std::string&) { r.interpretations = false; }},
        {"--precession", false, [](JobRequest& r, const std::string&) { r.precession = true; }},
        // Progressions, directions and returns.
        {"--progressions", false, [](JobRequest& r, const std::string&) { r.techniques.progressions = true; }},
        {"--naibod", false, [](JobRequest& r, const std::string&) { r.techniques.naibod = true; }},
        {"--directions", false, [](JobRequest& r, const std::string&) { r.techniques.directions = true; }},
        {"--solar-returns", false, [](JobRequest& r, const std::string&) { r.techniques.solar_returns = true; }},
        {"--lunar-returns", false, [](JobRequest& r, const std::string&) { r.techniques.lunar_returns = true; }},
        {"--return-place", true, [](JobRequest& r, const std::string& v) { r.return_place = v; }},
        {"--return-latitude", true, [](JobRequest& r, const std::string& v) { r.return_latitude = v; }},
        {"--return-longitude", true, [](JobRequest& r, const std::string& v) { r.return_longitude = v; }},
        // Where it runs and what it writes.
        {"--dir", true, [](JobRequest& r, const std::string& v) { r.directory = v; }},
        {"--printer", true, [](JobRequest& r, const std::string& v) { r.printer_copy = v; }},
        {"--pdf", true, [](JobRequest& r, const std::string& v) { r.pdf = v; }},
        {"--letter", false, [](JobRequest& r, const std::string&) { r.letter = true; }},
        {"--ics", true, [](JobRequest& r, const std::string& v) { r.ics = v; }},
        {"--no-spans", false, [](JobRequest& r, const std::string&) { r.no_spans = true; }},
        {"--spans-ics", true, [](JobRequest& r, const std::string& v) { r.spans_ics = v; }},
        {"--alarm", true, [](JobRequest& r, const std::string& v) { r.alarm = v; }},
        {"--csv", true, [](JobRequest& r, const std::string& v) { r.csv = v; }},
        {"--json", true, [](JobRequest& r, const std::string& v) { r.json = v; }},
        {"--wheel-svg", true, [](JobRequest& r, const std::string& v) { r.wheel_svg = v; }},
        {"--wheel-png", true, [](JobRequest& r, const std::string& v) { r.wheel_png = v; }},
        {"--timeline-svg", true, [](JobRequest& r, const std::string& v) { r.timeline_svg = v; }},
        {"--timeline-png", true, [](JobRequest& r, const std::string& v) { r.timeline_png = v; }},
        {"--report-pdf", true, [](JobRequest& r, const std::string& v) { r.report_pdf = v; }},
        {"--timeline-moon", false, [](JobRequest& r, const std::string&) { r.timeline_moon = true; }},
        {"--bi-wheel", true, [](JobRequest& r, const std::string& v) { r.bi_wheel = v; }},
        {"--precise", false, [](JobRequest& r, const std::string&) { set_mode(r, EphemerisMode::precise); }},
        {"--classic", false, [](JobRequest& r, const std::string&) { set_mode(r, EphemerisMode::classic); }},
        {"--cache", true, [](JobRequest& r, const std::string& v) { r.cache = v; }},
        {"--no-cache", false, [](JobRequest& r, const std::string&) { r.no_cache = true; }},
        {"--summary", false, [](JobRequest& r, const std::string&) { r.summary = true; }},
    };
    return table;
}

std::optional<std::string> missing_values(const JobRequest& r) {
    const int charts = (r.natal ? 1 : 0) + (r.birth ? 1 : 0) + (r.world ? 1 : 0);
    if (charts == 0) return "give a chart (--natal, or the birth data from --birth-date on) or --world";
    if (charts > 1) return "give only one of --natal, the birth data and --world";
    if (r.both_modes) return "give only one of --precise and --classic";
    if (r.cache && r.no_cache) return "give only one of --cache and --no-cache";
    if (r.cache && r.cache->empty()) return "--cache needs a folder";
    if (r.world && (r.houses || r.wheel))
        return "--houses and --wheel need a chart; world transits have none";
    if (r.birth) {
        const BirthOptions& b = *r.birth;
        for (const auto& [value, option] : {std::pair{&b.date, "--birth-date"}, {&b.time, "--birth-time"}})
            if (value->empty()) return std::string("the birth data need ") + option;
        // --place alone stands for the zone and the coordinates of its place in the atlas.
        if (b.place.empty())
            for (const auto& [value, option] :
                 {std::pair{&b.zone, "--birth-zone"}, {&b.latitude, "--latitude"}, {&b.longitude, "--longitude"}})
                if (value->empty()) return std::string("the birth data need ") + option + " (or --place)";
    }
    if (r.from.empty()) return std::string("the period needs --from");
    if (r.to.empty()) return std::string("the period needs --to");
    if (r.zone.empty()) return std::string("the report needs --zone");
    if (r.world && r.techniques.any())
        return "progressions, directions and returns need a chart; world transits have none";
    if (r.techniques.naibod && !r.techniques.progressions) return std::string("--naibod is a rate for --progressions");
    const int place_parts = (r.return_place ? 1 : 0) + (r.return_latitude ? 1 : 0) + (r.return_longitude ? 1 : 0);
    if (place_parts != 0 && !r.techniques.returns())
        return std::string("--return-place is a place for --solar-returns or --lunar-returns");
    if (place_parts != 0 && place_parts != 3)
        return std::string("a return place needs --return-place, --return-latitude and --return-longitude");
    if (r.letter && !r.pdf) return std::string("--letter is a paper size for --pdf");
    if ((r.no_spans || r.spans_ics || r.alarm) && !r.ics)
        return std::string("--no-spans, --spans-ics and --alarm are for the calendar of --ics");
    if (r.no_spans && r.spans_ics) return std::string("give only one of --no-spans and --spans-ics");
    if (r.world && (r.wheel_svg || r.wheel_png))
        return std::string("--wheel-svg and --wheel-png need a chart; world transits have none");
    if (r.bi_wheel && !r.wheel_svg && !r.wheel_png && !r.report_pdf)
        return std::string("--bi-wheel draws on the wheel of --wheel-svg, --wheel-png or --report-pdf");
    if (r.bi_wheel && r.world) return std::string("--bi-wheel needs a chart; world transits have none");
    if (r.timeline_moon && !r.timeline_svg && !r.timeline_png && !r.report_pdf)
        return std::string("--timeline-moon is for the timeline of --timeline-svg, --timeline-png or --report-pdf");
    return std::nullopt;
}

}  // namespace

ParsedCommandLine parse_command_line(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    for (std::size_t n = 0; n < arguments.size(); ++n) {
        std::string name = arguments[n];
        std::optional<std::string> value;
        if (name == "--help" || name == "-h") {
            parsed.help = true;
            return parsed;
        }
        if (name == "--version") {
            parsed.version = true;
            return parsed;
        }
        if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        const Option* option = nullptr;
        for (const Option& o : options())
            if (o.name == name) option = &o;
        if (!option) {
            parsed.error = "unknown option " + arguments[n];
            return parsed;
        }
        if (option->takes_value && !value) {
            if (n + 1 == arguments.size()) {
                parsed.error = name + " needs a value";
                return parsed;
            }
            value = arguments[++n];
        }
        if (!option->takes_value && value) {
            parsed.error = name + " takes no value";
            return parsed;
        }
        option->set(parsed.request, value.value_or(""));
    }
    parsed.error = missing_values(parsed.request);
    return parsed;
}

std::vector<std::string> option_names() {
    std::vector<std::string> names{"--help", "--version"};
    for (const Option& o : options()) names.emplace_back(o.name);
    return names;
}

}  // namespace command_line
