/*
 * Fills the main window's left panel from a subject record. A five-field summary is taken from the
 * record; each icon label then gets its picture from the image folder, and each text label gets
 * its value with a unit. A separate notice line names whose recording the analysis views show. It
 * is marked in orange when that recording is unassigned or belongs to a code other than the
 * current subject's.
 */
#include "SubjectPanel.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>

#include "AppConstants.h"
#include "RecordingSubject.h"
#include "SubjectRecord.h"

namespace {

// Room for the name beside its icon in the 200-240 px wide panel; longer names are elided.
constexpr int kNameRoomPx = 110;

QString withUnit(const QString& value, const char* unit) {
    // Blank and whitespace-only values give an empty text, so no lone unit is shown; for example "
    // 72 " with "kg" gives "72 kg".
    return value.trimmed().isEmpty() ? QString() : QString("%1 %2").arg(value.trimmed(), unit);
}

}  // namespace

SubjectSummary subjectSummaryOf(const SubjectRecord& subject) {
    return {subject.name, subject.gender, subject.age, subject.height, subject.weight};
}

void showSubject(const SubjectPanelLabels& labels, const SubjectSummary& subject) {
    const QString images = app::resourceRoot() + app::kImageFolder;
    labels.nameIcon->setPixmap(QPixmap(images + "name.png"));
    labels.ageIcon->setPixmap(QPixmap(images + "age.png"));
    labels.heightIcon->setPixmap(QPixmap(images + "height.png"));
    labels.weightIcon->setPixmap(QPixmap(images + "weight.png"));
    labels.name->setText(
        QFontMetrics(labels.name->font()).elidedText(subject.name, Qt::ElideRight, kNameRoomPx));
    // When the label shows the name elided, the full name stays readable as the tool tip.
    labels.name->setToolTip(subject.name);
    // Before a subject is chosen there is nobody to show: no gender guessed from nothing.
    const bool chosen = !subject.name.isEmpty();
    labels.gender->setText(chosen ? genderDisplayText(subject.gender) : QString());
    // An empty path gives a null pixmap, so before a choice, or when the picture cannot be loaded,
    // the icon is cleared instead of scaling a null image.
    const QPixmap genderPicture(chosen ? genderPicturePath(subject.gender) : QString());
    // KeepAspectRatioByExpanding makes the picture at least as large as the label in both
    // directions while keeping its proportions.
    labels.genderIcon->setPixmap(genderPicture.isNull()
                                     ? QPixmap()
                                     : genderPicture.scaled(labels.genderIcon->size(),
                                                            Qt::KeepAspectRatioByExpanding,
                                                            Qt::FastTransformation));
    labels.age->setText(withUnit(subject.age, "岁"));
    labels.height->setText(withUnit(subject.height, "cm"));
    labels.weight->setText(withUnit(subject.weight, "kg"));
}

AnalysedSubjectNotice analysedSubjectNotice(const RecordingSubject& analysed,
                                            const QString& currentCode) {
    // An unassigned recording is marked whatever the current subject is.
    if (!analysed.assigned())
        return {QString("分析中的记录%1用户，报告中标为“%1”").arg(kUnassignedSubjectText), true};
    const QString text = "分析中的记录：" + recordingSubjectText(analysed);
    // The comparison uses the unique code, not the name, so two subjects with one name still count
    // as different.
    if (analysed.subject.uniqueCode == currentCode) return {text, false};
    return {text + "（不是当前用户）", true};
}

void showAnalysedSubjectNotice(QLabel* label, const AnalysedSubjectNotice& notice) {
    label->setText(notice.text);
    // The marked style stands out as white on orange; the plain one is dark grey text with no
    // background.
    label->setStyleSheet(notice.marked ? "color:white;background-color:rgb(214,120,0);padding:3px;"
                                       : "color:rgb(60,60,60);padding:3px;");
    label->setVisible(true);
}
