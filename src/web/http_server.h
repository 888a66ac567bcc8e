#pragma once
// The server: the page's files, the charts, the atlas, the checks and the jobs, over HTTP.
#include <iosfwd>

#include "web/web_options.h"

namespace web {

// Serves until a termination signal (Ctrl-C) and returns the exit status; the address goes to
// out as soon as the server listens, what goes wrong to errors.
int serve(const WebOptions& options, std::ostream& out, std::ostream& errors);

}  // namespace web
