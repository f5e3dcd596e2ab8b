/*
 * Chooses the writer for a format; anything but Json gets tsv records, though only Tsv itself gets
 * a header.
 */
#include "tools/RecordOutput.h"

#include "tools/JsonWriter.h"
#include "tools/TsvWriter.h"

std::string RecordHeader(OutputFormat format) {
    return format == OutputFormat::Tsv ? TsvHeader() : std::string();
}

void AppendRecord(OutputFormat format, std::string& out, const TableRecord& record) {
    if (format == OutputFormat::Json)
        AppendJsonRecord(out, record);
    else
        AppendTsvRecord(out, record);
}
