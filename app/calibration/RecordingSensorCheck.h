// The sensor check of a recording chosen in a file dialog, shown in the "传感器检查" dialog.
#pragma once

#include <QString>

class QWidget;

// Asks for a recording (starting in folder), checks its frames as stored and shows the result;
// a file that is no recording is told in a message box.
void checkRecordingSensors(QWidget* parent, const QString& folder);
// The same for the recording at path, without asking.
void showRecordingSensorCheck(QWidget* parent, const QString& path);
