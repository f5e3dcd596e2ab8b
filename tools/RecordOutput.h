#pragma once

#include "analysis/designs/Record.h"

#include <string>
#include <vector>

enum class OutputFormat { Report, Tsv, Json };

// How the records of one run are written: the format, and the fields the
// design writes under the run's options.
class RecordWriter {
public:
    RecordWriter(OutputFormat format, const RecordDescription& design,
                 const RecordOptions& options);

    // What comes before the first record: the tsv header line; nothing for
    // json.
    std::string Header() const;

    // One record as a line of the tsv or json format (json lines: one object
    // a line), ended by LF.
    void Append(std::string& out, const Record& record) const;

private:
    OutputFormat format_;
    const RecordDescription& design_;
    std::vector<const FieldDescription*> fields_;
    bool rowsWritten_; // json writes the design's rows
};
