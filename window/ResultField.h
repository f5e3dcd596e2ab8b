#pragma once

#include "analysis/numeric/MeasureValue.h"
#include "analysis/numeric/NumberFormat.h"
#include "platform/Cp932.h"
#include "window/FieldFit.h"

#include <QString>
#include <string>

// What the effect sizes area asks of its fields, whichever variant they are.
class TMeasureDisplay {
public:
    virtual void ShowMeasure(const MeasureValue& measure, char decimalSeparator,
                             const QString& undefinedReason) = 0;
    // Values are rounded to the field's decimals instead of cut.
    virtual void SetRoundsToDecimals(bool Value) = 0;

protected:
    ~TMeasureDisplay() = default;
};

// A read-only field of the window that shows a computed value: fitted to the
// field's width (see FitFieldText), with the value in full in its tooltip.
// An infinity is shown as a word; an undefined value leaves the field empty
// and disabled with the reason in the tooltip. Such texts are not numbers the
// field could hold, so they are shown in place of the field's display text.
template <class TBase> class TResultField : public TBase, public TMeasureDisplay {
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
        if (fitted.Shape == TFittedText::Form::Rounded)
            tip +=
                QStringLiteral("（欄に収まらないため小数第%1位に丸めて表示）").arg(fitted.Decimals);
        else if (fitted.Shape == TFittedText::Form::Exponent)
            tip += QStringLiteral("（欄に収まらないため指数形式で表示）");
        Show(fitted.ShownText, fitted.EditText, tip);
    }

    void ShowMeasure(const MeasureValue& measure, char decimalSeparator,
                     const QString& undefinedReason) override {
        switch (measure.kind) {
        case MeasureValue::Kind::Finite:
            ShowValue(measure.value, decimalSeparator);
            break;
        case MeasureValue::Kind::PlusInf:
            Show(ToCp932(QStringLiteral("∞")), {}, QStringLiteral("無限大"));
            break;
        case MeasureValue::Kind::MinusInf:
            Show(ToCp932(QStringLiteral("-∞")), {}, QStringLiteral("負の無限大"));
            break;
        case MeasureValue::Kind::NA:
            ShowUndefined(undefinedReason);
            break;
        }
    }

    void ShowUndefined(const QString& reason) {
        Show({}, {}, reason);
        this->SetEnabled(false);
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
    void Show(const std::string& shownInstead, const std::string& editText, const QString& tip) {
        FShownInstead = shownInstead;
        this->ClearText();
        this->SetText(editText);
        this->SetEnabled(true);
        this->setToolTip(tip);
    }

    std::string FShownInstead;
    bool FRoundsToDecimals = false;
};
