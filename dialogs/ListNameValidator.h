// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

namespace dialogs {

// The file dialog's name box lets through only what can be typed into a list name
// (model::IsAcceptedNameKey: letters, umlauts, ß, space). A character left out is not dropped
// silently: the validator tells which ones, and note() says so to the player.
//
// Only what the player types or pastes is filtered, not what the program put into the box: a
// proposed name ("My Nuggets 4") keeps its digits, also while the player adds to it. So the
// validator compares each change of the player's with the box's text before it.
class ListNameValidator : public QValidator {
    Q_OBJECT
public:
    // Becomes the validator of `nameBox`, a child of it.
    explicit ListNameValidator(QLineEdit& nameBox);

    // Takes what the player inserted, leaves out what cannot be typed and moves the cursor back
    // by as much. Always Acceptable: an empty or otherwise unusable name is the
    // action's to refuse, with its own message.
    State validate(QString& input, int& position) const override;

    // The characters left out, each once in the order typed, in »…«, and what a name takes.
    static QString note(const QString& refused);

signals:
    // Typed characters were left out, these in the order typed.
    void charactersLeftOut(const QString& characters) const;

private:
    const QLineEdit& nameBox_;
    // The box's text before the change being validated.
    QString known_;
};

} // namespace dialogs
