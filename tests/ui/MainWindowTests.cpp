// The real main window, driven through its controls: start-up state, the
// run behind OK with its messages and failures, Line, Scheme, Clear, the
// switches, the focus checks and the scheme pictures.
#include "TestLocaleQt.h"
#include "EfficiencyChart.h"
#include "Messages.h"
#include "study/SelectionModel.h"
#include "study/Study.h"
#include "TerbaApplication.h"
#include "TfmTERBA.h"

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

using study::Choice;
using study::Field;

namespace {

// Builds the real TfmTERBA window inside a scratch directory of generated pictures, clicks and
// types into it by object name, and compares what it shows with the selection model and the study
// results. The MainWindow fixture owns the window, the directory and the list of captured
// messages; a hook fills that list in place of message boxes, and the tests clear it between
// steps. A typical test opens the window, sets fields or choices, presses OK, then checks cells,
// button states, chart and focus. The hook and the current directory must be in place before the
// window is built.
struct Message {
    QString title, text;
    ui::MessageKind kind;
};

// Each scheme picture is a plain colour of its own, so the test can tell
// which one the window shows.
QColor pictureColour(int scheme) { return QColor(20 * scheme, 255 - 20 * scheme, 120); }

// Creates Sx1B.bmp to Sx9B.bmp under the given root, the relative names the window asks for. BMP
// stores the pixels without loss, which the exact colour comparison in shownPicture relies on. A
// failed save ends this helper at once and marks the test as failed.
void writePictures(const QString& root) {
    QDir(root).mkpath(QStringLiteral("Ris_SXEM"));
    for (int s = 1; s <= 9; ++s) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(pictureColour(s));
        ASSERT_TRUE(image.save(root + QStringLiteral("/Ris_SXEM/Sx%1B.bmp").arg(s), "BMP"));
    }
}

// Formats with a fixed number of decimals and a decimal comma, whatever the locale, to match what
// cell() returns. For example 6.142857 with 2 decimals becomes "6,14".
QString commaText(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

class MainWindow : public ::testing::Test {
protected:
    // The order matters: the pictures are written and the directory is made current before a test
    // can open the window, because the window loads them by relative path. The hook is also set
    // first, so messages raised while the window is being built are captured too.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        writePictures(dir_.path());
        oldDir_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
        ui::setMessageHook([this](const QString& title, const QString& text, ui::MessageKind kind) {
            messages.push_back({title, text, kind});
        });
    }
    // Runs the set-up backwards. The window goes first, while the hook and the picture directory
    // still exist; the hook is then dropped because it captures this fixture; and the old
    // directory is restored before dir_ is destroyed, so the scratch directory is no longer the
    // current one when it is removed.
    void TearDown() override {
        w.reset();
        ui::setMessageHook({});
        QDir::setCurrent(oldDir_);
    }

    // The window is built but not shown. Tests that use this ask isVisibleTo(w.get()), which tells
    // whether a control would be on show if the window were; isVisible() would be false for all of
    // them.
    void open() { w = std::make_unique<TfmTERBA>(); }
    // Needed wherever keyboard focus is checked, since QApplication::focusWidget() only names a
    // control in an active window. The layout checks use it too, so that sizes are measured on a
    // window that has really been shown.
    void openShown() {
        open();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    }

    // Searches the whole widget tree by object name and type, so a control that is renamed or
    // changes class is reported by the name that was asked for. The window must be open already.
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
    // Clicks near the left edge, on the indicator. A radio button reacts only inside the area of
    // its indicator and text, so a click at the centre of a wide control with a short caption
    // could miss it.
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

    // Samples the centre pixel only. As the test pictures are one plain colour, the result does
    // not depend on their size or on scaling. No picture at all counts as not shown, which is the
    // case when the file could not be loaded.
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

    // Removed from disk when the fixture is destroyed, which comes after TearDown.
    QTemporaryDir dir_;
    QString oldDir_;
    // Null until open() or openShown() has run.
    std::unique_ptr<TfmTERBA> w;
    // Grows in the order the messages are raised. Tests that do several runs clear it in between,
    // so that each size check counts one step only.
    std::vector<Message> messages;
};

// Only OK is available: there is nothing yet to clear, draw or export. A rejected or failed run
// must leave this state, and Clear returns to it.
constexpr const char* kAtStart = "BB_Ok+ Bt_Clear- BtLine- BtSxem- BtExcel- ";
// OK stays off until Clear, and Scheme is off because the picture is still the one on show.
// Pressing Scheme after Line leads back to this same state.
constexpr const char* kAfterRun = "BB_Ok- Bt_Clear+ BtLine+ BtSxem- BtExcel+ ";

// --- start-up ---------------------------------------------------------------------

TEST_F(MainWindow, StartUp_WindowButtonsTableAndPicture) {
    open();
    EXPECT_EQ(w->objectName(), QStringLiteral("fmTERBA"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Лабораторная работа \"Исследование экономичности циклов ПТУ\""));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the controls
    // can keep fixed places.
    EXPECT_EQ(w->minimumSize(), QSize(1431, 977));
    EXPECT_EQ(w->maximumSize(), QSize(1431, 977));
    EXPECT_TRUE(messages.empty());

    EXPECT_EQ(buttonStates(), kAtStart);
    for (const char* n : {"BitHELP", "Bt_Control", "BitBtn3"}) EXPECT_TRUE(button(QString::fromLatin1(n))->isEnabled()) << n;
    const char* captions[][2] = {{"BB_Ok", "OK"},     {"Bt_Clear", "Clear"}, {"BtLine", "Line"},
                                 {"BtSxem", "Scheme"}, {"BtExcel", "Excel"}, {"BitHELP", "Help"},
                                 {"Bt_Control", "Test"}, {"BitBtn3", "Close"}};
    // Starts below zero so that a first button placed at x = 0 would still pass.
    int lastX = -1;
    for (auto& [name, caption] : captions) {
        QPushButton* b = button(QString::fromLatin1(name));
        // The ampersand marks the keyboard shortcut and is not part of the visible caption, so it
        // is taken out before comparing.
        EXPECT_EQ(b->text().remove(QLatin1Char('&')), QString::fromLatin1(caption));
        EXPECT_GT(b->x(), lastX) << name << " stands left to right";
        lastX = b->x();
    }

    EXPECT_TRUE(image()->isVisibleTo(w.get()));
    EXPECT_FALSE(chart()->isVisibleTo(w.get()));
    EXPECT_TRUE(shownPicture(1));
    // Picture and chart take turns in the same rectangle; Line and Scheme only switch which of the
    // two is visible.
    EXPECT_EQ(chart()->geometry(), image()->geometry());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text().isEmpty());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Lb_MaxKPDr"))->text().isEmpty());

    auto* label4 = child<QLabel>(QStringLiteral("Label4"));
    EXPECT_EQ(label4->text(), QStringLiteral("          КПД отсеков\nдля перегретого пара"));
    EXPECT_EQ(label4->font().pointSize(), 10);
    EXPECT_EQ(label4->palette().color(QPalette::WindowText), QColor(Qt::white));

    QTableWidget* t = table();
    // Row 0 holds the headers and rows 1 to 15 the variants. The sizes are asserted, not just
    // expected, because the loops below read items by index.
    ASSERT_EQ(t->rowCount(), 16);
    ASSERT_EQ(t->columnCount(), 14);
    const char* headers[] = {"N, вар", "Po,МПа", "To,гр", "Pк,МПа", "Pр,МПа", "Pр2,МПа", "Тпп,гр",
                             "Тпп2,гр", "Pq,МПа", "КПДt,%", "КПДi,%", "Yк.вд", "Yк.сд", "Yк.нд"};
    for (int c = 0; c < 14; ++c) EXPECT_EQ(cell(0, c), QString::fromUtf8(headers[c])) << c;
    for (int r = 1; r <= 15; ++r) {
        EXPECT_EQ(cell(r, 0), QString::number(r));
        for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(r, c).isEmpty());
    }
    // Fixed cells are yellow and cannot be edited; the others can.
    EXPECT_EQ(t->item(0, 5)->background().color(), QColor(255, 255, 0));
    EXPECT_EQ(t->item(7, 0)->background().color(), QColor(255, 255, 0));
    EXPECT_FALSE(t->item(0, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(t->item(3, 9)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(t->font().pixelSize(), 17);
    // Compares the fonts that are really used, not the requested names. On a machine without this
    // font both sides resolve to the same substitute and the check still holds.
    EXPECT_EQ(QFontInfo(t->font()).family(), QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());
    // Every header fits its column.
    const QFontMetrics fm(t->font());
    // Asks for 6 pixels beyond the text width, so a header that only just fits is also reported.
    for (int c = 0; c < 14; ++c) EXPECT_LE(fm.horizontalAdvance(cell(0, c)) + 6, t->columnWidth(c)) << c;
}

// The texts are compared exactly, double spaces in the hints included. Many later tests rest on
// these start values, such as Po from 6 to 8 and a separating pressure of 2, so a changed default
// shows up here first.
TEST_F(MainWindow, StartUp_FieldsSwitchesAndHints) {
    open();
    const char* texts[][2] = {
        {"LbEd_Nvar", "15"},       {"LbEd_KPDoiW", "0,85"},  {"LbEd_KPDoiS", "0,85"},  {"LbEd_KPDoiN", "0,85"},
        {"LbEd_dPspp", "0"},       {"LbEd_dPspp2", "0"},     {"LbEd_KPDnas", "0,65"},  {"LbEd_dTspp", "15"},
        {"LbEd_dTspp2", "10"},     {"LbEd_P0", "6"},         {"LbEd_T0", "400"},       {"LbEd_Pk", "0,01"},
        {"LbEd_Prasd", "2"},       {"LbEd_Prasd2", "0,2"},   {"LbEd_Tpp", "450"},      {"LbEd_Tpp2", "450"},
        {"LbEd_Pq", "4,497"},      {"LbEd_P0max", "8"},      {"LbEd_P0min", "6"},      {"LbEd_T0max", "600"},
        {"LbEd_T0min", "450"},     {"LbEd_Pkmax", "0,09"},   {"LbEd_Pkmin", "0,01"},   {"LbEd_PrasdMax", "4"},
        {"LbEd_PrasdMin", "2"},    {"LbEd_Prasd2max", "2"},  {"LbEd_Prasd2min", "0,1"}, {"LbEd_TppMax", "600"},
        {"LbEd_Tpp2max", "600"},   {"LbEd_TppMin", "450"},   {"LbEd_Tpp2min", "450"},  {"LbEd_PqMax", "6"},
        {"LbEd_PqMin", "4"},
    };
    for (auto& [name, text] : texts) EXPECT_EQ(edit(QString::fromLatin1(name))->text(), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(edit(QStringLiteral("LbEd_Nvar"))->isReadOnly());

    const char* hints[][2] = {
        {"LbEd_P0", "Давление свежего пара, МПа"},   {"LbEd_T0", "Температура  свежего пара, С"},
        {"LbEd_Pk", "Давление отработавшего пара, МПа"}, {"LbEd_Prasd", "Разделительное давление, МПа"},
        {"LbEd_Prasd2", "Разделительное давление, МПа"}, {"LbEd_Tpp", "Температура ПП, С"},
        {"LbEd_Tpp2", "Температура ПП, С"},          {"LbEd_Pq", "1, МПа"},
    };
    for (auto& [name, hint] : hints) EXPECT_EQ(edit(QString::fromLatin1(name))->toolTip(), QString::fromUtf8(hint)) << name;

    EXPECT_TRUE(radio(QStringLiteral("RG_Nas_0"))->isChecked());
    EXPECT_TRUE(radio(QStringLiteral("RG_WL_0"))->isChecked());
    EXPECT_EQ(radio(QStringLiteral("RG_WL_0"))->text(), QStringLiteral("учитывается"));
    EXPECT_EQ(radio(QStringLiteral("RG_WL_1"))->text(), QStringLiteral("не учитывается"));
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("RG_WL"))->title(), QStringLiteral("Влажность"));
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("RG_Nas"))->title(), QStringLiteral("Работа сжатия"));
    // These numbers belong to the first button of each group. The second button sets the value to
    // 0.0, as the test of the switches shows.
    EXPECT_EQ(w->pumpWork(), 1.0);
    EXPECT_EQ(w->wetnessCoef(), 1.2);
}

// Every choice and field shows the model's flags, and the start state is the
// one the course describes.
TEST_F(MainWindow, StartUp_ControlsShowSelectionModel) {
    open();
    const study::SelectionModel& m = w->selection();
    EXPECT_EQ(m.schemeKind(), 1);
    EXPECT_EQ(m.argumentKind(), 1);
    EXPECT_EQ(m.freshSteamKind(), 1.0);
    // The model's name for a choice is also the object name of its radio button, so walking the
    // enum covers the whole set. The cast needs the enumerators to run from 0 without gaps, and a
    // new choice without a control of that name fails here.
    for (int i = 0; i < study::kChoiceCount; ++i) {
        const auto c = static_cast<Choice>(i);
        QRadioButton* b = radio(QString::fromLatin1(study::choiceName(c).data()));
        EXPECT_EQ(b->isEnabled(), m.enabled(c)) << study::choiceName(c);
        EXPECT_EQ(b->isChecked(), m.selected(c)) << study::choiceName(c);
    }
    for (int i = 0; i < study::kFieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        const QString name = QString::fromLatin1(study::fieldName(f).data());
        QLineEdit* e = edit(name);
        // Each field's caption is found by adding "_Label" to the field's name, and must be shown,
        // hidden and disabled together with the field.
        auto* label = child<QLabel>(name + QStringLiteral("_Label"));
        EXPECT_EQ(e->isEnabled(), m.enabled(f)) << name.toStdString();
        EXPECT_EQ(e->isVisibleTo(w.get()), m.shown(f)) << name.toStdString();
        EXPECT_EQ(label->isVisibleTo(w.get()), m.shown(f)) << name.toStdString();
        EXPECT_EQ(label->isEnabled(), m.enabled(f)) << name.toStdString();
    }
    EXPECT_TRUE(radio(QStringLiteral("RB_REN"))->isChecked());
    EXPECT_TRUE(radio(QStringLiteral("Rb_P0"))->isChecked());
    EXPECT_TRUE(radio(QStringLiteral("RB_X01"))->isChecked());
    // The chosen argument varies over a range, so its single-value field gives way to its minimum
    // and maximum fields. T0 is disabled at the same time, because the start state is dry
    // saturated steam; choosing superheated steam enables it.
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_T0"))->isEnabled());
    EXPECT_FALSE(radio(QStringLiteral("RB_T0"))->isEnabled());
    EXPECT_FALSE(radio(QStringLiteral("RB_GPP"))->isEnabled());
}

// Nothing is clipped: every caption, label and button has the room its text
// needs, hidden ones included (they show under other choices), and every
// control lies inside the window.
TEST_F(MainWindow, Layout_EveryTextFitsItsControl) {
    openShown();
    const QRect client(QPoint(0, 0), w->size());
    int checked = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // The search returns every nested widget, including the parts Qt creates inside the table.
        // Only captions, buttons and radio buttons sitting directly in the window or in a group
        // box are measured. Image1 is left out because it is a label that carries a picture, not
        // text.
        const bool text = qobject_cast<QRadioButton*>(c) || qobject_cast<QPushButton*>(c) ||
                          (qobject_cast<QLabel*>(c) && c->objectName() != QStringLiteral("Image1"));
        if (!text || !c->parentWidget()) continue;
        if (c->parentWidget() == w.get() || qobject_cast<QGroupBox*>(c->parentWidget())) {
            EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
            EXPECT_GE(c->height(), c->sizeHint().height()) << c->objectName().toStdString();
            // A control inside a group box has coordinates relative to that box, so its corner is
            // mapped to the window before the test against the client rectangle.
            EXPECT_TRUE(client.contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
            ++checked;
        }
    }
    // Guards against a loop that passes because it measured too little: the sum is 59, so at least
    // 60 controls must have been examined.
    EXPECT_GT(checked, 19 + 32 + 8);
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
        EXPECT_GE(g->height(), g->sizeHint().height()) << g->objectName().toStdString();
        EXPECT_GE(g->width(), g->sizeHint().width()) << g->objectName().toStdString();
    }
}

TEST_F(MainWindow, Choices_CaptionsAndScreenOrder) {
    openShown();
    const char* schemes[][2] = {
        {"RB_REN", "Цикл Ренкина"},
        {"RB_GPP", "ЦВД+ газ-вый ПП+ ЦНД"},
        {"RB_GPP2", "ЦВД+ газ-вый ПП1+ ЦСД+ газ-ый ПП2+ ЦНД"},
        {"RB_C", "ЦВД+ С+ ЦНД"},
        {"RB_C2", "ЦВД+ С1+ ЦСД+ С2+ ЦНД"},
        {"RB_GPP1", "ЦВД+ паровой ПП+ ЦНД"},
        {"RB_CPP", "ЦВД+ С+ паровой ПП+ ЦНД"},
        {"RB_CPP2", "ЦВД+ С+ паровой ПП1-2+ ЦНД "},
        {"RadioButton1", "ЦВД+ С1+ паровой ПП1-2+ ЦСД+ С2+ ЦНД  "},
    };
    const char* arguments[][2] = {
        {"Rb_P0", "Po   - давление свежего пара"},
        {"RB_T0", "to    - температура свежего пара"},
        {"RB_Pk", "Pк   - давление отработавшего пара"},
        {"RB_Prasd", "Pр   - разделительное давление ЦВД-ЦСД"},
        {"RB_Prasd2", "Pр2 - разделительное  давление ЦСД-ЦНД"},
        {"RB_Tpp", "Tпп - температура ПП1"},
        {"RB_Tpp2", "Tпп2 - температура ПП2"},
        {"RB_Pq", "Pq    - давление греющего пара на ПП1"},
    };
    // The two tables have different lengths and so different types; a pointer to the first row
    // gives them a common one but loses the length, which is why n is chosen again from the
    // address.
    for (auto* list : {&schemes[0], &arguments[0]}) {
        const int n = list == &schemes[0] ? 9 : 8;
        int lastY = -1;
        for (int i = 0; i < n; ++i) {
            QRadioButton* b = radio(QString::fromLatin1(list[i][0]));
            EXPECT_EQ(b->text(), QString::fromUtf8(list[i][1])) << list[i][0];
            // Positions are compared within one group, and lastY starts anew for each list, so the
            // second list is not measured against the first.
            EXPECT_GT(b->y(), lastY) << list[i][0] << " stands below the one before";
            lastY = b->y();
        }
    }
    EXPECT_EQ(radio(QStringLiteral("RB_X01"))->text(), QStringLiteral("сухой насыщенный"));
    EXPECT_EQ(radio(QStringLiteral("RB_X02"))->text(), QStringLiteral("перегретый"));
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("GB_Argument"))->title(), QStringLiteral("Аргумент"));
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("GB_Scheme"))->title(), QStringLiteral("Тип (структура) схемы"));
    EXPECT_EQ(child<QGroupBox>(QStringLiteral("GB_FreshSteam"))->title(), QStringLiteral("Свежий пар"));
}

// --- the run ----------------------------------------------------------------------

TEST_F(MainWindow, Ok_WithDefaults_FillsFifteenRows) {
    open();
    click(QStringLiteral("BB_Ok"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(buttonStates(), kAfterRun);
    EXPECT_EQ(w->variantCount(), 15);

    for (int r = 1; r <= 15; ++r) {
        // Po runs from 6 to 8 in 14 equal steps.
        EXPECT_EQ(cell(r, 1), commaText(6.0 + (r - 1) * (2.0 / 14.0), 2)) << r;
        EXPECT_EQ(cell(r, 2), QStringLiteral("400,0"));
        EXPECT_EQ(cell(r, 3), QStringLiteral("0,0100"));
        EXPECT_EQ(cell(r, 8), QStringLiteral("4,497"));
        // The run writes zeros in the last two columns for this scheme instead of leaving them
        // blank; blank cells mean that nothing was computed.
        EXPECT_EQ(cell(r, 12), QStringLiteral("0,000")) << r;
        EXPECT_EQ(cell(r, 13), QStringLiteral("0,000")) << r;
        for (int c : {9, 10, 11})
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^0,\\d{3,4}$")).match(cell(r, c)).hasMatch()) << r << "," << c;
        // Column 9 is the thermal efficiency the run kept, as a fraction.
        EXPECT_EQ(cell(r, 9), commaText(*w->result().KPDt[r], 4));
        // KPDtR feeds the second curve. With the Rankine scheme selected both values agree, so
        // equality is the right check here but not for other schemes.
        EXPECT_EQ(w->result().KPDtR[r], w->result().KPDt[r]);
    }
    EXPECT_EQ(cell(15, 1), QStringLiteral("8,00"));
    EXPECT_EQ(chart()->bottomTitle(), QStringLiteral(" Давление cвежего пара, МПа"));

    // The efficiency columns of all variants are highlighted.
    const auto ranges = table()->selectedRanges();
    // Asserted because the lines below read the first range; one range also means that the
    // highlight is a single block.
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_EQ(ranges[0].topRow(), 1);
    EXPECT_EQ(ranges[0].bottomRow(), 15);
    EXPECT_EQ(ranges[0].leftColumn(), 9);
    EXPECT_EQ(ranges[0].rightColumn(), 10);

    // A second OK is impossible until Clear.
    click(QStringLiteral("BB_Ok"));
    EXPECT_EQ(buttonStates(), kAfterRun);
}

TEST_F(MainWindow, Ok_Rejected_EmptiesRangeFieldsKeepsButtons) {
    open();
    // 21,5 is the first value tried that must be refused, and 21,49 further down must pass, which
    // pins the limit from both sides. The other changed field, 700, belongs to a range that is not
    // the argument here, so it must survive the rejection.
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("21,5"));
    setText(QStringLiteral("LbEd_TppMax"), QStringLiteral("700"));
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral(" Неверено задан диапазон изменения Po"));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0max"))->text().isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->text().isEmpty());
    EXPECT_EQ(edit(QStringLiteral("LbEd_TppMax"))->text(), QStringLiteral("700"));
    EXPECT_EQ(buttonStates(), kAtStart);
    for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(1, c).isEmpty());
    // The axis title was set before the check.
    EXPECT_EQ(chart()->bottomTitle(), QStringLiteral(" Давление cвежего пара, МПа"));

    // The emptied fields now stop the next run at the conversion.
    messages.clear();
    // An empty field fails when its text is turned into a number, before any range check, so the
    // message differs from the first one and carries the program's name as its title.
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("'' is not a valid floating point value"));
    EXPECT_EQ(messages[0].title, TerbaApplication::programName());
    EXPECT_EQ(buttonStates(), kAtStart);

    // 21,49 passes.
    messages.clear();
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("21,49"));
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("6"));
    click(QStringLiteral("BB_Ok"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(buttonStates(), kAfterRun);
}

TEST_F(MainWindow, Ok_SwappedPoBounds_FocusGoesToPoMin) {
    openShown();
    // The maximum is still 8, so a minimum of 9 puts the bounds the wrong way round while both
    // values are acceptable on their own.
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("9"));
    // The focus is first put on an unrelated field; otherwise the last check could pass without
    // the run having moved it.
    edit(QStringLiteral("LbEd_KPDoiW"))->setFocus();
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral(" Перепутаны границы диапазона изменения аргумента"));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->text().isEmpty());
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0max"))->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("LbEd_P0min")));
}

// An efficiency typed as per cent: the message names the field's caption,
// nothing is emptied, the focus goes to the field and the run ends.
TEST_F(MainWindow, Ok_EfficiencyAboveOne_FocusOnTheFieldNothingEmptied) {
    openShown();
    setText(QStringLiteral("LbEd_KPDoiW"), QStringLiteral("85"));
    // Puts the focus elsewhere, so that finding it on LbEd_KPDoiW afterwards is the work of the
    // failed check.
    edit(QStringLiteral("LbEd_Pk"))->setFocus();
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Значение КПДoi(вд) должно быть больше 0 и не больше 1"));
    EXPECT_EQ(edit(QStringLiteral("LbEd_KPDoiW"))->text(), QStringLiteral("85"));
    EXPECT_EQ(edit(QStringLiteral("LbEd_P0max"))->text(), QStringLiteral("8"));
    EXPECT_EQ(edit(QStringLiteral("LbEd_P0min"))->text(), QStringLiteral("6"));
    EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("LbEd_KPDoiW")));
    EXPECT_EQ(buttonStates(), kAtStart);
    for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(1, c).isEmpty());
}

// All fields are converted before the first cell is written, even those the chosen scheme does not
// use. Two separators make the text unreadable as a number, and the message quotes it as it was
// typed.
TEST_F(MainWindow, Ok_UnusedFieldNotANumber_StopsRunBeforeAnyCell) {
    open();
    // Typed with the locale's separator; Rankine never uses Pq.
    setText(QStringLiteral("LbEd_Pq"), testsupport::localNumber(QStringLiteral("8,5,1")));
    click(QStringLiteral("BB_Ok"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              testsupport::localNumber(QStringLiteral("'8,5,1'")) + QStringLiteral(" is not a valid floating point value"));
    EXPECT_EQ(messages[0].title, TerbaApplication::programName());
    EXPECT_EQ(buttonStates(), kAtStart);
    for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(1, c).isEmpty());
}

// Scheme 4 with the separator above the fresh-steam pressure: every variant
// meets superheated steam at the separator, shows the message and computes
// nothing; the run still ends normally and Line leaves those values out.
TEST_F(MainWindow, Ok_SeparatorMessagePerVariant_NotComputedSkippedByLine) {
    open();
    pick(QStringLiteral("RB_C"));
    // Picked after the scheme, because a scheme choice can bring its own argument, as RB_CPP2 does
    // with RB_Pq. The asserts below confirm the starting point before any value is typed.
    pick(QStringLiteral("Rb_P0"));
    ASSERT_EQ(w->selection().schemeKind(), 4);
    ASSERT_EQ(w->selection().argumentKind(), 1);
    // Po runs from 1 to 1,5 while the separating pressure keeps its start value of 2, so the
    // condition holds for every one of the fifteen variants and fifteen messages follow.
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("1"));
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("1,5"));
    click(QStringLiteral("BB_Ok"));

    ASSERT_EQ(messages.size(), 15u);
    for (const Message& m : messages) EXPECT_EQ(m.text, QStringLiteral("Ошибка в задании Pразд. Перед сепаратором перегретый пар "));
    EXPECT_EQ(buttonStates(), kAfterRun);
    for (int r = 1; r <= 15; ++r) {
        EXPECT_EQ(cell(r, 4), QStringLiteral("2,000"));
        EXPECT_TRUE(cell(r, 9).isEmpty()) << r;   // not computed
        EXPECT_TRUE(cell(r, 10).isEmpty()) << r;
        EXPECT_EQ(cell(r, 12), QStringLiteral("0,000"));  // no IP cylinder
    }

    click(QStringLiteral("BtLine"));
    // The scheme's own curve has no values and so no points and no maximum, while the reference
    // curve is computed independently of the separator and keeps all fifteen.
    EXPECT_EQ(chart()->series1()->count(), 0);
    EXPECT_EQ(chart()->series2()->count(), 15);
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text().isEmpty());
    EXPECT_FALSE(child<QLabel>(QStringLiteral("Lb_MaxKPDr"))->text().isEmpty());
}

// A property function called outside its range (steam above 1000 °C): the
// unit's own message, the inputs written, the results untouched, the buttons
// as they were; the program goes on and the next run works.
TEST_F(MainWindow, Ok_PropertyFailure_ReportedAndProgramGoesOn) {
    open();
    // Superheated steam has to come first: under dry saturated steam the T0 argument is disabled
    // and the second pick would do nothing.
    pick(QStringLiteral("RB_X02"));
    pick(QStringLiteral("RB_T0"));
    ASSERT_EQ(w->selection().argumentKind(), 2);
    // From 450 to 1100 in 14 equal steps, one step is about 46,4, so variant 12 lies near 961 and
    // variant 13 near 1007. The range itself is accepted and the failure comes only from within
    // the calculation.
    setText(QStringLiteral("LbEd_T0max"), QStringLiteral("1100"));
    // A marker in a result cell. If the failed run wrote or cleared results, this text would be
    // gone; an empty cell could not show a clearing.
    table()->item(3, 9)->setText(QStringLiteral("typed"));
    click(QStringLiteral("BB_Ok"));

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, TerbaApplication::programName());
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("ЗА ПРЕДЕЛАМИ ДОПУСТИМЫХ ЗНАЧЕНИЙ"))) << messages[0].text.toStdString();
    EXPECT_EQ(buttonStates(), kAtStart);
    EXPECT_EQ(cell(15, 2), QStringLiteral("1100,0"));  // inputs written
    EXPECT_EQ(cell(1, 2), QStringLiteral("450,0"));
    EXPECT_EQ(cell(3, 9), QStringLiteral("typed"));     // results keep their texts
    EXPECT_TRUE(cell(1, 10).isEmpty());

    messages.clear();
    setText(QStringLiteral("LbEd_T0max"), QStringLiteral("600"));
    click(QStringLiteral("BB_Ok"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(buttonStates(), kAfterRun);
    EXPECT_EQ(cell(15, 2), QStringLiteral("600,0"));
}

// The switches change what the next run hands to the calculators: the same
// results as a run made directly with those values.
TEST_F(MainWindow, Switches_TakeEffectOnNextRun) {
    open();
    // Runs the study without the window. Only the two switch values are set and everything else
    // keeps the defaults of StudyInput, so the comparison holds only while those defaults match
    // the window's start values.
    auto expected = [](double wetness, double pump) {
        study::StudyInput in;
        in.selection.WetnessCoef = wetness;
        in.selection.PumpWork = pump;
        study::StudyResult r;
        study::runStudy(in, ",", r);
        return r;
    };
    const study::StudyResult dryOff = expected(0.0, 1.0);
    const study::StudyResult pumpOff = expected(1.2, 0.0);
    const study::StudyResult both = expected(1.2, 1.0);
    // Makes sure that each switch changes the result it is compared by: KPDi for wetness, KPDt for
    // pump work. Without this difference the loops below would pass even if the switches did
    // nothing. Variant 8 is the middle one.
    ASSERT_NE(dryOff.KPDi[8], both.KPDi[8]);
    ASSERT_NE(pumpOff.KPDt[8], both.KPDt[8]);

    pick(QStringLiteral("RG_WL_1"));
    EXPECT_EQ(w->wetnessCoef(), 0.0);
    click(QStringLiteral("BB_Ok"));
    // Exact equality is meant: the same inputs go through the same calculation, so no rounding
    // tolerance is needed.
    for (int v = 1; v <= 15; ++v) EXPECT_EQ(w->result().KPDi[v], dryOff.KPDi[v]) << v;

    // Clear is needed before each further run, because OK is disabled after a finished one. It
    // leaves the switches alone, so they are set back by hand.
    click(QStringLiteral("Bt_Clear"));
    pick(QStringLiteral("RG_WL_0"));
    pick(QStringLiteral("RG_Nas_1"));
    EXPECT_EQ(w->wetnessCoef(), 1.2);
    EXPECT_EQ(w->pumpWork(), 0.0);
    click(QStringLiteral("BB_Ok"));
    for (int v = 1; v <= 15; ++v) EXPECT_EQ(w->result().KPDt[v], pumpOff.KPDt[v]) << v;

    click(QStringLiteral("Bt_Clear"));
    // With both switches back in their first position the results must equal the default run,
    // which shows that nothing of the earlier settings is left over.
    pick(QStringLiteral("RG_Nas_0"));
    click(QStringLiteral("BB_Ok"));
    for (int v = 1; v <= 15; ++v) {
        EXPECT_EQ(w->result().KPDt[v], both.KPDt[v]) << v;
        EXPECT_EQ(w->result().KPDi[v], both.KPDi[v]) << v;
    }
}

// --- Line, Scheme, Clear ------------------------------------------------------------

TEST_F(MainWindow, LineSchemeLineClear_FollowTheButtonTable) {
    open();
    click(QStringLiteral("BB_Ok"));
    const study::StudyResult& r = w->result();
    click(QStringLiteral("BtLine"));
    EXPECT_EQ(buttonStates(), "BB_Ok- Bt_Clear+ BtLine- BtSxem+ BtExcel+ ");
    EXPECT_TRUE(chart()->isVisibleTo(w.get()));
    EXPECT_FALSE(image()->isVisibleTo(w.get()));

    // Both curves in per cent, one point per variant; with the Rankine scheme
    // they coincide.
    QLineSeries* s1 = chart()->series1();
    QLineSeries* s2 = chart()->series2();
    EXPECT_EQ(s1->objectName(), QStringLiteral("Series1"));
    EXPECT_EQ(s2->objectName(), QStringLiteral("Series2"));
    ASSERT_EQ(s1->count(), 15);
    ASSERT_EQ(s2->count(), 15);
    // Seeds outside the possible values: an efficiency in per cent lies between 0 and 100, so the
    // first variant replaces both.
    double lo = 100, hi = 0;
    for (int v = 1; v <= 15; ++v) {
        // The series count from 0 and the results from 1, hence v - 1. The kept fraction is
        // multiplied by 100 for the chart, so 0.35 is drawn as 35.
        EXPECT_EQ(s1->at(v - 1), QPointF(r.X[v], 100.0 * *r.KPDt[v]));
        EXPECT_EQ(s2->at(v - 1), QPointF(r.X[v], 100.0 * *r.KPDtR[v]));
        lo = std::min(lo, 100.0 * *r.KPDt[v]);
        hi = std::max(hi, 100.0 * *r.KPDt[v]);
    }
    EXPECT_EQ(s1->pen().color(), QColor(Qt::red));
    EXPECT_EQ(s2->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(s1->pen().width(), 2);
    EXPECT_FALSE(s1->pointsVisible());

    // Maxima with two decimals; the efficiency rises with Po, so the maximum
    // is the last variant's.
    EXPECT_EQ(testsupport::inRussianWriting(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text()), commaText(hi, 2));
    EXPECT_EQ(testsupport::inRussianWriting(child<QLabel>(QStringLiteral("Lb_MaxKPDr"))->text()), commaText(hi, 2));
    EXPECT_DOUBLE_EQ(hi, 100.0 * *r.KPDt[15]);

    // Left axis: a tenth of the spread beyond either end.
    QCategoryAxis* y = chart()->leftAxis();
    // With values from 40 to 42, say, the margin is 0.2 and the axis runs from 39.8 to 42.2.
    const double margin = (hi - lo) / 10.0;
    EXPECT_NEAR(y->min(), lo - margin, 1e-9);
    EXPECT_NEAR(y->max(), hi + margin, 1e-9);
    EXPECT_EQ(y->titleText(), QStringLiteral("Термический КПД, %"));
    ASSERT_GE(y->categoriesLabels().size(), 3);
    // Labels carry at most four decimals and no trailing zeros: "41,5" and "41" match, "41,50" and
    // "41," do not. The bottom axis follows the same rule with at most three decimals.
    for (const QString& label : y->categoriesLabels())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(,\\d{0,3}[1-9])?$")).match(testsupport::inRussianWriting(label)).hasMatch()) << label.toStdString();
    QCategoryAxis* x = chart()->bottomAxis();
    // The bottom axis has no margin; it starts and ends exactly at the first and last argument
    // value.
    EXPECT_DOUBLE_EQ(x->min(), 6.0);
    EXPECT_DOUBLE_EQ(x->max(), r.X[15]);
    EXPECT_TRUE(x->categoriesLabels().contains(QStringLiteral("7")));
    for (const QString& label : x->categoriesLabels())
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+(,\\d{0,2}[1-9])?$")).match(testsupport::inRussianWriting(label)).hasMatch()) << label.toStdString();

    // Copies of the points and the axis range, taken before the second drawing so that there is
    // something fixed to compare it with.
    const QList<QPointF> firstDrawing = s1->points();
    const std::pair<double, double> firstRange{y->min(), y->max()};
    click(QStringLiteral("BtSxem"));
    EXPECT_EQ(buttonStates(), "BB_Ok- Bt_Clear+ BtLine+ BtSxem- BtExcel+ ");
    EXPECT_FALSE(chart()->isVisibleTo(w.get()));
    EXPECT_TRUE(image()->isVisibleTo(w.get()));

    // A value typed into the table changes nothing in the chart.
    table()->item(1, 9)->setText(QStringLiteral("0,9999"));
    click(QStringLiteral("BtLine"));
    EXPECT_EQ(s1->points(), firstDrawing);
    EXPECT_EQ(std::make_pair(y->min(), y->max()), firstRange);

    // Read before Clear, since the text must be the same afterwards.
    const QString maxText = child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text();
    click(QStringLiteral("Bt_Clear"));
    EXPECT_EQ(buttonStates(), kAtStart);
    EXPECT_TRUE(image()->isVisibleTo(w.get()));
    EXPECT_FALSE(chart()->isVisibleTo(w.get()));
    for (int row = 1; row <= 15; ++row) {
        EXPECT_EQ(cell(row, 0), QString::number(row));
        for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(row, c).isEmpty()) << row << "," << c;
    }
    EXPECT_EQ(cell(0, 9), QStringLiteral("КПДt,%"));
    // Clear keeps the series, the maxima boxes and the axis title.
    EXPECT_TRUE(w->result().KPDt[15].has_value());
    EXPECT_EQ(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text(), maxText);
    EXPECT_EQ(chart()->bottomTitle(), QStringLiteral(" Давление cвежего пара, МПа"));
}

// Every variant the same: the left axis would have no height, so it spans 1 %
// of the value either side.
TEST_F(MainWindow, Line_AllValuesEqual_AxisWidenedAroundValue) {
    open();
    // Equal bounds are accepted as a range; only a minimum above the maximum counts as swapped.
    // All fifteen variants then have the same argument and the same efficiency.
    setText(QStringLiteral("LbEd_P0min"), QStringLiteral("7"));
    setText(QStringLiteral("LbEd_P0max"), QStringLiteral("7"));
    click(QStringLiteral("BB_Ok"));
    click(QStringLiteral("BtLine"));
    const double value = 100.0 * *w->result().KPDt[1];
    QCategoryAxis* y = chart()->leftAxis();
    // For a value of 40 the axis would run from 39.6 to 40.4. The bottom axis widens in the same
    // way: 7 gives 6,93 to 7,07.
    EXPECT_NEAR(y->min(), value * 0.99, 1e-9);
    EXPECT_NEAR(y->max(), value * 1.01, 1e-9);
    EXPECT_GE(y->categoriesLabels().size(), 2);
    QCategoryAxis* x = chart()->bottomAxis();
    EXPECT_NEAR(x->min(), 6.93, 1e-9);
    EXPECT_NEAR(x->max(), 7.07, 1e-9);
}

// --- selection through the controls ------------------------------------------------

TEST_F(MainWindow, SchemeChoice_DrivesFieldsAndPicture) {
    open();
    pick(QStringLiteral("RB_CPP2"));
    EXPECT_EQ(w->selection().schemeKind(), 7);
    // Choosing this scheme also selects its own argument, Pq, so the Pq range fields replace the
    // single field below.
    EXPECT_TRUE(radio(QStringLiteral("RB_Pq"))->isChecked());
    EXPECT_TRUE(shownPicture(7));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_Pq"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_PqMin"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_PqMin"))->isEnabled());
    for (const char* n : {"LbEd_KPDoiW", "LbEd_KPDoiS", "LbEd_KPDoiN", "LbEd_KPDnas", "LbEd_dPspp",
                          "LbEd_dPspp2", "LbEd_dTspp", "LbEd_dTspp2"})
        EXPECT_TRUE(edit(QString::fromLatin1(n))->isEnabled()) << n;
    EXPECT_FALSE(radio(QStringLiteral("RB_Tpp"))->isEnabled());

    // The user's own argument survives a click on the selected scheme.
    pick(QStringLiteral("RB_Prasd"));
    pick(QStringLiteral("RB_CPP2"));
    EXPECT_TRUE(radio(QStringLiteral("RB_Prasd"))->isChecked());
    EXPECT_EQ(w->selection().argumentKind(), 4);

    // A disabled choice cannot be picked.
    pick(QStringLiteral("RB_GPP"));
    EXPECT_EQ(w->selection().schemeKind(), 7);

    // Choices change neither the buttons nor the visible area.
    EXPECT_EQ(buttonStates(), kAtStart);
    EXPECT_TRUE(image()->isVisibleTo(w.get()));

    // Superheated steam: back to Rankine and Po, and picture 1 again.
    pick(QStringLiteral("RB_X02"));
    EXPECT_EQ(w->selection().schemeKind(), 1);
    EXPECT_TRUE(radio(QStringLiteral("RB_REN"))->isChecked());
    EXPECT_TRUE(radio(QStringLiteral("Rb_P0"))->isChecked());
    EXPECT_TRUE(shownPicture(1));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_T0"))->isEnabled());
    EXPECT_FALSE(radio(QStringLiteral("RB_CPP2"))->isEnabled());
    EXPECT_TRUE(messages.empty());
}

TEST_F(MainWindow, ArgumentGroupFreeArea_ShowsPoField) {
    openShown();
    auto* group = child<QGroupBox>(QStringLiteral("GB_Argument"));
    const QPoint free(group->width() - 6, group->height() / 2);
    // Confirms that no control lies at this point, so the click reaches the group box itself and
    // not a radio button.
    ASSERT_EQ(group->childAt(free), nullptr);
    QTest::mouseClick(group, Qt::LeftButton, {}, free);
    // The click swaps the Po range for the single Po field but leaves the argument as it was, so
    // what is on show and what the model has selected differ from here on.
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
    EXPECT_EQ(w->selection().argumentKind(), 1);

    // Another argument is chosen in between because Po is still the checked button; picking it
    // again after Pk is a real change and brings the range fields back.
    pick(QStringLiteral("RB_Pk"));
    pick(QStringLiteral("Rb_P0"));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
}

// A press on the free area that the user drags off the group before letting
// go is no click: the Po range stays on show.
TEST_F(MainWindow, ArgumentGroupFreeArea_ReleasedOutside_IsNoClick) {
    openShown();
    auto* group = child<QGroupBox>(QStringLiteral("GB_Argument"));
    const QPoint free(group->width() - 6, group->height() / 2);
    ASSERT_EQ(group->childAt(free), nullptr);
    QTest::mousePress(group, Qt::LeftButton, {}, free);
    // Released 40 pixels beyond the right edge. The action belongs to a full click, with press and
    // release both inside the group.
    QTest::mouseRelease(group, Qt::LeftButton, {}, QPoint(group->width() + 40, group->height() / 2));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0max"))->isVisibleTo(w.get()));
}

TEST_F(MainWindow, MissingPicture_NamedInMessage_RestOfActionRuns) {
    // The path is relative and works because SetUp made the scratch directory current. Only
    // picture 7 is missing, so opening the window raises no message and the one that follows
    // belongs to the scheme choice.
    ASSERT_TRUE(QFile::remove(QStringLiteral("Ris_SXEM/Sx7B.bmp")));
    open();
    EXPECT_TRUE(messages.empty());
    pick(QStringLiteral("RB_CPP2"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Ris_SXEM/Sx7B.bmp"))) << messages[0].text.toStdString();
    // The previous picture is taken away when loading fails, so the window does not show scheme 1
    // under scheme 7.
    EXPECT_TRUE(image()->pixmap().isNull());
    EXPECT_EQ(w->selection().argumentKind(), 8);
    EXPECT_TRUE(edit(QStringLiteral("LbEd_dTspp2"))->isEnabled());
}

TEST_F(MainWindow, NoPicturesAtAll_StartUpStillCompletes) {
    ASSERT_TRUE(QDir(QStringLiteral("Ris_SXEM")).removeRecursively());
    open();
    // A single message, for the picture of the start scheme. The checks below take one item from
    // each later part of the start-up: field texts, the last table header and the enabled states.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QStringLiteral("Ris_SXEM/Sx1B.bmp")));
    EXPECT_EQ(edit(QStringLiteral("LbEd_Pq"))->text(), QStringLiteral("4,497"));
    EXPECT_EQ(cell(0, 13), QStringLiteral("Yк.нд"));
    EXPECT_FALSE(edit(QStringLiteral("LbEd_T0"))->isEnabled());
}

#ifdef TERBA_STAGE_DIR
// The nine pictures the build renders beside the program are real bitmaps,
// one of its own for each scheme, and the scheme action shows them.
TEST_F(MainWindow, StagedPictures_ShownForEveryScheme) {
    // Replaces the scratch directory chosen by SetUp. TearDown still returns to the directory that
    // was current before the test.
    QDir::setCurrent(QStringLiteral(TERBA_STAGE_DIR));
    open();
    std::vector<QImage> seen;
    // Compares each picture with all those seen before, so nine calls prove nine different images.
    // An assert inside ends only this call; the test goes on with the next scheme.
    auto check = [&](int scheme) {
        EXPECT_EQ(w->selection().schemeKind(), scheme);
        const QPixmap p = image()->pixmap();
        ASSERT_FALSE(p.isNull()) << scheme;
        // The generated test pictures are 60 pixels wide, so this also rules out that one of them
        // was loaded by mistake.
        EXPECT_GE(p.width(), 200) << scheme;
        const QImage img = p.toImage();
        for (const QImage& other : seen) EXPECT_NE(img, other) << scheme;
        seen.push_back(img);
    };
    check(1);
    // These schemes are available with dry saturated steam. Schemes 2 and 3 are disabled there and
    // follow after the change to superheated steam, which first falls back to scheme 1, already
    // checked above.
    for (auto [name, scheme] : {std::pair{"RB_C", 4}, std::pair{"RB_C2", 5}, std::pair{"RB_CPP", 6},
                                std::pair{"RB_CPP2", 7}, std::pair{"RB_GPP1", 8}, std::pair{"RadioButton1", 9}}) {
        pick(QString::fromLatin1(name));
        check(scheme);
    }
    pick(QStringLiteral("RB_X02"));
    pick(QStringLiteral("RB_GPP"));
    check(2);
    pick(QStringLiteral("RB_GPP2"));
    check(3);
    // The text after << is evaluated only when the check fails, that is, when the list has a first
    // message to quote.
    EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
}

// The bitmaps are made at the size of the picture area, so that the first
// paint shows them as drawn instead of scaling them.
TEST_F(MainWindow, StagedPictures_FitThePictureAreaUnscaled) {
    QDir::setCurrent(QStringLiteral(TERBA_STAGE_DIR));
    open();
    ASSERT_FALSE(image()->pixmap().isNull());
    // Measured against the area inside the label's frame, where the picture is painted, not
    // against the label's outer size.
    EXPECT_EQ(image()->pixmap().size(), image()->contentsRect().size());
}
#endif

// --- focus checks -------------------------------------------------------------------

TEST_F(MainWindow, NvarLosesFocus_ChecksCount) {
    openShown();
    QLineEdit* nvar = edit(QStringLiteral("LbEd_Nvar"));
    QLineEdit* other = edit(QStringLiteral("LbEd_KPDoiW"));
    // Moves the focus into the field and out again, as the Tab key would. The short wait lets the
    // event loop deliver what the check has queued before messages and focus are examined.
    auto leave = [&] {
        nvar->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    };

    leave();
    EXPECT_TRUE(messages.empty());  // "15" passes

    // The field is read-only for the user, but setText still changes it, which is how the test
    // brings in a bad count.
    nvar->setText(QStringLiteral("1"));
    leave();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("  Ошибка в поле Nвар"));
    EXPECT_TRUE(messages[0].title.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nvar);

    messages.clear();
    nvar->setText(QString());
    leave();
    // An empty text gives two messages, and their order is part of the check: first the field
    // error, then the failed conversion to an integer.
    ASSERT_EQ(texts(), (std::vector<QString>{QStringLiteral("  Ошибка в поле Nвар"),
                                             QStringLiteral("'' is not a valid integer value")}));
    EXPECT_EQ(QApplication::focusWidget(), nvar);
}

TEST_F(MainWindow, P0maxLosesFocus_ChecksPoField) {
    openShown();
    QLineEdit* p0max = edit(QStringLiteral("LbEd_P0max"));
    QLineEdit* p0 = edit(QStringLiteral("LbEd_P0"));
    QLineEdit* other = edit(QStringLiteral("LbEd_Pk"));
    // Leaves LbEd_P0max, but the text that gets checked is the one in LbEd_P0, so the test changes
    // p0 and not the field losing the focus.
    auto leave = [&] {
        p0max->setFocus(Qt::TabFocusReason);
        other->setFocus(Qt::TabFocusReason);
        QTest::qWait(10);
    };

    leave();
    EXPECT_TRUE(messages.empty());

    // The Po field is hidden while its range is shown: the box, and the focus
    // stays where the user put it.
    p0->setText(QString());
    leave();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Поле не может быть пустым"));
    EXPECT_EQ(messages[0].title, QStringLiteral("Ошибка"));
    EXPECT_EQ(QApplication::focusWidget(), other);

    // After a click on the free area of the argument group the Po field is on
    // show next to its range fields' place, and the focus goes there. The
    // range fields are hidden then, so the check is called directly.
    messages.clear();
    auto* group = child<QGroupBox>(QStringLiteral("GB_Argument"));
    QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(group->width() - 6, group->height() / 2));
    // A hidden field cannot take the focus, so this has to hold before the check is called, or the
    // focus expectation below would mean nothing.
    ASSERT_TRUE(p0->isVisible());
    w->LbEd_P0maxExit();
    QTest::qWait(10);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), p0);
}

}  // namespace
