// make_sky_event_texts <sources dir> <output dir>: compiles the sky event text sources into the
// sky event text files of the suite, with the delineation compiler's checks.
#include <cstdio>

#include "tools/delineations/sky_event_sources.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_sky_event_texts <sources dir> <output dir>\n");
        return 2;
    }
    const CompileSummary summary = compile_sky_event_texts(argv[1], argv[2]);
    for (const SourceFault& fault : summary.faults) std::fprintf(stderr, "%s\n", fault_text(fault).c_str());
    std::printf("%d of %d sky event text files written to %s (%ld records)\n", summary.files_written,
                static_cast<int>(sky_text_layouts().size()), argv[2], summary.records_written);
    return summary.faults.empty() ? 0 : 1;
}
