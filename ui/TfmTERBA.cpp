#include "TfmTERBA.h"

#include "CycleDiagram.h"
#include "DataFiles.h"
#include "EfficiencyChart.h"
#include "ExergySweepWindow.h"
#include "Fonts.h"
#include "HeldCurvesControl.h"
#include "Messages.h"
#include "ReferenceDocs.h"
#include "ReportButton.h"
#include "ResultsTable.h"
#include "ScreenFit.h"
#include "SpreadsheetExport.h"
#include "TerbaApplication.h"
#include "TfmControl.h"

#include "cycles/Schemes.h"
#include "properties/Errors.h"
#include "study/RunMessages.h"
#include "study/StudyTexts.h"
#include "study/WindowTexts.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <vector>

using study::Choice;
using study::Field;

namespace {

// Left column, middle column and the results area, in client pixels.
constexpr int kMargin = 8;
constexpr int kLeftWidth = 380;
constexpr int kMiddleX = 400;
constexpr int kMiddleWidth = 152;
constexpr int kRightX = 564;
constexpr int kRightWidth = TfmTERBA::kClientWidth - kRightX - kMargin;
constexpr int kBarHeight = 40;
constexpr int kBarY = TfmTERBA::kClientHeight - kBarHeight - kMargin;
constexpr int kEditHeight = 24;

QString decimalSeparator() { return QLocale::system().decimalPoint(); }

// The schemes in the order of their places in the group; their codes follow
// the choice, not the place.
std::vector<const tabl1::SchemeInfo*> schemesOnScreen() {
    std::vector<const tabl1::SchemeInfo*> order;
    for (const tabl1::SchemeInfo& s : tabl1::schemes()) order.push_back(&s);
    std::sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->place < b->place; });
    return order;
}

// The table's headers: the variant number, then the result columns.
QString header(int column) {
    return QString::fromUtf8(column == 0 ? study::kVariantHeader : study::columnFormat(column).header);
}

// A usual text of each column, the variant number's first: no column is
// drawn narrower than its header or its sample. One sample per column, or
// the table does not compile.
constexpr const char* kColumnSamples[] = {"15",     "21,49",  "600,0",  "0,0100", "10,000",
                                          "0,200",  "600,0",  "600,0",  "4,497",  "0,3538",
                                          "0,3538", "-0,174", "-0,174", "-0,174"};
static_assert(std::size(kColumnSamples) == study::kResultColumns + 1);

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The text of a field that is not a number. A Russian student reads it in
// Russian with the field named by its caption; under any other locale it
// is the conversion's own text.
QString conversionText(const study::FieldConversionError& e, const QLocale& locale) {
    if (locale.language() != QLocale::Russian) return ui::failureText(e);
    namespace w = study::window;
    return QString::fromUtf8(w::kNotANumber)
        .arg(fromUtf8(study::fieldCaption(e.field())), fromUtf8(e.typed()),
             QString::fromUtf8(e.wholeNumber() ? w::kWholeNumberWanted : w::kNumberWanted));
}

}  // namespace

// Shows the moments of a run in the window as the run reaches them. The
// texts the calculators show are gathered, with the variant they came from,
// for one box when the run ends.
class TfmTERBA::RunView : public study::StudyObserver {
public:
    RunView(TfmTERBA& w, study::RunMessages& messages) : w_(w), messages_(messages) {}

    int variant() const { return variant_; }

    void selectEfficiencyColumns(int nvar) override {
        w_.StrG_ID->selectBlock(1, study::kKPDtColumn, std::min(nvar, study::kTableVariants),
                                study::kKPDiColumn);
    }
    void argumentTitle(const std::string& title) override { w_.Chart1->setBottomTitle(fromUtf8(title)); }
    void inputsReady(const study::StudyResult&, int nvar) override {
        w_.writeColumns(1, study::kFirstOutputColumn - 1, nvar);
    }
    void variantStarted(int v) override { variant_ = v; }
    // A calculator that shows a message returns at once: it stopped there.
    void calculatorMessage(const std::string& text) override { messages_.add(text, variant_, true); }
    void resultsReady(const study::StudyResult&, int nvar) override {
        w_.writeColumns(study::kFirstOutputColumn, study::kResultColumns, nvar);
        w_.markStoppedVariants(messages_);
    }

private:
    TfmTERBA& w_;
    study::RunMessages& messages_;
    int variant_ = 0;
};

TfmTERBA::TfmTERBA(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fmTERBA"));
    setWindowTitle(QStringLiteral("Лабораторная работа \"Исследование экономичности циклов ПТУ\""));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(ui::arial(14));

    report_ = new ui::ReportSession(this);
    buildControls();
    held_ = new HeldCurvesControl(Chart1, this);
    fitToScreen();
    // Fitted again when shown, and once the window manager has framed it.
    new ui::ScreenFit(this, [this] { fitToScreen(); });

    // 1. The caption over the efficiency fields.
    QFont f4 = Label4->font();
    f4.setPointSize(10);
    Label4->setFont(f4);
    QPalette p4 = Label4->palette();
    p4.setColor(QPalette::WindowText, Qt::white);
    Label4->setPalette(p4);
    Label4->setText(QString::fromUtf8(study::window::kEfficiencyFieldsCaption));

    // 2. Only OK of the run's buttons starts enabled.
    for (QPushButton* b : {Bt_Clear, BtLine, BtExcel, BtReport, BtSxem}) b->setEnabled(false);

    // 3. The picture, not the chart.
    showChart(false);

    // 4. The initial selection; its scheme action loads the first picture.
    model_.setPictureLoader([this](const std::string& file) { loadPicture(file); });
    model_.initialSelection();
    showSelection();

    // 5. Both switches on their first item.
    RG_Nas->findChild<QRadioButton*>(QStringLiteral("RG_Nas_0"))->setChecked(true);
    PumpWork_ = 1.0;
    RG_WL->findChild<QRadioButton*>(QStringLiteral("RG_WL_0"))->setChecked(true);
    WetnessCoef_ = 1.2;

    // 6. Headers and variant numbers.
    for (int c = 0; c <= study::kResultColumns; ++c) StrG_ID->setCellText(0, c, header(c));
    for (int r = 1; r <= study::kTableVariants; ++r) StrG_ID->setCellText(r, 0, QString::number(r));

    // 7. The field texts, last, so that no selection step can overwrite them.
    for (const auto& [field, text] : study::defaultFieldTexts()) edit(field)->setText(fromUtf8(text));

    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { ui::showHelp(this, 1); });
}

TfmTERBA::~TfmTERBA() = default;

void TfmTERBA::fitToScreen() {
    const QScreen* s = screen();
    if (!s) {
        setFixedSize(kClientWidth, kClientHeight);
        layOutBar();
        return;
    }
    const QRect avail = s->availableGeometry();
    // The frame the window manager adds; until it has framed the window,
    // room for a usual title bar and border.
    const QMargins margins = ui::frameOf(this);
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize fitted = QSize(kClientWidth, kClientHeight).boundedTo(avail.size() - frame);
    setFixedSize(fitted);
    layOutBar();
    const QSize outer = fitted + frame;
    move(avail.left() + std::max(0, (avail.width() - outer.width()) / 2),
         avail.top() + std::max(0, (avail.height() - outer.height()) / 2));
}

// --- construction -----------------------------------------------------------------

TfmTERBA::LabeledEdit TfmTERBA::makeField(Field field, QWidget* parent) {
    const study::FieldInfo& info = study::fieldInfo(field);
    const std::string_view control = study::fieldName(field);
    const QString name = QString::fromLatin1(control.data(), static_cast<qsizetype>(control.size()));
    LabeledEdit f;
    f.edit = new QLineEdit(parent);
    f.edit->setObjectName(name);
    if (info.hint) f.edit->setToolTip(QString::fromUtf8(info.hint));
    f.label = new QLabel(QString::fromUtf8(info.label), parent);
    f.label->setObjectName(name + QStringLiteral("_Label"));
    f.label->setBuddy(f.edit);
    f.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields_[static_cast<int>(field)] = f;
    // OK is the window's default button; a plain window has none, so Enter
    // (Return or the keypad's Enter) in a field presses it here.
    connect(f.edit, &QLineEdit::returnPressed, this, [this] {
        if (BB_Ok->isEnabled()) BB_Ok->click();
    });
    return f;
}

void TfmTERBA::buildControls() {
    // Everything but the bottom bar lies on one client surface of the
    // window's own size, shown through a scroll area: where the screen is
    // smaller than the window, the window fits the screen, the surface
    // scrolls and the bottom bar stays in view.
    client_ = new QWidget;
    client_->setObjectName(QStringLiteral("Client"));
    client_->setFixedSize(kClientWidth, kBarY);
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ClientScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidget(client_);
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("ButtonBar"));
    bar_->setFixedHeight(kClientHeight - kBarY);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(scroll_, 1);
    layout->addWidget(bar_);

    buildLeftColumn();
    buildMiddleColumn();
    buildResultsArea();
    buildBottomBar();
}

void TfmTERBA::buildLeftColumn() {
    auto addChoice = [this](Choice c, const QString& caption, QWidget* parent) {
        auto* b = new QRadioButton(caption, parent);
        b->setObjectName(QString::fromLatin1(study::choiceName(c).data(), static_cast<qsizetype>(study::choiceName(c).size())));
        choices_[static_cast<int>(c)] = b;
        connect(b, &QRadioButton::toggled, this, [this, c](bool on) {
            if (on && !showingSelection_) choose(c);
        });
        return b;
    };
    auto group = [this](const QString& name, const QString& title) {
        auto* g = new QGroupBox(title, client_);
        g->setObjectName(name);
        g->setFont(ui::arial(14, true));
        return g;
    };
    // Choices stand at their natural width, so a click beside a caption falls
    // on the group's free area.
    auto column = [](QGroupBox* g) {
        auto* l = new QVBoxLayout(g);
        l->setContentsMargins(10, 4, 10, 6);
        l->setSpacing(3);
        return l;
    };

    int y = 4;
    GB_FreshSteam = group(QStringLiteral("GB_FreshSteam"), QString::fromUtf8(study::window::kFreshSteamGroup));
    {
        auto* l = new QHBoxLayout(GB_FreshSteam);
        l->setContentsMargins(10, 4, 10, 6);
        const Choice kinds[] = {Choice::RB_X01, Choice::RB_X02};
        for (int k = 0; k < 2; ++k) {
            QRadioButton* b =
                addChoice(kinds[k], QString::fromUtf8(study::window::kFreshSteamChoices[k].caption), GB_FreshSteam);
            b->setFont(ui::arial(14));
            l->addWidget(b);
            l->addSpacing(30);
        }
        l->addStretch();
    }
    GB_FreshSteam->setGeometry(kMargin, y, kLeftWidth, GB_FreshSteam->sizeHint().height());
    y += GB_FreshSteam->height() + 4;

    GB_Scheme = group(QStringLiteral("GB_Scheme"), QString::fromUtf8(study::window::kSchemeGroup));
    {
        QVBoxLayout* l = column(GB_Scheme);
        for (const tabl1::SchemeInfo* s : schemesOnScreen()) {
            QRadioButton* b = addChoice(study::schemeChoice(s->code), QString::fromUtf8(s->caption), GB_Scheme);
            b->setFont(ui::arial(14));
            l->addWidget(b, 0, Qt::AlignLeft);
        }
    }
    GB_Scheme->setGeometry(kMargin, y, kLeftWidth, GB_Scheme->sizeHint().height());
    y += GB_Scheme->height() + 4;

    GB_Argument = group(QStringLiteral("GB_Argument"), QString::fromUtf8(study::window::kArgumentGroup));
    {
        QVBoxLayout* l = column(GB_Argument);
        for (int k = 1; k <= study::kArguments; ++k) {
            QRadioButton* b = addChoice(study::argumentChoice(k), QString::fromUtf8(study::argumentInfo(k).caption), GB_Argument);
            b->setFont(ui::arial(14));
            l->addWidget(b, 0, Qt::AlignLeft);
        }
    }
    GB_Argument->setGeometry(kMargin, y, kLeftWidth, GB_Argument->sizeHint().height());
    GB_Argument->installEventFilter(this);
    y += GB_Argument->height() + 4;

    // The two switches side by side.
    auto makeSwitch = [&](const QString& name, const QString& title, int x, auto onItem) {
        QGroupBox* g = group(name, title);
        QVBoxLayout* l = column(g);
        for (int i = 0; i < 2; ++i) {
            auto* b = new QRadioButton(QString::fromUtf8(study::window::kSwitchItems[i]), g);
            b->setObjectName(name + QStringLiteral("_%1").arg(i));
            b->setFont(ui::arial(14));
            l->addWidget(b, 0, Qt::AlignLeft);
            connect(b, &QRadioButton::toggled, this, [onItem, i](bool on) {
                if (on) onItem(i);
            });
        }
        g->setGeometry(x, y, kLeftWidth / 2 - 3, g->sizeHint().height());
        return g;
    };
    RG_WL = makeSwitch(QStringLiteral("RG_WL"), QString::fromUtf8(study::window::kSwitches[0].caption), kMargin,
                       [this](int i) { WetnessCoef_ = i == 0 ? 1.2 : 0.0; });
    RG_Nas = makeSwitch(QStringLiteral("RG_Nas"), QString::fromUtf8(study::window::kSwitches[1].caption), kMargin + kLeftWidth / 2 + 3,
                        [this](int i) { PumpWork_ = i == 0 ? 1.0 : 0.0; });
    y += RG_WL->height() + 10;

    // Eight parameter rows: the fixed value, then further right Min and Max.
    const int rowStep = std::min(34, (kBarY - 6 - y) / study::kArguments);
    for (int k = 1; k <= study::kArguments; ++k) {
        const study::ArgumentInfo& arg = study::argumentInfo(k);
        const int ry = y + (k - 1) * rowStep;
        auto place = [&](Field f, int labelX, int labelW, int editW) {
            LabeledEdit e = makeField(f, client_);
            e.label->setGeometry(labelX, ry, labelW, kEditHeight);
            e.edit->setGeometry(labelX + labelW + 4, ry, editW, kEditHeight);
        };
        place(arg.fixed, kMargin, 34, 64);
        place(arg.min, 114, 58, 64);
        place(arg.max, 246, 58, 64);
    }

    // The P0max field checks the Po field when it loses the focus.
    edit(Field::P0max)->installEventFilter(this);
}

void TfmTERBA::buildMiddleColumn() {
    const int labelW = 80;
    const int editW = kMiddleWidth - labelW - 4;
    int y = 10;
    const LabeledEdit nvar = makeField(Field::Nvar, client_);
    nvar.label->setGeometry(kMiddleX, y, labelW, kEditHeight);
    nvar.edit->setGeometry(kMiddleX + labelW + 4, y, editW, kEditHeight);
    nvar.edit->setReadOnly(true);
    nvar.edit->installEventFilter(this);
    y += kEditHeight + 14;

    Label4 = new QLabel(client_);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setAutoFillBackground(true);
    QPalette p = Label4->palette();
    p.setColor(QPalette::Window, QColor(40, 60, 120));  // white text needs a dark ground
    Label4->setPalette(p);
    Label4->setMargin(4);
    Label4->setGeometry(kMiddleX, y, kMiddleWidth, 48);
    y += 48 + 10;

    for (const Field f : study::window::kMiddleFields) {
        const LabeledEdit e = makeField(f, client_);
        e.label->setGeometry(kMiddleX, y, labelW, kEditHeight);
        e.edit->setGeometry(kMiddleX + labelW + 4, y, editW, kEditHeight);
        y += kEditHeight + 10;
    }
}

void TfmTERBA::buildResultsArea() {
    auto* title = new QLabel(QString::fromUtf8(study::window::kResultsTitle), client_);
    title->setObjectName(QStringLiteral("Label_Results"));
    title->setFont(ui::arial(16, true));
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(kRightX, 4, kRightWidth, 24);

    StrG_ID = new ResultsTable(study::kTableVariants + 1, study::kResultColumns + 1, client_);
    StrG_ID->setObjectName(QStringLiteral("StrG_ID"));
    const QFont tf = ui::pixelFont(QFont(QStringLiteral("Times New Roman")), 17);
    StrG_ID->setFont(tf);
    const int rowH = QFontMetrics(tf).height() + 4;
    StrG_ID->verticalHeader()->setMinimumSectionSize(rowH);
    StrG_ID->verticalHeader()->setDefaultSectionSize(rowH);
    // Every column at least as wide as its header or a usual value needs;
    // a column grows when a text needs more, taking the spare width of the
    // others first, and past the table's width the table scrolls sideways.
    const QFontMetrics fm(tf);
    std::vector<int> floor(std::size(kColumnSamples));
    for (std::size_t c = 0; c < floor.size(); ++c)
        floor[c] = std::max(fm.horizontalAdvance(header(static_cast<int>(c))),
                            fm.horizontalAdvance(QString::fromUtf8(kColumnSamples[c])));
    StrG_ID->setGeometry(kRightX, 30, kRightWidth, StrG_ID->height());
    StrG_ID->setColumnFloors(floor);
    // A variant row opens that variant's cycle: by a double click, or from
    // the table's context menu.
    StrG_ID->setToolTip(QStringLiteral("Двойной щелчок по строке варианта открывает окно его цикла"));
    StrG_ID->viewport()->installEventFilter(this);
    StrG_ID->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StrG_ID, &QWidget::customContextMenuRequested, this, &TfmTERBA::StrG_IDContextMenu);

    Chart1 = new EfficiencyChart(client_);
    // The exergy over the shown run's sweep, in a window of its own with copies.
    connect(Chart1, &EfficiencyChart::exergySweepRequested, this, [this] {
        if (shownRun_) ExergySweepWindow::open(*shownRun_, result_, this);
    });
    Image1 = new QLabel(client_);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setFrameShape(QFrame::Box);
    Image1->setAutoFillBackground(true);
    QPalette ip = Image1->palette();
    ip.setColor(QPalette::Window, Qt::white);
    Image1->setPalette(ip);
    placeBelowTable();
    connect(StrG_ID, &ResultsTable::heightChanged, this, &TfmTERBA::placeBelowTable);
}

// The chart and the picture share the area between the table and the bar.
void TfmTERBA::placeBelowTable() {
    const int areaY = StrG_ID->geometry().bottom() + 1 + 8;
    const QRect area(kRightX, areaY, kRightWidth, kBarY - 8 - areaY);
    Chart1->setGeometry(area);
    Image1->setGeometry(area);
}

void TfmTERBA::buildBottomBar() {
    struct ButtonSpec {
        QPushButton** slot;
        const char* name;
        const char* caption;
        void (TfmTERBA::*click)();
    };
    const ButtonSpec buttons[] = {
        {&BB_Ok, "BB_Ok", "OK", &TfmTERBA::BB_OkClick},
        {&Bt_Clear, "Bt_Clear", "Clear", &TfmTERBA::Bt_ClearClick},
        {&BtLine, "BtLine", "Line", &TfmTERBA::BtLineClick},
        {&BtSxem, "BtSxem", "Scheme", &TfmTERBA::BtSxemClick},
        {&BtExcel, "BtExcel", "Excel", &TfmTERBA::BtExcelClick},
        {&BtAddReport, "BtAddReport", study::window::kAddToReport, &TfmTERBA::BtAddReportClick},
        {&BtReport, "BtReport", "Report", &TfmTERBA::BtReportClick},
        {&BtAssignment, "BtAssignment", "Задание…", &TfmTERBA::BtAssignmentClick},
        {&BitHELP, "BitHELP", "Help", &TfmTERBA::BitHELPClick},
        {&Bt_Control, "Bt_Control", "Test", &TfmTERBA::Bt_ControlClick},
        {&BitBtn3, "BitBtn3", "&Close", nullptr},
    };
    for (const ButtonSpec& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), bar_);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFont(ui::arial(15, true));
        *b.slot = button;
        barButtons_.push_back(button);
        if (b.click) connect(button, &QPushButton::clicked, this, b.click);
    }
    // "В отчёт" is enabled as its action is.
    const auto followAction = [this] {
        BtAddReport->setEnabled(report_->addToReport()->isEnabled());
        BtAddReport->setToolTip(report_->addToReport()->toolTip());
    };
    connect(report_->addToReport(), &QAction::changed, this, followAction);
    followAction();
    // The names of the report are changed from Report's own menu too.
    BtReport->setContextMenuPolicy(Qt::ActionsContextMenu);
    BtReport->addAction(report_->changeNamesAction());
    BB_Ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BB_Ok->setDefault(true);
    BitBtn3->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(BitBtn3, &QPushButton::clicked, this, &QWidget::close);
    bar_->installEventFilter(this);
    layOutBar();
}

// The buttons stand in one row, 118 pixels each, narrower where the window
// is narrower, down to what their captions need; where even that does not
// fit, in as many rows as it takes, so that every button is always in view.
void TfmTERBA::layOutBar() {
    constexpr int kWidest = 118, kGap = 14, kRowGap = 6;
    // The bar spans the window, also before the window's layout has sized it.
    const int room = std::max(1, width() - 2 * kMargin);
    int narrowest = 0;
    for (const QPushButton* b : barButtons_) narrowest = std::max(narrowest, b->sizeHint().width());
    const int count = static_cast<int>(barButtons_.size());
    const int perRow = std::clamp((room + kGap) / (narrowest + kGap), 1, count);
    const int rows = (count + perRow - 1) / perRow;
    const int width = std::clamp((room - (perRow - 1) * kGap) / perRow, narrowest, kWidest);
    for (int i = 0; i < count; ++i)
        barButtons_[static_cast<std::size_t>(i)]->setGeometry(kMargin + (i % perRow) * (width + kGap),
                                                              (i / perRow) * (kBarHeight + kRowGap), width,
                                                              kBarHeight);
    bar_->setFixedHeight(rows * kBarHeight + (rows - 1) * kRowGap + (kClientHeight - kBarY - kBarHeight));
}

// --- selection ------------------------------------------------------------------

void TfmTERBA::choose(Choice c) {
    const bool chosen = model_.choose(c);
    showSelection();
    if (chosen && study::groupOf(c) == study::Group::Argument) held_->argumentChosen(model_.argumentKind());
}

std::vector<study::Field> TfmTERBA::usedFields() const {
    std::vector<study::Field> used;
    for (int i = 0; i < study::kFieldCount; ++i)
        if (model_.enabled(static_cast<Field>(i))) used.push_back(static_cast<Field>(i));
    return used;
}

void TfmTERBA::showSelection() {
    showingSelection_ = true;
    for (int i = 0; i < study::kChoiceCount; ++i) {
        const auto c = static_cast<Choice>(i);
        choices_[i]->setEnabled(model_.enabled(c));
        if (model_.selected(c)) choices_[i]->setChecked(true);
    }
    for (int i = 0; i < study::kFieldCount; ++i) {
        const auto f = static_cast<Field>(i);
        const LabeledEdit& e = fields_[i];
        for (QWidget* w : {static_cast<QWidget*>(e.label), static_cast<QWidget*>(e.edit)}) {
            w->setEnabled(model_.enabled(f));
            w->setVisible(model_.shown(f));
        }
    }
    showingSelection_ = false;
}

void TfmTERBA::loadPicture(const std::string& file) {
    const QString relative = fromUtf8(file);
    QImageReader reader(ui::findDataFile(relative));
    const QImage image = reader.read();
    if (image.isNull()) {
        Image1->clear();
        ui::showMessage(this, QStringLiteral("Cannot open file \"%1\". %2").arg(relative, reader.errorString()),
                        TerbaApplication::programName(), ui::MessageKind::Error);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(image));
}

bool TfmTERBA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_ && event->type() == QEvent::Resize) layOutBar();
    if (watched == StrG_ID->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const int row = StrG_ID->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        if (variantCycleAvailable(row)) {
            // Taken here, so that the cell does not start editing as well.
            openVariantCycle(row);
            return true;
        }
    }
    // A click: the button is let go over the group, not dragged off it.
    if (watched == GB_Argument && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        GB_Argument->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        model_.clickArgumentFreeArea();
        showSelection();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // Only a move of the focus to another control counts, not the window
        // losing activation (a message box, another program).
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (watched == edit(Field::Nvar)) LbEd_NvarExit();
            if (watched == edit(Field::P0max)) LbEd_P0maxExit();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- focus checks ---------------------------------------------------------------

void TfmTERBA::LbEd_NvarExit() {
    QLineEdit* e = edit(Field::Nvar);
    auto refocus = [e] { QTimer::singleShot(0, e, [e] { e->setFocus(Qt::OtherFocusReason); }); };
    const QString error = QString::fromUtf8(study::texts::kMsgNvar);
    if (e->text().isEmpty()) {
        ui::showMessage(this, error);
        refocus();
    }
    try {
        if (study::readInteger(e->text().toStdString()) < 2) {
            ui::showMessage(this, error);
            refocus();
        }
    } catch (const study::ConversionError& ex) {
        showConversionError(study::FieldConversionError(ex, Field::Nvar, e->text().toStdString(), true));
    } catch (const std::exception& ex) {
        reportError(ui::failureText(ex));
    }
}

void TfmTERBA::LbEd_P0maxExit() {
    QLineEdit* p0 = edit(Field::P0);
    if (!p0->text().isEmpty()) return;
    ui::showMessage(this, QString::fromUtf8(study::window::kEmptyField), QString::fromUtf8(study::window::kErrorTitle));
    // The Po field is hidden while the Po range is shown; the focus then
    // stays where the user put it.
    if (p0->isVisibleTo(this) && p0->isEnabled())
        QTimer::singleShot(0, p0, [p0] { p0->setFocus(Qt::OtherFocusReason); });
}

// --- the run and the buttons ------------------------------------------------------

study::FieldTexts TfmTERBA::fieldTexts() const {
    study::FieldTexts texts;
    for (const Field f : study::fieldOrder()) texts[f] = edit(f)->text().toStdString();
    return texts;
}

void TfmTERBA::writeColumns(int first, int last, int nvar) {
    const std::string sep = decimalSeparator().toStdString();
    const int rows = std::min(nvar, study::kTableVariants);
    for (int v = 1; v <= rows; ++v)
        for (int c = first; c <= last; ++c) StrG_ID->setCellText(v, c, fromUtf8(study::cellText(result_, c, v, sep)));
}

void TfmTERBA::reportError(const QString& text) {
    ui::showMessage(this, text, TerbaApplication::programName(), ui::MessageKind::Error);
}

void TfmTERBA::BB_OkClick() {
    study::StudyInput input;
    input.fields = fieldTexts();
    input.selection.Scheme = model_.schemeKind();
    input.selection.Argument = model_.argumentKind();
    input.selection.FreshSteam = model_.freshSteamKind();
    input.selection.PumpWork = PumpWork_;
    input.selection.WetnessCoef = WetnessCoef_;

    study::RunMessages messages;
    RunView view(*this, messages);
    study::StudyOutcome outcome;
    try {
        // The property unit's warnings belong to the run's report as well.
        const mirtel::ScopedWarningSink warnings(
            [&](const std::string& text) { messages.add(text, view.variant(), false); });
        outcome = study::runStudy(input, decimalSeparator().toStdString(), result_, view);
    } catch (const study::FieldConversionError& e) {
        showRunMessages(messages);
        showConversionError(e);
        return;
    } catch (const std::exception& e) {
        // A property failure, an arithmetic fault or a text that is not a
        // number (or, never meant to happen, a fault of the program): the run
        // is abandoned, the buttons stay as they were.
        showRunMessages(messages);
        reportError(ui::failureText(e));
        return;
    }
    showRunMessages(messages);

    if (outcome.rejection) {
        const study::StudyRejection& r = *outcome.rejection;
        ui::showMessage(this, fromUtf8(r.message));
        for (const std::optional<Field>& f : {r.emptyMax, r.emptyMin})
            if (f) edit(*f)->clear();
        if (r.focus) edit(*r.focus)->setFocus(Qt::OtherFocusReason);
        return;
    }

    nvar_ = outcome.request.Nvar;
    shownRun_ = outcome.request;
    held_->runShown(outcome.request, result_, usedFields());
    report_->runShown(outcome.request, result_, input, assignmentCode_);
    BtLine->setEnabled(true);
    Bt_Clear->setEnabled(true);
    BtExcel->setEnabled(true);
    BtReport->setEnabled(true);
    BB_Ok->setEnabled(false);
    // On a screen smaller than the window the results may lie out of view.
    bringIntoView(StrG_ID);
}

// Scrolls the surface so that `w` is in view, whole where the view has the
// room, its top left corner first where it has not.
void TfmTERBA::bringIntoView(QWidget* w) {
    scroll_->ensureVisible(w->x() + w->width() / 2, w->y() + w->height() / 2, w->width() / 2 + kMargin,
                           w->height() / 2 + kMargin);
    scroll_->ensureVisible(w->x(), w->y(), kMargin, kMargin);
}

void TfmTERBA::showConversionError(const study::FieldConversionError& e) {
    reportError(conversionText(e, QLocale::system()));
    // The student is taken to the field to type the number anew; a field
    // the scheme does not use may be disabled or hidden, and stays so.
    QLineEdit* field = edit(e.field());
    if (!field->isVisibleTo(this) || !field->isEnabled()) return;
    scroll_->ensureWidgetVisible(field);
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void TfmTERBA::showRunMessages(const study::RunMessages& messages) {
    if (!messages.empty()) ui::showMessage(this, fromUtf8(messages.report()));
}

void TfmTERBA::markStoppedVariants(const study::RunMessages& messages) {
    for (const auto& [v, texts] : messages.stopped()) {
        if (v > study::kTableVariants) continue;
        QStringList lines;
        for (const std::string& t : texts) lines << fromUtf8(t).trimmed();
        StrG_ID->setRowToolTip(v, lines.join(QLatin1Char('\n')));
    }
}

void TfmTERBA::showChart(bool chart) {
    Chart1->setVisible(chart);
    Image1->setVisible(!chart);
}

void TfmTERBA::Bt_ClearClick() {
    for (int r = 1; r <= study::kTableVariants; ++r)
        for (int c = 1; c <= study::kResultColumns; ++c) StrG_ID->setCellText(r, c, QString());
    for (int r = 1; r <= study::kTableVariants; ++r) StrG_ID->setRowToolTip(r, QString());
    StrG_ID->fitColumns();
    showChart(false);
    for (QPushButton* b : {BtLine, BtSxem, BtExcel, BtReport, Bt_Clear}) b->setEnabled(false);
    BB_Ok->setEnabled(true);
    shownRun_.reset();
    held_->runCleared();
    report_->runCleared();
    // Studies added to the report can still be written after Clear.
    BtReport->setEnabled(!report_->studies().empty());
}

bool TfmTERBA::variantCycleAvailable(int variant) const {
    return shownRun_ && variant >= 1 && variant <= std::min(shownRun_->Nvar, study::kTableVariants);
}

void TfmTERBA::openVariantCycle(int variant) {
    if (!variantCycleAvailable(variant)) return;
    // The window takes copies: nothing of this window changes.
    CycleDiagram::open(*shownRun_, result_, variant, this);
}

void TfmTERBA::StrG_IDContextMenu(const QPoint& pos) {
    const int row = StrG_ID->rowAt(pos.y());
    if (row < 1 || row > study::kTableVariants) return;
    QMenu menu(this);
    QAction* cycle = menu.addAction(QString::fromUtf8(study::window::kVariantCycle).arg(row), this,
                                    [this, row] { openVariantCycle(row); });
    cycle->setEnabled(variantCycleAvailable(row));
    menu.addSeparator();
    menu.addAction(report_->addToReport());
    menu.addAction(report_->changeNamesAction());
    menu.exec(StrG_ID->viewport()->mapToGlobal(pos));
}

void TfmTERBA::BtLineClick() {
    showChart(true);
    held_->prepareChart();
    Chart1->draw(result_, std::min(nvar_, study::kMaxVariants), QLocale::system());
    BtLine->setEnabled(false);
    BtSxem->setEnabled(true);
    bringIntoView(Chart1);
}

void TfmTERBA::BtSxemClick() {
    showChart(false);
    BtLine->setEnabled(true);
    BtSxem->setEnabled(false);
}

void TfmTERBA::BtExcelClick() {
    ui::exportResultsToSpreadsheet(this, result_, nvar_, model_.argumentKind(), model_.schemeKind());
}

void TfmTERBA::BtReportClick() {
    if (!shownRun_ && report_->studies().empty()) return;
    report_->write(held_->chartCurves());
}

void TfmTERBA::BtAddReportClick() { report_->addShown(); }

void TfmTERBA::BitHELPClick() {
    ui::openTheoryDocument(this);
}

void TfmTERBA::Bt_ControlClick() {
    if (fmControl_) fmControl_->showModal();
}
