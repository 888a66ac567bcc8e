/*
 * Loads the aspect file into the block's aspect count and its parallel name, angle, orb and
 * quality tables. load_aspect_table reads the whole file into memory, passes two heading lines,
 * then takes one entry at a time until the text or the table's room runs out. A missing,
 * unreadable or malformed file ends in a fatal Transfer, while an empty return means the stage can
 * go on. The helpers above it write the console messages; the warnings among them wait for the
 * user and then let the load finish.
 */
#include "prep/aspect_table.h"

#include <string>

#include "common/files.h"
#include "prep/aspect_file.h"

namespace {

// The notice for too many aspects spells this limit out in its text, so the two must change
// together.
constexpr int most_aspects = 20;

// An empty line and the bell before the message; nothing else is started.
Transfer aspect_fatal(Console& console, const std::string& message) {
    show_line(console);
    ring_bell(console);
    return fatal(console, message);
}

Transfer no_aspect_information(Console& console) {
    return aspect_fatal(console,
                        "No aspect information in aspect file (ASPECT.DAT), job terminated");
}

void too_many_notice(Console& console) {
    show_line(console, "Too many aspects in file ASPECT.DAT (max is 20)");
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
              "the aspect file (ASPECT.DAT).  Execution continues, but output "
              "may be");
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
              "file (ASPECT.DAT).  Execution continues, but output may be "
              "abnormal.");
    show_line(console);
    show_line(console, "Any key to continue ... ");
    wait_key(console);
    show_line(console);
}

}  // namespace

std::optional<Transfer> load_aspect_table(StageStateBlock& block, Console& console,
                                          AspectNotices notices) {
    // Governs only the notices that wait for the user; the fatal messages appear either way.
    const bool shown = notices == AspectNotices::shown;
    block.aspect_count = 0;
    if (!file_exists(aspect_file_name))
        return aspect_fatal(console, "No aspect file (ASPECT.DAT), job terminated");
    std::optional<std::string> bytes = read_whole_file(aspect_file_name);
    if (!bytes)
        return aspect_fatal(console, "Aspect file (ASPECT.DAT) cannot be read, job terminated");
    AspectFileText file = aspect_file_text(std::move(*bytes));
    if (!more_remains(file)) return no_aspect_information(console);
    for (int heading = 1; heading <= 2; ++heading) {
        skip_line(file);
        if (!more_remains(file)) return no_aspect_information(console);
    }

    while (more_remains(file)) {
        // Tested before the next read, so 20 entries with nothing after them load without the
        // notice; with more text left, the first 20 are kept and the load still succeeds.
        if (block.aspect_count == most_aspects) {
            if (shown) too_many_notice(console);
            break;
        }
        const int n = block.aspect_count + 1;
        const EntryRead read = read_aspect_entry(file);
        const std::string entry_text =
            "Entry " + std::to_string(n) + " of aspect file (ASPECT.DAT)";
        if (read.status == EntryStatus::cut_short)
            return aspect_fatal(console, entry_text + " is cut short, job terminated");
        if (read.status == EntryStatus::not_a_number)
            return aspect_fatal(console,
                                entry_text + " holds a field that is not a number, job terminated");
        // Raised only once the entry has been read whole: if entry 3 is cut short, the count stays
        // at 2.
        block.aspect_count = static_cast<int16_t>(n);
        block.aspect_names[n] = " " + cut_name(read.entry.name) + " ";
        block.aspect_angles[n] = read.entry.angle;
        block.aspect_orbs[n] = read.entry.orb;
        block.aspect_qualities[n] = read.entry.quality;
    }

    if (shown && block.aspect_count < 5) five_major_aspects_warning(console);
    // The conjunction has to stand in the file as 360; an angle of 0 in slot 1 brings the warning
    // as well.
    if (shown && block.aspect_angles[1] != 360.0f) conjunction_warning(console);
    return std::nullopt;
}
