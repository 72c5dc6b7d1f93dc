// The main window as it opens: its buttons, table, picture, fields, switches
// and hints, the controls that show the selection, the layout and the
// captions of the choices.
#include "MainWindowFixture.h"

#include "study/Fields.h"
#include "study/WindowTexts.h"

#include <set>

namespace mainwindow_test {
namespace {

// Everything here is read straight after open(), with no control used, so the expected values are
// the start state itself. EXPECT checks carry on after a failure, but the two ASSERT checks on the
// table's size end the test, because the lines after them reach into fixed rows and columns.
TEST_F(MainWindow, StartUp_WindowButtonsTableAndPicture) {
    open();
    EXPECT_EQ(w->objectName(), QStringLiteral("fmTERBA"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Лабораторная работа \"Исследование экономичности циклов ПТУ\""));
    // With the minimum equal to the maximum the user cannot resize the window. The size holds only
    // where the screen has room for it, which is why OffscreenScreen.h exists.
    EXPECT_EQ(w->minimumSize(), QSize(1431, 977));
    EXPECT_EQ(w->maximumSize(), QSize(1431, 977));
    EXPECT_TRUE(messages.empty());

    EXPECT_EQ(buttonStates(), kAtStart);
    for (const char* n : {"BitHELP", "Bt_Control", "BitBtn3"}) EXPECT_TRUE(button(QString::fromLatin1(n))->isEnabled()) << n;
    // The rows stand in screen order, because the loop compares each button's x with the one
    // before. A new button has to be entered at the place where it stands, not at the end.
    const char* captions[][2] = {{"BB_Ok", "OK"},     {"Bt_Clear", "Clear"}, {"BtLine", "Line"},
                                 {"BtSxem", "Scheme"}, {"BtExcel", "Excel"}, {"BitHELP", "Help"},
                                 {"Bt_Control", "Test"}, {"BitBtn3", "Close"}};
    // Starting at -1 lets a first button at x = 0 pass the strict comparison.
    int lastX = -1;
    for (auto& [name, caption] : captions) {
        QPushButton* b = button(QString::fromLatin1(name));
        // Qt keeps the shortcut mark '&' in text(), so it is taken out of the returned copy before
        // comparing. The button itself is not changed.
        EXPECT_EQ(b->text().remove(QLatin1Char('&')), QString::fromLatin1(caption));
        EXPECT_GT(b->x(), lastX) << name << " stands left to right";
        lastX = b->x();
    }

    // isVisibleTo() asks whether the widget would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_TRUE(image()->isVisibleTo(w.get()));
    EXPECT_FALSE(chart()->isVisibleTo(w.get()));
    EXPECT_TRUE(shownPicture(1));
    // Chart and picture share one rectangle, so showing one in place of the other moves nothing.
    // Just one of them may be visible at a time here.
    EXPECT_EQ(chart()->geometry(), image()->geometry());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Lb_MaxKPD"))->text().isEmpty());
    EXPECT_TRUE(child<QLabel>(QStringLiteral("Lb_MaxKPDr"))->text().isEmpty());

    auto* label4 = child<QLabel>(QStringLiteral("Label4"));
    // The leading spaces and the line break belong to the caption, so trimming either in the
    // window fails this check.
    EXPECT_EQ(label4->text(), QStringLiteral("          КПД отсеков\nдля перегретого пара"));
    // pointSize() gives -1 for a font set in pixels, so this also requires the label's size to be
    // set in points. The table's font below is the other way round.
    EXPECT_EQ(label4->font().pointSize(), 10);
    EXPECT_EQ(label4->palette().color(QPalette::WindowText), QColor(Qt::white));

    QTableWidget* t = table();
    // Row 0 and column 0 are ordinary items that hold the captions and the row numbers, so 16 rows
    // are one row of headers and 15 of data.
    ASSERT_EQ(t->rowCount(), 16);
    ASSERT_EQ(t->columnCount(), 14);
    // Some headers mix alphabets, as "Pк" does with a Latin P and a Cyrillic к. Retyping one with
    // a look-alike letter makes the comparison fail although the text looks the same.
    const char* headers[] = {"N, вар", "Po,МПа", "To,гр", "Pк,МПа", "Pр,МПа", "Pр2,МПа", "Тпп,гр",
                             "Тпп2,гр", "Pq,МПа", "КПДt,%", "КПДi,%", "Yк.вд", "Yк.сд", "Yк.нд"};
    for (int c = 0; c < 14; ++c) EXPECT_EQ(cell(0, c), QString::fromUtf8(headers[c])) << c;
    // A data row starts with nothing but its number: the other 13 columns must be empty in each of
    // the 15 rows.
    for (int r = 1; r <= 15; ++r) {
        EXPECT_EQ(cell(r, 0), QString::number(r));
        for (int c = 1; c < 14; ++c) EXPECT_TRUE(cell(r, c).isEmpty());
    }
    // Fixed cells are yellow and cannot be edited; the others can.
    EXPECT_EQ(t->item(0, 5)->background().color(), QColor(255, 255, 0));
    // Cell (0, 5) stands for the header row and (7, 0) for the number column, while (3, 9) below
    // is the sample of an editable data cell.
    EXPECT_EQ(t->item(7, 0)->background().color(), QColor(255, 255, 0));
    EXPECT_FALSE(t->item(0, 5)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(t->item(3, 9)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(t->font().pixelSize(), 17);
    // QFontInfo reports the font really used after substitution. Asking it on both sides keeps the
    // test passing on a machine without Times New Roman, where both requests fall back alike.
    EXPECT_EQ(QFontInfo(t->font()).family(), QFontInfo(QFont(QStringLiteral("Times New Roman"))).family());
    // Every header fits its column.
    const QFontMetrics fm(t->font());
    // The column needs 6 pixels beyond the text: a header 40 pixels wide asks for a column of at
    // least 46.
    for (int c = 0; c < 14; ++c) EXPECT_LE(fm.horizontalAdvance(cell(0, c)) + 6, t->columnWidth(c)) << c;
}

// The window shows its fixed texts as the study's window texts hold them,
// which the browser page renders too.
TEST_F(MainWindow, StartUp_FixedTextsAreTheStudysWindowTexts) {
    // The other start-up tests spell the captions out; this one compares them with the shared
    // constants, so a text changed on one side alone fails here.
    open();
    namespace wt = study::window;
    // The captions are UTF-8 and would be garbled by fromLatin1(), which is used below just for
    // control names, where plain ASCII is enough.
    const auto text = [](const char* t) { return QString::fromUtf8(t); };
    // For the last two groups the table gives the object name as well as the title, so the control
    // strings in kSwitches must match the names of the group boxes.
    const std::pair<const char*, const char*> groups[] = {{"GB_FreshSteam", wt::kFreshSteamGroup},
                                                          {"GB_Scheme", wt::kSchemeGroup},
                                                          {"GB_Argument", wt::kArgumentGroup},
                                                          {wt::kSwitches[0].control, wt::kSwitches[0].caption},
                                                          {wt::kSwitches[1].control, wt::kSwitches[1].caption}};
    for (const auto& [name, title] : groups)
        EXPECT_EQ(child<QGroupBox>(QString::fromLatin1(name))->title(), text(title)) << name;
    for (const wt::ChoiceText& c : wt::kFreshSteamChoices)
        EXPECT_EQ(radio(QString::fromLatin1(c.control))->text(), text(c.caption)) << c.control;
    // A switch's buttons are named after its group and their index, so item 1 of RG_WL is RG_WL_1.
    // The two item captions are shared by the switches.
    for (const wt::ChoiceText& s : wt::kSwitches)
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(radio(QStringLiteral("%1_%2").arg(QString::fromLatin1(s.control)).arg(i))->text(),
                      text(wt::kSwitchItems[i]))
                << s.control << i;
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label4"))->text(), text(wt::kEfficiencyFieldsCaption));
    EXPECT_EQ(child<QLabel>(QStringLiteral("Label_Results"))->text(), text(wt::kResultsTitle));
    EXPECT_EQ(button(QStringLiteral("BtAddReport"))->text().remove(QLatin1Char('&')), text(wt::kAddToReport));
    // The middle column below Label4 stands in the order the texts give.
    int lastY = child<QLabel>(QStringLiteral("Label4"))->y();
    // lastY starts at the label, so the first field is checked against the label and each later
    // one against the field above it.
    for (const study::Field f : wt::kMiddleFields) {
        // The length is passed with the pointer, so building the name does not depend on a
        // terminating null.
        const QLineEdit* e = edit(QString::fromLatin1(study::fieldName(f).data(), study::fieldName(f).size()));
        EXPECT_GT(e->y(), lastY) << study::fieldName(f);
        lastY = e->y();
    }
}

TEST_F(MainWindow, StartUp_FieldsSwitchesAndHints) {
    open();
    // Values are compared as text, decimal comma included: "0,85" would not match "0.85", nor "6"
    // match "6,0".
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
    // Fields hidden at the start, such as LbEd_P0, are read too, so the values that appear under
    // other choices are already covered here.
    for (auto& [name, text] : texts) EXPECT_EQ(edit(QString::fromLatin1(name))->text(), QString::fromUtf8(text)) << name;
    EXPECT_TRUE(edit(QStringLiteral("LbEd_Nvar"))->isReadOnly());

    // Hints are matched to the character, including the double space in the one for LbEd_T0.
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
    // These are the numbers the window gives with both switches at item 0. EXPECT_EQ on doubles
    // allows no rounding, so a 1.2 reached by inexact arithmetic or held as a float would fail.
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
    // The index is cast straight to the enum, so its values must run without gaps from 0 to
    // kChoiceCount - 1; the field loop below needs the same of Field.
    for (int i = 0; i < study::kChoiceCount; ++i) {
        const auto c = static_cast<Choice>(i);
        // The model's name for a choice doubles as the button's object name, so renaming one side
        // alone breaks the lookup.
        QRadioButton* b = radio(QString::fromLatin1(study::choiceName(c).data()));
        EXPECT_EQ(b->isEnabled(), m.enabled(c)) << study::choiceName(c);
        EXPECT_EQ(b->isChecked(), m.selected(c)) << study::choiceName(c);
    }
    for (int i = 0; i < study::kFieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        const QString name = QString::fromLatin1(study::fieldName(f).data());
        QLineEdit* e = edit(name);
        // A field's label is found by its name plus a suffix, so LbEd_P0 has LbEd_P0_Label. Both
        // must follow the same two flags, or a caption would stay behind when its field is hidden
        // or disabled.
        auto* label = child<QLabel>(name + QStringLiteral("_Label"));
        EXPECT_EQ(e->isEnabled(), m.enabled(f)) << name.toStdString();
        EXPECT_EQ(e->isVisibleTo(w.get()), m.shown(f)) << name.toStdString();
        EXPECT_EQ(label->isVisibleTo(w.get()), m.shown(f)) << name.toStdString();
        EXPECT_EQ(label->isEnabled(), m.enabled(f)) << name.toStdString();
    }
    // The loops prove just that controls and model agree. These fixed expectations catch a wrong
    // start state that both share.
    EXPECT_TRUE(radio(QStringLiteral("RB_REN"))->isChecked());
    EXPECT_TRUE(radio(QStringLiteral("Rb_P0"))->isChecked());
    EXPECT_TRUE(radio(QStringLiteral("RB_X01"))->isChecked());
    // Po is the argument at the start, so its single value gives way to the fields of its range.
    EXPECT_FALSE(edit(QStringLiteral("LbEd_P0"))->isVisibleTo(w.get()));
    EXPECT_TRUE(edit(QStringLiteral("LbEd_P0min"))->isVisibleTo(w.get()));
    // Dry saturated steam has its temperature set by its pressure, so To can be neither entered
    // nor chosen as the argument.
    EXPECT_FALSE(edit(QStringLiteral("LbEd_T0"))->isEnabled());
    EXPECT_FALSE(radio(QStringLiteral("RB_T0"))->isEnabled());
    EXPECT_FALSE(radio(QStringLiteral("RB_GPP"))->isEnabled());
}

// Nothing is clipped: every caption, label and button has the room its text
// needs, hidden ones included (they show under other choices), and every
// control lies inside the window.
TEST_F(MainWindow, Layout_EveryTextFitsItsControl) {
    // The window is shown first because Qt may not settle a layout before that, and sizes read
    // earlier need not be final.
    openShown();
    const QRect client(QPoint(0, 0), w->size());
    int checked = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const bool text = qobject_cast<QRadioButton*>(c) || qobject_cast<QPushButton*>(c) ||
                          (qobject_cast<QLabel*>(c) && c->objectName() != QStringLiteral("Image1"));
        if (!text || !c->parentWidget()) continue;
        const QString parent = c->parentWidget()->objectName();
        // The direct parent decides what counts. Widgets that Qt builds inside its own controls
        // are passed over, since their layout is not the window's.
        if (parent == QStringLiteral("Client") || parent == QStringLiteral("ButtonBar") ||
            qobject_cast<QGroupBox*>(c->parentWidget())) {
            EXPECT_GE(c->width(), c->sizeHint().width()) << c->objectName().toStdString();
            EXPECT_GE(c->height(), c->sizeHint().height()) << c->objectName().toStdString();
            // A widget's own position is relative to its parent, so it is mapped to the window
            // before the whole rectangle is compared.
            EXPECT_TRUE(client.contains(QRect(c->mapTo(w.get(), QPoint(0, 0)), c->size()))) << c->objectName().toStdString();
            ++checked;
        }
    }
    // This guards against an empty pass: if a container were renamed, the filter above would skip
    // its controls and find no fault. More than 59 must have been checked.
    EXPECT_GT(checked, 19 + 32 + 8);
    for (QGroupBox* g : w->findChildren<QGroupBox*>()) {
        EXPECT_GE(g->height(), g->sizeHint().height()) << g->objectName().toStdString();
        EXPECT_GE(g->width(), g->sizeHint().width()) << g->objectName().toStdString();
    }
}

TEST_F(MainWindow, Choices_CaptionsAndScreenOrder) {
    openShown();
    // The rows follow the screen, not the scheme numbers: RB_GPP1 stands sixth here although
    // choosing it gives scheme kind 8. Trailing spaces in the last two captions are part of the
    // text.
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
    for (auto* list : {&schemes[0], &arguments[0]}) {
        // The lists reach the loop as bare pointers without a length, so it is chosen here. A row
        // added to either list needs its count raised too.
        const int n = list == &schemes[0] ? 9 : 8;
        int lastY = -1;
        for (int i = 0; i < n; ++i) {
            QRadioButton* b = radio(QString::fromLatin1(list[i][0]));
            EXPECT_EQ(b->text(), QString::fromUtf8(list[i][1])) << list[i][0];
            // y() is relative to the parent, so this order means something only while the buttons
            // of one list share a parent.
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

}  // namespace
}  // namespace mainwindow_test

namespace mainwindow_test {
namespace {

// Narrower than its eleven buttons in one row, the window stands them in
// rows, left to right and top to bottom, each whole inside the window and
// none over another; as wide as its own size, in one row across the window.
TEST_F(MainWindow, ButtonBar_RowsAsTheWindowsWidthAllows) {
    const struct {
        int width;
        int rows;
    } cases[] = {{TfmTERBA::kClientWidth, 1}, {1000, 2}, {700, 2}, {420, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        openShown();
        // The window's limits are fixed at its own size and would hold back a plain resize().
        // setFixedSize() replaces both limits, so the narrow widths take effect.
        w->setFixedSize(c.width, 700);
        // Pending resize and layout events must run before the positions are read, or the buttons
        // might still stand as before.
        QApplication::processEvents();
        const QList<QPushButton*> buttons = child<QWidget>(QStringLiteral("ButtonBar"))->findChildren<QPushButton*>();
        ASSERT_EQ(buttons.size(), 11);
        // Each distinct y counts as one row, so buttons in the same row must share exactly the
        // same top.
        std::set<int> rows;
        QPoint last(-1, -1);
        for (const QPushButton* b : buttons) {
            const QRect r(b->mapTo(w.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(w->rect().contains(r)) << b->objectName().toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            // After a button at (300, 10), one at (400, 10) or (8, 50) is in order, while one at
            // (8, 10) is not. This also ties the order of the bar's children to the order on
            // screen.
            EXPECT_TRUE(r.y() > last.y() || (r.y() == last.y() && r.x() > last.x())) << b->objectName().toStdString();
            for (const QPushButton* other : buttons)
                if (other != b) {
                    // geometry() is relative to the parent, so the overlap check counts on the
                    // buttons sharing one.
                    EXPECT_FALSE(b->geometry().intersects(other->geometry()));
                }
            rows.insert(r.y());
            last = r.topLeft();
        }
        EXPECT_EQ(static_cast<int>(rows.size()), c.rows);
        if (c.width == TfmTERBA::kClientWidth) {
            // The row spans the window but for its margin and less than a gap.
            const QPushButton* right = buttons.back();
            // With a single row in checked order, the last button is the rightmost. Its right edge
            // may end at most 8 + 14 = 22 pixels short of the window's.
            EXPECT_GE(right->mapTo(w.get(), QPoint(right->width(), 0)).x(), c.width - 8 - 14);
        }
    }
}

}  // namespace
}  // namespace mainwindow_test
