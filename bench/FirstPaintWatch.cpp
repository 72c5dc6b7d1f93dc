#include "FirstPaintWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <unistd.h>

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
    if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("fmTERBA")) {
        done_ = true;
        // The widgets of a window are painted in one pass; the call queued
        // now runs when the pass and its flush are over.
        QMetaObject::invokeMethod(qApp, [] { _exit(0); }, Qt::QueuedConnection);
    }
    return false;
}
