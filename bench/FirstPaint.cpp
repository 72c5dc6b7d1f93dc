// Loaded into the program as one of the toolkit's generic plugins
// (QT_QPA_GENERIC_PLUGINS=terbafirstpaint, QT_PLUGIN_PATH naming the folder
// above generic/), it ends the process at the first paint of the main
// window, so that a run of the unchanged program measures its start-up.
#include "FirstPaintWatch.h"

#include <QCoreApplication>
#include <QGenericPlugin>

#include <unistd.h>

class FirstPaint : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaint.json")

public:
    QObject* create(const QString&, const QString&) override {
        alarm(30);  // a start that hangs (on a message box, say) is ended
        auto* watch = new FirstPaintWatch;
        QCoreApplication::instance()->installEventFilter(watch);
        return watch;
    }
};

#include "FirstPaint.moc"
