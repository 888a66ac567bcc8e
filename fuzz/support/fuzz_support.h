#pragma once
// What the fuzz targets share: a private working directory per process, put back to a known set
// of files before each input, and sample files made by the suite's own routines (job entry,
// natal data entry, chart computation, ephemeris computation, job interpretation).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/stage_runner.h"
#include "common/state_block.h"
#include "formats/job_control_file.h"
#include "formats/natal_data_file.h"

namespace fuzz {

// File name -> bytes: what a target's working directory holds before each input.
using Fixture = std::map<std::string, std::string>;

// Enters this process's private temporary directory, made on the first call and removed at exit.
void enter_private_dir();
// Leaves exactly the fixture's files in the working directory, each with its fixture bytes.
void reset_dir(const Fixture& fixture);

void put_file(const std::string& name, const uint8_t* data, std::size_t size);
void put_file(const std::string& name, const std::string& bytes);
std::optional<std::string> file_bytes(const std::string& name);
// The bytes of a file of the source tree, e.g. "data/defaults/ASPECT.DAT".
std::string source_file(const std::string& relative);

// The input split at LF with a CR before it dropped, as the text readers split it.
std::vector<std::string> input_lines(const uint8_t* data, std::size_t size);
// True when a line names a file outside the private directory (a "/" in it): inputs that would
// let a stage read, rename or delete files elsewhere are not run.
bool names_other_directory(const std::string& line);

// The five shipped planet tables and the default ASPECT.DAT.
Fixture shipped_data();

// A birth on 1984 June 14, 10:30 PM EDT at Boston, Koch houses, tropical.
NatalData sample_birth();
std::string natal_record_bytes(const NatalData& birth);
// A job comparing 1990 January 3 to 10 with NATAL.NAT, every delineation asked for, format
// file ALL.FMT.
JobRecord sample_job();
std::string job_text(const JobRecord& job);
// The format file with every pair selected.
std::string all_pairs_format_text();

struct ReportFixture {
    Fixture files;          // tables, ASPECT.DAT, NATAL.NAT, NATAL.CHT, ALL.FMT, 1990PART.EPH
    StageStateBlock block;  // as the job interpreter hands it to the report stage
};
// Made once per process, in the private directory.
const ReportFixture& report_fixture();

// Runs one stage with a console that has no input; the end of input at a question ends it.
// The console's output goes to output when given.
std::optional<Transfer> run_stage_without_input(StageFunction stage, StageStateBlock& block,
                                                std::string* output = nullptr);

}  // namespace fuzz
