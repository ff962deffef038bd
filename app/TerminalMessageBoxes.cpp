// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TerminalMessageBoxes.h"

#include <QTextStream>

platform::Button TerminalMessageBoxes::show(QWidget*, const platform::MessageBoxRequest& request)
{
    errors_ << "trovalis: " << request.text.trimmed() << '\n';
    errors_.flush();
    // Nobody can answer on a terminal, so every question returns the request's own default button.
    return request.defaultButton;
}
