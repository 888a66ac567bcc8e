/*
 * Copies the aspect file into the aspect fields of the stage state block, then tells the operator
 * about a table of unexpected shape. A file that cannot be read ends the run through the returned
 * transfer; the notices only wait for a key or RETURN, after which the job goes on with the table
 * as loaded.
 */
#include "stages/prep/aspect_table.h"

#include <string>

#include "formats/aspect_file.h"
#include "formats/file_names.h"

namespace {

// An empty line and the bell before the message; nothing else is started.
Transfer aspect_fatal(Console& console, const std::string& message) {
    show_line(console);
    ring_bell(console);
    return fatal(console, message);
}

void too_many_notice(Console& console) {
    show_line(console, std::string("Too many aspects in file ") + aspect_file_name + " (max is 20)");
    ring_bell(console);
    show(console, "Hit return to continue ");
    try {
        (void)read_line(console);
    } catch (const EndOfInput&) {
        // The end of input counts as the RETURN awaited.
    }
}

void five_major_aspects_warning(Console& console) {
    show_line(console);
    ring_bell(console);
    show_line(console,
              "WARNING:  Program expects the five major aspects (at least) to "
              "be included in");
    show_line(console,
              "the aspect file (" + std::string(aspect_file_name) +
                  ").  Execution continues, but output may be");
    show_line(console, "abnormal.");
    show_line(console);
    show_line(console, "Any key to continue ... ");
    wait_key(console);
    show_line(console);
}

void conjunction_warning(Console& console) {
    show_line(console);
    ring_bell(console);
    show_line(console,
              "WARNING:  Program expects the conjunction to be the first aspect"
              " in the aspect");
    show_line(console,
              "file (" + std::string(aspect_file_name) + ").  Execution continues, but output may be abnormal.");
    show_line(console);
    show_line(console, "Any key to continue ... ");
    wait_key(console);
    show_line(console);
}

}  // namespace

std::optional<Transfer> load_aspect_table(StageStateBlock& block, Console& console,
                                          AspectNotices notices) {
    const bool shown = notices == AspectNotices::shown;
    // Cleared before the read, so a failed read leaves a count of 0 and not that of an earlier
    // table.
    block.aspect_count = 0;
    const Outcome<AspectFileRead> read = read_aspect_file(most_aspect_entries);
    if (!read) return aspect_fatal(console, read.message + ", job terminated");
    const AspectFile& table = read->file;
    // Entries count from 1 in the file table and in the block alike; slot 0 is not written.
    for (int n = 1; n <= table.count; ++n) {
        // The name carries a blank on both sides as part of the stored text.
        block.aspect_names[n] = " " + cut_name(table.entries[n].name) + " ";
        block.aspect_angles[n] = table.entries[n].angle;
        block.aspect_orbs[n] = table.entries[n].orb;
        block.aspect_qualities[n] = table.entries[n].quality;
    }
    block.aspect_count = static_cast<int16_t>(table.count);
    // Entries beyond the limit are left out, and the job runs with those that fit.
    if (shown && read->more_entries) too_many_notice(console);

    // Only the number is tested, not which aspects they are: four entries bring the warning, five
    // of any kind do not.
    if (shown && block.aspect_count < 5) five_major_aspects_warning(console);
    // The conjunction is expected as 360 degrees, compared exactly, so a first entry of 0 brings
    // the warning too.
    if (shown && block.aspect_angles[1] != 360.0f) conjunction_warning(console);
    return std::nullopt;
}
