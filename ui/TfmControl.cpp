#include "TfmControl.h"

#include "DataFiles.h"
#include "Fonts.h"
#include "Messages.h"
#include "ScreenFit.h"
#include "quiz/Session.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kBarHeight = 75;
// The question-count field sits this far below the panel's lower edge at the
// standard size: a student who only opens the test never sees it; a teacher
// who enlarges the window downwards does.
constexpr int kHiddenFieldGap = 15;
constexpr int kFieldHeight = 32;
constexpr int kMemoTop = 32;
constexpr int kMemoHeight = 70;
constexpr int kGap = 8;
constexpr int kPanelHeight = TfmControl::kStandardHeight - kBarHeight;

// Colours given as Windows colour values, red + 256·green + 65536·blue.
QColor windowsColour(unsigned value) {
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
const QColor kBarColour = windowsColour(12517567);    // RGB 191, 0, 191
const QColor kPanelColour = windowsColour(0x808080);   // grey
const QColor kWorkspaceColour = windowsColour(0xABABAB);  // application workspace
const QColor kAqua = windowsColour(0xFFFF00);          // RGB 0, 255, 255

QFont boldFont() { return ui::pixelFont(QFont(), 20, true); }

void fill(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    // A plain child widget does not paint its palette's Window colour unless this is on.
    w->setAutoFillBackground(true);
}

void setTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

QString fromUtf8(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// An answer option whose text wraps at word boundaries to the width it is
// given, growing in height, where a plain radio button would cut it.
class OptionButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        return std::max(indicator().height(), textRect(width).height()) + 2 * kPad;
    }
    QSize sizeHint() const override { return {kHintWidth, heightForWidth(kHintWidth)}; }
    // One line at least: the height at a width comes from heightForWidth,
    // and a minimum as tall as the text at its narrowest would hold the
    // group taller than the window.
    QSize minimumSizeHint() const override {
        return {textLeft() + 40, std::max(indicator().height(), fontMetrics().height()) + 2 * kPad};
    }

    // Where the text stands at `width`: the rectangle its wrapped lines fill.
    QRect textRect(int width) const {
        const int left = textLeft();
        return fontMetrics().boundingRect(QRect(left, kPad, std::max(1, width - left - kPad), 1 << 20),
                                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton o;
        initStyleOption(&o);
        o.text.clear();
        // The indicator beside the first line, the text wrapped right of it.
        QRect mark = indicator();
        mark.moveTop(kPad + (fontMetrics().height() - mark.height()) / 2);
        o.rect = mark;
        p.drawPrimitive(QStyle::PE_IndicatorRadioButton, o);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect(width()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
        if (hasFocus()) {
            QStyleOptionFocusRect f;
            f.initFrom(this);
            f.rect = textRect(width()).adjusted(-2, 0, 2, 0);
            p.drawPrimitive(QStyle::PE_FrameFocusRect, f);
        }
    }
    // The whole option takes the click, its text as well as its mark.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

private:
    static constexpr int kPad = 2;
    static constexpr int kHintWidth = 400;

    QRect indicator() const {
        QStyleOptionButton o;
        initStyleOption(&o);
        return style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, this);
    }
    int textLeft() const {
        QStyleOptionButton o;
        initStyleOption(&o);
        return indicator().right() + 1 + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &o, this);
    }
};

}  // namespace

TfmControl::TfmControl(QWidget* parent)
    : QDialog(parent), session_(std::make_unique<quiz::Session>()) {
    setObjectName(QStringLiteral("fmControl"));
    setWindowTitle(QStringLiteral("Тест-Контроль"));
    setModal(true);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    fill(panel_, kPanelColour);
    panel_->installEventFilter(this);

    Label1 = new QLabel(QStringLiteral("Вопрос"), panel_);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(boldFont());
    setTextColour(Label1, kAqua);

    Memo1 = new QPlainTextEdit(panel_);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFont(boldFont());
    Memo1->setWordWrapMode(QTextOption::WordWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    RadioGroup1 = new QGroupBox(QStringLiteral("Варианты ответов"), panel_);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    fill(RadioGroup1, kWorkspaceColour);
    setTextColour(RadioGroup1, Qt::white);
    optionsLayout_ = new QVBoxLayout(RadioGroup1);
    optionsLayout_->addStretch();
    options_ = new QButtonGroup(RadioGroup1);

    sadKolVoprLabel_ = new QLabel(QStringLiteral("Количество вопросов"), panel_);
    sadKolVoprLabel_->setObjectName(QStringLiteral("LEd_SadKolVoprLabel"));
    setTextColour(sadKolVoprLabel_, Qt::white);
    LEd_SadKolVopr = new QLineEdit(panel_);
    LEd_SadKolVopr->setObjectName(QStringLiteral("LEd_SadKolVopr"));
    sadKolVoprLabel_->setBuddy(LEd_SadKolVopr);

    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("Panel2"));
    bar_->setFixedHeight(kBarHeight);
    fill(bar_, kBarColour);
    auto* barLayout = new QHBoxLayout(bar_);
    ButOtwet = new QPushButton(QStringLiteral("Ответ"), bar_);
    ButOtwet->setObjectName(QStringLiteral("ButOtwet"));
    ButPusk = new QPushButton(QStringLiteral("Старт"), bar_);
    ButPusk->setObjectName(QStringLiteral("ButPusk"));
    auto* closeBox = new QDialogButtonBox(QDialogButtonBox::Close, bar_);
    BitBtn1 = closeBox->button(QDialogButtonBox::Close);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // The standard button, under its own caption in every language.
    BitBtn1->setText(QStringLiteral("&Close"));
    for (QPushButton* b : {ButOtwet, ButPusk, BitBtn1}) {
        b->setFont(boldFont());
        b->setAutoDefault(false);
        b->setMinimumSize(130, 44);
    }
    barLayout->addWidget(ButOtwet);
    barLayout->addStretch();
    barLayout->addWidget(ButPusk);
    barLayout->addWidget(closeBox);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(panel_, 1);
    layout->addWidget(bar_);

    connect(ButPusk, &QPushButton::clicked, this, &TfmControl::ButPuskClick);
    connect(ButOtwet, &QPushButton::clicked, this, &TfmControl::ButOtwetClick);
    connect(closeBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(kStandardWidth, kStandardHeight);
    fit_ = new ui::ScreenFit(this, size());
    layOutPanel();

    ButOtwet->setEnabled(false);
    Label1->show();
    LEd_SadKolVopr->setText(QStringLiteral("6"));
}

// Defined here, where quiz::Session is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
TfmControl::~TfmControl() = default;

void TfmControl::setRandom(std::unique_ptr<quiz::Random> random) { session_->setRandom(std::move(random)); }

void TfmControl::showModal() {
    // Shown at the standard size, centred, its frame inside the screen.
    fit_->setWanted(QSize(kStandardWidth, kStandardHeight));
    exec();
    // A resize made while the window was shown can reach the widget only
    // after it has closed; the standard size must win.
    resetToIdle();
}

// The base call comes first because it hides the window, so the return to the standard size is not
// seen.
void TfmControl::done(int result) {
    QDialog::done(result);
    resetToIdle();
}

void TfmControl::resetToIdle() {
    // Closing abandons a running test; its question stays on show.
    session_->stop();
    grownPanel_ = 0;
    resize(kStandardWidth, kStandardHeight);
    layOutPanel();
    setRunning(false);
}

void TfmControl::ButPuskClick() {
    const QString path = ui::findDataFile(QString::fromUtf8(quiz::kQuestionFile));
    try {
        // The count goes in as typed, while encodeName puts the path into the platform's file name
        // encoding. The buttons change only after start returns, so a QuizError leaves Start
        // enabled for another try.
        session_->start(LEd_SadKolVopr->text().toStdString(), QFile::encodeName(path).toStdString());
    } catch (const quiz::QuizError& e) {
        ui::showMessage(this, QString::fromUtf8(e.what()), {}, ui::MessageKind::Error);
        return;
    }
    showQuestion();
    setRunning(true);
}

void TfmControl::ButOtwetClick() {
    // This is a public slot, so it can be called without the button, whose disabled state is then
    // no guard.
    if (!session_->running()) return;
    const int checked = options_->checkedId();
    // checkedId is -1 when nothing is checked. Option ids start at 1, so 0 is free to mean no
    // choice: the second option sends 2, none sends 0.
    const quiz::AnswerOutcome outcome = session_->answer(checked > 0 ? checked : 0);
    if (!outcome.finished) {
        showQuestion();
        return;
    }
    ui::showMessage(this,
                    fromUtf8(quiz::gradeMessage(outcome.grade) + "\n" +
                             quiz::rightAnswersLine(outcome.score, outcome.askCount)),
                    {}, ui::MessageKind::Information);
    clearQuestion();
    RadioGroup1->setTitle(QString());
    setRunning(false);
}

void TfmControl::showQuestion() {
    clearQuestion();
    Memo1->setPlainText(fromUtf8(session_->questionText()));
    int id = 0;
    for (const std::string& text : session_->optionTexts()) {
        auto* option = new OptionButton(fromUtf8(text), RadioGroup1);
        option->setFont(boldFont());
        setTextColour(option, Qt::white);
        options_->addButton(option, ++id);
        optionsLayout_->insertWidget(optionsLayout_->count() - 1, option);
        // Shown now, not when the layout gets round to it, so that the
        // window's size below counts it.
        option->show();
    }
    growToFit();
    layOutPanel();
}

// The panel's height that shows the question and every option whole at the
// window's width `width`.
int TfmControl::neededPanelHeight(int width) const {
    const int memo = std::max(kMemoHeight, memoHeightFor(width));
    // The group's layout knows how tall its options are at a width, its own
    // title and margins included.
    const int options = RadioGroup1->heightForWidth(width - 16);
    return kMemoTop + memo + kGap + options + kGap;
}

// The memo's height that shows every line of the question at `width`.
int TfmControl::memoHeightFor(int width) const {
    const int margin = static_cast<int>(Memo1->document()->documentMargin());
    const int frame = 2 * Memo1->frameWidth();
    const QRect text = Memo1->fontMetrics().boundingRect(QRect(0, 0, width - frame - 2 * margin, 1 << 20),
                                                          Qt::TextWordWrap, Memo1->toPlainText());
    return text.height() + frame + 2 * margin + 2;
}

// The standard size where the question and its options fit; taller, and
// then wider, within the screen where they do not. The window never shrinks
// while it is shown: it goes back to the standard size when it closes.
void TfmControl::growToFit() {
    const QSize room = ui::roomOn(screen() ? screen() : QGuiApplication::primaryScreen(), this);
    QSize want = size().expandedTo(QSize(kStandardWidth, kStandardHeight));
    auto height = [&](int w) { return neededPanelHeight(w) + kBarHeight; };
    while (height(want.width()) > room.height() && want.width() < room.width())
        want.setWidth(std::min(room.width(), want.width() + 80));
    const int needed = std::min(room.height(), height(want.width()));
    want.setHeight(std::max(want.height(), needed));
    // What the texts take; a window the teacher has made taller still shows
    // the question-count field below them.
    grownPanel_ = needed - kBarHeight;
    // Fitted again once framed, the window keeps the size it grew to.
    fit_->setWanted(want);
    if (want == size()) return;
    if (isVisible()) ui::fitOnScreen(this, want);
    else resize(want);
}

void TfmControl::clearQuestion() {
    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    // Deleting a button also takes it out of the layout, which leaves just the stretch.
    for (QAbstractButton* b : options_->buttons()) {
        options_->removeButton(b);
        delete b;
    }
    Memo1->clear();
}

void TfmControl::setRunning(bool running) {
    ButOtwet->setEnabled(running);
    ButPusk->setEnabled(!running);
}

void TfmControl::layOutPanel() {
    const int w = panel_->width();
    Label1->move(8, 4);
    Label1->adjustSize();
    // The panel as the texts need it: at the standard size, or at the size
    // the window grew to for a long question. The memo is as tall as the
    // question needs, the options fill the rest; enlarging the window
    // further shows the question-count field below them.
    const int content = std::max(kPanelHeight, grownPanel_);
    const int memo = std::max(kMemoHeight, std::min(memoHeightFor(w), content / 2));
    Memo1->setGeometry(0, kMemoTop, w, memo);
    const int optionsTop = kMemoTop + memo + kGap;
    RadioGroup1->setGeometry(8, optionsTop, w - 16, std::max(0, content - optionsTop - kGap));
    const int fieldTop = content + kHiddenFieldGap;
    sadKolVoprLabel_->adjustSize();
    sadKolVoprLabel_->move(8, fieldTop + (kFieldHeight - sadKolVoprLabel_->height()) / 2);
    LEd_SadKolVopr->setGeometry(sadKolVoprLabel_->geometry().right() + 8, fieldTop, 80, kFieldHeight);
}

bool TfmControl::eventFilter(QObject* watched, QEvent* event) {
    // The filter only watches: the event goes on to the base class, and the panel still gets its
    // resize.
    if (watched == panel_ && event->type() == QEvent::Resize) layOutPanel();
    return QDialog::eventFilter(watched, event);
}
