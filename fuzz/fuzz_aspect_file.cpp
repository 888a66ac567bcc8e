// ASPECT.DAT through both of its readers: the aspect table editor (its list load, display and
// written form, and the editor itself up to its first question) and the job interpreter's
// loader with its messages, whose table then drives the report stage over the sample job.
#include <cstddef>
#include <cstdint>

#include "aspect_editor/aspect_list.h"
#include "aspect_editor/editor.h"
#include "common/console.h"
#include "fuzz/support/fuzz_support.h"
#include "prep/aspect_table.h"
#include "stages/stage_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const fuzz::ReportFixture& fixture = fuzz::report_fixture();
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    const ListLoad load = load_aspect_list(bytes);
    (void)displayed_aspect_lines(load.list);
    (void)written_aspect_lines(load.list);

    fuzz::reset_dir(fixture.files);
    fuzz::put_file(aspect_file_name, bytes);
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
