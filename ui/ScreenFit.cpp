#include "ScreenFit.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace ui {

namespace {

// Until the window manager has framed a window, its frame is assumed as
// large as a usual title bar and border, so that the first fit is inside
// the screen already.
const QMargins kAssumedFrame(6, 34, 6, 6);

const QScreen* screenOf(const QWidget* window) {
    if (const QScreen* s = window->screen()) return s;
    return QGuiApplication::primaryScreen();
}

// The frame as the window manager reports it; none before the window is
// framed (or where no window manager frames it). The platform window's
// margins are asked afresh: the widget's own copy is brought up to date
// only when the window next moves.
QMargins knownFrame(const QWidget* window) {
    if (!window->isVisible() || !window->windowHandle()) return {};
    return window->windowHandle()->frameMargins();
}

}  // namespace

QMargins frameOf(const QWidget* window) {
    const QMargins known = knownFrame(window);
    return known.isNull() ? kAssumedFrame : known;
}

QSize roomOn(const QScreen* screen, const QWidget* window) {
    const QMargins f = frameOf(window);
    return screen->availableGeometry().size() - QSize(f.left() + f.right(), f.top() + f.bottom());
}

void fitOnScreen(QWidget* window, QSize wanted) {
    const QScreen* screen = screenOf(window);
    if (!screen) {
        window->resize(wanted);
        return;
    }
    const QRect avail = screen->availableGeometry();
    const QMargins f = frameOf(window);
    const QSize inside = wanted.boundedTo(roomOn(screen, window)).expandedTo(window->minimumSize());
    window->resize(inside);
    const QSize outer = inside + QSize(f.left() + f.right(), f.top() + f.bottom());
    // A window's position is that of its frame.
    window->move(avail.left() + std::max(0, (avail.width() - outer.width()) / 2),
                 avail.top() + std::max(0, (avail.height() - outer.height()) / 2));
}

ScreenFit::ScreenFit(QWidget* window, QSize wanted) : QObject(window), window_(window), wanted_(wanted) {
    window->installEventFilter(this);
}

ScreenFit::ScreenFit(QWidget* window, std::function<void()> fit)
    : QObject(window), window_(window), fit_(std::move(fit)) {
    window->installEventFilter(this);
}

void ScreenFit::fit() {
    if (fit_) fit_();
    else fitOnScreen(window_, wanted_);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    // A window drawn only into an image (the report's) keeps its size.
    if (watched != window_ || window_->testAttribute(Qt::WA_DontShowOnScreen))
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // A window restored from the task bar is shown by the window system:
    // it keeps where and how large the student left it.
    case QEvent::Show:
        if (event->spontaneous()) break;
        fit();
        framed_ = !knownFrame(window_).isNull();
        break;
    case QEvent::Hide:
        if (!event->spontaneous()) framed_ = false;
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // Once the window manager has framed the window, its frame is known:
        // fitted again with it, once, so that a size the student gives the
        // window later stays.
        if (!framed_ && !knownFrame(window_).isNull()) {
            framed_ = true;
            if (frameOf(window_) != kAssumedFrame) fit();
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

class DialogsOnScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* dialog = qobject_cast<QDialog*>(watched);
            if (dialog && dialog->isWindow() && !dialog->findChild<ScreenFit*>(QString(), Qt::FindDirectChildrenOnly))
                keepInside(dialog);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void keepInside(QDialog* dialog) {
        const QScreen* screen = screenOf(dialog);
        if (!screen) return;
        const QMargins f = frameOf(dialog);
        const QRect outer = dialog->geometry().marginsAdded(f);
        if (screen->availableGeometry().contains(outer)) return;
        fitOnScreen(dialog, dialog->size());
    }
};

}  // namespace

void keepDialogsOnScreen(QObject* application) { application->installEventFilter(new DialogsOnScreen(application)); }

}  // namespace ui
