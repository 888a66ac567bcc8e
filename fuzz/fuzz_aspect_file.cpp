// ASPECT.DAT through its reader and both of its users: the checked reader `read_aspect_file`
// (a table it accepts holds printable names and values in their ranges, and the editor's form of
// it reads back to the same names), the aspect table editor (its list load, display and written
// form, and the editor itself up to its first question) and the job interpreter's loader with its
// messages, whose table then drives the report stage over the sample job.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "utilities/aspect_editor/aspect_list.h"
#include "utilities/aspect_editor/editor.h"
#include "common/console.h"
#include "common/files.h"
#include "common/record_text.h"
#include "formats/aspect_file.h"
#include "fuzz/support/fuzz_support.h"
#include "stages/prep/aspect_table.h"
#include "stages/stage_table.h"

namespace {

// What the checked reader accepts is what the editor could have written.
void check_accepted(const AspectFile& file) {
    for (int n = 1; n <= file.count; ++n) {
        const AspectEntry& e = file.entries[n];
        if (first_control_character(e.name) != std::string::npos) std::abort();
        if (!(e.angle >= 0.0f && e.angle <= 360.0f)) std::abort();
        if (!(e.orb == -1.0f || (e.orb >= 0.0f && e.orb <= 180.0f))) std::abort();
        if (e.quality != -1 && e.quality != 0 && e.quality != 2) std::abort();
    }
    const AspectFileParse again = parse_aspect_file(crlf_text(aspect_file_lines(file)));
    if (again.faulty_entry != 0 || again.file.count != file.count) std::abort();
    for (int n = 1; n <= file.count; ++n)
        if (again.file.entries[n].name != file.entries[n].name) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const ListLoad load = load_aspect_list(bytes);
    (void)displayed_aspect_lines(load.list);
    (void)aspect_file_lines(load.list);

    fuzz::reset_dir(fixture.files);
    fuzz::put_file(aspect_file_name, bytes);
    if (const Outcome<AspectFileRead> read = read_aspect_file()) check_accepted(read->file);
    {
        ScriptedConsole quiet("");
        try {
            (void)run_aspect_editor(quiet.console);
        } catch (const EndOfInput&) {
        }
    }

    fuzz::put_file(aspect_file_name, bytes);
    StageStateBlock block = fixture.block;
    std::optional<Transfer> ended;
    {
        ScriptedConsole quiet("");
        try {
            ended = load_aspect_table(block, quiet.console);
        } catch (const EndOfInput&) {
            return 0;
        }
    }
    if (!ended) (void)fuzz::run_stage_without_input(qxreport_stage, block);
    return 0;
}
