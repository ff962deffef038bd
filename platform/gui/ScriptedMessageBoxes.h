// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/gui/MessageBoxes.h"

#include <deque>
#include <initializer_list>
#include <vector>

namespace platform {

// Message boxes for window tests: every box is recorded instead of shown and answered from a
// queue. A box for which no answer is queued, or whose queued answer is not one of its buttons,
// is unexpected: it is recorded in unexpected() as well and answered with its default button, so
// that the test goes on and can report it.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    void enqueue(Button answer);
    void enqueue(std::initializer_list<Button> answers);

    Button show(QWidget* parent, const MessageBoxRequest& request) override;

    // Every box in the order shown, expected or not.
    const std::vector<MessageBoxRequest>& shown() const { return shown_; }
    const std::vector<MessageBoxRequest>& unexpected() const { return unexpected_; }
    // Answers queued but not yet used: a box the test waited for did not come.
    size_t pendingAnswers() const { return answers_.size(); }

private:
    std::deque<Button> answers_;
    std::vector<MessageBoxRequest> shown_;
    std::vector<MessageBoxRequest> unexpected_;
};

} // namespace platform
