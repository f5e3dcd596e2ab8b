#include "window/ScrollingContent.h"

#include "window/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The most kept in view around a control that takes the focus, as much as
// Qt's own ensureWidgetVisible keeps: enough for a caption above a field.
constexpr int kAround = 50;

} // namespace

TScrollingContent::TScrollingContent(QSize contentSize, QWidget& window) : QScrollArea(&window) {
    setObjectName(QStringLiteral("ScrollingContent"));
    setFrameShape(QFrame::NoFrame);
    // The controls take the focus, not the area around them.
    setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget;
    content->setFixedSize(contentSize);
    setWidget(content);

    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
    window.setFixedSize(contentSize);
    window.installEventFilter(this);
    FFocusChanged = connect(qApp, &QApplication::focusChanged, this,
                            [this](QWidget*, QWidget* focused) { ShowFocused(focused); });
}

// The focus moves while the window's controls are destroyed, after this
// object has ceased to be a scroll area.
TScrollingContent::~TScrollingContent() {
    disconnect(FFocusChanged);
}

// The window's own show event follows, and places the window as fitted.
bool TScrollingContent::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched == window()) {
        FitWindow();
        window()->removeEventFilter(this);
    }
    return QScrollArea::eventFilter(watched, event);
}

// The frame is known once the window exists, as it does when first shown.
void TScrollingContent::FitWindow() {
    QWidget& window = *this->window();
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QSize frame = window.frameGeometry().size() - window.size();
    const int scrollBarExtent = std::max(verticalScrollBar()->sizeHint().width(),
                                         horizontalScrollBar()->sizeHint().height());
    window.setFixedSize(FittedClientSize(
        Content().size(), screen->availableGeometry().size() - frame, scrollBarExtent));
}

// The whole control, with some of what is around it where there is room: the
// scroll area's own ensureWidgetVisible stops once a field's caret is in view,
// its frame maybe not, and cuts a control that is nearly as large as the view.
void TScrollingContent::ShowFocused(QWidget* focused) {
    if (!focused || !Content().isAncestorOf(focused))
        return;
    const QRect place(focused->mapTo(&Content(), QPoint(0, 0)), focused->size());
    const auto margin = [](int control, int view) {
        return control / 2 + std::clamp((view - control) / 2, 0, kAround);
    };
    ensureVisible(place.center().x(), place.center().y(),
                  margin(place.width(), viewport()->width()),
                  margin(place.height(), viewport()->height()));
}
