/*
 * Asks for the inputs of a power or sample size question, computes in a background run and shows
 * the answer beside a curve of power against n1. A typed value passes through Take into FInputs.
 * Calculate copies FInputs for the worker, which posts the answer first and then the growing
 * curve. The same copy stays in FShownInputs, and ShowStaleness compares it with later changes.
 * CreateControls has to fill the widget lists before ShowMode uses them, and the order in which it
 * adds the result fields is the one ShowPower and ShowSampleSize rely on.
 */
#include "window/PowerDialog.h"

#include "analysis/numeric/NumberFormat.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/ErrorBeep.h"
#include "window/BackgroundRun.h"
#include "window/FieldFit.h"
#include "window/InputFieldRule.h"
#include "window/PowerPlot.h"
#include "window/ResultField.h"
#include "window/WindowControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kInputWidth = 89;
constexpr std::int64_t kLargestPlottedN = 1000;
constexpr std::int64_t kLargestPlottedNUnconditional = 200;
// Points computed between two repaints of the plot.
constexpr std::int64_t kPointsPerProgress = 10;

struct TTestEntry {
    PowerTest Test;
    const char* Caption;
};

// The captions are only marked for translation here and are translated at the point of use, as a
// constant table cannot depend on the language loaded at run time. The order is that of the combo
// box; the test itself travels as item data, so moving an entry does not change its meaning.
constexpr TTestEntry kTests[] = {
    {PowerTest::Fisher, QT_TRANSLATE_NOOP("TPowerDialog", "Fisherの正確確率検定（両側）")},
    {PowerTest::FisherGreater,
     QT_TRANSLATE_NOOP("TPowerDialog", "Fisherの正確確率検定（片側、p1 > p2）")},
    {PowerTest::FisherLess,
     QT_TRANSLATE_NOOP("TPowerDialog", "Fisherの正確確率検定（片側、p1 < p2）")},
    {PowerTest::MidP, QT_TRANSLATE_NOOP("TPowerDialog", "mid-p検定（両側）")},
    {PowerTest::ChiSquare, QT_TRANSLATE_NOOP("TPowerDialog", "カイ２乗検定（補正なし）")},
    {PowerTest::Yates, QT_TRANSLATE_NOOP("TPowerDialog", "Yatesの補正をしたカイ２乗検定")},
    {PowerTest::Boschloo, QT_TRANSLATE_NOOP("TPowerDialog", "Boschlooの検定（両側）")},
    {PowerTest::Barnard,
     QT_TRANSLATE_NOOP("TPowerDialog", "Barnardの検定（プールした分散、両側）")},
};

constexpr TFieldSettings kProportion{.ReadOnly = false, .IntegerLength = 1, .DecimalLength = 6};
constexpr TFieldSettings kWhole{.ReadOnly = false, .IntegerLength = 5, .DecimalLength = 0};
constexpr TFieldSettings kRatio{.ReadOnly = false, .IntegerLength = 3, .DecimalLength = 4};
constexpr TFieldSettings kSampleSize{.IntegerLength = 5, .DecimalLength = 0};

// A value that is not finite becomes an empty one, which interrupts the curve at that n instead of
// placing a point there.
std::optional<double> PlotValue(const MeasureValue& value) {
    return value.IsFinite() ? std::optional<double>(static_cast<double>(value.value))
                            : std::nullopt;
}

// n2 of the plot's n1: the ratio of the question.
std::int64_t SecondGroup(const TPowerInputs& inputs, std::int64_t n1) {
    const long double ratio = inputs.SampleSize ? inputs.Ratio : inputs.N2 / inputs.N1;
    // Rounds up after taking off 1e-9, so that a product a hair above a whole number does not gain
    // one. N1 = 10 and N2 = 15 give the ratio 1.5: n1 = 3 gives 4.5 and so n2 = 5, while n1 = 4
    // gives 6 and stays 6.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(ratio * n1 - 1e-9L)));
}

} // namespace

QString PowerTestCaption(PowerTest test) {
    for (const TTestEntry& entry : kTests)
        if (entry.Test == test)
            return QCoreApplication::translate("TPowerDialog", entry.Caption);
    return {};
}

// Calculate uses the smaller of this cap and the typed limit: with 500 typed, the plot for
// Boschloo ends at 200 and the one for Fisher at 500.
std::int64_t LargestPlottedN(PowerTest test) {
    return test == PowerTest::Boschloo || test == PowerTest::Barnard ? kLargestPlottedNUnconditional
                                                                     : kLargestPlottedN;
}

// An input field with the range of its value; a value outside it is refused.
struct TPowerDialog::TInput {
    TSaNumEditExC* Field;
    // The member of TPowerInputs that the field feeds. It lets one Take serve all inputs, and also
    // tells it which input it has.
    long double TPowerInputs::*Value;
    long double Low, High;
    bool Integer;
    QString Caption;
};

TPowerDialog::TPowerDialog(char decimalSeparator, QWidget* parent)
    : QDialog(parent), FDecimalSeparator(decimalSeparator), FRun(new TBackgroundRun(this)) {
    setObjectName(QStringLiteral("PowerDialog"));
    setWindowTitle(tr("検出力と標本の大きさ"));
    CreateControls();
    ShowMode();
}

TPowerDialog::~TPowerDialog() = default;

TSaNumEditExC* TPowerDialog::AddInput(const char* name, const QString& caption,
                                      long double TPowerInputs::*value, long double low,
                                      long double high, bool integer, int row) {
    auto* grid =
        static_cast<QGridLayout*>(findChild<QWidget*>(QStringLiteral("PowerInputs"))->layout());
    // Among the fields with decimals the upper limit picks the format: the ratio goes up to 100,
    // while the proportions, alpha and the target power end at 1.
    const TFieldSettings& settings = integer ? kWhole : (high > 1 ? kRatio : kProportion);
    QString plain = caption;
    plain.remove(QLatin1Char('&'));
    auto* field = NewLaidOutField<TSaNumEditExC>(this, name, kInputWidth, plain, settings);
    field->SetMinus(false);
    field->SetText(
        FieldDecimalText(FInputs.*value, field->IntegerLength(), field->DecimalLength()));
    QLabel* label = NewLabel(this, (std::string(name) + "Label").c_str(), caption);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignLeft);
    FInputFields.push_back({field, value, low, high, integer, plain});
    const std::size_t index = FInputFields.size() - 1;
    // The rule holds an index and not a reference, because later AddInput calls grow FInputFields
    // and may move its elements.
    FollowInputFieldRule(*field, [this, index] { return Take(FInputFields[index]); });
    // The proportions, alpha and the plot's limit enter neither list, so they stay visible in both
    // modes.
    if (value == &TPowerInputs::N1 || value == &TPowerInputs::N2)
        FPowerOnly.insert(FPowerOnly.end(), {label, field});
    else if (value == &TPowerInputs::TargetPower || value == &TPowerInputs::Ratio)
        FSampleSizeOnly.insert(FSampleSizeOnly.end(), {label, field});
    return field;
}

void TPowerDialog::CreateControls() {
    auto* top = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    top->addLayout(left);

    // AddInput finds this widget by its name and casts its layout to a grid, so both must be in
    // place before the first AddInput call.
    auto* inputs = new QWidget(this);
    inputs->setObjectName(QStringLiteral("PowerInputs"));
    auto* grid = new QGridLayout(inputs);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(kGridRowGap + 2);
    left->addWidget(inputs);

    FTest = new QComboBox(this);
    FTest->setObjectName(QStringLiteral("PowerTest"));
    for (const TTestEntry& entry : kTests)
        FTest->addItem(tr(entry.Caption), static_cast<int>(entry.Test));
    QLabel* testLabel = NewLabel(this, "PowerTestLabel", tr("検定(&T)"));
    testLabel->setBuddy(FTest);
    FTest->setAccessibleName(tr("検定"));
    grid->addWidget(testLabel, 0, 0);
    grid->addWidget(FTest, 0, 1);
    // Connected after the items are added, because adding the first one changes the current index.
    // FInputs.Test thus keeps its initial value until the selection changes later.
    connect(FTest, &QComboBox::currentIndexChanged, this, [this](int index) {
        FInputs.Test = static_cast<PowerTest>(FTest->itemData(index).toInt());
        ShowStaleness();
    });

    FPowerMode = new QRadioButton(tr("検出力を求める(&O)"), this);
    FPowerMode->setObjectName(QStringLiteral("PowerModePower"));
    FSampleSizeMode = new QRadioButton(tr("標本の大きさを求める(&Z)"), this);
    FSampleSizeMode->setObjectName(QStringLiteral("PowerModeSampleSize"));
    FPowerMode->setChecked(true);
    auto* modes = new QButtonGroup(this);
    modes->addButton(FPowerMode);
    modes->addButton(FSampleSizeMode);
    grid->addWidget(FPowerMode, 1, 0, 1, 2);
    grid->addWidget(FSampleSizeMode, 2, 0, 1, 2);
    // One connection is enough: the two buttons exclude each other, so choosing the power mode
    // toggles this button off and sets SampleSize to false.
    connect(FSampleSizeMode, &QRadioButton::toggled, this, [this](bool on) {
        FInputs.SampleSize = on;
        ShowMode();
    });

    AddInput("PowerP1", tr("p1（群1の事象の割合）(&1)"), &TPowerInputs::P1, 0, 1, false, 3);
    AddInput("PowerP2", tr("p2（群2の事象の割合）(&2)"), &TPowerInputs::P2, 0, 1, false, 4);
    AddInput("PowerAlpha", tr("有意水準 α(&A)"), &TPowerInputs::Alpha, 0, 1, false, 5);
    AddInput("PowerN1", tr("n1（群1の大きさ）(&N)"), &TPowerInputs::N1, 1, LargestPowerStudy, true,
             6);
    AddInput("PowerN2", tr("n2（群2の大きさ）(&M)"), &TPowerInputs::N2, 1, LargestPowerStudy, true,
             7);
    AddInput("PowerTarget", tr("目標の検出力(&E)"), &TPowerInputs::TargetPower, 0, 1, false, 8);
    AddInput("PowerRatio", tr("群の大きさの比 n2/n1(&R)"), &TPowerInputs::Ratio, 0.01L, 100, false,
             9);
    AddInput("PowerLargestN", tr("図の n1 の上限(&U)"), &TPowerInputs::LargestN, 2,
             kLargestPlottedN, true, 10);

    auto* commands = new QHBoxLayout;
    FCalculate = new QPushButton(tr("計算(&G)"), this);
    FCalculate->setObjectName(QStringLiteral("PowerCalculate"));
    FCalculate->setAutoDefault(true);
    FStop = new QPushButton(tr("中止(&S)"), this);
    FStop->setObjectName(QStringLiteral("PowerStop"));
    FStop->setAutoDefault(true);
    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("PowerProgress"));
    FProgress->setTextVisible(false);
    FProgress->setFixedHeight(kFieldHeight / 2);
    FProgress->setAccessibleName(tr("計算の進み具合"));
    commands->addWidget(FCalculate);
    commands->addWidget(FStop);
    commands->addWidget(FProgress, 1);
    left->addLayout(commands);
    connect(FCalculate, &QPushButton::clicked, this, [this] {
        // The value still being typed is taken first, since Calculate reads FInputs and not the
        // fields. When it is not taken, no run starts and the previous results stay.
        if (TakeTypedValueBeforeCommand(*this))
            Calculate();
    });
    connect(FStop, &QPushButton::clicked, this, &TPowerDialog::Stop);

    auto* results = new QGridLayout;
    results->setVerticalSpacing(kGridRowGap + 2);
    left->addLayout(results);
    // Builds a result field with its label and enters them in two lists: FResults, which the
    // answers fill by position, and the list of the mode that shows them. The field type occurs in
    // no argument, so each call has to name it.
    const auto addResult = [&]<typename TField>(const char* name, const QString& caption, int row,
                                                int column, const TFieldSettings& settings,
                                                std::vector<QWidget*>& shownIn) {
        auto* field =
            NewLaidOutField<TResultField<TField>>(this, name, kProbabilityWidth, caption, settings);
        field->SetRoundsToDecimals(true);
        QLabel* label = NewLabel(this, (std::string(name) + "Label").c_str(), caption);
        results->addWidget(label, row, column);
        results->addWidget(field, row, column + 1, Qt::AlignLeft);
        FResults.push_back(field);
        shownIn.insert(shownIn.end(), {label, field});
    };
    using E = TSaNumEditExE;
    using C = TSaNumEditExC;
    // The three power results take positions 0 to 2 of FResults and the six sample size results
    // positions 3 to 8. A field added or moved here needs the same change in the values arrays of
    // ShowPower and ShowSampleSize. The grid rows may overlap, because only one group is visible
    // at a time.
    addResult.template operator()<E>("PowerExact", tr("正確な検出力"), 0, 0, kProbability,
                                     FPowerOnly);
    addResult.template operator()<E>("PowerNormalPooled", tr("正規近似（プールした分散）"), 1, 0,
                                     kProbability, FPowerOnly);
    addResult.template operator()<E>("PowerNormalArcsine", tr("正規近似（逆正弦変換）"), 2, 0,
                                     kProbability, FPowerOnly);
    addResult.template operator()<C>("PowerN1First", tr("初めて達する n1"), 3, 0, kSampleSize,
                                     FSampleSizeOnly);
    addResult.template operator()<C>("PowerN2First", tr("n2"), 4, 0, kSampleSize, FSampleSizeOnly);
    addResult.template operator()<E>("PowerFirst", tr("その検出力"), 5, 0, kProbability,
                                     FSampleSizeOnly);
    addResult.template operator()<C>("PowerN1Stable", tr("安定して達する n1"), 6, 0, kSampleSize,
                                     FSampleSizeOnly);
    addResult.template operator()<C>("PowerN2Stable", tr("n2"), 7, 0, kSampleSize, FSampleSizeOnly);
    addResult.template operator()<E>("PowerStable", tr("その検出力"), 8, 0, kProbability,
                                     FSampleSizeOnly);

    FMessage = NewLabel(this, "PowerMessage", QString());
    FMessage->setWordWrap(true);
    FMessage->setMinimumHeight(3 * kFieldHeight);
    FMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(FMessage);
    left->addStretch();

    auto* right = new QVBoxLayout;
    top->addLayout(right, 1);
    FPlot = new TPowerPlot(this);
    FPlot->setObjectName(QStringLiteral("PowerPlot"));
    FPlot->setMinimumSize(480, 360);
    right->addWidget(FPlot, 1);
    auto* close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("PowerClose"));
    close->setAutoDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(close);
    right->addLayout(bottom);

    ShowRunning(false);
}

// The dialog's fields leave Enter to the dialog, whose default button it
// would press: in a field it takes the value and does nothing more, as in
// the window.
void TPowerDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QWidget* focused = focusWidget();
    // Only the input fields are caught; with the focus on a button or on the list of tests, Enter
    // keeps its usual effect in a dialog.
    if (enter && std::any_of(FInputFields.begin(), FInputFields.end(),
                             [focused](const TInput& input) { return input.Field == focused; })) {
        TakeTypedValueBeforeCommand(*this);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TPowerDialog::Running() const {
    return FRun->Running();
}

void TPowerDialog::Say(const QString& text) {
    FMessage->setText(text);
}

// Reads a field, checks its range and stores the value in FInputs. A refused value leaves FInputs
// as it was, and the field gets the last accepted value back, so a calculation does not use a
// number that was turned down.
bool TPowerDialog::Take(const TInput& input) {
    std::optional<long double> value;
    // Text that cannot be read as a number throws; value then stays empty and is refused like one
    // out of range.
    try {
        value = input.Field->GetAsFloat();
    } catch (const std::exception&) {
    }
    // True for alpha and the target power, whose limits are themselves refused. A proportion p1 of
    // exactly 0 or 1 is accepted, and so is n1 = 1, but alpha = 0 or alpha = 1 is not.
    const bool open = !input.Integer && input.Value != &TPowerInputs::P1 &&
                      input.Value != &TPowerInputs::P2 && input.Value != &TPowerInputs::Ratio;
    const bool inRange = value &&
                         (open ? *value > input.Low && *value < input.High
                               : *value >= input.Low && *value <= input.High) &&
                         (!input.Integer || *value == std::floor(*value));
    if (inRange) {
        FInputs.*input.Value = *value;
        ShowStaleness();
        return true;
    }
    PlayErrorBeep();
    const QString low = QString::fromStdString(FormatGeneral(input.Low, FDecimalSeparator));
    const QString high = QString::fromStdString(FormatGeneral(input.High, FDecimalSeparator));
    Say(input.Integer ? tr("%1は%2～%3の整数で指定してください").arg(input.Caption, low, high)
        : open
            ? tr("%1は%2より大きく%3より小さい値で指定してください").arg(input.Caption, low, high)
            : tr("%1は%2～%3の範囲で指定してください").arg(input.Caption, low, high));
    // The text is rebuilt from FInputs, which still holds the last accepted value.
    input.Field->SetText(FieldDecimalText(FInputs.*input.Value, input.Field->IntegerLength(),
                                          input.Field->DecimalLength()));
    return false;
}

void TPowerDialog::ShowMode() {
    for (QWidget* widget : FPowerOnly)
        widget->setVisible(!FInputs.SampleSize);
    for (QWidget* widget : FSampleSizeOnly)
        widget->setVisible(FInputs.SampleSize);
    // The mode is part of the inputs, so switching it makes shown results out of date, and
    // switching back makes them current again.
    ShowStaleness();
}

void TPowerDialog::ShowRunning(bool running) {
    FStop->setEnabled(running);
    FProgress->setVisible(running);
}

void TPowerDialog::ClearResults() {
    for (TMeasureDisplay* field : FResults)
        field->Clear();
    FPlot->Clear();
    // With nothing recorded, ShowStaleness leaves the emptied fields alone until Calculate records
    // a new set of inputs.
    FShownInputs.reset();
}

// Results of other inputs are drawn as out of date, as the window's are.
void TPowerDialog::ShowStaleness() {
    if (!FShownInputs)
        return;
    const QString reason =
        *FShownInputs == FInputs
            ? QString()
            : tr("古い値です：前回の計算の後で入力が変わりました。「計算」で更新されます");
    for (TMeasureDisplay* field : FResults)
        field->SetStale(reason);
}

void TPowerDialog::Stop() {
    // Without this check, a call with nothing running would replace the current message by the one
    // about stopping.
    if (!FRun->Running())
        return;
    // Only the rest of the run is given up: an answer already shown and the part of the curve
    // already drawn stay.
    FRun->Cancel();
    ShowRunning(false);
    Say(tr("計算を中止しました"));
}

void TPowerDialog::ShowPower(const PowerAnswer& answer) {
    const QString reason =
        answer.error.empty()
            ? tr("この条件では値が定まりません")
            : tr("求められませんでした（%1）").arg(QString::fromStdString(answer.error));
    // In the order in which CreateControls added the power fields, as the loop pairs them with
    // FResults by index.
    const MeasureValue values[] = {answer.power_exact, answer.power_normal_pooled,
                                   answer.power_normal_arcsine};
    for (std::size_t i = 0; i < std::size(values); ++i)
        FResults[i]->ShowMeasure(values[i], FDecimalSeparator, reason);
    if (!answer.error.empty())
        Say(reason);
}

void TPowerDialog::ShowSampleSize(const SampleSizeAnswer& answer) {
    const QString reason =
        answer.error.empty()
            ? tr("この条件では目標の検出力に達しません")
            : tr("求められませんでした（%1）").arg(QString::fromStdString(answer.error));
    // A group size that was not found becomes an unavailable measure, so it is shown with the
    // reason and not as 0.
    const auto count = [](const std::optional<std::int64_t>& n) {
        return n ? MeasureValue::Of(static_cast<long double>(*n)) : MeasureValue::NotAvailable();
    };
    const MeasureValue values[] = {count(answer.n1_first),  count(answer.n2_first),
                                   answer.power_first,      count(answer.n1_stable),
                                   count(answer.n2_stable), answer.power_stable};
    for (std::size_t i = 0; i < std::size(values); ++i)
        FResults[3 + i]->ShowMeasure(values[i], FDecimalSeparator, reason);
    // An error takes the message line first; the note that the search for a stable size was cut
    // short appears only without one.
    if (!answer.error.empty())
        Say(reason);
    else if (answer.stabilityCut)
        Say(tr("安定の確認は n1 + n2 = %1 までで打ち切りました").arg(LargestPowerStudy));
}

// The answer first, then the plot, a few points at a time; a new Calculate
// or Stop drops the rest.
void TPowerDialog::Calculate() {
    // The old run is cancelled before the fields are emptied, so that it is not left to fill them
    // again.
    FRun->Cancel();
    ClearResults();
    Say(QString());
    // The worker gets this copy, so the fields can be edited during a run without mixing two sets
    // of inputs in one answer or curve.
    const TPowerInputs inputs = FInputs;
    const std::int64_t largestN =
        std::min(static_cast<std::int64_t>(inputs.LargestN), LargestPlottedN(inputs.Test));
    if (largestN < inputs.LargestN)
        Say(tr("%1の図は計算に時間がかかるため、n1 = %2までです")
                .arg(PowerTestCaption(inputs.Test))
                .arg(largestN));
    const QString testName = PowerTestCaption(inputs.Test);
    // Has to follow ClearResults, which empties it. Recorded before the answer arrives, it lets an
    // edit made during the run mark the results as out of date.
    FShownInputs = inputs;
    // An empty range shows a busy bar, as the time for the answer cannot be foretold; the range
    // becomes 0 to largestN once the points begin.
    FProgress->setRange(0, 0);
    FPlot->SetCurve({}, largestN, testName);
    const auto power = Power;
    const auto sampleSize = SampleSize;
    FRun->Start(
        [this, inputs, largestN, testName, power, sampleSize](std::stop_token stop,
                                                              const TBackgroundRun::TPost& post) {
            if (inputs.SampleSize) {
                const SampleSizeAnswer answer = sampleSize({.test = inputs.Test,
                                                            .alpha = inputs.Alpha,
                                                            .p1 = inputs.P1,
                                                            .p2 = inputs.P2,
                                                            .ratio = inputs.Ratio,
                                                            .target_power = inputs.TargetPower},
                                                           stop);
                // Widgets are touched only in posted functions, since Qt allows their use in the
                // GUI thread alone. ShowStaleness follows because the inputs may have changed
                // while the answer was computed.
                post([this, answer] {
                    ShowSampleSize(answer);
                    ShowStaleness();
                });
            } else {
                const PowerAnswer answer = power({.test = inputs.Test,
                                                  .alpha = inputs.Alpha,
                                                  .p1 = inputs.P1,
                                                  .p2 = inputs.P2,
                                                  .n1 = static_cast<std::int64_t>(inputs.N1),
                                                  .n2 = static_cast<std::int64_t>(inputs.N2)},
                                                 stop);
                post([this, answer] {
                    ShowPower(answer);
                    ShowStaleness();
                });
            }
            post([this, largestN] { FProgress->setRange(0, static_cast<int>(largestN)); });
            std::vector<TPowerPoint> points;
            for (std::int64_t n = 1; n <= largestN && !stop.stop_requested(); ++n) {
                const std::int64_t n2 = SecondGroup(inputs, n);
                // The second group does not shrink as n grows, so once the total is too large, all
                // later n would be too large as well and the loop can end.
                if (n + n2 > LargestPowerStudy)
                    break;
                const PowerAnswer answer = power({.test = inputs.Test,
                                                  .alpha = inputs.Alpha,
                                                  .p1 = inputs.P1,
                                                  .p2 = inputs.P2,
                                                  .n1 = n,
                                                  .n2 = n2},
                                                 stop);
                points.push_back(
                    {n, PlotValue(answer.power_exact), PlotValue(answer.power_normal_pooled)});
                // Each post carries its own copy of the points, as the worker goes on adding to
                // the vector. With largestN = 45 the plot is redrawn at 10, 20, 30, 40 and 45.
                if (n % kPointsPerProgress == 0 || n == largestN)
                    post([this, points, largestN, testName, n] {
                        FPlot->SetCurve(points, largestN, testName);
                        FProgress->setValue(static_cast<int>(n));
                    });
            }
            // The loop may end early at the limit on the total, between two redraws; this post
            // then brings in the last points. After a stop nothing more is sent.
            if (!stop.stop_requested())
                post([this, points, largestN, testName] {
                    FPlot->SetCurve(points, largestN, testName);
                });
        },
        [this] { ShowRunning(false); });
    ShowRunning(true);
    ShowStaleness();
}
