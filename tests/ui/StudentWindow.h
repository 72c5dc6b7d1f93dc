// A main window in a folder of its own with stand-in scheme pictures, every
// message box caught, under the Russian locale the test checks it got.
#pragma once

#include "MainWindowFolder.h"
#include "Messages.h"
#include "ResultsTable.h"
#include "TfmTERBA.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <langinfo.h>
#include <locale.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Failures print texts as the student reads them.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

struct CaughtMessage {
    QString title, text;
    ui::MessageKind kind;
};

// The environment's locale as the C library and the toolkit see it.
inline void expectRussianLocale() {
    ASSERT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
    locale_t env = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    ASSERT_NE(env, static_cast<locale_t>(nullptr)) << "the environment's locale is not installed";
    EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, env), ",");
    freelocale(env);
}

class StudentWindow : public MainWindowFolder {
protected:
    void SetUp() override {
        expectRussianLocale();
        ASSERT_NO_FATAL_FAILURE(MainWindowFolder::SetUp());
        ui::setMessageHook([this](const QString& title, const QString& text, ui::MessageKind kind) {
            messages.push_back({title, text, kind});
        });
    }

    void openShown() {
        w = std::make_unique<TfmTERBA>();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }

    template <class T>
    T* child(const QString& name) const {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(QString::fromLatin1(name)); }
    QPushButton* button(const char* name) const { return child<QPushButton>(QString::fromLatin1(name)); }
    ResultsTable* table() const { return child<ResultsTable>(QStringLiteral("StrG_ID")); }
    void pick(const char* name) {
        QRadioButton* b = child<QRadioButton>(QString::fromLatin1(name));
        ASSERT_TRUE(b->isEnabled()) << name;
        b->click();
    }

    std::vector<CaughtMessage> messages;
};
