/*
 * Picks the fields to be written under the options and builds the placeholder record for input
 * that could not be read.
 */
#include "analysis/designs/Record.h"

#include <algorithm>

bool RecordOptions::GroupOn(std::string_view group) const {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

std::vector<const FieldDescription*>
RecordDescription::WrittenFields(const RecordOptions& options) const {
    std::vector<const FieldDescription*> written;
    // The pointers refer into the design's own field array, so they stay valid as long as that
    // array does.
    for (const FieldDescription& field : fields)
        if (field.group.empty() || options.GroupOn(field.group))
            written.push_back(&field);
    return written;
}

Record UnreadRecord(const RecordDescription& design, std::string reason, std::string_view name) {
    // One value for each field keeps positions matched to the fields; a default RecordValue holds
    // its first alternative, a MeasureValue.
    Record record{std::vector<RecordValue>(design.fields.size()), std::move(reason), {}};
    if (design.namedSets && !name.empty())
        for (std::size_t k = 0; k < design.fields.size(); ++k)
            if (design.fields[k].name == "name")
                record.values[k] = std::string(name);
    return record;
}
