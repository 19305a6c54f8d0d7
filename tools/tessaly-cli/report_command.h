// tessaly-cli report: the program's data report of a recording, written without a window.
#pragma once

#include <QStringList>
#include <cstdio>

// arguments: FILE.raw --out REPORT.pdf [--subject CODE] [--comment TEXT]. Needs a
// QGuiApplication (the offscreen platform will do). Analyses the recording as opening it in the
// program does (with the program's colour scale, drawing colours and low-pass setting) and
// composes the same pages as publishing in the program into REPORT.pdf. The subject comes from
// "VuziRO.db" by its code, else from the current-subject file. Resources are found next to the
// executable or in ../share/tessaly; nothing but REPORT.pdf is written.
int runReportCommand(const QStringList& arguments, std::FILE* out, std::FILE* err);
