// Sky events in whole jobs run from the command line: printed among a natal job's contacts in
// the order of their times, with the natal point an eclipse falls on; a format file whose sky
// event lines ask for none prints as one without them; a named format file is left as it is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "command_line/job_run.h"
#include "common/files.h"
#include "formats/ephemeris_mode.h"
#include "formats/sky_event_options.h"
#include "tests/suite/suite_run.h"
#include "tests/support/work_dir.h"
#include "tools/delineations/sky_event_sources.h"

namespace {

int run_job(const std::vector<std::string>& arguments, std::string* errors = nullptr) {
    std::ostringstream out, err;
    const int status = command_line::run_command(arguments, out, err);
    if (errors) *errors = err.str();
    return status;
}

void prepare_with_sky_texts() {
    ASSERT_EQ(prepare_work_dir(), 32);
    ASSERT_EQ(compile_sky_event_texts(source_path("data/sky_events"), ".").files_written, 3);
}

struct Line {
    std::string date, time, text, word;
    int minute = 0;
};

// The phenomenon lines of the printer file: every line that begins with a time text.
std::vector<Line> printed_lines(const std::string& printer_file) {
    const std::regex heading(R"(^ {30,}(\d+/\d\d/\d{4})$)");
    const std::regex line(R"(^(\s?\d+):(\d\d) (AM|PM) (\S+)\s+(.*?)\s*$)");
    const std::regex state_word(R"(\s+(Exact|Entering orb|Leaving orb|on Natal [A-Za-z. ]+)$)");
    std::vector<Line> lines;
    std::string date;
    std::istringstream in(read_file(printer_file));
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        std::smatch m;
        if (std::regex_match(text, m, heading)) {
            date = m[1];
        } else if (std::regex_match(text, m, line)) {
            Line l;
            l.date = date;
            const int hour = std::stoi(m[1]) % 12 + (m[3] == "PM" ? 12 : 0);
            l.minute = hour * 60 + std::stoi(m[2]);
            l.time = text.substr(0, 13);
            const std::string rest = m[5];
            std::smatch w;
            if (std::regex_search(rest, w, state_word)) {
                l.word = w[1];
                l.text = rest.substr(0, static_cast<std::size_t>(w.position(0)));
            } else {
                l.text = rest;
            }
            lines.push_back(l);
        }
    }
    return lines;
}

}  // namespace

TEST(SkyEvents, ANatalJobPrintsThemAmongItsContactsInTimeOrder) {
    TempWorkDir dir;
    prepare_with_sky_texts();
    ASSERT_TRUE(write_ephemeris_mode("", EphemerisMode::precise));
    // The conjunction with an orb of a degree: a birth on April 9 has the Sun within it of the
    // eclipse of April 8, 2024 at 19Ar24 (in the morning, so that the Midheaven is elsewhere).
    std::string table = read_file("ASPECT.DAT");
    table.replace(table.find("conjunct,          360,            0,"), 37, "conjunct,          360,            1,");
    write_file("ASPECT.DAT", table);
    std::string errors;
    ASSERT_EQ(run_job({"--birth-date", "4/9/1980", "--birth-time", "6:00", "--am-pm", "am", "--birth-zone", "gmt",
                       "--latitude", "51n30", "--longitude", "0w07", "--from", "4/1/2024", "--to", "4/10/2024",
                       "--zone", "gmt", "--houses", "--sky-events", "--json", "events.json"},
                      &errors),
              0)
        << errors;
    const std::vector<Line> lines = printed_lines("LPT1.PRN");
    int sky = 0, contacts = 0;
    const Line* eclipse = nullptr;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        const bool contact = l.word == "Exact" || l.word == "Entering orb" || l.word == "Leaving orb";
        (contact ? contacts : sky) += 1;
        if (l.text.rfind("Total Solar Eclipse at 19Ar24, mag. 1.05", 0) == 0) eclipse = &l;
        if (n > 0 && lines[n - 1].date == l.date) {
            EXPECT_LE(lines[n - 1].minute, l.minute) << l.date << " " << l.text;
        }
    }
    EXPECT_GE(contacts, 10);
    EXPECT_GE(sky, 12);
    ASSERT_NE(eclipse, nullptr);
    EXPECT_EQ(eclipse->date, "4/08/2024");
    EXPECT_EQ(eclipse->time, " 6:17 PM GMT ");
    EXPECT_EQ(eclipse->word, "on Natal Sun");

    const nlohmann::json doc = nlohmann::json::parse(read_file("events.json"));
    int eclipses = 0;
    for (const nlohmann::json& p : doc["phenomena"]) {
        if (p["kind"] != "eclipse") continue;
        ++eclipses;
        EXPECT_EQ(p["natal_point"]["name"], "Sun");
        EXPECT_EQ(p["state"], "total-solar");
    }
    EXPECT_EQ(eclipses, 1);
}

TEST(SkyEvents, AFormatFileWhoseLinesAskForNonePrintsAsOneWithoutThem) {
    TempWorkDir dir;
    prepare_with_sky_texts();
    TransitTransitTable pairs{};
    pairs[6][5] = -1;  // Jupiter and Mars
    ASSERT_TRUE(write_format_file("PLAIN.FMT", TransitNatalTable{}, pairs));
    std::vector<std::string> lines = *read_text_lines("PLAIN.FMT");
    for (const std::string& line : sky_event_lines({true, false})) lines.push_back(line);
    lines.back() = "SK:  0, 0";
    write_file("OFF.FMT", crlf_text(lines));
    for (const char* format : {"PLAIN", "OFF"})
        ASSERT_EQ(run_job({"--world", "--from", "1/1/1985", "--to", "3/31/1985", "--zone", "est", "--format", format,
                           "--printer", std::string(format) + ".PRN"}),
                  0);
    EXPECT_EQ(read_file("OFF.PRN"), read_file("PLAIN.PRN"));
    EXPECT_EQ(printed_lines("PLAIN.PRN").size(), printed_lines("OFF.PRN").size());
}

TEST(SkyEvents, WithANamedFormatFileTheJobTakesACopyThatAsksForThem) {
    TempWorkDir dir;
    prepare_with_sky_texts();
    ASSERT_TRUE(write_format_file("MINE.FMT", TransitNatalTable{}, TransitTransitTable{}));
    const std::string mine = read_file("MINE.FMT");
    ASSERT_EQ(run_job({"--world", "--from", "3/1/1985", "--to", "3/10/1985", "--zone", "est", "--format", "MINE",
                       "--sky-events", "--no-interpretations"}),
              0);
    EXPECT_EQ(read_file("MINE.FMT"), mine);
    int moon_ingresses = 0;
    for (const Line& l : printed_lines("LPT1.PRN")) moon_ingresses += l.text.rfind("Trans. Moon enters ", 0) == 0;
    EXPECT_GE(moon_ingresses, 3);
    // The job's own copy went with the job.
    EXPECT_FALSE(file_exists("F$O$R$M$.0"));
    std::string errors;
    EXPECT_EQ(run_job({"--world", "--from", "3/1/1985", "--to", "3/2/1985", "--zone", "est",
                       "--void-with-outer-planets"},
                      &errors),
              2);
    EXPECT_NE(errors.find("--void-with-outer-planets is a choice of --sky-events"), std::string::npos) << errors;
}
