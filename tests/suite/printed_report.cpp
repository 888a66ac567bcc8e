/*
 * Turns the bytes of the printer file into data a test can compare. The bytes are cut into pages
 * at form feeds and into lines at CR LF; pages with the look of a report page are then matched
 * line by line against regular expressions and gathered into reports, days and phenomena. A
 * phenomenon keeps its text as printed, and a separate step takes that text apart into body,
 * position, aspect or house. Text that fits no pattern raises no error here: it gives "?", 0 or
 * kind 0, and the caller judges it.
 */
#include "tests/suite/printed_report.h"

#include <cstdio>
#include <regex>

#include "tests/support/work_dir.h"

// Empty input gives no pages, and a form feed as the last byte does not open another page.
std::vector<PrintedPage> printed_pages(const std::string& bytes) {
    std::vector<PrintedPage> pages;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t form_feed = bytes.find('\f', start);
        const std::size_t end = form_feed == std::string::npos ? bytes.size() : form_feed;
        PrintedPage page;
        std::size_t at = start;
        while (at < end) {
            std::size_t line_end = bytes.find("\r\n", at);
            // A CR LF found past the form feed belongs to a later page, so what is left before the
            // form feed is a line without its ending. When the form feed directly follows a CR LF
            // the loop has already ended, and no empty line is added.
            if (line_end == std::string::npos || line_end >= end) {
                page.lines.push_back(bytes.substr(at, end - at));
                page.lines_end_in_crlf = false;
                break;
            }
            page.lines.push_back(bytes.substr(at, line_end - at));
            at = line_end + 2;
        }
        if (form_feed == std::string::npos) {
            pages.push_back(page);
            break;
        }
        start = form_feed + 1;
        // This CR LF belongs to the form feed; left in place it would become an empty first line
        // of the next page. At the end of the bytes the comparison sees an empty piece and fails
        // harmlessly.
        if (bytes.compare(start, 2, "\r\n") == 0) {
            page.form_feed_on_own_line = true;
            start += 2;
        }
        pages.push_back(page);
    }
    return pages;
}

std::vector<PrintedPage> printed_pages_of_work_dir() { return printed_pages(read_file("LPT1.PRN")); }

namespace {

// The title group must end in a non-blank, which cuts the blanks that pad the header up to "Page".
const std::regex header_pattern(R"(^(.*\S) +Page +(\d+)$)");
const std::regex foot_pattern(R"(^Skyledger, ([ 1]\d/\d\d/\d{4}) +ORBWRIGHT transit report$)");
const std::regex heading_pattern(R"(^ {35}([ 1]\d/\d\d/\d{4})$)");
// The first group is 13 characters wide, 9 of time and 4 of zone. The blanks after it are a group
// of their own because their number gives the column of the text.
const std::regex phenomenon_pattern(
    R"(^([ 1]\d:\d\d [AP]M .{4})( *)(\S.*\S) +(Exact|Entering orb|Leaving orb)$)");

std::string trimmed_right(const std::string& text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

}  // namespace

// The line count is tested first, so front() and back() are not reached on a page without lines.
bool is_report_page(const PrintedPage& page) {
    return page.lines.size() == 60 && std::regex_match(page.lines.front(), header_pattern) &&
           page.lines.back().rfind("Skyledger, ", 0) == 0;
}

// Pages of another layout are skipped and do not end the report being gathered.
std::vector<PrintedReport> printed_reports(const std::vector<PrintedPage>& pages) {
    std::vector<PrintedReport> reports;
    for (const PrintedPage& page : pages) {
        if (!is_report_page(page)) continue;
        std::smatch match;
        std::regex_match(page.lines.front(), match, header_pattern);
        const int number = std::stoi(match[2]);
        if (number == 1 || reports.empty()) {
            reports.emplace_back();
            reports.back().title = match[1];
        }
        // Taken anew for each page, because adding a report can move the earlier ones in memory.
        PrintedReport& report = reports.back();
        report.page_numbers.push_back(number);
        if (std::regex_match(page.lines.back(), match, foot_pattern)) report.foot_dates.push_back(match[1]);
        else report.foot_dates.push_back("?");

        // Starts over on each page: a phenomenon printed above the first heading of its page gets
        // the date "?", not the day of the page before.
        std::string date = "?";
        // The phenomenon that following text lines belong to. It is set again after each
        // push_back, which may move the elements, and cleared at a heading.
        PrintedPhenomenon* last = nullptr;
        for (std::size_t i = 1; i + 1 < page.lines.size(); ++i) {
            const std::string& line = page.lines[i];
            if (std::regex_match(line, match, heading_pattern)) {
                date = match[1];
                report.day_headings.push_back(date);
                last = nullptr;
            } else if (std::regex_match(line, match, phenomenon_pattern)) {
                PrintedPhenomenon p;
                p.date = date;
                p.time = match[1];
                p.text = match[3];
                p.state = match[4];
                // Columns count from 1: 13 characters of time and 5 blanks put the text at column
                // 19.
                p.text_column = static_cast<int>(match[1].length() + match[2].length()) + 1;
                p.state_end_column = static_cast<int>(line.size());
                p.page = number;
                report.phenomena.push_back(p);
                last = &report.phenomena.back();
            } else if (trimmed_right(line) == std::string(34, ' ') + "No phenomena") {
                report.days_without_phenomena.push_back(date);
                last = nullptr;
            } else if (!line.empty() && last) {
                last->interpretation.push_back(line);
            }
        }
    }
    return reports;
}

std::vector<std::string> distinct_days(const PrintedReport& report) {
    std::vector<std::string> days;
    // Only neighbouring repeats are merged, so a day that comes back later is listed twice and
    // shows up in a comparison.
    for (const std::string& day : report.day_headings)
        if (days.empty() || days.back() != day) days.push_back(day);
    return days;
}

int date_key(const std::string& date_text) {
    int month = 0, day = 0, year = 0;
    // %d skips the leading blank of ' 3/01/1985', which gives 19850301. Keys compare in calendar
    // order, and an unreadable date such as "?" gives 0, below every real one.
    if (std::sscanf(date_text.c_str(), "%d/%d/%d", &month, &day, &year) != 3) return 0;
    return year * 10000 + month * 100 + day;
}

std::string report_date_text(int month, int day, int year) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d/%02d/%04d", month, day, year);
    return text;
}

// The name must match exactly; 0 means unknown, so callers test the range before using the number
// as an index.
int point_number(const std::string& name) {
    static const char* const names[13] = {"Sun",    "Moon",   "Mercury", "Venus",   "Mars",
                                          "Jupiter", "Saturn", "Uranus",  "Neptune", "Pluto",
                                          "N. Node", "Ascendant", "Midheaven"};
    for (int i = 0; i < 13; ++i)
        if (name == names[i]) return i + 1;
    return 0;
}

PhenomenonParts phenomenon_parts(const std::string& text) {
    // Groups 1 to 3 are name, position and the optional R in each of the patterns below, which
    // lets the end of the function read them the same way. The name may hold a blank, as in "N.
    // Node".
    static const std::string body = R"(Trans\. (.+?) (\d{1,2}[A-Z][a-z]\d\d)( R)?)";
    static const std::regex natal("^" + body + R"( (\S+) Natal (.+)$)");
    static const std::regex transit("^" + body + R"( (\S+) Trans\. (.+?) (\d{1,2}[A-Z][a-z]\d\d)( R)?$)");
    static const std::regex ingress("^" + body + R"( enters (\S+) House$)");
    static const char* const ordinals[12] = {"First", "Second", "Third", "Fourth", "Fifth", "Sixth",
                                             "Seventh", "Eighth", "Ninth", "Tenth", "Eleventh", "Twelfth"};
    PhenomenonParts parts;
    std::smatch m;
    if (std::regex_match(text, m, transit)) {
        parts.kind = 2;
        parts.aspect = m[4];
        parts.other = m[5];
        parts.other_position = m[6];
    } else if (std::regex_match(text, m, natal)) {
        parts.kind = 1;
        parts.aspect = m[4];
        parts.other = m[5];
    } else if (std::regex_match(text, m, ingress)) {
        parts.kind = 3;
        for (int h = 0; h < 12; ++h)
            if (m[4] == ordinals[h]) parts.house = h + 1;
    } else {
        return parts;
    }
    parts.body = m[1];
    parts.position = m[2];
    parts.retrograde = m[3].matched;
    return parts;
}
