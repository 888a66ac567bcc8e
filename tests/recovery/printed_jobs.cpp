/*
 * Takes the text of a printer file apart and says where it departs from what was expected. The
 * header of a report's page 1 is the landmark: splitting into jobs and reading the titles both
 * start from those offsets. The outputs split from an uninterrupted run are what
 * recovered_print_problem later compares a recovered file with. The checks return an empty string
 * for success and otherwise describe the first fault met.
 */
#include "tests/recovery/printed_jobs.h"

#include <algorithm>

namespace {

// The form feed belongs to the page it closes, so a cut after this text falls exactly between two
// pages.
constexpr std::string_view page_foot_end = "ORBWRIGHT transit report\r\n\f";

// Start of each line that is the header of a report's first page.
std::vector<std::size_t> first_report_pages(const std::string& printed) {
    std::vector<std::size_t> starts;
    std::size_t line = 0;
    while (line < printed.size()) {
        std::size_t end = printed.find("\r\n", line);
        if (end == std::string::npos) end = printed.size();
        std::size_t text = line;
        // The form feed that ended the page before stands at the head of this line; the offset
        // kept is the one after it.
        if (text < end && printed[text] == '\f') ++text;
        const std::string_view header(printed.data() + text, end - text);
        const bool report_header = header.find("Daily transits for ") != std::string_view::npos ||
                                   header.rfind("World transits", 0) == 0;
        // The number is padded on the left, so a header ending in "Page  11" does not match.
        if (report_header && header.size() >= 8 && header.substr(header.size() - 8) == "Page   1")
            starts.push_back(text);
        line = end + 2;
    }
    return starts;
}

// Line number (from 1) of an offset, for messages.
long line_of(const std::string& text, std::size_t offset) {
    return 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(offset, text.size())), '\n'));
}

std::string line_at(const std::string& text, std::size_t at) {
    // The offset may equal the length of the text, which gives an empty string; anything larger
    // would make substr throw.
    const std::size_t end = text.find('\n', at);
    return text.substr(at, std::min<std::size_t>(end == std::string::npos ? 80 : end - at, 80));
}

}  // namespace

std::vector<std::string> split_job_outputs(const std::string& printed, int jobs) {
    const std::vector<std::size_t> firsts = first_report_pages(printed);
    if (static_cast<int>(firsts.size()) != jobs) return {};
    std::vector<std::string> outputs;
    std::size_t start = 0;
    for (int j = 1; j < jobs; ++j) {
        // Searching backwards from the next job's first report page leaves a wheel page before
        // that header to the next job. With the foot found at byte 9000, its 27 bytes still belong
        // to this job and the next one starts at 9027.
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
    std::size_t at = 0;
    for (std::size_t job = 0; job < jobs.size(); ++job) {
        const std::string& whole = jobs[job];
        // Each job is matched from where the one before ended. With jobs of 100 and 50 bytes and a
        // printer file of 120, job 1 matches, then job 2 agrees for 20 bytes and is reported at
        // byte 120.
        std::size_t same = 0;
        while (at + same < printed.size() && same < whole.size() && printed[at + same] == whole[same]) ++same;
        if (same < whole.size())
            return "the printer file is not the jobs' reports, each once: job " + std::to_string(job + 1) +
                   " differs at line " + std::to_string(line_of(printed, at + same)) + " (byte " +
                   std::to_string(at + same) + "), which reads \"" + line_at(printed, at + same) +
                   "\" where the job prints \"" + line_at(whole, same) + "\"";
        at += same;
    }
    if (at != printed.size())
        return "the printer file goes on after the last job's report at line " + std::to_string(line_of(printed, at)) +
               ": \"" + line_at(printed, at) + "\"";
    return {};
}

std::string page_length_problem(const std::string& printed) {
    std::size_t start = 0;
    int page = 0;
    while (start < printed.size()) {
        ++page;
        std::size_t end = printed.find('\f', start);
        if (end == std::string::npos)
            return "page " + std::to_string(page) + " has no form feed: \"" + line_at(printed, start) + "\"";
        // At the very end of the text compare sees an empty rest, so a closing form feed without a
        // line end counts as a report's.
        const bool own_line = printed.compare(end + 1, 2, "\r\n") == 0;
        end += own_line ? 3 : 1;
        const std::string_view text(printed.data() + start, end - start);
        // A report page's form feed stands before the next page's first line and counts as no
        // line; the wheel page's has a line of its own.
        const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n'));
        const bool report = text.substr(0, text.find("\r\n")).find("Page ") != std::string_view::npos;
        const long wanted = report ? 60 : 63;
        // own_line must be true for a wheel page and false for a report page, so equal values mean
        // a misplaced form feed. The 63 lines include the form feed's own.
        if (lines != wanted || own_line == report)
            return std::string(report ? "report" : "wheel") + " page " + std::to_string(page) + " at line " +
                   std::to_string(line_of(printed, start)) + " has " + std::to_string(lines) + " lines" +
                   (own_line == report ? ", its form feed placed wrongly" : "") + "; a whole one has " +
                   std::to_string(wanted);
        start = end;
    }
    return {};
}

std::vector<std::string> report_titles(const std::string& printed) {
    std::vector<std::string> titles;
    for (std::size_t start : first_report_pages(printed)) {
        const std::size_t end = printed.find("\r\n", start);
        std::string header = printed.substr(start, end - start);
        const std::size_t daily = header.find("Daily transits for ");
        // 19 is the length of the phrase searched for. A world header lacks it and keeps its own
        // beginning; without a comma the whole header is the title.
        if (daily != std::string::npos) header = header.substr(daily + 19);
        const std::size_t comma = header.find(',');
        titles.push_back(header.substr(0, comma));
    }
    return titles;
}
