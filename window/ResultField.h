#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/numeric/NumberFormat.h"
#include "platform/Cp932.h"
#include "window/FieldFit.h"

#include <QCoreApplication>
#include <QPalette>
#include <QString>
#include <string>

// What the effect sizes area asks of its fields, whichever variant they are.
class TMeasureDisplay {
public:
    virtual void ShowMeasure(const MeasureValue& measure, char decimalSeparator,
                             const QString& undefinedReason) = 0;
    // Shows nothing, as before the first value.
    virtual void Clear() = 0;
    // Values are rounded to the field's decimals instead of cut.
    virtual void SetRoundsToDecimals(bool Value) = 0;
    // Marks the value shown as out of date, saying why; showing a value, or
    // an empty reason, ends the mark.
    virtual void SetStale(const QString& reason) = 0;
    // What a click on the field tells: why it is out of date, else its tooltip.
    virtual QString Explanation() const = 0;

protected:
    ~TMeasureDisplay() = default;
};

// A read-only field of the window that shows a computed value: fitted to the
// field's width (see FitFieldText), with the value in full in its tooltip.
// An infinity is shown as a symbol; an undefined value leaves the field empty
// and disabled with the reason in the tooltip. Such texts are not numbers the
// field could hold, so they are shown in place of the field's display text;
// as its accessible value is its edit text, its accessible description says
// what the field shows instead. A value out of date is drawn grey, with the
// reason in the tooltip and the accessible description.
template <typename TBase> class TResultField : public TBase, public TMeasureDisplay {
public:
    using TBase::TBase;

    void SetRoundsToDecimals(bool Value) override { FRoundsToDecimals = Value; }

    void ShowValue(long double value, char decimalSeparator) {
        const TFittedText fitted = FitFieldText(
            value, this->IntegerLength(), this->DecimalLength(),
            [this](const std::string& edit) {
                return Fits(TBase::MakeDisplayText(this->NormalizeText(edit)));
            },
            [this](const std::string& shown) { return Fits(shown); }, FRoundsToDecimals);
        QString tip = QString::fromStdString(FormatGeneral(value, decimalSeparator));
        switch (fitted.Shape) {
        case TFittedText::Form::Whole:
            break;
        case TFittedText::Form::Rounded:
            tip += QCoreApplication::translate("TResultField",
                                               "（欄に収まらないため小数第%1位に丸めて表示）")
                       .arg(fitted.Decimals);
            break;
        case TFittedText::Form::Exponent:
            tip +=
                QCoreApplication::translate("TResultField", "（欄に収まらないため指数形式で表示）");
            break;
        case TFittedText::Form::SmallExponent:
            tip += QCoreApplication::translate("TResultField",
                                               "（小数第%1位までではゼロになるため指数形式で表示）")
                       .arg(this->DecimalLength());
            break;
        }
        Show(fitted.ShownText, fitted.EditText, tip, fitted.ShownText.empty() ? QString() : tip);
    }

    void ShowMeasure(const MeasureValue& measure, char decimalSeparator,
                     const QString& undefinedReason) override {
        switch (measure.kind) {
        case MeasureValue::Kind::Finite:
            ShowValue(measure.value, decimalSeparator);
            break;
        case MeasureValue::Kind::PlusInf: {
            const QString infinity = QCoreApplication::translate("TResultField", "無限大");
            Show(ToCp932(QStringLiteral("∞")), {}, infinity, infinity);
            break;
        }
        case MeasureValue::Kind::MinusInf: {
            const QString infinity = QCoreApplication::translate("TResultField", "負の無限大");
            Show(ToCp932(QStringLiteral("-∞")), {}, infinity, infinity);
            break;
        }
        case MeasureValue::Kind::NA:
            ShowUndefined(undefinedReason);
            break;
        }
    }

    void Clear() override { Show({}, {}, QString(), QString()); }

    void ShowUndefined(const QString& reason) {
        Show({}, {}, reason, reason);
        this->SetEnabled(false);
    }

    void SetStale(const QString& reason) override {
        FStaleReason = reason;
        ShowExplanations();
    }

    QString Explanation() const override {
        return FStaleReason.isEmpty() ? this->toolTip() : FStaleReason;
    }

protected:
    // The field paints FormatNumber and reports MakeDisplayText: both show it.
    std::string MakeDisplayText(const std::string& S) const override {
        return FShownInstead.empty() ? TBase::MakeDisplayText(S) : FShownInstead;
    }
    std::string FormatNumber(const std::string& S) const override {
        return FShownInstead.empty() ? TBase::FormatNumber(S) : FShownInstead;
    }

private:
    bool Fits(const std::string& shown) const {
        return this->MeasureText(shown) <= this->AvailableWidth();
    }

    // Clearing rebuilds the display text even when the edit text stays empty.
    void Show(const std::string& shownInstead, const std::string& editText, const QString& tip,
              const QString& description) {
        FShownInstead = shownInstead;
        this->ClearText();
        this->SetText(editText);
        this->SetEnabled(true);
        FTip = tip;
        FDescription = description;
        FStaleReason.clear();
        ShowExplanations();
    }

    // An out-of-date value keeps the field enabled, so that Tab still reaches
    // it: only its text turns grey.
    void ShowExplanations() {
        const bool stale = !FStaleReason.isEmpty();
        this->setToolTip(stale ? FTip + QLatin1Char('\n') + FStaleReason : FTip);
        this->setAccessibleDescription(
            stale ? (FDescription.isEmpty() ? FStaleReason
                                            : FStaleReason + QLatin1Char(' ') + FDescription)
                  : FDescription);
        if (stale == FGreyed)
            return;
        FGreyed = stale;
        // An empty palette gives the field back the one it inherits.
        QPalette palette;
        if (stale) {
            const QColor grey = this->palette().color(QPalette::Disabled, QPalette::Text);
            palette.setColor(QPalette::Active, QPalette::Text, grey);
            palette.setColor(QPalette::Inactive, QPalette::Text, grey);
        }
        this->setPalette(palette);
    }

    std::string FShownInstead;
    bool FRoundsToDecimals = false;
    QString FTip;
    QString FDescription;
    QString FStaleReason;
    bool FGreyed = false;
};
