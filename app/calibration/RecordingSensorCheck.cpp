/*
 * Opens a recording, either through a file dialog or by path, and shows the sensor check of its
 * frames exactly as the loader returns them. A file that fails to read shows the loader's detail
 * in a warning instead.
 */
#include "RecordingSensorCheck.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "RecordingLoader.h"
#include "SensorHealthDialog.h"

void checkRecordingSensors(QWidget* parent, const QString& folder) {
    const QString path = QFileDialog::getOpenFileName(parent, "传感器检查：选择数据文件", folder,
                                                      "数据文件 (*.raw)");
    if (!path.isEmpty()) showRecordingSensorCheck(parent, path);
}

void showRecordingSensorCheck(QWidget* parent, const QString& path) {
    const StoredRecording stored = readStoredRecording(path);
    if (stored.status != StoredRecording::Status::Read) {
        QMessageBox::warning(parent, "传感器检查", stored.detail);
        return;
    }
    SensorHealthDialog dialog(checkSensorHealth(stored.contents.frames), QFileInfo(path).fileName(),
                              parent);
    dialog.exec();
}
