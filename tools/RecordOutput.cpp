/*
 * Sends records to the json or the tsv writer, with the fields chosen once at construction so that
 * the tsv header and its records share the same columns. The design is kept by reference and must
 * outlive the writer.
 */
#include "tools/RecordOutput.h"

#include "tools/JsonWriter.h"
#include "tools/TsvWriter.h"

RecordWriter::RecordWriter(OutputFormat format, const RecordDescription& design,
                           const RecordOptions& options)
    : format_(format), design_(design), fields_(design.WrittenFields(options)),
      rowsWritten_(!design.rows.name.empty() && options.GroupOn(design.rows.group)) {}

std::string RecordWriter::Header() const {
    return format_ == OutputFormat::Tsv ? TsvHeader(fields_) : std::string();
}

void RecordWriter::Append(std::string& out, const Record& record) const {
    if (format_ == OutputFormat::Json)
        AppendJsonRecord(out, design_, fields_, rowsWritten_, record);
    else
        AppendTsvRecord(out, design_, fields_, record);
}
