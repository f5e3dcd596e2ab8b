#pragma once

#include "analysis/designs/Record.h"

#include <string>
#include <vector>

// One JSON object (RFC 8259) on one line, members in the order of the fields,
// then with withRows the design's rows as an array of objects, and "error"
// last: counts and totals as integers, reals as numbers, and the words NA,
// Inf, -Inf, the other words and the texts as strings, so that no reader
// meets a NaN or Infinity literal.
void AppendJsonRecord(std::string& out, const RecordDescription& design,
                      const std::vector<const FieldDescription*>& fields, bool withRows,
                      const Record& record);
