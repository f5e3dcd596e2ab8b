#pragma once

#include "window/Design.h"

#include <QWidget>
#include <functional>

class QComboBox;

// The choice of the study design: its caption, which carries the access key,
// and the list of the designs.
class TDesignChoice : public QWidget {
    Q_OBJECT

public:
    explicit TDesignChoice(QWidget* parent);

    TDesign Design() const;
    // Shows the design chosen, without firing OnChange.
    void SetDesign(TDesign design);
    // The list, which takes the focus.
    QComboBox& List() const { return *FList; }

    // Fired when the user chooses another design.
    std::function<void(TDesign design)> OnChange;

private:
    QComboBox* FList;
};
