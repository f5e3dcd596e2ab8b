#include "window/InputFieldRule.h"

#include "numedit/SaNumEdit.h"

#include <QObject>

namespace {

// Hangs on the field, so that a command finds the field's rule from the
// focused widget alone.
class TTypedValueTaker : public QObject {
public:
    TTypedValueTaker(TSaNumEdit& field, std::function<bool()> take)
        : QObject(&field), FField(field), FTake(std::move(take)) {}

    bool Take() const { return FTake(); }
    // Taken, or put back, the value stays in the field that keeps the focus:
    // it is selected, so that typing replaces it.
    bool TakeInPlace() const {
        const bool taken = Take();
        FField.SelectAll();
        return taken;
    }

private:
    TSaNumEdit& FField;
    std::function<bool()> FTake;
};

} // namespace

void FollowInputFieldRule(TSaNumEdit& field, std::function<bool()> take) {
    const auto* taker = new TTypedValueTaker(field, std::move(take));
    field.OnExit = [taker](TSaNumEdit&) { taker->Take(); };
    // Enter takes the value and does nothing more.
    field.OnKeyPress = [taker](TSaNumEdit&, char& key) {
        if (key != '\r')
            return;
        key = '\0';
        taker->TakeInPlace();
    };
}

bool TakeTypedValueBeforeCommand(const QWidget& widget) {
    const QWidget* focused = widget.window()->focusWidget();
    if (focused == nullptr)
        return true;
    for (const QObject* child : focused->children())
        if (const auto* taker = dynamic_cast<const TTypedValueTaker*>(child))
            return taker->TakeInPlace();
    return true;
}
