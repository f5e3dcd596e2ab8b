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
inline constexpr TFieldSettings kStatistic{.DecimalLength = 6, .Comma = false};
// An effect size, a proportion or a confidence limit.
inline constexpr TFieldSettings kEffect{.DecimalLength = 4};

// The grids of values below and beside the table: the effect sizes area and
// the areas of the other designs.
inline constexpr int kGridColumnGap = 7;
inline constexpr int kGridRowGap = 1;
inline constexpr int kValueWidth = 89;
inline constexpr int kProbabilityWidth = 97;
// The height of a row of column headings.
inline constexpr int kHeadingHeight = 15;

QLabel* AddLabel(QWidget* parent, const char* name, int left, int top, const QString& caption,
                 bool bold);

// A caption for a layout to place.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text, bool bold = false);

// A field for a layout to place: it keeps the size it is made with.
template <typename TField>
TField* NewLaidOutField(QWidget* parent, const char* name, int width, const QString& accessibleName,
                        const TFieldSettings& settings) {
    auto* field = AddField<TField>(parent, {name, 0, 0, width, accessibleName}, settings);
    field->setFixedSize(width, kFieldHeight);
    return field;
}
