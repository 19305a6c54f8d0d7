/*
 * Decides which subject a recording belongs to and how to show it. A measurement row for the file
 * wins over the code in the file header, and with neither the recording stays unassigned. The code
 * found is then looked up read-only among the stored subjects. When that subject exists, its
 * details replace the bare code.
 */
#include "RecordingSubject.h"

#include <QDate>

#include "SubjectDatabase.h"

namespace {

std::optional<StoredSubject> storedSubject(const QString& code, const DatabaseLocation& location) {
    SubjectDatabase database(uniqueConnectionName("recording-subject"), location);
    if (!database.openReadOnly().isEmpty()) return std::nullopt;
    return database.find(code);
}

}  // namespace

RecordingSubject recordingSubject(const QString& path, const QString& headerTag,
                                  const MeasurementStore& store, int currentYear) {
    RecordingSubject result;
    if (const std::optional<MeasurementRow> row = measurementOf(path, store)) {
        result.source = RecordingSubject::Source::Measurement;
        result.subject.uniqueCode = row->subjectCode;
    } else if (!headerTag.trimmed().isEmpty()) {
        result.source = RecordingSubject::Source::Tag;
        result.subject.uniqueCode = headerTag.trimmed();
    } else {
        // Neither source names a subject, so the result is returned as constructed, without a
        // lookup.
        return result;
    }
    if (const auto stored = storedSubject(result.subject.uniqueCode, store.database)) {
        result.subject = subjectRecordOf(*stored, currentYear);
        // A code with no stored subject keeps only the code, with stored left false.
        result.stored = true;
    }
    return result;
}

QString recordingSubjectText(const RecordingSubject& subject) {
    if (!subject.assigned()) return QString::fromUtf8(kUnassignedSubjectText);
    const SubjectRecord& s = subject.subject;
    return s.name.isEmpty() ? s.uniqueCode : s.uniqueCode + " " + s.name;
}

std::optional<double> subjectWeightKg(const SubjectRecord& subject) {
    bool ok = false;
    const double kg = subject.weight.toDouble(&ok);
    // !(kg > 0) also rejects NaN, along with 0 and negative weights.
    if (!ok || !(kg > 0)) return std::nullopt;
    return kg;
}

std::optional<double> recordingSubjectWeightKg(const QString& path, const QString& headerTag,
                                               const MeasurementStore& store) {
    const RecordingSubject owner =
        recordingSubject(path, headerTag, store, QDate::currentDate().year());
    // Only a subject found in the database has a weight; a header tag with an unknown code gives
    // none.
    return owner.stored ? subjectWeightKg(owner.subject) : std::nullopt;
}
