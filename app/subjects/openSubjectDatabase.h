// Opening the subject database for a dialog.
#pragma once

#include <QString>
#include <memory>

#include "SubjectDatabase.h"

// The connection called connectionName to location. When a file cannot be opened or its table
// cannot be created, the message is logged, shown in a box, and the program ends with exit
// code 1: the subject dialogs cannot work without their table. A server that cannot be
// reached is told in a box and the connection is returned all the same: it is tried again on
// every use, and every change fails visibly until the server is back.
std::unique_ptr<SubjectDatabase> openSubjectDatabase(
    const QString& connectionName, const DatabaseLocation& location = activeDatabase());
