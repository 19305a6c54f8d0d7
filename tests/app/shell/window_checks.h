// What the window tests check and keep of the program's window on the (virtual) screen they run
// on: a widget shown whole, and screenshots for a look.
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

// With TESSALY_SCREENSHOT_DIR set, saves window there as "<screen width>x<height>-<name>.png".
inline void saveWindowScreenshot(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("TESSALY_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    window->grab().save(
        QString("%1/%2x%3-%4.png").arg(dir).arg(screen.width()).arg(screen.height()).arg(name));
}
