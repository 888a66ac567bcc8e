// Sky events in whole jobs: printed among a natal job's contacts in the order of their times, with
// the natal point an eclipse falls on; asked job by job in job entry and kept by the job control
// file through a restart; a named format file serves as it is.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <tuple>

#include "command_line/job_run.h"
#include "common/files.h"
#include "formats/ephemeris_mode.h"
#include "formats/format_file.h"
#include "formats/job_control_file.h"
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

TEST(SkyEvents, JobEntryAsksThemJobByJobAndTheJobControlFileKeepsThemThroughARestart) {
    TempWorkDir dir;
    prepare_with_sky_texts();
    // Two world jobs from the job entry that asks about sky events: the first asks for them, the
    // second does not. The run stops where the first report would start.
    JobAnswers with_sky;
    with_sky.compare = false;
    with_sky.starting = "3/1/1985";
    with_sky.ending = "3/7/1985";
    JobAnswers without = with_sky;
    without.starting = "3/8/1985";
    without.ending = "3/14/1985";
    std::string script = "x";
    for (const auto& [job, sky_answers, another] :
         {std::tuple{with_sky, std::vector<std::string>{"y", "n"}, "y"}, {without, {"n"}, "n"}}) {
        std::vector<std::string> lines = job_answer_lines(job);
        lines.insert(lines.end() - 1, sky_answers.begin(), sky_answers.end());  // before the review's C
        for (const std::string& line : lines) script += line + "\n";
        script += std::string(another) + "\n";
    }
    {
        ScriptedConsole scripted(script + "\n");
        StageStateBlock block{};
        RunLimits limits;
        limits.stop_before = StageName::qxreport;
        ASSERT_EQ(run_stages(StageName::qxfront, block, scripted.console, suite_stage_table_asking_sky_events(),
                             limits),
                  0)
            << scripted.output();
    }
    const std::vector<std::string> jobs = read_text_lines("I!FCF").value_or(std::vector<std::string>{});
    ASSERT_EQ(jobs.size(), 28u + 26u);
    EXPECT_EQ(jobs[26], "Sky events?");
    EXPECT_EQ(jobs[27], "SKY-EVENTS");
    // The format files are the 25 lines the format file reader takes.
    for (int job = 1; job <= 2; ++job) {
        const std::string format = job_from_lines(jobs, job)->format_file_name;
        EXPECT_EQ(read_text_lines(format).value_or(std::vector<std::string>{}).size(), 25u) << format;
    }

    // Ctrl-R at the banner of the plain job entry runs both jobs from the file.
    const SuiteRun restart = run_suite_script("\x12\n");
    ASSERT_EQ(restart.status, 0) << restart.console;
    EXPECT_FALSE(file_present("I!FCF"));
    int first_ingresses = 0, second_ingresses = 0, second_contacts = 0;
    for (const Line& l : printed_lines("LPT1.PRN")) {
        const bool ingress = l.text.rfind("Trans. Moon enters ", 0) == 0;
        const bool second = std::stoi(l.date.substr(l.date.find('/') + 1)) >= 8;  // from March 8
        (second ? second_ingresses : first_ingresses) += ingress;
        second_contacts += second && !ingress;
    }
    EXPECT_GE(first_ingresses, 3);
    EXPECT_EQ(second_ingresses, 0);
    EXPECT_GT(second_contacts, 0);
}

TEST(SkyEvents, ANamedFormatFileServesTheJobAsItIs) {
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
    // The job needs no format file of its own.
    EXPECT_FALSE(file_present("F$O$R$M$.0"));
    EXPECT_FALSE(file_present("F$O$R$M$.1"));
    std::string errors;
    EXPECT_EQ(run_job({"--world", "--from", "3/1/1985", "--to", "3/2/1985", "--zone", "est",
                       "--void-with-outer-planets"},
                      &errors),
              2);
    EXPECT_NE(errors.find("--void-with-outer-planets is a choice of --sky-events"), std::string::npos) << errors;
}
