#include "tests/recovery/printed_jobs.h"

#include <algorithm>

namespace {

constexpr std::string_view page_foot_end = "ORBWRIGHT transit report\r\n\f";

// Start of each line that is the header of a report's first page.
std::vector<std::size_t> first_report_pages(const std::string& printed) {
    std::vector<std::size_t> starts;
    std::size_t line = 0;
    while (line < printed.size()) {
        std::size_t end = printed.find("\r\n", line);
        if (end == std::string::npos) end = printed.size();
        std::size_t text = line;
        if (text < end && printed[text] == '\f') ++text;
        const std::string_view header(printed.data() + text, end - text);
        const bool report_header = header.find("Daily transits for ") != std::string_view::npos ||
                                   header.rfind("World transits", 0) == 0;
        if (report_header && header.size() >= 8 && header.substr(header.size() - 8) == "Page   1")
            starts.push_back(text);
        line = end + 2;
    }
    return starts;
}

std::size_t common_prefix(const std::string& a, std::size_t from, const std::string& b) {
    std::size_t n = 0;
    while (from + n < a.size() && n < b.size() && a[from + n] == b[n]) ++n;
    return n;
}

// Line number (from 1) of an offset, for messages.
long line_of(const std::string& text, std::size_t offset) {
    return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
}

struct Parse {
    const std::string& printed;
    const std::vector<std::string>& jobs;
    std::size_t furthest = 0;  // the furthest offset a parse reached, for the message
    std::size_t furthest_job = 0;

    bool from(std::size_t at, std::size_t job) {
        if (at > furthest || (at == furthest && job > furthest_job)) {
            furthest = at;
            furthest_job = job;
        }
        if (job == jobs.size()) return at == printed.size();
        const std::string& whole = jobs[job];
        const std::size_t same = common_prefix(printed, at, whole);
        if (same == whole.size() && from(at + same, job + 1)) return true;
        // An earlier printing of the same job, cut short, then the job from its beginning again:
        // a restart begins with the job's first line (the wheel's or the first page header).
        const std::size_t first_line = std::min(whole.find("\r\n"), std::min<std::size_t>(whole.size(), 300));
        const std::string beginning = whole.substr(0, std::max<std::size_t>(first_line, 1));
        for (std::size_t again = printed.find(beginning, at + 1); again != std::string::npos && again <= at + same;
             again = printed.find(beginning, again + 1)) {
            if (from(again, job)) return true;
        }
        return false;
    }
};

}  // namespace

std::vector<std::string> split_job_outputs(const std::string& printed, int jobs) {
    const std::vector<std::size_t> firsts = first_report_pages(printed);
    if (static_cast<int>(firsts.size()) != jobs) return {};
    std::vector<std::string> outputs;
    std::size_t start = 0;
    for (int j = 1; j < jobs; ++j) {
        const std::size_t foot = printed.rfind(page_foot_end, firsts[static_cast<std::size_t>(j)]);
        if (foot == std::string::npos || foot < start) return {};
        const std::size_t end = foot + page_foot_end.size();
        outputs.push_back(printed.substr(start, end - start));
        start = end;
    }
    outputs.push_back(printed.substr(start));
    return outputs;
}

std::string recovered_print_problem(const std::string& printed, const std::vector<std::string>& jobs) {
    Parse parse{printed, jobs};
    if (parse.from(0, 0)) return {};
    const std::size_t at = parse.furthest;
    std::string problem = "the printer file is not the jobs' reports in order: after line " +
                          std::to_string(line_of(printed, at)) + " (byte " + std::to_string(at) +
                          "), expected more of job " + std::to_string(parse.furthest_job + 1);
    const std::size_t line_end = printed.find('\n', at);
    problem += "; there it reads \"" + printed.substr(at, std::min<std::size_t>(line_end == std::string::npos ? 80 : line_end - at, 80)) + "\"";
    return problem;
}

std::vector<std::string> report_titles(const std::string& printed) {
    std::vector<std::string> titles;
    for (std::size_t start : first_report_pages(printed)) {
        const std::size_t end = printed.find("\r\n", start);
        std::string header = printed.substr(start, end - start);
        const std::size_t daily = header.find("Daily transits for ");
        if (daily != std::string::npos) header = header.substr(daily + 19);
        const std::size_t comma = header.find(',');
        titles.push_back(header.substr(0, comma));
    }
    return titles;
}
