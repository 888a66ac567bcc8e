#include "common/console.h"

int main() {
    Console console = standard_console();
    show_line(console, "QXTITLE is not available in this build.");
    return 1;
}
