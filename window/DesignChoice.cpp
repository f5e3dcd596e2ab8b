/*
 * Offers the designs in a list whose positions are the indexes of kDesigns, and passes the user's
 * choice on through OnChange.
 */
#include "window/DesignChoice.h"

#include "window/WindowControls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

TDesignChoice::TDesignChoice(QWidget* parent) : QWidget(parent), FList(new QComboBox(this)) {
    setObjectName(QStringLiteral("DesignChoice"));
    FList->setObjectName(QStringLiteral("DesignList"));
    FList->setAccessibleName(tr("研究デザイン"));
    for (const TDesign design : kDesigns)
        FList->addItem(DesignCaption(design));
    // As high as the level field beside it, so that the row keeps its height.
    FList->setFixedHeight(kFieldHeight);
    QLabel* caption = NewLabel(this, "labelDesign", tr("研究デザイン(&D)"));
    caption->setBuddy(FList);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(caption);
    row->addWidget(FList);
    // Connected after the list is filled, because adding the first item already changes the index
    // from -1 to 0.
    connect(FList, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (OnChange)
            OnChange(kDesigns.at(index));
    });
}

TDesign TDesignChoice::Design() const {
    return kDesigns.at(FList->currentIndex());
}

void TDesignChoice::SetDesign(TDesign design) {
    const QSignalBlocker blocker(FList);
    // The enum value serves as the index, so kDesigns must keep the enum's order: Diagnostic is 2,
    // the third entry.
    FList->setCurrentIndex(static_cast<int>(design));
}
