// The "标准参数" page of the balance view: the standard posturographic measures grouped (time
// domain, prediction ellipse, frequency domain) with units and definitions as tooltips, the
// pre-processing line, a warning below the recommended protocol, the low-pass setting, and the
// Romberg quotients when the analysed subject was measured in both conditions that day.
#pragma once

#include <QWidget>

#include <optional>

#include "Posturography.h"
#include "SubjectHistory.h"

namespace Ui {
class StandardMeasuresPage;
}

class StandardMeasuresPage : public QWidget {
    Q_OBJECT
public:
    // lowpassHz: the setting shown at start.
    explicit StandardMeasuresPage(double lowpassHz, QWidget* parent = nullptr);
    ~StandardMeasuresPage() override;

    void showOutcome(const PosturographyOutcome& outcome);
    // The quotients closed / open with both recordings named; hidden without a pair.
    void showRomberg(const std::optional<RombergOfDay>& romberg);
    double lowpassHz() const;

signals:
    // The user chose another low-pass cut-off (0 = none).
    void lowpassChanged(double hz);

private:
    Ui::StandardMeasuresPage* ui_;
};
