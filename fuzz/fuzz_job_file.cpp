// The job control file I!FCF as the job interpreter reads it: every job of the file through the
// job reader, then the job interpreter stage on the first job, with the sample chart, format,
// aspect and year files beside it, and the report stage when the job gets that far (its days
// beyond the fourteen of the sample year file make it pause at once).
#include <cstddef>
#include <cstdint>

#include "common/files.h"
#include "fuzz/support/fuzz_support.h"
#include "formats/job_control_file.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = fuzz::input_lines(data, size);
    // Lines 8 and 12 name the input and format files; a job may rename or delete them.
    for (std::size_t line : {7u, 11u})
        if (line < lines.size() && fuzz::names_other_directory(lines[line])) return -1;

    fuzz::reset_dir(fuzz::report_fixture().files);
    fuzz::put_file(job_control_file_name, data, size);
    if (const std::optional<std::vector<std::string>> read = read_text_lines(job_control_file_name))
        for (int job = 1; job <= job_count(*read); ++job) (void)job_from_lines(*read, job);

    StageStateBlock block;
    const std::optional<Transfer> t = fuzz::run_stage_without_input(qxprep_stage, block);
    if (t && t->kind == Transfer::Kind::hand_over && t->next == StageName::qxreport)
        (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
