#include "common/stage_runner.h"

int main() { return run_suite(StageName::qxwheel); }
