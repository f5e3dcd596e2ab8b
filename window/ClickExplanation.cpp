/*
 * Puts an event filter on a field that shows the field's explanation in the status bar when a
 * mouse button is pressed on it.
 */
#include "window/ClickExplanation.h"

#include "window/ResultField.h"
#include "window/StatusBar.h"

#include <QEvent>
#include <QObject>

namespace {

class TClickExplanation : public QObject {
public:
    // The field, as parent, deletes the filter; the status bar is only referenced.
    TClickExplanation(QWidget& field, TStatusBar& statusBar)
        : QObject(&field), FStatusBar(statusBar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            if (const auto* field = dynamic_cast<const TMeasureDisplay*>(watched)) {
                const QString explanation = field->Explanation();
                if (!explanation.isEmpty())
                    FStatusBar.SetSimpleText(explanation);
            }
        }
        // The base class returns false, so the press still goes on to the field.
        return QObject::eventFilter(watched, event);
    }

private:
    TStatusBar& FStatusBar;
};

} // namespace

void ExplainOnClick(QWidget& field, TStatusBar& statusBar) {
    field.installEventFilter(new TClickExplanation(field, statusBar));
}
