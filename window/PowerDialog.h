#pragma once

#include "analysis/power/ExactPower.h"

#include <QDialog>
#include <QString>
#include <array>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class TBackgroundRun;
class TMeasureDisplay;
class TPowerPlot;
class TSaNumEditExC;

// What the power dialog is asked: the power of a study, or the sample size
// that reaches a power; and the largest n of the plot.
struct TPowerInputs {
    bool SampleSize = false;
    PowerTest Test = PowerTest::Fisher;
    long double P1 = 0.3L, P2 = 0.5L, Alpha = 0.05L;
    long double N1 = 50, N2 = 50;
    long double TargetPower = 0.8L, Ratio = 1;
    long double LargestN = 100;
    friend bool operator==(const TPowerInputs&, const TPowerInputs&) = default;
};

// The name of the test in the window's language.
QString PowerTestCaption(PowerTest test);
// The largest n of the plot for the test: the unconditional tests take far
// longer for each n.
std::int64_t LargestPlottedN(PowerTest test);

// The power and sample-size dialog of the effect area: exact power of a test
// of two independent groups with its two normal approximations, or the two
// sample sizes that reach a power (the first, and the one from which the
// power stays there), and the plot of exact power against n. Its fields
// take their values as the level field does; the computation runs off the
// window's thread with a progress bar and a stop button.
class TPowerDialog : public QDialog {
    Q_OBJECT

public:
    TPowerDialog(char decimalSeparator, QWidget* parent);
    ~TPowerDialog() override;

    const TPowerInputs& Inputs() const { return FInputs; }
    bool Running() const;
    // Starts the computation of the inputs in force.
    void Calculate();
    void Stop();

    // The computation of one power, replaceable by a test.
    std::function<PowerAnswer(const PowerQuestion&, std::stop_token)> Power = ComputePower;
    std::function<SampleSizeAnswer(const SampleSizeQuestion&, std::stop_token)> SampleSize =
        ComputeSampleSize;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct TInput;
    void CreateControls();
    TSaNumEditExC* AddInput(const char* name, const QString& caption,
                            long double TPowerInputs::*value, long double low, long double high,
                            bool integer, int row);
    bool Take(const TInput& input);
    void ShowMode();
    void ShowPower(const PowerAnswer& answer);
    void ShowSampleSize(const SampleSizeAnswer& answer);
    void ShowStaleness();
    void ShowRunning(bool running);
    void Say(const QString& text);
    void ClearResults();

    const char FDecimalSeparator;
    TPowerInputs FInputs;
    // The inputs of the results shown.
    std::optional<TPowerInputs> FShownInputs;
    std::vector<TInput> FInputFields;
    TBackgroundRun* FRun;

    QComboBox* FTest = nullptr;
    QRadioButton* FPowerMode = nullptr;
    QRadioButton* FSampleSizeMode = nullptr;
    std::vector<QWidget*> FPowerOnly;
    std::vector<QWidget*> FSampleSizeOnly;
    std::vector<TMeasureDisplay*> FResults;
    QPushButton* FCalculate = nullptr;
    QPushButton* FStop = nullptr;
    QProgressBar* FProgress = nullptr;
    QLabel* FMessage = nullptr;
    TPowerPlot* FPlot = nullptr;
};
