// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace pages {

// The treasure's name field. A click into it counts as starting an edit, focus handed back by a
// closing message box or dialog does not; reached with Tab, the first typed key starts the edit.
class NameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NameEdit(QWidget* parent);

    // The most characters the field holds (a line edit cuts a longer text without a word: a name
    // that long is refused before it reaches the field).
    static constexpr int Capacity = 32767;

signals:
    void enteredByUser();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace pages
