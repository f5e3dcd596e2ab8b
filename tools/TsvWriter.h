#pragma once

#include "tools/TableRecord.h"

#include <string>

// Tab-separated values: a header line of the field names, then one line of
// values a table. The error text has any tab or line end replaced by a space,
// so that a record stays one line of the same number of fields.
std::string TsvHeader();
void AppendTsvRecord(std::string& out, const TableRecord& record);
