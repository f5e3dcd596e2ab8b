#pragma once

#include "tools/TableRecord.h"

#include <string>

// One JSON object (RFC 8259) on one line, members in the order of
// RecordFieldNames: counts and totals as integers, reals as numbers, and the
// words NA, Inf, -Inf, OK, NG and the error as strings, so that no reader
// meets a NaN or Infinity literal.
void AppendJsonRecord(std::string& out, const TableRecord& record);
