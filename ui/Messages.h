// The one way the windows show a message box, so tests can read every text.
#pragma once

#include <QString>

#include <exception>
#include <functional>

class QWidget;

namespace ui {

enum class MessageKind { Plain, Information, Warning, Error };

// Shows a modal message box, or hands it to the hook when one is set.
void showMessage(QWidget* parent, const QString& text, const QString& title = {},
                 MessageKind kind = MessageKind::Plain);

// The text of an exception that stopped an action: the program's own
// failure as its message says it, a fault of the program as an internal
// error with its details.
QString failureText(const std::exception& e);

// Tests set a hook to receive the boxes instead of showing them; an empty
// hook restores the real boxes. Returns the previous hook.
using MessageHook = std::function<void(const QString& title, const QString& text, MessageKind)>;
MessageHook setMessageHook(MessageHook hook);

// Asks a yes-or-no question; true for yes. A hook answers in tests.
bool askQuestion(QWidget* parent, const QString& text, const QString& title = {});
using QuestionHook = std::function<bool(const QString& title, const QString& text)>;
QuestionHook setQuestionHook(QuestionHook hook);

}  // namespace ui
