#include "web/http_server.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "atlas/atlas.h"
#include "command_line/job_entry.h"
#include "command_line/job_request.h"
#include "common/chart_points.h"
#include "common/files.h"
#include "common/platform.h"
#include "common/program_about.h"
#include "formats/file_names.h"
#include "job_checks/option_checks.h"
#include "job_checks/pair_selections.h"
#include "job_checks/place_checks.h"
#include "utilities/setup/working_directory_setup.h"
#include "web/chart_form.h"
#include "web/chart_store.h"
#include "web/job_form.h"
#include "web/job_runs.h"
#include "web/page_files.h"
#include "web/request_guard.h"

namespace web {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t longest_place_query = 100;

struct Site {
    WebOptions options;
    PageFiles page;
    OwnAddress own;
    RunBoard board;
    PairSelections default_pairs;
    json about;
};

void answer(httplib::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void answer_message(httplib::Response& res, int status, const std::string& message) {
    answer(res, status, json{{"message", message}});
}

std::optional<json> json_body(const httplib::Request& req, httplib::Response& res) {
    json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        answer_message(res, 400, "The request is not a JSON object.");
        return std::nullopt;
    }
    return body;
}

json pairs_json(const PairSelections& pairs) {
    json natal = json::array();
    for (int i = 1; i <= transiting_body_count; ++i) {
        json row = json::array();
        for (int j = 1; j <= natal_point_count; ++j) row.push_back(pairs.transit_natal[i][j] == -1);
        natal.push_back(row);
    }
    json transit = json::array();
    for (int i = 2; i <= transiting_body_count; ++i) {
        json row = json::array();
        for (int k = 1; k < i; ++k) row.push_back(pairs.transit_transit[i][k] == -1);
        transit.push_back(row);
    }
    return {{"transit_natal", natal}, {"transit_transit", transit}};
}

// The grid of the page as the format file holds it; the default pairs where the form has none.
std::optional<PairSelections> pairs_of(const json& form, const PairSelections& defaults) {
    const auto found = form.find("pairs");
    if (found == form.end() || found->is_null()) return defaults;
    const json& p = *found;
    if (!p.is_object() || !p.contains("transit_natal") || !p.contains("transit_transit")) return std::nullopt;
    const json& natal = p["transit_natal"];
    const json& transit = p["transit_transit"];
    if (!natal.is_array() || natal.size() != transiting_body_count || !transit.is_array() ||
        transit.size() != transiting_body_count - 1)
        return std::nullopt;
    PairSelections pairs{};
    for (int i = 1; i <= transiting_body_count; ++i) {
        const json& row = natal[static_cast<std::size_t>(i - 1)];
        if (!row.is_array() || row.size() != natal_point_count) return std::nullopt;
        for (int j = 1; j <= natal_point_count; ++j) {
            const json& flag = row[static_cast<std::size_t>(j - 1)];
            if (!flag.is_boolean()) return std::nullopt;
            pairs.transit_natal[i][j] = flag.get<bool>() ? -1 : 0;
        }
    }
    for (int i = 2; i <= transiting_body_count; ++i) {
        const json& row = transit[static_cast<std::size_t>(i - 2)];
        if (!row.is_array() || row.size() != static_cast<std::size_t>(i - 1)) return std::nullopt;
        for (int k = 1; k < i; ++k) {
            const json& flag = row[static_cast<std::size_t>(k - 1)];
            if (!flag.is_boolean()) return std::nullopt;
            pairs.transit_transit[i][k] = flag.get<bool>() ? -1 : 0;
        }
    }
    return pairs;
}

std::vector<std::string> format_file_names() {
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(".", error)) {
        const std::string file = entry.path().filename().string();
        if (file.size() > 4 && file.ends_with(format_extension) && is_plain_file_name(file.substr(0, file.size() - 4)))
            names.push_back(file.substr(0, file.size() - 4));
    }
    std::sort(names.begin(), names.end());
    return names;
}

// --- charts -------------------------------------------------------------------------------

void list_charts_route(const httplib::Request&, httplib::Response& res) {
    json charts = json::array();
    for (const ChartEntry& c : list_charts()) charts.push_back(chart_json(c));
    answer(res, 200, {{"charts", charts}});
}

void check_chart_route(const httplib::Request& req, httplib::Response& res) {
    const std::optional<json> form = json_body(req, res);
    if (!form) return;
    answer(res, 200, chart_check_json(check_chart_form(chart_form_of(*form))));
}

// A chart is saved under its name once every field passed.
void save_chart_route(const httplib::Request& req, httplib::Response& res) {
    const std::optional<json> form = json_body(req, res);
    if (!form) return;
    ChartCheck check = check_chart_form(chart_form_of(*form));
    if (check.chart.empty() && !check.refusals.has("file"))
        check.refusals.add("file", check_chart_name("").refusal);
    if (!check.natal || !check.refusals.empty()) return answer(res, 400, chart_check_json(check));
    const std::string& name = check.chart;
    const bool replace = form->value("replace", false);
    if (!replace && !natal_file_path(name).empty()) {
        FieldRefusals exists;
        exists.add_own("file", "A chart named " + name + " is there already; choose another name, or change that chart.");
        return answer(res, 409, {{"refusals", refusals_json(exists)}});
    }
    if (const Outcome<Done> saved = save_chart(name, *check.natal); !saved)
        return answer_message(res, 503, saved.message);
    for (const ChartEntry& c : list_charts())
        if (c.file == name) return answer(res, 200, {{"chart", chart_json(c)}});
    answer_message(res, 500, "The chart " + name + " was written but cannot be read back.");
}

void delete_chart_route(const httplib::Request& req, httplib::Response& res) {
    const std::string name = chart_name_of(req.matches[1]);
    if (name.empty() || natal_file_path(name).empty()) return answer_message(res, 404, "There is no such chart.");
    if (const Outcome<Done> deleted = delete_chart(name); !deleted) return answer_message(res, 503, deleted.message);
    answer(res, 200, {{"deleted", name}});
}

// --- the atlas and the pairs ----------------------------------------------------------------

void places_route(const httplib::Request& req, httplib::Response& res) {
    const std::string query = req.get_param_value("q");
    if (query.size() > longest_place_query) return answer_message(res, 400, "A place is looked up by at most 100 characters.");
    // The places the natal dialog lists for the place, numbered as the latitude takes them.
    const Outcome<atlas::Lookup> read = places_named(query);
    const atlas::Lookup found = read.value.value_or(atlas::Lookup{});
    json places = json::array();
    for (const atlas::Place& p : found.places)
        places.push_back({{"name", p.name},
                          {"region", p.region},
                          {"country", p.country},
                          {"zone", p.zone},
                          {"title", atlas::place_title(p)},
                          {"latitude", atlas::latitude_text(p.latitude)},
                          {"longitude", atlas::longitude_text(p.longitude)}});
    answer(res, 200, {{"places", places}, {"total", found.total}, {"atlas", static_cast<bool>(read)}});
}

void pairs_route(Site& site, const httplib::Request& req, httplib::Response& res) {
    if (!req.has_param("format")) {
        json body = pairs_json(site.default_pairs);
        body["formats"] = format_file_names();
        return answer(res, 200, body);
    }
    const std::string name = command_line::plain_name(req.get_param_value("format"), {format_extension});
    if (name.empty()) return answer_message(res, 400, std::string(unsafe_file_name));
    Outcome<PairSelections> pairs = read_format_file(name + format_extension, true);
    if (!pairs) return answer_message(res, 404, pairs.message);
    answer(res, 200, pairs_json(*pairs));
}

// --- jobs ---------------------------------------------------------------------------------

void check_job_route(Site& site, const httplib::Request& req, httplib::Response& res) {
    const std::optional<json> form = json_body(req, res);
    if (!form) return;
    answer(res, 200, job_check_json(check_job_form(job_form_of(*form), site.options.max_days)));
}

void start_job_route(Site& site, const httplib::Request& req, httplib::Response& res) {
    const std::optional<json> form = json_body(req, res);
    if (!form) return;
    const std::optional<PairSelections> pairs = pairs_of(*form, site.default_pairs);
    if (!pairs) return answer_message(res, 400, "The pairs are not 11 rows of 13 and 10 rows of 1 to 10 flags.");
    const JobCheck job = check_job_form(job_form_of(*form), site.options.max_days);
    if (!job.refusals.empty()) return answer(res, 400, job_check_json(job));
    RunRequest request;
    request.job_arguments = job.arguments;
    request.pairs = *pairs;
    request.has_chart = !job.chart.empty();
    request.from = job.starting_date;
    request.to = job.ending_date;
    request.download_stem = (job.chart.empty() ? std::string("WORLD") : job.chart) + "-" +
                            job.starting_date.substr(job.starting_date.size() - 4);
    const Outcome<std::string> started = start_run(site.board, request);
    if (!started) return answer_message(res, 503, started.message);
    answer(res, 202, {{"id", *started}});
}

void job_status_route(Site& site, const httplib::Request& req, httplib::Response& res) {
    const std::shared_ptr<JobRun> run = find_run(site.board, req.matches[1]);
    if (!run) return answer_message(res, 404, "There is no such job (finished jobs are kept for a while only).");
    answer(res, 200, run_status(site.board.settings, *run));
}

void job_file_route(Site& site, const httplib::Request& req, httplib::Response& res) {
    const std::shared_ptr<JobRun> run = find_run(site.board, req.matches[1]);
    const OutputKind* kind = output_kind(req.matches[2]);
    if (!run || !kind || run->state != RunState::done ||
        std::find(run->outputs.begin(), run->outputs.end(), kind) == run->outputs.end())
        return answer_message(res, 404, "There is no such file.");
    std::optional<std::string> bytes = read_whole_file(output_path(*run, *kind));
    if (!bytes) return answer_message(res, 404, "There is no such file.");
    const std::string file = run->download_stem + fs::path(kind->file).extension().string();
    res.set_header("Content-Disposition", "attachment; filename=\"" + file + "\"");
    res.status = 200;
    res.set_content(std::move(*bytes), kind->content_type);
}

// --- the site -----------------------------------------------------------------------------

json about_json(const Site& site) {
    json outputs = json::array();
    bool wheel = false, timeline = false;
    for (const OutputKind* k : site.board.settings.outputs) {
        outputs.push_back({{"kind", k->kind}, {"label", k->label}});
        wheel = wheel || std::string(k->kind) == "wheel-svg";
        timeline = timeline || std::string(k->kind) == "timeline-svg";
    }
    json systems = json::array();
    for (int s = 1; s <= house_system_count; ++s) systems.push_back(std::string(house_system_name(s)));
    json points = json::array();
    for (int p = 1; p <= natal_point_count; ++p)
        points.push_back({{"name", std::string(point_name(p))}, {"code", std::string(point_code(p))}});
    return {{"program", "QXWEB"},
            {"version", suite_version()},
            {"outputs", outputs},
            {"pictures", {{"wheel", wheel}, {"timeline", timeline}}},
            {"limits",
             {{"jobs_at_once", site.options.jobs_at_once},
              {"max_days", site.options.max_days},
              {"job_seconds", site.options.job_seconds},
              {"max_request_bytes", site.options.max_request_bytes}}},
            {"house_systems", systems},
            {"points", points}};
}

void add_routes(httplib::Server& server, Site& site) {
    server.set_payload_max_length(site.options.max_request_bytes);
    server.set_pre_routing_handler([&site](const httplib::Request& request, httplib::Response& res) {
        // Bodies go as they are: on this machine compressing them (the library would take the
        // slowest, brotli, for a year's JSON) costs more time than it saves. The request is the
        // library's own, not a constant, so its headers may be changed here.
        httplib::Request& req = const_cast<httplib::Request&>(request);
        req.headers.erase("Accept-Encoding");
        RequestHead head{req.method, req.get_header_value("Host"), std::nullopt, req.get_header_value("Content-Type"),
                         static_cast<std::size_t>(std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10))};
        if (req.has_header("Origin")) head.origin = req.get_header_value("Origin");
        if (auto refusal = request_refusal(head, site.own, site.options.max_request_bytes)) {
            answer_message(res, refusal->status, refusal->message);
            // A body left unread would be taken for the next request on the connection.
            res.set_header("Connection", "close");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Content-Security-Policy",
                       "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self'; "
                       "form-action 'none'; frame-ancestors 'none'; base-uri 'none'");
        res.set_header("X-Content-Type-Options", "nosniff");
        res.set_header("Referrer-Policy", "no-referrer");
        res.set_header("Cross-Origin-Resource-Policy", "same-origin");
        if (req.path.rfind("/api/", 0) == 0) res.set_header("Cache-Control", "no-store");
    });
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty()) answer_message(res, res.status, res.status == 404 ? "There is nothing here." : "Refused.");
    });

    server.Get("/api/about", [&site](const httplib::Request&, httplib::Response& res) { answer(res, 200, site.about); });
    server.Get("/api/charts", list_charts_route);
    server.Post("/api/charts/check", check_chart_route);
    server.Post("/api/charts", save_chart_route);
    server.Delete(R"(/api/charts/([^/]+))", delete_chart_route);
    server.Get("/api/places", places_route);
    server.Get("/api/pairs", [&site](const auto& req, auto& res) { pairs_route(site, req, res); });
    server.Post("/api/jobs/check", [&site](const auto& req, auto& res) { check_job_route(site, req, res); });
    server.Post("/api/jobs", [&site](const auto& req, auto& res) { start_job_route(site, req, res); });
    server.Get(R"(/api/jobs/([0-9a-f]+))", [&site](const auto& req, auto& res) { job_status_route(site, req, res); });
    server.Get(R"(/api/jobs/([0-9a-f]+)/files/([a-z-]+))",
               [&site](const auto& req, auto& res) { job_file_route(site, req, res); });
    server.Get(R"(/[A-Za-z0-9_.-]*)", [&site](const httplib::Request& req, httplib::Response& res) {
        const auto found = site.page.files.find(req.path);
        if (found == site.page.files.end()) return answer_message(res, 404, "There is nothing here.");
        res.set_content(found->second.bytes, found->second.content_type);
    });
}

std::string own_temporary_folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qxweb-XXXXXX";
    if (!::mkdtemp(pattern.data())) return {};
    return pattern;
}

}  // namespace

int serve(const WebOptions& options, std::ostream& out, std::ostream& errors) {
    std::error_code error;
    if (!fs::is_directory(options.directory, error) || ::chdir(options.directory.c_str()) != 0) {
        errors << "QXWEB: the working directory " << options.directory << " cannot be entered\n";
        return 1;
    }
    const fs::path programs = running_program_directory();
    const fs::path page_folder = options.page ? fs::path(*options.page) : shipped_data_directory(programs, QX_PAGE_FROM_BIN);

    // Ctrl-C and termination are taken by a thread of their own, which stops the server; the
    // programs the server starts get the signals back at their defaults.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    Site site;
    site.options = options;
    Outcome<PageFiles> page = read_page_files(page_folder.string());
    if (!page) {
        errors << "QXWEB: " << page.message << "\n";
        return 1;
    }
    site.page = std::move(*page);
    const bool own_runs = !options.runs;
    const std::string runs_root = options.runs ? fs::absolute(*options.runs, error).string() : own_temporary_folder();
    fs::create_directories(runs_root, error);
    if (runs_root.empty() || !fs::is_directory(runs_root, error)) {
        errors << "QXWEB: no folder for the jobs' working directories can be made\n";
        return 1;
    }
    const char* shared_cache = std::getenv("QX_EPHEMERIS_CACHE");
    RunSettings& s = site.board.settings;
    s.qxjob = (programs / "QXJOB").string();
    s.qxsetup = (programs / "QXSETUP").string();
    s.runs_root = runs_root;
    s.cache = options.cache ? fs::absolute(*options.cache, error).string()
              : shared_cache && *shared_cache ? std::string(shared_cache)
                                              : (fs::path(runs_root) / "year-files").string();
    fs::create_directories(s.cache, error);
    const std::vector<std::string> job_options = command_line::option_names();
#ifdef QX_HAVE_PDF
    constexpr bool pages_pdf = true;
#else
    constexpr bool pages_pdf = false;
#endif
    s.outputs = available_outputs(job_options, pages_pdf);
    s.jobs_at_once = options.jobs_at_once;
    s.max_days = options.max_days;
    s.job_seconds = options.job_seconds;

    const auto cleanup = [&] {
        stop_runs(site.board);
        if (own_runs) fs::remove_all(runs_root, error);
    };
    // The pairs a job delineates when its form has none: those job entry selects by default.
    preset_pair_selections(PairChoice::defaults, true, true, site.default_pairs.transit_natal,
                           site.default_pairs.transit_transit);
    site.about = about_json(site);

    httplib::Server server;
    add_routes(server, site);
    const int port = options.port == 0 ? server.bind_to_any_port(options.listen) : options.port;
    if (port <= 0 || (options.port != 0 && !server.bind_to_port(options.listen, options.port))) {
        errors << "QXWEB: cannot listen on " << options.listen << " port " << options.port
               << " (taken, or not an address of this machine)\n";
        cleanup();
        return 1;
    }
    site.own = own_address(options.listen, port);
    const std::string shown_host = options.listen.find(':') != std::string::npos ? "[" + options.listen + "]" : options.listen;
    out << "QXWEB: the page is at http://" << shown_host << ":" << port << "/ (Ctrl-C stops the server)\n";
    if (!is_loopback_address(options.listen))
        out << "QXWEB: listening on " << options.listen << ", which other machines may reach\n";
    out.flush();

    std::thread signals([&server, stop_signals] {
        int taken = 0;
        sigwait(&stop_signals, &taken);
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    // A server that stopped by itself still lets the signal thread end.
    if (signals.joinable()) {
        pthread_kill(signals.native_handle(), SIGTERM);
        signals.join();
    }
    cleanup();
    return listened ? 0 : 1;
}

}  // namespace web
