// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/MessageBoxes.h"

namespace platform {

// The real boxes: QMessageBox with German buttons ("OK", "Ja", "Nein", each with a letter underlined
// that presses it, with Alt or alone), the requested default button, Escape (and closing the box)
// answering No, or OK where that is the only button. Texts are shown as plain text: the
// program's messages contain "<" and ">". The focus goes back to where it was when the box closes.
class QtMessageBoxes : public MessageBoxes {
public:
    Button show(QWidget* parent, const MessageBoxRequest& request) override;

    // The text as the box shows it: line ends as a label wants them, and options such as
    // --game-folder kept on one line.
    static QString displayText(const QString& message);
};

} // namespace platform
