/*
 * Turns the command line into a WebOptions by running the arguments through one table of option
 * names and setters, and supplies the help and version texts. A setter writes straight into the
 * options being built and returns false to refuse its value. An option that is not given keeps its
 * default from WebOptions. The table also yields the list of option names, while the help text is
 * written by hand and has to be changed along with it.
 */
#include "web/web_options.h"

#include <charconv>
#include <string_view>

#include "common/long_options.h"
#include "common/program_about.h"

namespace web {

namespace {

const ProgramAbout about = {
    "QXWEB", "[OPTIONS]",
    "Serves the suite's web page on this machine and prints its address: the charts\n"
    "of the working directory, listed, entered and changed in a form, and jobs run\n"
    "as QXJOB runs them, each in a working directory of its own, with the report,\n"
    "its pictures and its files shown and offered for download. The page comes from\n"
    "the suite's installed data and loads nothing from elsewhere. Ctrl-C stops the\n"
    "server.\n",
    "  --dir DIR          the working directory whose charts the page shows (the\n"
    "                     current directory when not given)\n"
    "  --port N           the port to listen on (a free one when not given)\n"
    "  --listen ADDRESS   the address to listen on (127.0.0.1 when not given); any\n"
    "                     but a loopback address lets other machines reach it\n"
    "  --cache FOLDER     the ephemeris cache every job is given (when not given,\n"
    "                     QX_EPHEMERIS_CACHE's folder, else one of the server's\n"
    "                     own for as long as it runs)\n"
    "  --runs FOLDER      where the jobs' working directories are made (a temporary\n"
    "                     folder, removed when the server stops, when not given)\n"
    "  --page FOLDER      the page's files (the installed ones when not given)\n"
    "  --jobs-at-once N   jobs run at once; one more is refused (3)\n"
    "  --max-days N       the longest period of a job, in days (3700)\n"
    "  --job-seconds N    a job still running after this is stopped (600)\n",
    "  0  stopped by Ctrl-C or a termination signal\n"
    "  1  the server could not start (the port is taken, a folder is missing)\n"};

// Takes the text only when the whole of it is a decimal int of at least the lowest value;
// otherwise into keeps what it had. "80" gives 80, while "80x" stops at the x and is refused, as
// are an empty text and a number too large for int.
bool set_number(int& into, const std::string& text, int lowest) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < lowest) return false;
    into = value;
    return true;
}

using Option = LongOption<WebOptions>;

// The port's setter stores the number before it tests the upper bound, so 70000 is refused but
// already stands in the options: after a refusal they are not to be used. Port 0 is accepted
// because it asks for a free port, whereas the counts start at 1.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--dir", true, [](WebOptions& o, const std::string& v) { o.directory = v; return !v.empty(); }},
        {"--port", true,
         [](WebOptions& o, const std::string& v) { return set_number(o.port, v, 0) && o.port <= 65535; }},
        {"--listen", true, [](WebOptions& o, const std::string& v) { o.listen = v; return !v.empty(); }},
        {"--cache", true, [](WebOptions& o, const std::string& v) { o.cache = v; return !v.empty(); }},
        {"--runs", true, [](WebOptions& o, const std::string& v) { o.runs = v; return !v.empty(); }},
        {"--page", true, [](WebOptions& o, const std::string& v) { o.page = v; return !v.empty(); }},
        {"--jobs-at-once", true, [](WebOptions& o, const std::string& v) { return set_number(o.jobs_at_once, v, 1); }},
        {"--max-days", true, [](WebOptions& o, const std::string& v) { return set_number(o.max_days, v, 1); }},
        {"--job-seconds", true, [](WebOptions& o, const std::string& v) { return set_number(o.job_seconds, v, 1); }},
    };
    return table;
}

}  // namespace

Outcome<ParsedWebOptions> parse_web_options(const std::vector<std::string>& arguments) {
    ParsedWebOptions parsed;
    // The setters fill parsed.options in place, so the error has to be looked at before parsed is
    // handed out.
    const LongOptionsRead read = read_long_options(arguments, options(), parsed.options);
    if (read.error) return failure(*read.error);
    parsed.help = read.standard == StandardOption::help;
    parsed.version = read.standard == StandardOption::version;
    return parsed;
}

std::string web_help_text() { return help_text(about); }
std::string web_version_text() { return version_text(about); }

std::vector<std::string> web_option_names() { return long_option_names(options()); }

}  // namespace web
