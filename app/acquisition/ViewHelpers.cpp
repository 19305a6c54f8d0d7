/*
 * View helpers: a widget pinned as a fixed square, page content moved into a scroll area, and a
 * wait that keeps the event loop running.
 */
#include "ViewHelpers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>

void makeFixedSquare(QWidget* widget, int side, int margin) {
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widget->setFixedSize(side, side);
    widget->setMinimumSize(side, side);
    widget->setMaximumSize(side, side);
    widget->move(margin, margin);
}

void scrollWhenTooSmall(QWidget* content) {
    QLayout* layout = content->parentWidget()->layout();
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // replaceWidget returns the layout item that held content, which is deleted here; setWidget
    // then reparents content into the area.
    delete layout->replaceWidget(content, area);
    area->setWidget(content);
}

void waitProcessingEvents(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // Each pass handles events for at most 5 ms, so the wait can end a few ms late; zero or less
    // returns at once.
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}
