#include "stages/wheel/stage.h"

#include "common/printer.h"
#include "common/stage_runner.h"
#include "formats/title_file.h"
#include "stages/wheel/chart_data.h"
#include "stages/wheel/page_texts.h"

using namespace wheel;

// QXWHEEL: prints the natal chart of the current job as one wheel page and hands back to the
// job interpreter. It asks nothing; the console hears from it only when there is no chart or its
// title file is damaged.
Transfer qxwheel_stage(StageStateBlock& block, Console& console) {
    const Outcome<ChartRecord> read = read_chart_file(block.chart_file_name);
    if (!read) {
        // The report of the job still comes; only its wheel is left out.
        show_line(console, read.message + ": no chart wheel printed.");
        block.wheel_printed = yes;
        return hand_over(StageName::qxprep);
    }
    // A damaged title file stops the job before its page is printed; it stays in the job
    // control file, to be printed once the titles are mended.
    const Outcome<TitleFile> titles = read_title_file();
    if (!titles) return fatal(console, titles.message + "; job stopped.");
    const WheelChart& chart = *read;
    copy_chart_into_block(chart, block);

    // The whole page is built before the first character goes to the printer.
    const std::vector<std::string> page = wheel_page(chart, titles->lines);
    Printer printer = open_printer();
    for (const std::string& line : page) print_line(printer, line);
    if (!close_printer(printer))
        return fatal(console, "The chart wheel could not be printed (writing LPT1.PRN failed).");

    block.wheel_printed = yes;
    return hand_over(StageName::qxprep);
}
