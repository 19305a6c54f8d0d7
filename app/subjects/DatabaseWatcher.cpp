#include "DatabaseWatcher.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <atomic>

#include "ChangeNotices.h"
#include "DatabaseTransfer.h"

namespace {

constexpr int kHealthCheckMs = 2000;
// Notices come in bursts (a recording's rows, a migration): one copy after the burst.
constexpr int kCopyDelayMs = 1000;

}  // namespace

// Lives on the watcher's thread; every database call happens there.
class DatabaseWatchWorker : public QObject {
    Q_OBJECT
public:
    DatabaseWatchWorker(DatabaseLocation location, QString copyPath)
        : location_(std::move(location)),
          copyPath_(std::move(copyPath)),
          connection_(QString("watcher-%1").arg(++counter_)) {}
    ~DatabaseWatchWorker() override {
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
    }

    void start() {
        addDatabaseConnection(connection_, location_, &problem_);
        health_ = new QTimer(this);
        connect(health_, &QTimer::timeout, this, &DatabaseWatchWorker::checkConnection);
        copyTimer_ = new QTimer(this);
        copyTimer_->setSingleShot(true);
        connect(copyTimer_, &QTimer::timeout, this, &DatabaseWatchWorker::refreshCopy);
        health_->start(kHealthCheckMs);
        checkConnection();
    }

signals:
    void subjectsChanged();
    void measurementsChanged();
    void connectionChanged(bool connected, const QString& problem);
    void localCopyRefreshed(const QString& problem);

private:
    void checkConnection() {
        QSqlDatabase db = QSqlDatabase::database(connection_, false);
        if (!db.isValid()) return announce(false, problem_);
        if (db.isOpen() && QSqlQuery(db).exec("SELECT 1")) return;
        if (connected_) announce(false, db.lastError().text().trimmed());
        db.close();
        if (!db.open()) return announce(false, db.lastError().text().trimmed());
        QSqlDriver* driver = db.driver();
        connect(driver,
                QOverload<const QString&, QSqlDriver::NotificationSource, const QVariant&>::of(
                    &QSqlDriver::notification),
                this, &DatabaseWatchWorker::noticed, Qt::UniqueConnection);
        driver->subscribeToNotification(kSubjectsChannel);
        driver->subscribeToNotification(kMeasurementsChannel);
        announce(true, QString());
        // Whatever changed while nobody listened.
        emit subjectsChanged();
        emit measurementsChanged();
        scheduleCopy();
    }

    void noticed(const QString& channel) {
        if (channel == kSubjectsChannel) emit subjectsChanged();
        if (channel == kMeasurementsChannel) emit measurementsChanged();
        scheduleCopy();
    }

    void announce(bool connected, const QString& problem) {
        if (connected == connected_ && announcedOnce_) return;
        connected_ = connected;
        announcedOnce_ = true;
        emit connectionChanged(connected, problem);
    }

    void scheduleCopy() {
        if (!copyPath_.isEmpty()) copyTimer_->start(kCopyDelayMs);
    }

    void refreshCopy() { emit localCopyRefreshed(refreshLocalCopy(location_, copyPath_)); }

    static inline std::atomic<int> counter_{0};
    DatabaseLocation location_;
    QString copyPath_;
    QString connection_;
    QString problem_;
    QTimer* health_ = nullptr;
    QTimer* copyTimer_ = nullptr;
    bool connected_ = false;
    bool announcedOnce_ = false;
};

DatabaseWatcher::DatabaseWatcher(const DatabaseLocation& location, const QString& copyPath,
                                 QObject* parent)
    : QObject(parent) {
    if (!location.isServer()) return;
    auto* worker = new DatabaseWatchWorker(location, copyPath);
    worker->moveToThread(&thread_);
    connect(&thread_, &QThread::started, worker, &DatabaseWatchWorker::start);
    connect(&thread_, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &DatabaseWatchWorker::subjectsChanged, this, &DatabaseWatcher::subjectsChanged);
    connect(worker, &DatabaseWatchWorker::measurementsChanged, this,
            &DatabaseWatcher::measurementsChanged);
    connect(worker, &DatabaseWatchWorker::connectionChanged, this,
            &DatabaseWatcher::connectionChanged);
    connect(worker, &DatabaseWatchWorker::localCopyRefreshed, this,
            &DatabaseWatcher::localCopyRefreshed);
    thread_.setObjectName("database-watcher");
    thread_.start();
}

DatabaseWatcher::~DatabaseWatcher() {
    thread_.quit();
    thread_.wait();
}

#include "DatabaseWatcher.moc"
