/*
 * Appends one record to a string as a JSON object ended by LF. The separator starts as the opening
 * brace and turns into a comma after the first member, so the first member written opens the
 * object, whichever it is.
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
            // A control character becomes a four-digit escape: 0x1f gives 1 and f after the two
            // zeros. Bytes from 0x80 up pass through unchanged.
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

void AppendJsonRecord(std::string& out, const RecordDescription& design,
                      const std::vector<const FieldDescription*>& fields, bool withRows,
                      const Record& record) {
    char separator = '{';
    const auto member = [&](std::string_view name) {
        out += separator;
        separator = ',';
        AppendJsonString(out, name);
        out += ':';
    };
    for (const FieldDescription* field : fields) {
        member(field->name);
        // The fields point into design.fields, so the distance from its start is the index of the
        // value, even when only some of the fields are written.
        AppendRecordValue(out, record.values[field - design.fields.data()], AppendJsonString);
    }
    if (withRows) {
        member(design.rows.name);
        out += '[';
        for (std::size_t r = 0; r < record.rows.size(); ++r) {
            out += r ? ",{" : "{";
            for (std::size_t k = 0; k < design.rows.fields.size(); ++k) {
                if (k)
                    out += ',';
                AppendJsonString(out, design.rows.fields[k].name);
                out += ':';
                AppendRecordValue(out, record.rows[r][k], AppendJsonString);
            }
            out += '}';
        }
        out += ']';
    }
    member("error");
    AppendJsonString(out, record.error);
    out += "}\n";
}
