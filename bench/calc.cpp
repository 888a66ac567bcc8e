// The astronomy engine: positions for one instant, and one complete year file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "stages/calc/ephemeris_files.h"
#include "astronomy/positions.h"
#include "common/console.h"

namespace {

// A temporary working directory holding the shipped planet tables.
struct BenchDir {
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::path path;
    BenchDir() {
        path = std::filesystem::temp_directory_path() / ("qxbench-calc-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        for (const char* name : {"JUPITER.EPH", "SATURN.EPH", "URANUS.EPH", "NEPTUNE.EPH", "PLUTO.EPH"}) {
            std::filesystem::copy_file(std::string(QX_SOURCE_DIR) + "/data/planets/" + name, path / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        std::filesystem::current_path(path);
    }
    ~BenchDir() {
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(path);
    }
};

void BM_compute_positions(benchmark::State& state) {
    BenchDir dir;
    PlanetTableReader reader;
    double julian_day = 2446066.5;
    for (auto _ : state) {
        Outcome<BodyPositions> p = compute_positions(instant_of({julian_day, julian_day - julian_day_1900}), reader);
        benchmark::DoNotOptimize(p);
        julian_day += 1.0;  // day after day, as a year file is made
        if (julian_day > 2446066.5 + 3650) julian_day = 2446066.5;
    }
}
BENCHMARK(BM_compute_positions);

// Initialisation and the fills that complete 1985, as QXCALC makes them (27 fills of 14 days).
void BM_complete_year_file(benchmark::State& state) {
    BenchDir dir;
    std::ostringstream progress;
    std::istringstream none;
    Console console{&none, &progress};
    for (auto _ : state) {
        EphemerisWork work;
        const Outcome<Done> made = complete_ephemeris_year(1985, console, work);
        std::filesystem::remove("1985ALL.EPH");
        progress.str({});
        if (!made) state.SkipWithError(made.message.c_str());
    }
}
BENCHMARK(BM_complete_year_file)->Unit(benchmark::kMillisecond);

}  // namespace
