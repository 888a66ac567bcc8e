// QXWEB: the suite's web page, served on this machine.
#include <iostream>
#include <string>
#include <vector>

#include "common/files.h"
#include "web/http_server.h"
#include "web/web_options.h"

// Options that cannot be parsed end with status 2, the help and version texts with 0, and
// otherwise the status is what serve returns. Help is asked first, so it wins when both are given.
int main(int argc, char** argv) {
    treat_file_size_limit_as_full_disk();
    const Outcome<web::ParsedWebOptions> parsed = web::parse_web_options(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed) {
        std::cerr << "QXWEB: " << parsed.message << "\n(QXWEB --help lists the options)\n";
        return 2;
    }
    if (parsed->help) {
        std::cout << web::web_help_text();
        return 0;
    }
    if (parsed->version) {
        std::cout << web::web_version_text();
        return 0;
    }
    return web::serve(parsed->options, std::cout, std::cerr);
}
