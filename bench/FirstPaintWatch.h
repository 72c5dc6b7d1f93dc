// Ends the process once the main window has been painted for the first
// time: the end of the program's start-up, as its user sees it.
#pragma once

#include <QObject>

class FirstPaintWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool done_ = false;
};
