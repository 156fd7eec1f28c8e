#pragma once
// Runs one parsed ornak-cli command to its end: messages on standard error as they come, the
// result on standard output (as one JSON object with --json), and the exit status.

#include "cli/cli_options.h"
#include "cli/exit_status.h"

namespace ornak::cli {

ExitStatus runCommand(const CliOptions& options);

}  // namespace ornak::cli
