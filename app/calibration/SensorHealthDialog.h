// "传感器检查": the plate's 50 x 50 cells coloured by state (ok, dead, hot, saturated), the
// summary and the list of the cells found, for the live plate or a recording.
#pragma once

#include <QDialog>

#include "SensorHealth.h"

namespace Ui {
class SensorHealthDialog;
}
class SensorMapWidget;

class SensorHealthDialog : public QDialog {
    Q_OBJECT
public:
    // source names what was checked: a plate's serial or a recording's file name.
    SensorHealthDialog(const SensorHealth& health, const QString& source,
                       QWidget* parent = nullptr);
    ~SensorHealthDialog() override;

    SensorMapWidget* map() const;
    // The listed cells, one line each.
    QStringList listedCells() const;

private:
    Ui::SensorHealthDialog* ui_;
};
