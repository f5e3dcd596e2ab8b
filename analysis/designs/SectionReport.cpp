/*
 * Writes a computed record as text: bracketed section headings, then one name=value line for each
 * listed field, with CR LF line ends. SectionReportOf puts a heading with the design and its
 * options before the sections and passes the record's error on beside the text. BuildSectionReport
 * finds values by field name and leaves their wording to ReportValueText.
 */
#include "analysis/designs/SectionReport.h"

#include "analysis/numeric/NumberFormat.h"

#include <algorithm>
#include <stdexcept>
#include <variant>

std::string ReportValueText(const RecordValue& value, char decimalSeparator) {
    if (const auto* measure = std::get_if<MeasureValue>(&value))
        return measure->IsFinite() ? FormatGeneral(measure->value, decimalSeparator)
                                   : std::string(MeasureWord(measure->kind));
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return FormatInteger(*integer);
    if (const auto* word = std::get_if<RecordWord>(&value))
        return std::string(word->text);
    if (const auto* mark = std::get_if<bool>(&value))
        return *mark ? "true" : "false";
    // Only the text alternative is left here; a type added to RecordValue needs its own branch
    // above, or std::get throws std::bad_variant_access.
    return std::get<std::string>(value);
}

std::string DesignReportHeading(const RecordDescription& design, const RecordOptions& options) {
    std::string heading = "[DESIGN]\r\ndesign=";
    heading.append(design.name).append("\r\nconf_level=");
    heading.append(FormatGeneral(options.confidenceLevel, '.')).append("\r\n");
    // Tests whether a prevalence was given, not its value, so a stated 0 is printed too.
    if (options.prevalence)
        heading.append("prevalence=")
            .append(FormatGeneral(*options.prevalence, '.'))
            .append("\r\n");
    return heading;
}

ReportText SectionReportOf(const RecordDescription& design, const RecordOptions& options,
                           std::span<const ReportSection> sections, const Record& computed) {
    return {DesignReportHeading(design, options) +
                BuildSectionReport(design, computed, sections, '.'),
            computed.error};
}

std::string BuildSectionReport(const RecordDescription& design, const Record& record,
                               std::span<const ReportSection> sections, char decimalSeparator) {
    std::string report;
    for (const ReportSection& section : sections) {
        report.append("[").append(section.name).append("]\r\n");
        for (const std::string_view name : section.fields) {
            const auto field =
                std::find_if(design.fields.begin(), design.fields.end(),
                             [name](const FieldDescription& f) { return f.name == name; });
            // A listed name without a field is a mistake in the design's tables, not in the input,
            // hence a logic_error instead of a skipped line.
            if (field == design.fields.end())
                throw std::logic_error("no field " + std::string(name) + " in the design");
            report.append(name).append("=");
            // Values lie in field order, so the field's offset is also the value's index: a name
            // found at fields[4] reads values[4]. The record must therefore hold a value for every
            // field, even those of groups switched off.
            report.append(
                ReportValueText(record.values[field - design.fields.begin()], decimalSeparator));
            report.append("\r\n");
        }
    }
    return report;
}
