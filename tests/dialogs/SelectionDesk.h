// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/SelectionDialog.h"
#include "dialogs/SelectionDialogs.h"
#include "editing/EditorValues.h"
#include "pages/EditorPage.h"
#include "pages/ListController.h"
#include "pages/ListSession.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/dialogs/SelectionMachine.h"

#include <QListWidget>
#include <QWidget>

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Readable texts in test failure messages.
void PrintTo(const QString& text, std::ostream* out);

namespace pages {
// Readable editor values in test failure messages.
void PrintTo(const editing::EditorValues& values, std::ostream* out);
} // namespace pages

namespace dialogstest {

using Kind = pages::EditorPage::SelectionKind;
using TreasureType = model::TreasureType;

// The windows of a dialog test: a main window holding the real pages, the list session and the
// list view, the nine real dialogs connected as the program connects them, scripted message
// boxes, and a record of every sentence builder that a dialog ran.
class SelectionDesk {
public:
    explicit SelectionDesk(const SelectionMachine& machine, const std::string& editionCode = "AD");

    void setEdition(const std::string& editionCode);
    // A treasure in the editor, not edited.
    void load(const editing::EditorValues& values);
    // A treasure of the type with the usual entries (one resource, one target group, ...).
    static editing::EditorValues treasure(const std::string& type);

    dialogs::SelectionDialog& dialog(Kind kind);
    // Clicks the editor page's button that opens the dialog; the dialog must be shown.
    dialogs::SelectionDialog& open(Kind kind);
    static const char* openingButton(Kind kind);
    static const char* typeShowingButton(Kind kind);

    QListWidget& list(Kind kind, const char* name) { return control<QListWidget>(dialog(kind), name); }
    QStringList editorEntries(const char* listName);
    QString editorLabel(const char* name);

    // Mouse clicks on real controls.
    static void clickEntry(QListWidget& list, const QString& text, Qt::KeyboardModifiers modifiers = {});
    static void doubleClickEntry(QListWidget& list, const QString& text);
    static void clickButton(QWidget& window, const QString& name);
    void accept(Kind kind) { clickButton(dialog(kind), dialogs::SelectionDialog::acceptCaption()); }
    void cancel(Kind kind);

    static QStringList entries(const QListWidget& list);
    static QStringList selected(const QListWidget& list);
    static QString current(const QListWidget& list);

    template <class T = QWidget> static T& control(const QWidget& window, const QString& name)
    {
        T* found = window.findChild<T*>(name);
        if (!found)
            throw std::runtime_error("no control " + name.toStdString() + " in " +
                                     window.objectName().toStdString());
        return *found;
    }

    const model::EditionProfile& profile() const { return session.profile(); }

    const SelectionMachine& machine;
    platform::ScriptedMessageBoxes boxes;
    model::GameFolders folders;
    pages::ListSession session{boxes, folders};
    std::vector<TreasureType> composed;
    QWidget mainWindow;
    pages::EditorPage* page = nullptr;
    pages::ListController* lists = nullptr;
    std::unique_ptr<dialogs::SelectionDialogs> selection;
    std::vector<std::unique_ptr<dialogs::SelectionDialog>> windows;
};

} // namespace dialogstest
