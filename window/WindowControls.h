#pragma once

#include "numedit/SaNumEdit.h"
#include "window/WindowFonts.h"

#include <QLabel>
#include <QString>

// How the window makes its numeric fields and captions, for the main window
// and the effect sizes area alike.

inline constexpr int kFontPixels = 12;
inline constexpr int kFieldHeight = 23;

struct TFieldPlace {
    const char* Name;
    int Left;
    int Top;
    int Width;
    QString AccessibleName;
};

// Settings that differ from the numeric field's defaults.
struct TFieldSettings {
    bool ReadOnly = true;
    int IntegerLength = 9;
    int DecimalLength = 3;
    bool Comma = true;
};

template <class TField>
TField* AddField(QWidget* parent, const TFieldPlace& place, const TFieldSettings& settings) {
    auto* field = new TField(parent);
    field->setObjectName(QString::fromLatin1(place.Name));
    field->setAccessibleName(place.AccessibleName);
    field->setFont(WindowFont(QStringLiteral("Arial"), kFontPixels));
    field->setGeometry(place.Left, place.Top, place.Width, kFieldHeight);
    field->SetReadOnly(settings.ReadOnly);
    field->SetIntegerLength(settings.IntegerLength);
    field->SetDecimalLength(settings.DecimalLength);
    field->SetComma(settings.Comma);
    if (!settings.ReadOnly)
        field->SetImeMode(imDisable);
    return field;
}

inline constexpr TFieldSettings kProbability{.IntegerLength = 3, .DecimalLength = 8};

QLabel* AddLabel(QWidget* parent, const char* name, int left, int top, const QString& caption,
                 bool bold);
