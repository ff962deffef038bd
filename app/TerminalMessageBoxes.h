// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/MessageBoxes.h"

class QTextStream;

// The program's messages on the terminal, where it runs without a window (--export): each text
// goes to the error stream, and a question takes its default answer.
class TerminalMessageBoxes : public platform::MessageBoxes {
public:
    explicit TerminalMessageBoxes(QTextStream& errors) : errors_(errors) {}

    platform::Button show(QWidget* parent, const platform::MessageBoxRequest& request) override;

private:
    QTextStream& errors_;
};
