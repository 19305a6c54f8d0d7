#include "RecordingSubject.h"

#include <atomic>

#include "RecordingReader.h"
#include "SubjectDatabase.h"

QString recordingSubjectCode(const QString& path, const MeasurementStore& store) {
    if (const std::optional<MeasurementRow> row = measurementOf(path, store))
        return row->subjectCode;
    RecordingFile file;
    return file.open(path).ok() ? file.header().tag : QString();
}

std::optional<double> storedSubjectWeightKg(const QString& code, const QString& databasePath) {
    if (code.isEmpty()) return std::nullopt;
    static std::atomic<int> connections{0};
    SubjectDatabase database(QString("subject-weight-%1").arg(++connections), databasePath);
    if (!database.openReadOnly().isEmpty()) return std::nullopt;
    const std::optional<StoredSubject> subject = database.find(code);
    if (!subject) return std::nullopt;
    bool ok = false;
    const double kg = subject->weight.toDouble(&ok);
    if (!ok || !(kg > 0)) return std::nullopt;
    return kg;
}

std::optional<double> recordingSubjectWeightKg(const QString& path, const MeasurementStore& store) {
    return storedSubjectWeightKg(recordingSubjectCode(path, store), store.databasePath);
}
