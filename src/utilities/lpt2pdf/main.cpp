// lpt2pdf: turns the printer file of the suite into a PDF document, one PDF page per printed page.
#include <cstdio>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/program_about.h"
#include "utilities/lpt2pdf/conversion.h"

namespace {

// Handed to refuse_command_line and show_standard_option as the text they work from. The exit
// values at its end have to agree with what main returns.
const ProgramAbout about = {
    "lpt2pdf", "[--letter | --a4] [PRINTER-FILE [PDF-FILE]]",
    "Turns a printer file of the suite into a PDF document, one PDF page per printed\n"
    "page, every character in its column in DejaVu Sans Mono. PRINTER-FILE is\n"
    "LPT1.PRN unless given; PDF-FILE is the printer file's name with the extension\n"
    ".pdf. An existing PDF is replaced only once the new one is complete.\n",
    "  --letter   US Letter paper\n"
    "  --a4       A4 paper (the default)\n"
    "  --         ends the options, for a file name that begins with '-'\n",
    "  0  the PDF was written\n"
    "  1  the printer file is missing or empty, or the PDF could not be written\n"};

}  // namespace

int main(int argc, char** argv) {
    treat_file_size_limit_as_full_disk();
    // Starting at argv + 1 leaves out the program's own name, so with no arguments the parser gets
    // an empty list.
    const CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    // Tested before the standard options, so a line that carries an error is refused even if the
    // parser also noted such an option.
    if (line.error) return refuse_command_line(about, *line.error);
    if (line.standard != StandardOption::none) return show_standard_option(about, line.standard);
    const Outcome<Conversion> result = convert_printer_file(line.printer_file, line.pdf_file, line.paper);
    // The message goes to stderr and the report to stdout, so a caller that captures the output
    // gets only the report.
    if (!result) {
        std::fprintf(stderr, "%s\n", result.message.c_str());
        return 1;
    }
    std::printf("%s\n", result->report.c_str());
    return 0;
}
