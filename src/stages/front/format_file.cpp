/*
 * Makes a new format file from the session's two selection tables. The job's flags decide which
 * dialogs run, then both tables are checked together and written, so the check has to stay between
 * the dialogs and the write.
 */
#include "stages/front/format_file.h"

#include <cmath>

#include "common/files.h"
#include "common/number_form.h"
#include "stages/front/front_tables.h"
#include "stages/front/pair_selections.h"

namespace {

void show_note(Console& console) {
    show_line(console);
    show_line(console, "NOTE:  You may be prompted for information that does not apply to the");
    show_line(console, "       current job (e.g., transit-natal choices when you have deselected");
    show_line(console, "       comparison with a natal chart).  This is done so that you may use");
    show_line(console, "       a single format file for several different applications.  Answer the");
    show_line(console, "       superfluous prompts in the way you think will be most useful in the");
    show_line(console, "       future.");
    show_line(console);
}

}  // namespace

Outcome<Done> format_entry(Console& console, FrontSession& session, const FileChoice& file) {
    clear_screen(console);
    // The note speaks of using one format file for several jobs, which does not concern a
    // temporary one.
    if (!file.temporary) show_note(console);
    // A skipped dialog leaves its table as the session holds it, and that table is still checked
    // and written.
    if (session.job.compare_with_chart != 0)
        transit_natal_selection_dialog(console, session.transit_natal);
    if (session.job.transit_transit_delineation != 0)
        transit_transit_selection_dialog(console, session.transit_transit);
    selection_check(console, session.transit_natal, session.transit_transit);
    if (!write_format_file(file.name, session.transit_natal, session.transit_transit))
        return failure("cannot write the format file " + file.name);
    return done();
}
