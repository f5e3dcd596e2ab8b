#include "window/EffectArea.h"

#include "analysis/fisher/FisherProbabilities.h"
#include "analysis/measures/ComputeEffectMeasures.h"
#include "numedit/SaNumEditExC.h"
#include "numedit/SaNumEditExE.h"
#include "platform/ErrorBeep.h"
#include "window/ClickExplanation.h"
#include "window/InputFieldRule.h"
#include "window/PowerDialog.h"
#include "window/StaleReason.h"
#include "window/StatusBar.h"
#include "window/TableUndefinedReason.h"
#include "window/UnconditionalRows.h"
#include "window/WindowControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <exception>

namespace {

// The grid's columns: caption, estimate, the interval's limits, its method
// and the notes. Under Japanese the columns start where the area was first
// laid out: at 16, 200, 296, 392, 488 and 584.
enum TColumn : int { kCaption, kEstimate, kLower, kUpper, kMethod, kNote };
constexpr int kMarginLeft = 16;
constexpr int kMarginTop = 4;
constexpr int kMarginRight = 8;
constexpr int kLevelWidth = 57;
constexpr int kNoteWidth = 168;
constexpr int kHeaderRow = 1;
constexpr int kFirstRowOfMeasures = 2;
// A note ends beside its row and may take the rows above it: the notes'
// column below them holds the unconditional tests.
constexpr int kHaldaneNoteRowsAbove = 1;
constexpr int kNntNoteRowsAbove = 2;
// The unconditional tests' captions take the upper limit's and the method's
// columns of the rows that have no interval.
constexpr int kUnconditionalCaptionSpan = kNote - kUpper;

constexpr long double kLowestLevel = 50;
// The suffix matters: as a double 99.99 is slightly too small, and a level of 99.99 read in
// extended precision would compare above it and be refused.
constexpr long double kHighestLevel = 99.99L;

constexpr TFieldSettings kLevel{.ReadOnly = false, .IntegerLength = 3, .DecimalLength = 2};

std::string ObjectName(const char* stem, const char* suffix) {
    return std::string("Effect") + stem + suffix;
}

} // namespace

TEffectStaleness StalenessOf(const TShownEffects& shown, const TCounts& counts,
                             long double levelPercent) {
    return {.Counts = shown.Counts != counts, .Level = shown.LevelPercent != levelPercent};
}

TEffectArea::TEffectArea(TStatusBar& statusBar, char decimalSeparator, QWidget* parent)
    : QWidget(parent), FStatusBar(statusBar), FDecimalSeparator(decimalSeparator) {
    setObjectName(QStringLiteral("EffectArea"));
    CreateControls();
}

void TEffectArea::CreateControls() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(kMarginLeft, kMarginTop, kMarginRight, 0);
    grid->setHorizontalSpacing(kGridColumnGap);
    grid->setVerticalSpacing(kGridRowGap);
    grid->setColumnMinimumWidth(kCaption, kCaptionWidth);
    for (const int column : {kEstimate, kLower, kUpper, kMethod})
        grid->setColumnMinimumWidth(column, kValueWidth);
    grid->setColumnMinimumWidth(kNote, kNoteWidth);
    grid->setColumnStretch(kNote, 1);
    // The designed layout has the first row of measures 44 below the top.
    grid->setRowMinimumHeight(kHeaderRow, kHeadingHeight);

    // The title row runs up to the level, which takes the method's and the notes' columns.
    FTitle = NewLabel(this, "labelEffect", OwnTitle(), true);
    FTitleRow = new QHBoxLayout;
    FTitleRow->setSpacing(4);
    FTitleRow->addWidget(FTitle);
    FTitleRow->addStretch();
    grid->addLayout(FTitleRow, 0, kCaption, 1, kMethod - kCaption);
    FLevel = NewLaidOutField<TSaNumEditExC>(this, "EffectLevel", kLevelWidth, tr("信頼水準（%）"),
                                            kLevel);
    FLevel->SetMinus(false);
    FLevel->SetText("95");
    FollowInputFieldRule(*FLevel, [this] { return TakeLevel(); });
    QLabel* levelLabel = NewLabel(this, "labelLevel", tr("信頼水準(&L)"));
    levelLabel->setBuddy(FLevel);
    auto* level = new QHBoxLayout;
    level->setSpacing(4);
    level->addWidget(levelLabel);
    level->addWidget(FLevel);
    level->addWidget(NewLabel(this, "labelLevelPercent", QStringLiteral("%")));
    level->addStretch();
    FPowerButton = new QPushButton(tr("検出力(&W)..."), this);
    FPowerButton->setObjectName(QStringLiteral("EffectPowerButton"));
    FPowerButton->setFixedHeight(kFieldHeight);
    FPowerButton->setAutoDefault(true);
    connect(FPowerButton, &QPushButton::clicked, this, &TEffectArea::OpenPowerDialog);
    level->addWidget(FPowerButton);
    grid->addLayout(level, 0, kMethod, 1, kNote - kMethod + 1);
    FTabOrder.push_back(FLevel);
    FOwnRows.push_back(FPowerButton);

    const auto heading = [&](const char* name, const QString& text, int column) {
        QLabel* label = NewLabel(this, name, text);
        grid->addWidget(label, kHeaderRow, column);
        FOwnRows.push_back(label);
    };
    heading("labelEffectEstimate", tr("推定値"), kEstimate);
    heading("labelEffectLower", tr("信頼区間の下限"), kLower);
    heading("labelEffectUpper", tr("信頼区間の上限"), kUpper);
    heading("labelEffectMethod", tr("区間の求め方"), kMethod);

    int gridRow = kFirstRowOfMeasures;
    for (const TEffectRow& row : EffectRows(false, true)) {
        AddRow(row, gridRow);
        if (row.Estimate == &EffectMeasures::or_sample)
            FHaldaneNote = AddNote("EffectHaldaneNote", gridRow, kHaldaneNoteRowsAbove);
        else if (row.Estimate == &EffectMeasures::nnt)
            FNntNote = AddNote("EffectNntNote", gridRow, kNntNoteRowsAbove);
        ++gridRow;
    }
    // Beside phi and the two mid-p rows, the last three.
    constexpr int kRowsWithoutInterval = 3;
    FUnconditional =
        new TUnconditionalRows(*this, *grid, gridRow - kRowsWithoutInterval, kUpper,
                               kUnconditionalCaptionSpan, kNote, FStatusBar, FDecimalSeparator);
    FOwnRows.insert(FOwnRows.end(), FUnconditional->Widgets().begin(),
                    FUnconditional->Widgets().end());
    const std::vector<QWidget*> unconditional = FUnconditional->TabOrder();
    FTabOrder.insert(FTabOrder.end(), unconditional.begin(), unconditional.end());
    // After the values, so that the order of the effect sizes stays as it was.
    FTabOrder.push_back(FPowerButton);
    // Room the area is given beyond what it needs stays below the rows.
    grid->setRowStretch(gridRow, 1);
    FRowCount = gridRow;
    // Hidden under another design, the rows keep their room: the level stays in place.
    for (QWidget* widget : FOwnRows) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
}

QString TEffectArea::OwnTitle() const {
    return tr("効果量と信頼区間");
}

void TEffectArea::AddToTitleRow(QWidget& widget) {
    FTitleRow->addWidget(&widget);
}

void TEffectArea::AddRowsOfDesign(QWidget& rows) {
    rows.hide();
    FRowsOfDesigns.push_back(&rows);
}

// The rows of a design take part in the grid only while they are shown: a
// hidden item that spans rows takes the spacing between them.
void TEffectArea::ShowRows(QWidget* rowsOfDesign, const QString& title) {
    auto* grid = static_cast<QGridLayout*>(layout());
    for (QWidget* rows : FRowsOfDesigns) {
        grid->removeWidget(rows);
        rows->hide();
    }
    for (QWidget* widget : FOwnRows)
        widget->setVisible(rowsOfDesign == nullptr);
    if (rowsOfDesign) {
        grid->addWidget(rowsOfDesign, kHeaderRow, kCaption, FRowCount - kHeaderRow,
                        kNote - kCaption + 1);
        rowsOfDesign->show();
    }
    FTitle->setText(rowsOfDesign ? title : OwnTitle());
}

void TEffectArea::AddRow(const TEffectRow& row, int gridRow) {
    auto* grid = static_cast<QGridLayout*>(layout());
    const std::string labelName = ObjectName(row.Name, "Label");
    QLabel* caption = NewLabel(this, labelName.c_str(), RowLabel(row));
    grid->addWidget(caption, gridRow, kCaption);
    FOwnRows.push_back(caption);
    TRowFields fields;
    const auto add = [&]<typename TField>(const char* suffix, const QString& accessibleName,
                                          int column, int width, const TFieldSettings& settings) {
        const std::string name = ObjectName(row.Name, suffix);
        auto* field = NewLaidOutField<TResultField<TField>>(this, name.c_str(), width,
                                                            accessibleName, settings);
        // The area's values are rounded, not cut like the tests' results.
        field->SetRoundsToDecimals(true);
        ExplainOnClick(*field, FStatusBar);
        // A probability is wider than the columns of values: it takes the
        // room of the lower limit, which its row has not.
        grid->addWidget(field, gridRow, column, 1, width > kValueWidth ? 2 : 1, Qt::AlignLeft);
        FTabOrder.push_back(field);
        FOwnRows.push_back(field);
        fields.push_back(field);
    };
    if (row.Probability)
        add.template operator()<TSaNumEditExE>("", RowLabel(row), kEstimate, kProbabilityWidth,
                                               kProbability);
    else
        add.template operator()<TSaNumEditExC>("", RowLabel(row), kEstimate, kValueWidth, kEffect);
    if (row.Lower) {
        add.template operator()<TSaNumEditExC>("Lower", tr("%1 信頼区間の下限").arg(RowLabel(row)),
                                               kLower, kValueWidth, kEffect);
        add.template operator()<TSaNumEditExC>("Upper", tr("%1 信頼区間の上限").arg(RowLabel(row)),
                                               kUpper, kValueWidth, kEffect);
        const std::string methodName = ObjectName(row.Name, "Method");
        QLabel* method = NewLabel(this, methodName.c_str(), RowMethod(row));
        grid->addWidget(method, gridRow, kMethod);
        FOwnRows.push_back(method);
    }
    FRows.push_back(fields);
}

// The note's last line is level with the row's values.
QLabel* TEffectArea::AddNote(const char* name, int gridRow, int rowsAbove) {
    QLabel* note = NewLabel(this, name, QString());
    note->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    note->setWordWrap(true);
    note->setContentsMargins(0, 0, 0, 4);
    static_cast<QGridLayout*>(layout())->addWidget(note, gridRow - rowsAbove, kNote, rowsAbove + 1,
                                                   1, Qt::AlignBottom);
    FOwnRows.push_back(note);
    return note;
}

std::vector<QWidget*> TEffectArea::TabOrder() const {
    return FTabOrder;
}

QString TEffectArea::LevelRefusal() const {
    return tr("信頼水準は50～99.99(%)の範囲で指定してください");
}

bool TEffectArea::TakeLevel() {
    std::optional<long double> level;
    try {
        level = FLevel->GetAsFloat();
    } catch (const std::exception&) {
    }
    if (level && *level >= kLowestLevel && *level <= kHighestLevel) {
        FLevelPercent = *level;
        // A valid level ends what the status bar said of a refused one.
        if (FStatusBar.SimpleText() == LevelRefusal())
            FStatusBar.SetSimpleText(QString());
        ShowStaleness();
        if (OnLevelChange)
            OnLevelChange(FLevelPercent / 100);
        return true;
    }
    PlayErrorBeep();
    FStatusBar.SetSimpleText(LevelRefusal());
    FLevel->SetText(
        FieldDecimalText(FLevelPercent, FLevel->IntegerLength(), FLevel->DecimalLength()));
    return false;
}

void TEffectArea::ShowMeasures(const TTableAnalysis& table) {
    const QString reason = UndefinedReason(table);
    TShownEffects shown;
    shown.Counts = CountsOf(table);
    shown.LevelPercent = FLevelPercent;
    shown.UpperTail = OneSidedIsUpperTail(table.a, table.b, table.c, table.d);
    try {
        shown.Measures =
            ComputeEffectMeasures(table.a, table.b, table.c, table.d, FLevelPercent / 100);
    } catch (const std::exception&) {
        // Every measure stays undefined (NA): the other results are unaffected.
        shown.Measures = EffectMeasures{};
    }
    const auto rows = EffectRows(shown.Measures.haldane_corrected, shown.UpperTail);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const MeasureValue EffectMeasures::*const members[] = {rows[i].Estimate, rows[i].Lower,
                                                               rows[i].Upper};
        for (std::size_t k = 0; k < FRows[i].size(); ++k)
            FRows[i][k]->ShowMeasure(shown.Measures.*members[k], FDecimalSeparator, reason);
    }
    ShowHaldaneNote(table, shown.Measures.haldane_corrected);
    ShowNntNote(shown.Measures);
    FUnconditional->Calculate(table);
    FShown = shown;
    FTableCounts = shown.Counts;
    ShowStaleness();
}

void TEffectArea::TableChanged(const TTableAnalysis& table) {
    FTableCounts = CountsOf(table);
    FUnconditional->TableChanged(FTableCounts);
    ShowStaleness();
}

void TEffectArea::Clear() {
    FShown.reset();
    FUnconditional->Clear();
    for (const TRowFields& fields : FRows)
        for (TMeasureDisplay* field : fields)
            field->Clear();
    for (QLabel* note : {FHaldaneNote, FNntNote}) {
        note->clear();
        note->setEnabled(true);
        note->setToolTip(QString());
    }
}

TEffectStaleness TEffectArea::Staleness() const {
    return FShown ? StalenessOf(*FShown, FTableCounts, FLevelPercent) : TEffectStaleness{};
}

void TEffectArea::ShowHaldaneNote(const TTableAnalysis& table, bool corrected) {
    if (!corrected)
        FHaldaneNote->clear();
    else if (table.n1_ == 0 || table.n2_ == 0 || table.n_1 == 0 || table.n_2 == 0)
        FHaldaneNote->setText(tr("Haldaneの½補正：空の行・列があり、情報を持ちません"));
    else
        FHaldaneNote->setText(tr("Haldaneの½補正あり"));
}

void TEffectArea::ShowNntNote(const EffectMeasures& measures) {
    FNntNote->setText(NntIntervalPassesThroughInfinity(measures) ? NntThroughInfinityNote()
                                                                 : QString());
}

// The estimates depend on the counts alone, the intervals and what is said
// of them on the level too.
void TEffectArea::ShowStaleness() {
    if (!FShown)
        return;
    const TEffectStaleness stale = Staleness();
    const QString ofEstimate = StaleReason(stale.Counts, false);
    const QString ofInterval = StaleReason(stale.Counts, stale.Level);
    for (const TRowFields& fields : FRows)
        for (std::size_t k = 0; k < fields.size(); ++k)
            fields[k]->SetStale(k == 0 ? ofEstimate : ofInterval);
    const auto mark = [](QLabel& note, const QString& reason) {
        note.setEnabled(reason.isEmpty());
        note.setToolTip(reason);
    };
    mark(*FHaldaneNote, ofEstimate);
    mark(*FNntNote, ofInterval);
    EndStaleStatus(FStatusBar, {ofEstimate, ofInterval});
}

void TEffectArea::OpenPowerDialog() {
    if (!TakeTypedValueBeforeCommand(*this))
        return;
    if (!FPowerDialog)
        FPowerDialog = new TPowerDialog(FDecimalSeparator, this);
    FPowerDialog->show();
    FPowerDialog->raise();
    FPowerDialog->activateWindow();
}
