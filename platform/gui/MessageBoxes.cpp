// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/gui/MessageBoxes.h"

#include <ostream>

namespace platform {

namespace {

// Maps each Icon to its enumerator's spelling for PrintTo. The switch covers every enumerator, so
// the "?" after it is reached only by a value outside them, such as one cast from an integer.
const char* name(Icon icon)
{
    switch (icon) {
    case Icon::Error:
        return "Error";
    case Icon::Question:
        return "Question";
    case Icon::Information:
        return "Information";
    case Icon::Warning:
        return "Warning";
    }
    return "?";
}

// Same mapping for Button, used to print a request's default button; any value outside the six
// enumerators prints as "?".
const char* name(Button button)
{
    switch (button) {
    case Button::Ok:
        return "Ok";
    case Button::Yes:
        return "Yes";
    case Button::No:
        return "No";
    case Button::Reload:
        return "Reload";
    case Button::Keep:
        return "Keep";
    case Button::Cancel:
        return "Cancel";
    }
    return "?";
}

} // namespace

// Aggregate initialisation follows the member order of MessageBoxRequest: text, caption, icon,
// buttons, default button.
MessageBoxRequest MessageBoxRequest::error(const QString& text)
{
    return {text, QStringLiteral("Fehler"), Icon::Error, Buttons::Ok, Button::Ok};
}

MessageBoxRequest MessageBoxRequest::information(const QString& text)
{
    return {text, QStringLiteral("Hinweis"), Icon::Information, Buttons::Ok, Button::Ok};
}

MessageBoxRequest MessageBoxRequest::question(const QString& text)
{
    // No is the default, so Enter on the real box, or a scripted box without a fitting queued
    // answer, both give No.
    return {text, QStringLiteral("Frage"), Icon::Question, Buttons::YesNo, Button::No};
}

// Writes all five fields on one line, e.g. {caption "Fehler", text "x", icon Error, buttons Ok,
// default Ok}. Any Buttons value other than Ok and YesNo is printed as ReloadKeepCancel.
void PrintTo(const MessageBoxRequest& request, std::ostream* out)
{
    *out << "{caption \"" << request.caption.toStdString() << "\", text \"" << request.text.toStdString()
         << "\", icon " << name(request.icon) << ", buttons "
         << (request.buttons == Buttons::Ok      ? "Ok"
             : request.buttons == Buttons::YesNo ? "YesNo"
                                                 : "ReloadKeepCancel")
         << ", default " << name(request.defaultButton) << "}";
}

} // namespace platform
