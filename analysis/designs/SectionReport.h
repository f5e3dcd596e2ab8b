#pragma once

#include "analysis/designs/Record.h"

#include <span>
#include <string>
#include <string_view>

// A design's text report in the style of the table's report: sections with
// bracketed names, one key=value line a value, counts as integers, reals in
// the general number format (15 significant digits), NA, Inf and -Inf as
// words, each line ended by CR LF.

// A value as the report writes it; marks as true or false.
std::string ReportValueText(const RecordValue& value, char decimalSeparator);

// A section and the fields of the record it lists, by their names.
struct ReportSection {
    std::string_view name;
    std::span<const std::string_view> fields;
};

// The first section of every such report: the design and the options the
// values were computed with (the level, and the prevalence where given).
std::string DesignReportHeading(const RecordDescription& design, const RecordOptions& options);

// The text report of a design's record computed under the options: its
// heading, then the sections; it ends with the record's error.
ReportText SectionReportOf(const RecordDescription& design, const RecordOptions& options,
                           std::span<const ReportSection> sections, const Record& computed);

// The report of the record under the sections, its values those of the
// design's fields of those names.
std::string BuildSectionReport(const RecordDescription& design, const Record& record,
                               std::span<const ReportSection> sections, char decimalSeparator);
