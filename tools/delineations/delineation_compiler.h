#pragma once
// The delineation compiler: reads the text source of a delineation file, checks every heading,
// the lines of every text and every line against the file's expected layout, and writes the
// delineation file (formats/delineation_file.h).
#include <string>
#include <vector>

#include "formats/delineation_file.h"
#include "tools/delineations/delineation_sequence.h"

constexpr int delineation_line_length = delineation_record_length;

struct SourceFault {
    std::string file;   // source name, for example "MATRNA.txt"
    int line = 0;       // 1 is the title line; 0 when the fault concerns the file as a whole
    std::string what;
};

// "MATRNA.txt line 14: ..." or "MATRNA.txt: ...".
std::string fault_text(const SourceFault& fault);

struct CompiledSource {
    DelineationFile file;   // record_count records when there is no fault
    std::vector<SourceFault> faults;
};

// Compiles the lines of one source (as read_text_lines gives them) for its layout.
CompiledSource compile_delineation_source(const std::vector<std::string>& lines,
                                          const DelineationFileLayout& layout);

struct CompileSummary {
    int files_written = 0;
    long records_written = 0;
    std::vector<SourceFault> faults;
};

// Compiles all 32 sources of sources_dir into output_dir. A source with a fault, or a missing
// one, gives no file; the others are still written, each replacing any old file whole.
CompileSummary compile_delineations(const std::string& sources_dir, const std::string& output_dir);
// The same for the files of any layouts.
CompileSummary compile_sources(const std::vector<DelineationFileLayout>& layouts, const std::string& sources_dir,
                               const std::string& output_dir);
