/*
 * Builds a JSON line field by field, with names and text values going through the same escaping.
 */
#include "tools/JsonWriter.h"

#include "tools/ValueText.h"

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += Hex[c >> 4];
            out += Hex[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

} // namespace

void AppendJsonRecord(std::string& out, const TableRecord& record) {
    // Opens the object before the first member and turns into a comma for the rest.
    char separator = '{';
    for (std::size_t i = 0; i < record.size(); ++i) {
        out += separator;
        separator = ',';
        AppendJsonString(out, RecordFieldNames[i]);
        out += ':';
        AppendRecordValue(out, record[i], AppendJsonString);
    }
    out += "}\n";
}
