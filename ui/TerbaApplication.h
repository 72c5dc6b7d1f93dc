// The application object: any exception that reaches the event loop is shown
// in a message box with its own text, and the program goes on.
#pragma once

#include <QApplication>

class TerbaApplication : public QApplication {
    Q_OBJECT

public:
    TerbaApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The title of the boxes that report errors.
    static QString programName();
};
