/*
 * Fills the sensor-check dialog from a SensorHealth: the summary line, a colour key, the map of
 * cell states and a list of the faulty cells. The key's squares take their colours from
 * SensorMapWidget::colorOf, so the key matches the map. After construction, map and listedCells
 * give access to what the dialog shows.
 */
#include "SensorHealthDialog.h"

#include <QPushButton>

#include "SensorMapWidget.h"
#include "ui_SensorHealthDialog.h"

namespace {

QString keyEntry(CellState state, const QString& name) {
    return QString("<span style=\"color:%1\">■</span> %2")
        .arg(SensorMapWidget::colorOf(state).name(), name);
}

QString cellText(const GridCell& cell) {
    return QString("(%1, %2)").arg(cell.row).arg(cell.column);
}

}  // namespace

SensorHealthDialog::SensorHealthDialog(const SensorHealth& health, const QString& source,
                                       QWidget* parent)
    : QDialog(parent), ui_(new Ui::SensorHealthDialog) {
    ui_->setupUi(this);
    ui_->labelSource->setText(source);
    ui_->labelSummary->setText(sensorHealthSummary(health));
    ui_->labelKey->setText(
        QStringList{keyEntry(CellState::Ok, "正常"), keyEntry(CellState::Dead, "无响应"),
                    keyEntry(CellState::Hot, "常高"), keyEntry(CellState::Saturated, "饱和")}
            .join("&nbsp;&nbsp;"));
    ui_->sensorMap->setStates(cellStates(health));
    // The list runs dead cells first, then hot ones, then saturated ones with their frame counts,
    // each group in the row-major order the health check gives.
    for (const GridCell& cell : health.dead) ui_->listCells->addItem("无响应 " + cellText(cell));
    for (const GridCell& cell : health.hot) ui_->listCells->addItem("常高 " + cellText(cell));
    for (const SaturatedCell& s : health.saturated)
        ui_->listCells->addItem(QString("饱和 %1：%2 帧").arg(cellText(s.cell)).arg(s.frames));
    // The Close button has the reject role, so its rejected signal goes to reject, which closes
    // the dialog.
    ui_->buttonBox->button(QDialogButtonBox::Close)->setText("关闭");
    connect(ui_->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// ui_ is created in the constructor and owned by the dialog.
SensorHealthDialog::~SensorHealthDialog() { delete ui_; }

SensorMapWidget* SensorHealthDialog::map() const { return ui_->sensorMap; }

QStringList SensorHealthDialog::listedCells() const {
    QStringList lines;
    for (int i = 0; i < ui_->listCells->count(); ++i) lines << ui_->listCells->item(i)->text();
    return lines;
}
