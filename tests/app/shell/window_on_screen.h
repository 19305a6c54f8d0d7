// What the window tests check and keep of a window on the virtual screen they run on: whether a
// control is shown whole, and the window's picture when TESSALY_SCREENSHOT_DIR names a folder.
#pragma once

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// The widget is shown whole, inside the screen, not cut by any parent.
inline void verifyFullyVisible(const QWidget* widget) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(widget->isVisible(), qPrintable(widget->objectName()));
    const QRect onScreen(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    QVERIFY2(screen.contains(onScreen), qPrintable(widget->objectName()));
    QCOMPARE(widget->visibleRegion().boundingRect(), widget->rect());
}

// Saves window as "<width>x<height>-<name>.png" (the screen's size) in TESSALY_SCREENSHOT_DIR.
inline void saveWindowScreenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    window->grab().save(
        QString("%1/%2x%3-%4.png").arg(dir).arg(screen.width()).arg(screen.height()).arg(name));
}
