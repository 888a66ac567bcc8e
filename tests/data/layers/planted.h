#pragma once
// A file of the formats floor that includes from the stages above it, for the layering check's
// test: the check must refuse it.
#include <string>

#include "common/files.h"
#include "stages/report/page_layout.h"
