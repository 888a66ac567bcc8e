#pragma once
// The printer file read back as pages, and the report pages read back as days and phenomena.
#include <map>
#include <string>
#include <vector>

struct PrintedPage {
    std::vector<std::string> lines;       // without their CR LF
    bool form_feed_on_own_line = false;   // the form feed followed by CR LF (the wheel page)
    bool lines_end_in_crlf = true;        // every line before the form feed ended by CR LF
};

// Splits the printer file at its form feeds; bytes after the last form feed make a last page
// without a form feed (none is expected).
std::vector<PrintedPage> printed_pages(const std::string& printer_bytes);
std::vector<PrintedPage> printed_pages_of_work_dir();  // LPT1.PRN

bool is_report_page(const PrintedPage& page);  // 60 lines, header with "Page", foot "Skyledger, "

struct PrintedPhenomenon {
    std::string date;   // the day heading it stands under, ' 3/01/1985'
    std::string time;   // '11:28 AM EST ' (time text and zone, 13 characters)
    std::string text;   // 'Trans. Sun 11Pi02 square Natal Uranus'
    std::string state;  // "Exact", "Entering orb" or "Leaving orb"
    int text_column = 0;    // column where the phenomenon text starts
    int state_end_column = 0;
    std::vector<std::string> interpretation;  // the lines under it, as printed
    int page = 0;       // printed page number
};

struct PrintedReport {
    std::string title;                     // the header up to the page number, trailing blanks cut
    std::vector<int> page_numbers;         // in print order
    std::vector<std::string> day_headings; // every heading printed, in order (repeats included)
    std::vector<std::string> foot_dates;   // the date of each foot line
    std::vector<std::string> days_without_phenomena;
    std::vector<PrintedPhenomenon> phenomena;
};

// A phenomenon text taken apart: kind 1 'Trans. Mars 15Cn23 R square Natal Sun', kind 2
// 'Trans. Sun 15Ar23 square Trans. Mars 15Cn23', kind 3 'Trans. Venus 12Le34 enters Fifth House'.
struct PhenomenonParts {
    int kind = 0;  // 0 when the text is none of the three
    std::string body;        // the (first named) transiting body
    std::string position;    // its position text, '15Cn23'
    bool retrograde = false;
    std::string aspect;      // kinds 1 and 2
    std::string other;       // kind 1: the natal point; kind 2: the second transiting body
    std::string other_position;  // kind 2
    int house = 0;           // kind 3
};
PhenomenonParts phenomenon_parts(const std::string& text);
// Body and point numbers 1 to 13 by printed name ("Sun" ... "N. Node", "Ascendant", "Midheaven").
int point_number(const std::string& name);

// The report pages in print order, a new report where the page number is 1.
std::vector<PrintedReport> printed_reports(const std::vector<PrintedPage>& pages);

// The days of the headings with their repeats (on a following page) removed.
std::vector<std::string> distinct_days(const PrintedReport& report);

// A date text of the report ' 3/01/1985' as year * 10000 + month * 100 + day.
int date_key(const std::string& date_text);
// The date text of the report for a calendar date.
std::string report_date_text(int month, int day, int year);
