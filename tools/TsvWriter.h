#pragma once

#include "analysis/designs/Record.h"

#include <string>
#include <vector>

// Tab-separated values: a header line of the field names and "error", then
// one line of values a record. Texts have any tab or line end replaced by a
// space, so that a record stays one line of the same number of fields.
std::string TsvHeader(const std::vector<const FieldDescription*>& fields);
void AppendTsvRecord(std::string& out, const RecordDescription& design,
                     const std::vector<const FieldDescription*>& fields, const Record& record);
