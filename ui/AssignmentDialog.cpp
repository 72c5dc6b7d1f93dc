/*
 * Turns an assignment code into the main window's settings. The dialog decodes the code, has the
 * window set its choices and fields, then lists the assignment for the student. Nothing is
 * calculated here: the student starts that with OK in the main window.
 */
#include "AssignmentDialog.h"

#include "Fonts.h"
#include "Messages.h"
#include "TerbaApplication.h"
#include "TfmTERBA.h"

#include "study/Assignment.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

// `window` must not be null: it is dereferenced for its screen, and as parent it outlives the
// dialog, which keeps window_ valid.
AssignmentDialog::AssignmentDialog(TfmTERBA* window) : QDialog(window), window_(window) {
    setObjectName(QStringLiteral("AssignmentDialog"));
    setWindowTitle(QStringLiteral("Задание"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Код задания, выданный преподавателем:"), this);
    code_ = new QLineEdit(this);
    code_->setObjectName(QStringLiteral("AssignmentCode"));
    code_->setFont(ui::pixelFont(QFont(QStringLiteral("Liberation Mono")), 18, true));
    code_->setPlaceholderText(QStringLiteral("XXXX-XXXX-XXXX-…"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("AssignmentText"));
    text_->setWordWrap(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* buttons = new QDialogButtonBox(this);
    open_ = buttons->addButton(QStringLiteral("Открыть"), QDialogButtonBox::AcceptRole);
    open_->setObjectName(QStringLiteral("AssignmentOpen"));
    buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    layout->addWidget(prompt);
    layout->addWidget(code_);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    // Only the button's click is connected, not the box's accepted signal, so the dialog stays
    // open to show the assignment.
    connect(open_, &QPushButton::clicked, this, [this] { openCode(code_->text()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Never larger than the screen it opens on.
    const QRect screen = window->screen() ? window->screen()->availableGeometry() : QRect(0, 0, 800, 600);
    // text_ is still empty when the hint is taken, so 160 pixels are added for the lines to come:
    // a hint of 140 gives a height of 300, if the screen has that much.
    resize(std::min(640, screen.width()), std::min(sizeHint().height() + 160, screen.height()));
    setMaximumSize(screen.size());
}

// Decoding comes before any change, so a code refused with AssignmentError leaves the main window
// as it was and the typed text in place for correction.
bool AssignmentDialog::openCode(const QString& code) {
    study::Assignment a;
    try {
        a = study::decodeAssignment(code.toStdString());
    } catch (const study::AssignmentError& e) {
        ui::showMessage(this, QString::fromUtf8(e.what()), TerbaApplication::programName(),
                        ui::MessageKind::Error);
        code_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Shows the code as the encoder writes it, not as it was typed.
    code_->setText(QString::fromStdString(study::encodeAssignment(a)));
    window_->openAssignment(a);
    QString text;
    for (const std::string& line : study::assignmentLines(a))
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + QString::fromStdString(line);
    text_->setText(text + QStringLiteral("\n\nНажмите OK в окне программы, чтобы рассчитать варианты."));
    return true;
}

// --- the main window's side ---------------------------------------------------------

void TfmTERBA::openAssignment(const study::Assignment& a) {
    // A finished study is cleared first, as a new study starts from Clear.
    if (!BB_Ok->isEnabled()) Bt_ClearClick();
    // Any FreshSteam other than 2 selects RB_X01. The choices are made before the fields are
    // filled, so the assignment's texts are written last.
    choose(a.FreshSteam == 2 ? study::Choice::RB_X02 : study::Choice::RB_X01);
    choose(study::schemeChoice(a.Scheme));
    choose(study::argumentChoice(a.Argument));
    // Found by object name and used unchecked, so RG_Nas_0 and RG_Nas_1 must exist in the group; a
    // true flag takes the button ending in 0. setChecked emits toggled but not clicked.
    RG_Nas->findChild<QRadioButton*>(a.PumpWork ? QStringLiteral("RG_Nas_0") : QStringLiteral("RG_Nas_1"))
        ->setChecked(true);
    RG_WL->findChild<QRadioButton*>(a.Wetness ? QStringLiteral("RG_WL_0") : QStringLiteral("RG_WL_1"))
        ->setChecked(true);
    // Every field: the assignment's values, the start-up texts elsewhere.
    for (const auto& [field, text] : study::assignmentStudy(a).fields)
        edit(field)->setText(QString::fromStdString(text));
    assignmentCode_ = QString::fromStdString(study::encodeAssignment(a));
}

// open() returns at once, so the dialog lives on the heap and deletes itself when closed; each
// click builds a new one.
void TfmTERBA::BtAssignmentClick() {
    auto* dialog = new AssignmentDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
