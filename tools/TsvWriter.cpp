/*
 * Writes each field followed by a tab and then turns the last tab into the line end.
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

std::string TsvHeader() {
    std::string header;
    for (const std::string_view name : RecordFieldNames) {
        header += name;
        header += '\t';
    }
    header.back() = '\n';
    return header;
}

void AppendTsvRecord(std::string& out, const TableRecord& record) {
    for (const RecordValue& value : record) {
        AppendRecordValue(out, value, AppendTsvText);
        out += '\t';
    }
    // The string may already hold earlier records; this touches its last character only, so the
    // record must have at least one value.
    out.back() = '\n';
}
