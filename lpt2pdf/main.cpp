// lpt2pdf: turns the printer file of the suite into a PDF document, one PDF page per printed page.
#include <cstdio>
#include <string>
#include <vector>

#include "lpt2pdf/conversion.h"

int main(int argc, char** argv) {
    const CommandLine line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::printf("%s\n  A4 paper unless --letter; defaults LPT1.PRN and LPT1.pdf\n", lpt2pdf_usage);
        return 0;
    }
    if (line.error) {
        std::fprintf(stderr, "%s\n%s\n", line.error->c_str(), lpt2pdf_usage);
        return 2;
    }
    const ConversionResult result = convert_printer_file(line.printer_file, line.pdf_file, line.paper);
    std::fprintf(result.status == 0 ? stdout : stderr, "%s\n", result.message.c_str());
    return result.status;
}
