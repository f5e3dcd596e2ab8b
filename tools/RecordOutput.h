#pragma once

#include "tools/TableRecord.h"

#include <string>
#include <string_view>

enum class OutputFormat { Report, Tsv, Json };

// What comes before the first record: the tsv header line; nothing for json.
std::string RecordHeader(OutputFormat format);

// One record as a line of the tsv or json format (json lines: one object a
// line), ended by LF.
void AppendRecord(OutputFormat format, std::string& out, const TableRecord& record);
