// tessaly-cli health: the sensor check of a recording's frames as stored.
#pragma once

#include <QString>
#include <cstdio>

// Prints the dead, hot and saturated cells (one JSON object with json). Exit status 0 when the
// check ran, whatever it found.
int healthCommand(const QString& path, bool json, std::FILE* out, std::FILE* err);
