/*
 * Writes the header and the records as tab-separated lines, with the error text as the last
 * column. The columns agree only if TsvHeader and AppendTsvRecord get the same fields in the same
 * order.
 */
#include "tools/TsvWriter.h"

#include "tools/ValueText.h"

namespace {

// Text with tabs and line ends as spaces.
void AppendTsvText(std::string& out, std::string_view text) {
    for (const char c : text)
        out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
}

} // namespace

std::string TsvHeader(const std::vector<const FieldDescription*>& fields) {
    std::string header;
    for (const FieldDescription* field : fields) {
        header += field->name;
        header += '\t';
    }
    return header + "error\n";
}

void AppendTsvRecord(std::string& out, const RecordDescription& design,
                     const std::vector<const FieldDescription*>& fields, const Record& record) {
    for (const FieldDescription* field : fields) {
        // The pointer difference is the field's index, so field must point into design.fields.
        AppendRecordValue(out, record.values[field - design.fields.data()], AppendTsvText);
        out += '\t';
    }
    AppendTsvText(out, record.error);
    out += '\n';
}
