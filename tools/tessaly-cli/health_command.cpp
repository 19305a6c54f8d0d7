/*
 * Reads a recording file as stored, runs the sensor-health check over its frames and prints the
 * outcome either as one compact JSON object or as a summary line followed by the dead, hot and
 * saturated cells. A file that cannot be read is the only case that ends with the file-problem
 * status.
 */
#include "health_command.h"

#include <QJsonDocument>

#include "RecordingLoader.h"
#include "SensorHealth.h"
#include "cli_commands.h"

namespace {

void printCells(const char* name, const std::vector<GridCell>& cells, std::FILE* out) {
    // An empty list prints nothing, so a sensor with no findings yields only the summary line.
    if (cells.empty()) return;
    std::fprintf(out, "  %s:", name);
    for (const GridCell& cell : cells) std::fprintf(out, " (%d, %d)", cell.row, cell.column);
    std::fprintf(out, "\n");
}

}  // namespace

int healthCommand(const QString& path, bool json, std::FILE* out, std::FILE* err) {
    const StoredRecording stored = readStoredRecording(path);
    if (stored.status != StoredRecording::Status::Read) {
        std::fprintf(err, "tessaly-cli: %s\n", qPrintable(stored.detail));
        return kCliFileProblem;
    }
    const SensorHealth health = checkSensorHealth(stored.contents.frames);
    if (json) {
        std::fprintf(
            out, "%s\n",
            QJsonDocument(sensorHealthJson(health)).toJson(QJsonDocument::Compact).constData());
        return kCliOk;
    }
    std::fprintf(out, "%s: %s\n", qPrintable(path), qPrintable(sensorHealthSummary(health)));
    printCells("dead (row, column)", health.dead, out);
    printCells("hot (row, column)", health.hot, out);
    for (const SaturatedCell& s : health.saturated)
        std::fprintf(out, "  saturated (%d, %d) in %d frames\n", s.cell.row, s.cell.column,
                     s.frames);
    return kCliOk;
}
