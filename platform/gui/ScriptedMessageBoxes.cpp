#include "platform/gui/ScriptedMessageBoxes.h"

namespace platform {

namespace {

bool hasButton(const MessageBoxRequest& request, Button button)
{
    return request.buttons == Buttons::Ok ? button == Button::Ok : button != Button::Ok;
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
    shown_.push_back(request);
    if (!answers_.empty()) {
        const Button answer = answers_.front();
        answers_.pop_front();
        if (hasButton(request, answer))
            return answer;
    }
    unexpected_.push_back(request);
    return request.defaultButton;
}

} // namespace platform
