// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgramAbortGuard.h"

#include "app/ErrorText.h"
#include "platform/gui/MessageBoxes.h"

#include <exception>

namespace {

void showAbort(platform::MessageBoxes& boxes, const QString& reason)
{
    platform::MessageBoxRequest box = platform::MessageBoxRequest::error(
        QStringLiteral("Das Programm wird wegen eines unerwarteten Fehlers beendet.\r\n\r\n") + reason);
    box.caption = QStringLiteral("Programmabbruch");
    // show may throw itself; swallowing that here keeps a second exception from escaping the
    // guard's catch handler.
    try {
        boxes.show(nullptr, box);
    } catch (...) {
        // Not even the message could be shown; the program ends all the same.
    }
}

} // namespace

int ProgramAbortGuard::run(platform::MessageBoxes& boxes, const std::function<int()>& body)
{
    try {
        // A standard exception's type and text go into the message; any other thrown value gets a
        // fixed text.
        return body();
    } catch (const std::exception& error) {
        showAbort(boxes, errorTypeAndText(error));
    } catch (...) {
        showAbort(boxes, QStringLiteral("Unbekannter Fehler."));
    }
    // Reached only after a caught error, since a normal run returns the body's own code above.
    return 1;
}
