/*
 * Runs a multiple-choice test in a modal dialog. The constructor builds the widgets; Start hands
 * the session the question count and the question file, and Answer passes on the checked option
 * until the session reports the end. Start and Answer are switched in opposition, so just one of
 * them is enabled at a time. The panel's children have no layout of their own: an event filter
 * places them again whenever the panel is resized. Closing goes through done, which stops the
 * session and restores the idle state.
 */
#include "TfmControl.h"

#include "DataFiles.h"
#include "Fonts.h"
#include "Messages.h"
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
#include <QVBoxLayout>

namespace {

constexpr int kBarHeight = 75;
// The question-count field sits this far below the panel's lower edge at the
// standard size: a student who only opens the test never sees it; a teacher
// who enlarges the window downwards does.
constexpr int kHiddenFieldGap = 15;
constexpr int kFieldHeight = 32;
constexpr int kMemoTop = 32;
constexpr int kMemoHeight = 70;
// The options box starts at 32 + 70 + 8 = 110. The panel is 413 - 75 = 338 high at the standard
// size, which leaves 338 - 110 - 8 = 220 for the box.
constexpr int kOptionsTop = kMemoTop + kMemoHeight + 8;
constexpr int kPanelHeight = TfmControl::kStandardHeight - kBarHeight;
constexpr int kOptionsHeight = kPanelHeight - kOptionsTop - 8;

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

    RadioGroup1 = new QGroupBox(QStringLiteral("Варианты ответов"), panel_);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    fill(RadioGroup1, kWorkspaceColour);
    setTextColour(RadioGroup1, Qt::white);
    optionsLayout_ = new QVBoxLayout(RadioGroup1);
    // showQuestion inserts the options before this stretch, which keeps them packed at the top.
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
        // Push buttons in a dialog are auto-default otherwise, and Enter in the count field would
        // press one of them.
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
    // Close has the reject role, so its click arrives as rejected; QDialog::reject then calls
    // done, which resets the test.
    connect(closeBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    resize(kStandardWidth, kStandardHeight);
    // A first placement; the event filter repeats it when the layout gives the panel its real
    // width.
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
    // Centred by the frame as far as it is known: before the first showing
    // the frame's margins are not, which leaves it a few pixels off.
    if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }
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
    resize(kStandardWidth, kStandardHeight);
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

// Rebuilds the options from the session's current question. The new buttons start unchecked, so an
// earlier choice does not carry over.
void TfmControl::showQuestion() {
    clearQuestion();
    Memo1->setPlainText(fromUtf8(session_->questionText()));
    int id = 0;
    for (const std::string& text : session_->optionTexts()) {
        auto* option = new QRadioButton(fromUtf8(text), RadioGroup1);
        option->setFont(boldFont());
        setTextColour(option, Qt::white);
        // Ids follow the order of optionTexts, starting at 1; ButOtwetClick passes them to the
        // session as the answer, so the two must stay in step.
        options_->addButton(option, ++id);
        // The stretch is the last layout item, so count() - 1 is the place just before it: 0 for
        // the first option, 1 for the second.
        optionsLayout_->insertWidget(optionsLayout_->count() - 1, option);
    }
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

// Only the widths of the memo and the options box follow the panel; the vertical positions are
// fixed.
void TfmControl::layOutPanel() {
    const int w = panel_->width();
    Label1->move(8, 4);
    Label1->adjustSize();
    Memo1->setGeometry(0, kMemoTop, w, kMemoHeight);
    RadioGroup1->setGeometry(8, kOptionsTop, w - 16, kOptionsHeight);
    // This is 338 + 15 = 353, below the panel's standard height of 338. The field ends at 353 + 32
    // = 385, so the window must grow by 47 pixels, from 413 to 460, to show it whole.
    const int fieldTop = kPanelHeight + kHiddenFieldGap;
    sadKolVoprLabel_->adjustSize();
    sadKolVoprLabel_->move(8, fieldTop + (kFieldHeight - sadKolVoprLabel_->height()) / 2);
    // The label must be sized and moved first, since the field's left edge is taken from it: a
    // label 150 wide at x 8 has right() 157, which puts the field at 165.
    LEd_SadKolVopr->setGeometry(sadKolVoprLabel_->geometry().right() + 8, fieldTop, 80, kFieldHeight);
}

bool TfmControl::eventFilter(QObject* watched, QEvent* event) {
    // The filter only watches: the event goes on to the base class, and the panel still gets its
    // resize.
    if (watched == panel_ && event->type() == QEvent::Resize) layOutPanel();
    return QDialog::eventFilter(watched, event);
}
