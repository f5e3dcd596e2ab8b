#pragma once

#include <QColor>
#include <QPalette>

// A colour as the controls take it: one of the system's colours, which
// follows the palette the widget is drawn with, or a fixed RGB value.
class TColor {
public:
    static constexpr TColor System(QPalette::ColorGroup group, QPalette::ColorRole role) {
        return TColor(group, role);
    }
    static constexpr TColor Rgb(QRgb rgb) { return TColor(rgb); }

    // The colour to draw with, system colours taken from `palette`.
    QColor Resolve(const QPalette& palette) const;

    constexpr bool operator==(const TColor&) const = default;

private:
    constexpr TColor(QPalette::ColorGroup group, QPalette::ColorRole role)
        : FSystem(true), FGroup(group), FRole(role) {}
    constexpr explicit TColor(QRgb rgb) : FRgb(rgb) {}

    bool FSystem = false;
    QPalette::ColorGroup FGroup = QPalette::Active;
    QPalette::ColorRole FRole = QPalette::NoRole;
    QRgb FRgb = 0;
};

// The system colours the program uses. The window colour is the background of
// edit fields, the button face that of windows and dialogs.
inline constexpr TColor clWindow = TColor::System(QPalette::Active, QPalette::Base);
inline constexpr TColor clWindowText = TColor::System(QPalette::Active, QPalette::Text);
inline constexpr TColor clBtnFace = TColor::System(QPalette::Active, QPalette::Window);
inline constexpr TColor clGrayText = TColor::System(QPalette::Disabled, QPalette::Text);
inline constexpr TColor clHighlight = TColor::System(QPalette::Active, QPalette::Highlight);
inline constexpr TColor clHighlightText =
    TColor::System(QPalette::Active, QPalette::HighlightedText);
