#pragma once

#include "tools/ToolOptions.h"

// Runs --batch: reads the inputs of options.batchInput (standard input when
// empty or "-") and writes their records to standard output in input order,
// computed on options.threads threads (0: one for each core). Returns the
// exit status: 1 when a line held no table or failed a step, the input could
// not be read or the output not be written, 0 otherwise.
int RunBatch(const ToolOptions& options);
