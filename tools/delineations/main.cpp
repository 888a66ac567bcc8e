// make_delineations <sources dir> <output dir>: compiles the delineation sources into the
// delineation files of the suite; with --sky-events first, the sky event texts instead.
#include <cstdio>
#include <string>

#include "tools/delineations/delineation_compiler.h"
#include "tools/delineations/sky_event_sources.h"

int main(int argc, char** argv) {
    const bool sky_events = argc == 4 && std::string(argv[1]) == "--sky-events";
    if (argc != 3 && !sky_events) {
        std::fprintf(stderr, "usage: make_delineations [--sky-events] <sources dir> <output dir>\n");
        return 2;
    }
    const char* sources = argv[argc - 2];
    const char* output = argv[argc - 1];
    const CompileSummary summary =
        sky_events ? compile_sky_event_texts(sources, output) : compile_delineations(sources, output);
    for (const SourceFault& fault : summary.faults) {
        std::fprintf(stderr, "%s\n", fault_text(fault).c_str());
    }
    const int all_files =
        static_cast<int>(sky_events ? sky_text_layouts().size() : delineation_file_layouts().size());
    std::printf("%d of %d %s written to %s (%ld records)\n", summary.files_written, all_files,
                sky_events ? "sky event text files" : "delineation files", output, summary.records_written);
    return summary.faults.empty() ? 0 : 1;
}
