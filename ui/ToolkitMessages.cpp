#include "ToolkitMessages.h"

#include <QtGlobal>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace ui {

namespace {

QtMessageHandler previous = nullptr;
const char* noDisplay = nullptr;

// Said on every run without a login session, by the offscreen platform
// that paints the report, or on a desktop session that the toolkit would
// rather not use: nothing a user can act on.
bool isSessionNote(const QString& text) {
    return text.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
           text.contains(QLatin1String("does not support propagateSizeHints()")) ||
           text.contains(QLatin1String("Ignoring XDG_SESSION_TYPE=wayland"));
}

// The toolkit's way of saying that no platform could be opened: a warning
// of the platform plugin, then a fatal message.
bool isNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) return text.contains(QLatin1String("no Qt platform plugin could be initialized"));
    const QLatin1String category(context.category ? context.category : "");
    return category.startsWith(QLatin1String("qt.qpa.")) &&
           (text.contains(QLatin1String("could not connect to display")) ||
            text.contains(QLatin1String("Failed to create wl_display")) ||
            text.contains(QLatin1String("Could not find the Qt platform plugin")) ||
            text.contains(QLatin1String("Could not load the Qt platform plugin")));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg && isSessionNote(text)) return;
    if (noDisplay && isNoDisplay(type, context, text)) {
        if (type != QtFatalMsg) return;  // the fatal one follows
        std::fprintf(stderr, "%s\n", noDisplay);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (previous) {
        previous(type, context, text);
        return;
    }
    // The toolkit's own handler, which installing one replaces.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    std::fflush(stderr);
}

}  // namespace

void quietToolkitMessages(const char* noDisplayLine) {
    noDisplay = noDisplayLine;
    previous = qInstallMessageHandler(filter);
}

}  // namespace ui
