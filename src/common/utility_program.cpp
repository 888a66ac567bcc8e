#include "common/utility_program.h"

#include <optional>

#include "common/files.h"
#include "common/run_lock.h"

int run_utility_program(const ProgramAbout& about, int argc, char** argv, int (*edit)(Console&)) {
    if (const std::optional<int> status = answer_command_line(about, argc, argv)) return *status;
    treat_file_size_limit_as_full_disk();
    Console console = standard_console();
    // Held until the program ends: no other program of the suite works in the directory meanwhile.
    const RunLock lock = lock_working_directory();
    if (!lock.held()) {
        show_line(console, lock.refusal);
        return 1;
    }
    try {
        return edit(console);
    } catch (const EndOfInput&) {
        if (console.column != 1) show_line(console);
        show_line(console, end_of_input_message);
        return 1;
    }
}
