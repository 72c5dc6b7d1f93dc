// The main window shown and active in its own folder, the texts of its
// message boxes collected in order, its buttons clicked by name.
#pragma once

#include "MainWindowFolder.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>

class ShownMainWindow : public MainWindowFolder {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFolder::SetUp());
        ui::setMessageHook([this](const QString&, const QString& text, ui::MessageKind) { messages << text; });
        w = std::make_unique<TfmTERBA>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    void click(const char* name) {
        QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    QStringList messages;
};
