/*
 * Shows message boxes and yes-or-no questions, or passes them to a replaceable function. Both
 * calls look at their own hook first and return before any widget is made when it is set. The two
 * hooks are independent, so replacing one leaves the other's boxes real.
 */
#include "Messages.h"

#include "base/Failure.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace ui {

namespace {
MessageHook& hook() {
    static MessageHook h;
    return h;
}
QuestionHook& questionHook() {
    static QuestionHook h;
    return h;
}
}  // namespace

QString failureText(const std::exception& e) { return QString::fromStdString(terba::failureText(e)); }

// The old hook is handed back so that a caller can put it back afterwards.
MessageHook setMessageHook(MessageHook h) { return std::exchange(hook(), std::move(h)); }

void showMessage(QWidget* parent, const QString& text, const QString& title, MessageKind kind) {
    if (hook()) {
        // The hook gets the title as passed, so an empty one arrives empty and not as the
        // application name.
        hook()(title, text, kind);
        return;
    }
    const QString caption = title.isEmpty() ? QApplication::applicationName() : title;
    QMessageBox box(parent);
    box.setWindowTitle(caption);
    box.setText(text);
    switch (kind) {
    case MessageKind::Plain: box.setIcon(QMessageBox::NoIcon); break;
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

QuestionHook setQuestionHook(QuestionHook h) { return std::exchange(questionHook(), std::move(h)); }

bool askQuestion(QWidget* parent, const QString& text, const QString& title) {
    if (questionHook()) return questionHook()(title, text);
    const QString caption = title.isEmpty() ? QApplication::applicationName() : title;
    // No is the default button, and any result other than Yes counts as false.
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace ui
