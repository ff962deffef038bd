// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/ScriptedMessageBoxes.h"

namespace platform {

namespace {

// Tells which answers a box's button set allows. An answer outside the set, such as Yes for an Ok
// box, makes show count the box as unexpected.
bool hasButton(const MessageBoxRequest& request, Button button)
{
    switch (request.buttons) {
    case Buttons::Ok:
        return button == Button::Ok;
    case Buttons::YesNo:
        return button == Button::Yes || button == Button::No;
    case Buttons::ReloadKeepCancel:
        return button == Button::Reload || button == Button::Keep || button == Button::Cancel;
    }
    return false;
}

} // namespace

void ScriptedMessageBoxes::enqueue(Button answer)
{
    answers_.push_back(answer);
}

void ScriptedMessageBoxes::enqueue(std::initializer_list<Button> answers)
{
    answers_.insert(answers_.end(), answers);
}

Button ScriptedMessageBoxes::show(QWidget*, const MessageBoxRequest& request)
{
    // Logged before any answer is taken, so shown() also holds the unexpected boxes.
    shown_.push_back(request);
    if (!answers_.empty()) {
        // The queued answer is consumed even when it does not fit, so a wrong answer is not
        // carried over to the next box.
        const Button answer = answers_.front();
        answers_.pop_front();
        if (hasButton(request, answer))
            return answer;
    }
    unexpected_.push_back(request);
    // Falling back to the default lets the code under test go on; e.g. a question box with nothing
    // queued returns No.
    return request.defaultButton;
}

} // namespace platform
