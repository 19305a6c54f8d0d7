/*
 * Loads a recording with the sensor check on the stored frames and, only when it loaded, sets its
 * calibration from calibrationFolder and its subject's weight, 0 when none is found.
 */
#include "RecordingForAnalysis.h"

#include "RecordingSubject.h"

RecordingLoad loadRecordingForAnalysis(const QString& path, const QString& calibrationFolder,
                                       const MeasurementStore& store, qint64 memoryLimit) {
    RecordingLoad load = loadRecording(path, memoryLimit, SensorCheck::OnStoredFrames);
    if (LoadedRecording* recording = load.recording.get()) {
        recording->calibration = calibrationForRecording(path, calibrationFolder);
        recording->subjectWeightKg =
            recordingSubjectWeightKg(path, QString::fromStdString(recording->name), store)
                .value_or(0);
    }
    return load;
}
