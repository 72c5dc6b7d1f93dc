// The main window's test fixture: the real window over a folder of plain
// scheme pictures, its message boxes collected, and helpers that drive its
// controls by name. Shared by the main window's tests, one file per behaviour.
#pragma once

#include "EfficiencyChart.h"
#include "MainWindowFolder.h"
#include "Messages.h"
#include "TerbaApplication.h"
#include "TestLocaleQt.h"
#include "TfmTERBA.h"
#include "study/SelectionModel.h"
#include "study/Study.h"

#include <QCategoryAxis>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mainwindow_test {

using study::Choice;
using study::Field;

struct Message {
    QString title, text;
    ui::MessageKind kind;
};

// Each scheme picture is a plain colour of its own, so the test can tell
// which one the window shows.
inline QColor pictureColour(int scheme) { return QColor(20 * scheme, 255 - 20 * scheme, 120); }

inline QString commaText(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

// The box of a field whose text is not a number: under the Russian locale
// in Russian, naming the field by its caption; under C the conversion's own
// text.
inline QString notANumber(const char* caption, const QString& typed, bool whole) {
    if (testsupport::environmentAsksForRussian())
        return QStringLiteral("Поле \"%1\": \"%2\" не является %3")
            .arg(QString::fromUtf8(caption), typed, whole ? QStringLiteral("целым числом") : QStringLiteral("числом"));
    return QStringLiteral("'%1' is not a valid %2 value")
        .arg(typed, whole ? QStringLiteral("integer") : QStringLiteral("floating point"));
}

class MainWindow : public MainWindowFolder {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(MainWindowFolder::SetUp());
        ui::setMessageHook([this](const QString& title, const QString& text, ui::MessageKind kind) {
            messages.push_back({title, text, kind});
        });
    }
    QColor schemeColour(int scheme) const override { return pictureColour(scheme); }

    void open() { w = std::make_unique<TfmTERBA>(); }
    void openShown() {
        open();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    template <class T>
    T* child(const QString& name) const {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QLineEdit* edit(const QString& name) const { return child<QLineEdit>(name); }
    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
    QRadioButton* radio(const QString& name) const { return child<QRadioButton>(name); }
    QTableWidget* table() const { return child<QTableWidget>(QStringLiteral("StrG_ID")); }
    EfficiencyChart* chart() const { return child<EfficiencyChart>(QStringLiteral("Chart1")); }
    QLabel* image() const { return child<QLabel>(QStringLiteral("Image1")); }
    // As the cell reads under Russian, whichever locale the run has.
    QString cell(int r, int c) const { return testsupport::inRussianWriting(table()->item(r, c)->text()); }

    void click(const QString& name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void pick(const QString& name) {
        QRadioButton* b = radio(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    void setText(const QString& name, const QString& text) { edit(name)->setText(text); }

    // Which of OK, Clear, Line, Scheme, Excel are enabled, as a word each.
    std::string buttonStates() const {
        std::string s;
        for (const char* n : {"BB_Ok", "Bt_Clear", "BtLine", "BtSxem", "BtExcel"})
            s += std::string(n) + (button(QString::fromLatin1(n))->isEnabled() ? "+ " : "- ");
        return s;
    }

    bool shownPicture(int scheme) const {
        const QPixmap p = image()->pixmap();
        if (p.isNull()) return false;
        return p.toImage().pixelColor(p.width() / 2, p.height() / 2) == pictureColour(scheme);
    }

    std::vector<QString> texts() const {
        std::vector<QString> t;
        for (const Message& m : messages) t.push_back(m.text);
        return t;
    }

    std::vector<Message> messages;
};

constexpr const char* kAtStart = "BB_Ok+ Bt_Clear- BtLine- BtSxem- BtExcel- ";
constexpr const char* kAfterRun = "BB_Ok- Bt_Clear+ BtLine+ BtSxem- BtExcel+ ";

}  // namespace mainwindow_test
