// The modal settings dialog: page 0 picks the static analysis drawing colours and stores each
// at once; page 1 shows the folders (data, reports, config), the plates' UDP port and the
// database ("数据库": empty for the local file, or a server's URL, with a connection test). The
// data folder, the port and the database are stored in Tessaly.ini on confirmation and hold
// from the next start; a database URL with a password is refused, never stored.
#pragma once

#include <QColor>
#include <QDialog>
#include <QString>
#include <optional>

#include "DatabaseLocation.h"

class QPushButton;
class forcePlateStaticDataAnalysis;
namespace Ui {
class configDialog;
}

class configDialog : public QDialog {
    Q_OBJECT
public:
    // pageIndex 0: colours, 1: folders and port. The colours live in iniPath (by default the
    // analysis colours' file); a stored colour reaches staticView (if given) at once.
    configDialog(QWidget* parent, int pageIndex, const QString& iniPath,
                 forcePlateStaticDataAnalysis* staticView = nullptr);
    configDialog(QWidget* parent, int pageIndex, forcePlateStaticDataAnalysis* staticView);
    ~configDialog() override;

signals:
    // A colour was stored; the static analysis view reloads its colours.
    void updateColorSettings();

public slots:
    void slotOnClickBtn_selectStorePath();
    void slotOnClickBtn_confirmed();
    void slotOnClickBtn_cancel();
    void slotOnRefreshColorSettings();
    void slotOnSelectingColor();
    void slotOnTestDatabase();

private:
    void showColorOn(QPushButton* button, const QColor& color);
    // The location typed (empty: the data folder's file), or a warning and nothing.
    std::optional<DatabaseLocation> typedDatabase();

    Ui::configDialog* ui_;
    QString iniPath_;
    QColor eightAreaLine_, leftFootPercent_, rightFootPercent_;
};
