// Loaded into the program as one of the toolkit's generic plugins
// (QT_QPA_GENERIC_PLUGINS=terbafirstpaint, QT_PLUGIN_PATH naming the folder
// above generic/), it ends the process once the main window has been painted
// for the first time, so that the run of the program measures its start-up.
// The program itself is not changed.
#include <QApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QWidget>

#include <unistd.h>

namespace {

class PaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!done_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window()->objectName() == QLatin1String("fmTERBA")) {
            done_ = true;
            // The widgets of a window are painted in one pass; the call
            // queued now runs when the pass and its flush are over.
            QMetaObject::invokeMethod(qApp, [] { _exit(0); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool done_ = false;
};

}  // namespace

class FirstPaint : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaint.json")

public:
    QObject* create(const QString&, const QString&) override {
        auto* watch = new PaintWatch;
        qApp->installEventFilter(watch);
        return watch;
    }
};

#include "FirstPaint.moc"
