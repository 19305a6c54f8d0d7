// The current subject as the main window's left panel shows it.
#pragma once

#include <QString>

struct RecordingSubject;
struct SubjectRecord;
class QLabel;

struct SubjectSummary {
    QString name;
    QString gender;  // "man" or "woman"
    QString age;
    QString height;
    QString weight;
};

// The part of a subject that the panel shows.
SubjectSummary subjectSummaryOf(const SubjectRecord& subject);

struct SubjectPanelLabels {
    QLabel* nameIcon;
    QLabel* name;
    QLabel* genderIcon;
    QLabel* gender;
    QLabel* ageIcon;
    QLabel* age;
    QLabel* heightIcon;
    QLabel* height;
    QLabel* weightIcon;
    QLabel* weight;
};

// Fills the icon and text labels; a missing picture leaves its label empty.
void showSubject(const SubjectPanelLabels& labels, const SubjectSummary& subject);

// The line under the current subject that names whose recording the analysis views show:
// marked when that is not the current subject, or nobody's.
struct AnalysedSubjectNotice {
    QString text;
    bool marked = false;
};
AnalysedSubjectNotice analysedSubjectNotice(const RecordingSubject& analysed,
                                            const QString& currentCode);
// Shows notice in label.
void showAnalysedSubjectNotice(QLabel* label, const AnalysedSubjectNotice& notice);
