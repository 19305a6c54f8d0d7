#include "ChangeNotices.h"

#include <QSqlDatabase>
#include <QSqlQuery>

bool isServerConnection(const QSqlDatabase& db) { return db.driverName() == "QPSQL"; }

void announceChange(const QSqlDatabase& db, const char* channel) {
    if (!isServerConnection(db)) return;
    // The channel is one of ours, never a typed text.
    QSqlQuery(db).exec(QString("NOTIFY %1").arg(channel));
}
