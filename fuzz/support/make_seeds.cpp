// Writes the seed corpora of the fuzz targets from files the suite's own routines make:
//   make_seeds CORPUS_DIRECTORY
// Each target's seeds go to CORPUS_DIRECTORY/<target>/ (files already there are kept).
#include <cstdio>
#include <filesystem>
#include <string>

#include "stages/calc/ephemeris_files.h"
#include "stages/calc/natal_chart.h"
#include "common/console.h"
#include "formats/event_journal.h"
#include "common/files.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/stage_table.h"

namespace fs = std::filesystem;

namespace {

fs::path corpus;

// A seed of the same name is overwritten; other files in the target's directory stay.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    fs::create_directories(corpus / target);
    fuzz::put_file((corpus / target / name).string(), bytes);
}

// The chart file the computation stage makes from natal data.
std::string chart_of(const NatalData& birth) {
    // This also removes the chart of an earlier call, so the bytes read at the end can only come
    // from this computation.
    fuzz::reset_dir(fuzz::shipped_data());
    fuzz::put_file("SEED.NAT", fuzz::natal_record_bytes(birth));
    StageStateBlock block;
    // The block names only the chart, so the natal file above has to share its base name, SEED.
    block.chart_file_name = "SEED.CHT";
    ScriptedConsole quiet("");
    EphemerisWork work;
    if (const Outcome<Done> computed = compute_natal_chart(block, quiet.console, work.reader); !computed) {
        std::fprintf(stderr, "%s\n", computed.message.c_str());
        std::exit(1);
    }
    return *fuzz::file_bytes("SEED.CHT");
}

// substr stops at the end of the data, so a short table gives fewer records instead of an error.
std::string records_of(const std::string& bytes, std::size_t length, std::size_t count) {
    return bytes.substr(0, length * count);
}

// 64-byte blank-filled records, one per text line.
std::string delineation_records(const std::string& text, int count) {
    std::string out;
    std::size_t at = 0;
    for (int r = 0; r < count && at < text.size(); ++r) {
        std::size_t end = text.find('\n', at);
        // A last line without LF runs to the end of the text; at then passes text.size() and the
        // loop ends.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Pads a short line with blanks and cuts a longer one, so each record is exactly 64 bytes.
        // The CR has to be gone before this, or it would end up inside the record.
        line.resize(64, ' ');
        out += line;
        at = end + 1;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds CORPUS_DIRECTORY\n");
        return 2;
    }
    // Made absolute before report_fixture changes the current directory; a relative path would
    // afterwards lead into the private directory, which is deleted at exit.
    corpus = fs::absolute(argv[1]);
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();

    JobRecord job = fuzz::sample_job();
    seed("fuzz_job_file", "sample_job", fuzz::job_text(job));
    // This job runs over the end of the year, from 1990 into 1991, and compares with no chart.
    JobRecord second = job;
    second.compare_with_chart = no;
    second.input_file_name = "none";
    second.print_natal_chart = no;
    second.starting_date = "12/28/1990";
    second.ending_date = " 1/ 4/1991";
    second.hours_from_greenwich = 10;
    // Job texts can simply be joined. The target reads both jobs but runs the job interpreter
    // stage on the first.
    seed("fuzz_job_file", "two_jobs", fuzz::job_text(job) + fuzz::job_text(second));
    JobRecord wheel = job;
    wheel.print_natal_chart = yes;
    seed("fuzz_job_file", "chart_wheel_job", fuzz::job_text(wheel));

    NatalData birth = fuzz::sample_birth();
    NatalData sidereal = birth;
    sidereal.zodiac = 1;
    sidereal.house_system = 2;
    // Latitude 70 lies beyond the polar circle, where parts of the ecliptic never rise or set, a
    // hard case for Koch houses.
    NatalData polar = birth;
    polar.latitude = 70.0f;
    polar.house_system = 1;
    NatalData south = birth;
    // South is stored like west, as 360 minus the degrees: 33.9 south becomes 326.1. The east
    // longitude below is stored as it is.
    south.latitude = 360.0f - 33.9f;
    south.longitude = 151.2f;
    south.am_pm = "AM";
    south.house_system = 6;
    seed("fuzz_natal_data", "tropical_koch", fuzz::natal_record_bytes(birth));
    seed("fuzz_natal_data", "sidereal_placidus", fuzz::natal_record_bytes(sidereal));
    seed("fuzz_natal_data", "polar_koch", fuzz::natal_record_bytes(polar));
    seed("fuzz_natal_data", "south_topocentric", fuzz::natal_record_bytes(south));

    // Each chart is held as bytes because the next chart_of call clears the directory.
    const std::string tropical_chart = chart_of(birth);
    const std::string sidereal_chart = chart_of(sidereal);
    const std::string polar_chart = chart_of(polar);
    for (const char* target : {"fuzz_chart_prep", "fuzz_chart_wheel"}) {
        seed(target, "tropical_chart", tropical_chart);
        seed(target, "sidereal_chart", sidereal_chart);
        seed(target, "polar_chart", polar_chart);
    }

    seed("fuzz_title_file", "three_titles", crlf_text({"Orbwright Charts", "12 Harbour Street", "Boston, Mass."}));
    // The first line has 41 characters, there are two lines instead of three, they end in LF
    // alone, and a Ctrl-Z closes the file.
    seed("fuzz_title_file", "long_and_short", "A title line much longer than twenty-four\nx\n\x1A");

    // The journal of the sample job's report, as QXJOB starts it and the report stage fills it.
    fuzz::reset_dir(fixture.files);
    start_event_journal(event_journal_file_name);
    // The stage gets a copy, since it takes its block by non-const reference and the fixture must
    // stay unchanged.
    StageStateBlock journal_block = fixture.block;
    (void)fuzz::run_stage_without_input(qxreport_stage, journal_block);
    seed("fuzz_event_journal", "sample_report", fuzz::file_bytes(event_journal_file_name).value_or(""));
    seed("fuzz_event_journal", "header_only", std::string(event_journal_header) + "\r\n");

    const std::string year_file = fixture.files.at("1990PART.EPH");
    seed("fuzz_year_file_report", "days_1_to_14", year_file);
    seed("fuzz_year_file_calc", "days_1_to_14", year_file);
    {
        // Drops the fixture's filled year file, so the 1990PART.EPH read below is the new one,
        // taken before any fill_ephemeris_window call.
        fuzz::reset_dir(fuzz::shipped_data());
        StageStateBlock year;
        year.current_year = 1990;
        ScriptedConsole quiet("");
        EphemerisWork work;
        if (!initialise_ephemeris_year(year, quiet.console, work)) return 1;
        seed("fuzz_year_file_calc", "initialised", *fuzz::file_bytes("1990PART.EPH"));
    }

    const fuzz::Fixture shipped = fuzz::shipped_data();
    // Sixteen records of 12 bytes make 192 bytes. A short start is enough, because the target uses
    // only the first intervals and the year 1800.
    seed("fuzz_planet_tables", "jupiter_start", records_of(shipped.at("JUPITER.EPH"), 12, 16));
    seed("fuzz_planet_tables", "saturn_start", records_of(shipped.at("SATURN.EPH"), 12, 8));
    seed("fuzz_planet_tables", "pluto_start", records_of(shipped.at("PLUTO.EPH"), 12, 4));

    seed("fuzz_format_file", "all_pairs", fuzz::all_pairs_format_text());
    // The number rows hold three, two and one entries, far fewer than the tables have in either
    // direction.
    seed("fuzz_format_file", "short_lines", "heading\nheading\n -1  0 -1\n  0 -1\n\nheading\nheading\n -1\n");

    const std::string aspects = fuzz::source_file("data/defaults/ASPECT.DAT");
    seed("fuzz_aspect_file", "default", aspects);
    std::string many = aspects;
    // Adds 17 entries after the default ones, from "minor0, 15.5, 1.5, 2" to "minor16, 95.5, 1.5,
    // 2".
    for (int i = 0; i < 17; ++i) many += "minor" + std::to_string(i) + ", " + std::to_string(15 + 5 * i) + ".5, 1.5, 2\r\n";
    seed("fuzz_aspect_file", "too_many", many + "\x1A");
    // The first entry spreads over three lines and still reads as conjunct, 360, 0, 2, because
    // line ends before a field are skipped; the second has blanks before its commas, which are
    // dropped.
    seed("fuzz_aspect_file", "running_over_lines", "h1\nh2\nconjunct,\n 360,\n 0, 2\nsquare , 90 , 8 , 0\n");

    const std::string mars = fuzz::source_file("data/delineations/MATRNA.txt");
    seed("fuzz_delineations", "mars_records", delineation_records(mars, 24));
    // Of three records, 192 bytes, 150 are kept: two whole ones and 22 bytes of the third.
    seed("fuzz_delineations", "half_record", delineation_records(mars, 3).substr(0, 150));
    return 0;
}
