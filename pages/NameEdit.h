#pragma once

#include <QLineEdit>

namespace pages {

// The treasure's name field. A click into it counts as starting an edit, focus handed back by a
// closing message box or dialog does not; reached with Tab, the first typed key starts the edit.
class NameEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NameEdit(QWidget* parent);

signals:
    void enteredByUser();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace pages
