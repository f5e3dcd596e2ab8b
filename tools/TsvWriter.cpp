#include "tools/TsvWriter.h"

#include "tools/ValueText.h"

namespace {

struct TsvValue {
    std::string& out;

    void operator()(const MeasureValue& value) const {
        if (value.IsFinite())
            AppendReal(out, value.value);
        else
            out += MeasureWord(value.kind);
    }
    void operator()(std::int64_t value) const { out += std::to_string(value); }
    void operator()(YatesCondition condition) const { out += YatesWord(condition); }
    void operator()(const std::string& text) const {
        for (const char c : text)
            out += c == '\t' || c == '\n' || c == '\r' ? ' ' : c;
    }
};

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
        std::visit(TsvValue{out}, value);
        out += '\t';
    }
    out.back() = '\n';
}
