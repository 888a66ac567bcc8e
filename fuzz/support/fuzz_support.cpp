/*
 * Runs the suite's own stages over sample files to build a known working state, keeps that state
 * in memory and puts it back on disk between inputs. The fixture is made on first use by computing
 * the chart and year file and then letting the job interpreter hand over, after which its files
 * exist as name-to-bytes pairs. Files are opened by bare name, so the process's current directory
 * is shared state. A target therefore resets the directory first, puts its input there next and
 * runs stages last.
 */
#include "fuzz/support/fuzz_support.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

#include "stages/calc/ephemeris_files.h"
#include "stages/calc/natal_chart.h"
#include "common/angles.h"
#include "common/console.h"
#include "common/files.h"
#include "stages/front/format_file.h"
#include "stages/stage_table.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

struct PrivateDir {
    fs::path path;
    PrivateDir() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/qxfuzz.XXXXXX";
        // mkdtemp replaces the X's in pattern in place, so path can be taken from pattern only
        // after the call.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
        path = pattern;
    }
    ~PrivateDir() {
        std::error_code ignored;
        // The process steps out to the parent before the directory is deleted, and the error_code
        // overloads keep this destructor from throwing.
        fs::current_path(path.parent_path(), ignored);
        fs::remove_all(path, ignored);
    }
};

void fail(const std::string& why) {
    std::fprintf(stderr, "fuzz fixture: %s\n", why.c_str());
    std::abort();
}

// The job interpreter runs last, over the chart and year file made before it. Both its block and
// the files then in the directory become the fixture, so the two agree.
ReportFixture make_report_fixture() {
    enter_private_dir();
    reset_dir(shipped_data());
    put_file("NATAL.NAT", natal_record_bytes(sample_birth()));
    put_file("ALL.FMT", all_pairs_format_text());
    put_file("I!FCF", job_text(sample_job()));

    ScriptedConsole quiet("");
    StageStateBlock chart;
    chart.chart_file_name = "NATAL.CHT";
    EphemerisWork work;
    if (const Outcome<Done> computed = compute_natal_chart(chart, quiet.console, work.reader); !computed)
        fail(computed.message);

    StageStateBlock year;
    year.current_year = 1990;
    year.leap_year = 0;
    if (const Outcome<Done> initialised = initialise_ephemeris_year(year, quiet.console, work); !initialised)
        fail(initialised.message);
    // The sample job covers January 3 to 10, which lies inside these fourteen days.
    year.current_day = 3;  // days 1 to 14 computed
    if (const Outcome<Done> filled = fill_ephemeris_window(year, quiet.console, work); !filled) fail(filled.message);

    ReportFixture fixture;
    std::string said;
    const std::optional<Transfer> t = run_stage_without_input(qxprep_stage, fixture.block, &said);
    // An empty transfer means that the stage asked a question and met the end of input; that fails
    // here too, with the console text as the explanation.
    if (!t || t->kind != Transfer::Kind::hand_over || t->next != StageName::qxreport)
        fail("the job interpreter did not hand the sample job to the report:\n" + said);
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path())) {
        const std::string name = entry.path().filename().string();
        // Leaving these two out makes reset_dir delete them, so a target starts without the sample
        // job file and without earlier printed output.
        if (name == "I!FCF" || name == "LPT1.PRN") continue;
        fixture.files[name] = *file_bytes(name);
    }
    return fixture;
}

}  // namespace

void enter_private_dir() {
    static const PrivateDir dir;
    // If TMPDIR leads through a symbolic link the two paths differ on each call, and the directory
    // is merely entered again.
    if (fs::current_path() != dir.path) fs::current_path(dir.path);
}

void reset_dir(const Fixture& fixture) {
    enter_private_dir();
    // Names are gathered before anything is deleted, because it is unspecified whether a directory
    // iterator still shows entries that change while it runs.
    std::vector<fs::path> others;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::current_path()))
        if (!fixture.count(entry.path().filename().string())) others.push_back(entry.path());
    for (const fs::path& p : others) {
        std::error_code ignored;
        fs::remove_all(p, ignored);
    }
    for (const auto& [name, bytes] : fixture) {
        const std::optional<std::string> now = file_bytes(name);
        // Files that still hold their fixture bytes are not rewritten, so an input costs writes
        // only for what the previous run changed or deleted.
        if (!now || *now != bytes) put_file(name, bytes);
    }
}

void put_file(const std::string& name, const uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) fail("cannot write " + name);
    // For size 0 data is never touched, and the open alone leaves an empty file.
    if (size && std::fwrite(data, 1, size, f) != size) fail("cannot write " + name);
    std::fclose(f);
}

void put_file(const std::string& name, const std::string& bytes) {
    put_file(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// An absent file gives nothing while an empty one gives an empty string, so callers can use the
// result as a test for existence.
std::optional<std::string> file_bytes(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string source_file(const std::string& relative) {
    const std::optional<std::string> bytes = file_bytes(std::string(QX_SOURCE_DIR) + "/" + relative);
    if (!bytes) fail("missing source file " + relative);
    return *bytes;
}

std::vector<std::string> input_lines(const uint8_t* data, std::size_t size) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(static_cast<char>(data[i]));
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

bool names_other_directory(const std::string& line) { return line.find('/') != std::string::npos; }

Fixture shipped_data() {
    Fixture f;
    // Keys are bare file names without their source folders, since reset_dir compares them with
    // the names in the directory.
    for (const char* table : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
        f[table] = source_file(std::string("data/planets/") + table);
    f["ASPECT.DAT"] = source_file("data/defaults/ASPECT.DAT");
    return f;
}

NatalData sample_birth() {
    NatalData b;
    b.name = "John Smith";
    b.month = 6;
    b.day = 14;
    b.year = 1984;
    b.clock_time = 10.5f;
    b.am_pm = "PM";
    b.zone_abbreviation = "EDT ";
    b.zone_hours = 4;
    b.delta_t = 54;
    b.house_system = 1;
    b.latitude = 42.0f + 22.0f / 60.0f;
    // Degrees west are taken from 360, so 71 degrees 4 minutes west becomes about 288.93.
    b.longitude = 360.0f - (71.0f + 4.0f / 60.0f);
    b.place = "Boston, Mass.";
    b.zodiac = 0;
    return b;
}

std::string natal_record_bytes(const NatalData& birth) {
    const std::array<uint8_t, natal_record_length> r = natal_data_record(birth);
    return std::string(reinterpret_cast<const char*>(r.data()), r.size());
}

JobRecord sample_job() {
    JobRecord j;
    j.compare_with_chart = yes;
    j.transit_transit_delineation = yes;
    j.transit_into_house_delineation = yes;
    j.input_file_name = "NATAL.NAT";
    j.print_natal_chart = no;
    j.format_file_name = "ALL.FMT";
    j.starting_date = " 1/ 3/1990";
    j.ending_date = " 1/10/1990";
    j.time_zone_abbreviation = "EST ";
    // Hours west are negative here, whereas the natal record above gives EDT as plus 4.
    j.hours_from_greenwich = -5;
    j.delta_t = 56;
    j.print_interpretations = yes;
    j.precession_correction = yes;
    return j;
}

std::string job_text(const JobRecord& job) { return crlf_text(job_lines(job)); }

std::string all_pairs_format_text() {
    TransitNatalTable natal{};
    TransitTransitTable transit{};
    // Both tables are indexed from 1; 11 by 13 natal and 11 by 10 transit entries are set, 253 in
    // all.
    for (int i = 1; i <= 11; ++i) {
        for (int j = 1; j <= 13; ++j) natal[i][j] = yes;
        for (int k = 1; k <= 10; ++k) transit[i][k] = yes;
    }
    return crlf_text(format_file_lines(natal, transit));
}

// The first call clears and refills the working directory, so take the fixture before putting
// other files there.
const ReportFixture& report_fixture() {
    static const ReportFixture fixture = make_report_fixture();
    return fixture;
}

// A stage cut off by the end of input returns no transfer, and block keeps whatever the stage had
// changed by then. Other exceptions pass through to the caller.
std::optional<Transfer> run_stage_without_input(StageFunction stage, StageStateBlock& block,
                                                std::string* output) {
    ScriptedConsole quiet("");
    std::optional<Transfer> transfer;
    try {
        transfer = stage(block, quiet.console);
    } catch (const EndOfInput&) {
    }
    if (output) *output = quiet.output();
    return transfer;
}

}  // namespace fuzz
