// The pictures' costs: drawing the wheel of a chart (SVG and PNG), and a one-year natal job with
// every contact through QXJOB with its JSON file alone and with the typeset report as well, so
// that the difference is the report's cost.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "command_line/job_run.h"
#include "formats/aspect_file.h"
#include "formats/chart_file.h"
#include "formats/title_file.h"
#include "pictures/wheel_drawing.h"
#include "tools/delineations/delineation_compiler.h"

namespace {

namespace fs = std::filesystem;

// The orbs here are 2 and 3 degrees, so that contacts near an exact aspect count as well and the
// job has more to report than with orbs of 0.
const char* const aspects_with_orbs =
    "Aspects: Conj. first, next 4 = remaining majors, max of 20, don't forget commas\r\n"
    "Aspect name    Aspect angle       Orb      Nice? ( -1=yes, 0=no, 2=both )\r\n"
    "conjunct,          360,            3,        2\r\n"
    "sextile,            60,            2,       -1\r\n"
    "square,             90,            2,        0\r\n"
    "trine,             120,            2,       -1\r\n"
    "opposed,           180,            2,        0\r\n";

// A working directory that lives as long as the object. The old directory is remembered by the
// member initialiser, before the constructor body changes it, and the process id in the name keeps
// runs at the same time apart.
struct BenchDir {
    fs::path previous = fs::current_path();
    fs::path path = fs::temp_directory_path() / ("qx_bench_pictures_" + std::to_string(::getpid()));
    BenchDir() {
        fs::create_directories(path);
        fs::current_path(path);
        // The copies are made after the change of directory, so QX_SOURCE_DIR has to be an
        // absolute path.
        const std::string planets = std::string(QX_SOURCE_DIR) + "/data/planets/";
        for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"})
            fs::copy_file(planets + name, name, fs::copy_options::overwrite_existing);
        std::ofstream("ASPECT.DAT", std::ios::binary) << aspects_with_orbs;
        std::ofstream("TITLE.FIL", std::ios::binary) << "Skyledger Bench\r\n";
        compile_delineations(std::string(QX_SOURCE_DIR) + "/data/delineations", ".");
    }
    ~BenchDir() {
        // The process leaves the directory before it is deleted, and later benchmarks start from
        // where this one did.
        fs::current_path(previous);
        fs::remove_all(path);
    }
};

// Runs one job in the current directory from 1/1/1985 up to the given date and returns its status.
// The outputs are further options put after the fixed ones; what the job prints is collected and
// dropped, so no terminal output enters the timing.
int run_job(const std::string& to, const std::vector<std::string>& outputs) {
    std::vector<std::string> arguments{"--name", "Bench Chart", "--birth-date", "6/14/1984", "--birth-time", "10:30",
                                       "--am-pm", "pm", "--birth-zone", "edt", "--place", "Boston, Mass.",
                                       "--latitude", "42n22", "--longitude", "71w04", "--save", "BENCH",
                                       "--from", "1/1/1985", "--to", to, "--zone", "est", "--houses",
                                       "--transits", "--all-pairs"};
    arguments.insert(arguments.end(), outputs.begin(), outputs.end());
    std::ostringstream out, errors;
    return command_line::run_command(arguments, out, errors);
}

void BM_DrawWheel(benchmark::State& state) {
    BenchDir dir;
    // A two-day job is the short way to get a chart: its --save option names the BENCH.CHT that is
    // read below. All of this comes before the loop and is not timed.
    if (run_job("1/2/1985", {}) != 0) state.SkipWithError("the job that makes the chart failed");
    pictures::WheelChart chart;
    chart.chart = *read_chart_file("BENCH.CHT");
    chart.titles = *read_title_file();
    chart.aspects = read_aspect_file()->file;
    const pictures::PictureFormat format = state.range(0) == 0 ? pictures::PictureFormat::svg : pictures::PictureFormat::png;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const pictures::Picture picture = pictures::wheel_picture(chart, format);
        // A picture without a value counts as 0 bytes, so the counter shows a failed drawing.
        bytes = picture.value.value_or("").size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
// The argument chooses the format: 0 draws SVG, 1 draws PNG.
BENCHMARK(BM_DrawWheel)->ArgName("png")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OneYearNatalJob(benchmark::State& state) {
    BenchDir dir;
    std::vector<std::string> outputs{"--json", "job.json"};
    if (state.range(0) != 0) outputs.insert(outputs.end(), {"--report-pdf", "report.pdf"});
    // This untimed run shows whether the job works with these outputs; the timed runs then start
    // in the directory as it left it.
    if (run_job("12/31/1985", outputs) != 0) state.SkipWithError("the job failed");
    for (auto _ : state) benchmark::DoNotOptimize(run_job("12/31/1985", outputs));
    // The size has to be read while dir exists, since the name is relative to that directory.
    if (state.range(0) != 0) state.counters["pdf_bytes"] = static_cast<double>(fs::file_size("report.pdf"));
}
BENCHMARK(BM_OneYearNatalJob)->ArgName("report_pdf")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
