#pragma once
// QXWEB's command line.
#include <optional>
#include <string>
#include <vector>

#include "common/outcome.h"

namespace web {

struct WebOptions {
    std::string directory = ".";       // the working directory whose charts the page shows
    std::string listen = "127.0.0.1";  // a loopback address unless told otherwise
    int port = 0;                      // 0: a free one
    std::optional<std::string> cache;  // the year files shared by the jobs
    std::optional<std::string> runs;   // where the jobs' working directories are made
    std::optional<std::string> page;   // the page's files
    int jobs_at_once = 3;
    int max_days = 3700;               // about ten years
    int job_seconds = 600;
    std::size_t max_request_bytes = 65536;
};

struct ParsedWebOptions {
    WebOptions options;
    bool help = false;
    bool version = false;
};

// The options read, or the refusal of the first argument that cannot be taken.
Outcome<ParsedWebOptions> parse_web_options(const std::vector<std::string>& arguments);
std::string web_help_text();
std::string web_version_text();
// Every option the command line takes, as typed.
std::vector<std::string> web_option_names();

}  // namespace web
