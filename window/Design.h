#pragma once

#include "analysis/designs/Record.h"

#include <QString>
#include <array>

class QSettings;

// The study designs of the window's table: two independent groups (the tests
// of independence and the effect sizes, the window as first designed), one
// group of pairs observed twice, a diagnostic test against the true
// condition, and strata of tables of two independent groups.
enum class TDesign { Independent, Paired, Diagnostic, Stratified };

inline constexpr std::array<TDesign, 4> kDesigns{TDesign::Independent, TDesign::Paired,
                                                 TDesign::Diagnostic, TDesign::Stratified};

// The design's name in the window's language.
QString DesignCaption(TDesign design);
// The design's records: its fields, their computation and its text report.
const RecordDescription& DesignRecord(TDesign design);

// The design the settings remember (by its record's name, as the report
// tool's --design takes it); the independent one when they remember none or
// one this program does not know.
TDesign RememberedDesign(const QSettings& settings);
void RememberDesign(QSettings& settings, TDesign design);
