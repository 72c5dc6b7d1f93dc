// Every secondary window fits the screen it opens on: at most the screen's
// available room less the window manager's frame, placed with its whole
// frame in view.
#pragma once

#include <QMargins>
#include <QObject>
#include <QSize>

#include <functional>

class QScreen;
class QWidget;

namespace ui {

// The frame a window manager adds around a window: the window's own once
// it has been framed, before that room for a usual title bar and border.
QMargins frameOf(const QWidget* window);

// The largest size of the window's inside that leaves its frame on `screen`.
QSize roomOn(const QScreen* screen, const QWidget* window);

// Sizes `window` to `wanted`, or less where the screen has not the room,
// and moves it so that its frame lies inside the screen: centred where it
// can be, at the screen's edge where it cannot.
void fitOnScreen(QWidget* window, QSize wanted);

// Keeps a window fitted: fits it whenever it is shown, and once more when
// the window manager has framed it and the frame is other than assumed.
class ScreenFit : public QObject {
    Q_OBJECT

public:
    ScreenFit(QWidget* window, QSize wanted);
    // A window that fits itself in its own way: `fit` is called instead.
    ScreenFit(QWidget* window, std::function<void()> fit);
    void setWanted(QSize wanted) { wanted_ = wanted; }
    QSize wanted() const { return wanted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QWidget* window_;
    QSize wanted_;
    std::function<void()> fit_;
    bool framed_ = false;
};

// Every dialog of the application that has no ScreenFit of its own (the
// report's, the message boxes) is kept inside the screen it opens on: made
// smaller where it is larger than the screen's room, and moved where its
// frame would stand over the screen's edge.
void keepDialogsOnScreen(QObject* application);

}  // namespace ui
