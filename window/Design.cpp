/*
 * Ties each TDesign to its caption and its record description, and keeps the chosen design in the
 * settings under the record's name.
 */
#include "window/Design.h"

#include "analysis/designs/DiagnosticDesign.h"
#include "analysis/designs/IndependentDesign.h"
#include "analysis/designs/PairedDesign.h"
#include "analysis/designs/StratifiedDesign.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

constexpr char kDesignKey[] = "design";

} // namespace

QString DesignCaption(TDesign design) {
    switch (design) {
    case TDesign::Independent:
        // Leaves the switch for the return below it, which also serves a value outside the
        // enumeration.
        break;
    case TDesign::Paired:
        return QCoreApplication::translate("Design", "対応のある2群");
    case TDesign::Diagnostic:
        return QCoreApplication::translate("Design", "診断検査");
    case TDesign::Stratified:
        return QCoreApplication::translate("Design", "層別（2×2×K）");
    }
    return QCoreApplication::translate("Design", "独立な2群");
}

const RecordDescription& DesignRecord(TDesign design) {
    switch (design) {
    case TDesign::Independent:
        break;
    case TDesign::Paired:
        return PairedDesign;
    case TDesign::Diagnostic:
        return DiagnosticDesign;
    case TDesign::Stratified:
        return StratifiedDesign;
    }
    return IndependentDesign;
}

TDesign RememberedDesign(const QSettings& settings) {
    const std::string name = settings.value(QLatin1String(kDesignKey)).toString().toStdString();
    // A stored name that matches no design falls through to Independent.
    for (const TDesign design : kDesigns)
        if (DesignRecord(design).name == name)
            return design;
    return TDesign::Independent;
}

void RememberDesign(QSettings& settings, TDesign design) {
    // Storing the name rather than the number keeps settings valid when the enumeration is
    // reordered, but renaming a design loses the remembered choice.
    settings.setValue(QLatin1String(kDesignKey), QString::fromUtf8(DesignRecord(design).name));
}
