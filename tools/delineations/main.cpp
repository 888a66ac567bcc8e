// make_delineations <sources dir> <output dir>: compiles the delineation sources into the
// delineation files of the suite.
#include <cstdio>
#include <string>

#include "tools/delineations/delineation_compiler.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_delineations <sources dir> <output dir>\n");
        return 2;
    }
    const CompileSummary summary = compile_delineations(argv[1], argv[2]);
    for (const SourceFault& fault : summary.faults) {
        std::fprintf(stderr, "%s\n", fault_text(fault).c_str());
    }
    const int all_files = static_cast<int>(delineation_file_layouts().size());
    std::printf("%d of %d delineation files written to %s (%ld records)\n", summary.files_written,
                all_files, argv[2], summary.records_written);
    return summary.faults.empty() ? 0 : 1;
}
