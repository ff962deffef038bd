// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <iosfwd>

class QWidget;

namespace platform {

enum class Icon { Error, Question, Information, Warning };
enum class Buttons {
    Ok,
    YesNo,
    // A file another program changed: "Neu laden", "Unter neuem Namen behalten", "Abbrechen".
    ReloadKeepCancel,
};
enum class Button { Ok, Yes, No, Reload, Keep, Cancel };

// What a modal message box shows: the same record goes to the screen or, in tests, into the
// scripted boxes' log.
struct MessageBoxRequest {
    QString text;
    QString caption;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    Button defaultButton = Button::Ok;

    // Refused input and start-up errors: "Fehler", error icon, OK.
    static MessageBoxRequest error(const QString& text);
    // After a step that went as it should: "Hinweis", information icon, OK.
    static MessageBoxRequest information(const QString& text);
    // Before a destructive step: "Frage", question icon, Yes and No, No as the default.
    static MessageBoxRequest question(const QString& text);

    bool operator==(const MessageBoxRequest&) const = default;
};

// Readable boxes in test failure messages.
void PrintTo(const MessageBoxRequest& request, std::ostream* out);

// Shows modal message boxes and returns the button that closed them.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual Button show(QWidget* parent, const MessageBoxRequest& request) = 0;
};

} // namespace platform
