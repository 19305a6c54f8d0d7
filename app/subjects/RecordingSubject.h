// Whose recording is analysed: the subject of its measurement row, else the subject whose code
// the header's tag holds. A recording with neither belongs to nobody and is reported as such,
// never under whichever subject happens to be current. The body-weight check takes that
// subject's stored weight.
#pragma once

#include <QString>
#include <optional>

#include "RecordingRegistration.h"
#include "SubjectRecord.h"

// What stands for the subject of a recording that belongs to nobody.
constexpr const char* kUnassignedSubjectText = "未关联";

struct RecordingSubject {
    enum class Source { None, Measurement, Tag };
    Source source = Source::None;
    // The code is set unless Source::None; the other fields when the subjects table has it.
    SubjectRecord subject;
    bool stored = false;

    bool assigned() const { return source != Source::None; }
};

// The subject of the recording at path whose header carries headerTag. The database is only
// read; a missing one leaves the tag.
RecordingSubject recordingSubject(const QString& path, const QString& headerTag,
                                  const MeasurementStore& store, int currentYear);

// "P001 张三", the code alone when the subject is not stored, or "未关联".
QString recordingSubjectText(const RecordingSubject& subject);

// The weight in kg subject's record holds; nothing without one above 0.
std::optional<double> subjectWeightKg(const SubjectRecord& subject);

// The stored weight of the subject the recording at path (whose header carries headerTag)
// belongs to, as recordingSubject finds it.
std::optional<double> recordingSubjectWeightKg(const QString& path, const QString& headerTag,
                                               const MeasurementStore& store);
