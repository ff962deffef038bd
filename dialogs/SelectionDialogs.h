// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/SelectionContext.h"
#include "pages/EditorPage.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <map>
#include <memory>

namespace pages {
class ListSession;
class ListController;
} // namespace pages

namespace dialogs {

class SelectionDialog;

// The nine selection dialogs and the editor page's buttons that open them: "+" beside the map
// types, guardians, animated guardians and spawn units, "Edit" beside the convert unit, resource,
// target group, technology and picture. The page only asks for a dialog; this connects the ask to
// the dialog's opening handler (MapAddClick, GuardianAddClick, ...).
class SelectionDialogs : public QObject {
    Q_OBJECT
public:
    explicit SelectionDialogs(SelectionContext context, QObject* parent = nullptr);
    ~SelectionDialogs() override;

    // The context of the program's dialogs: the main window, the open list's session (edition and
    // folders, read at each use), the list view's sentence builders and the editor page.
    static SelectionContext contextOf(QWidget& mainWindow, pages::ListSession& session,
                                      pages::ListController& lists, pages::EditorPage& editor,
                                      const QString& fontFamily);

    // The nine window classes in the order in which the program creates them.
    static QStringList classNames();

    // Creates the dialog of that class ("TMapForm", ...) and keeps it for opening; the caller owns
    // it. nullptr for a name that is none of the nine.
    std::unique_ptr<SelectionDialog> create(const QString& className);
    // All nine, in creation order.
    std::vector<std::unique_ptr<SelectionDialog>> createAll();

    // The editor page whose buttons open the dialogs and into which they write (replaces any
    // earlier one).
    void connectEditor(pages::EditorPage* page);
    // The opening handler of one button; nothing when that dialog does not exist.
    void open(pages::EditorPage::SelectionKind kind);
    SelectionDialog* dialog(pages::EditorPage::SelectionKind kind) const;

    // The context the dialogs share, for wiring what is known only later.
    SelectionContext& context() { return *context_; }

private:
    std::shared_ptr<SelectionContext> context_;
    std::map<pages::EditorPage::SelectionKind, QPointer<SelectionDialog>> dialogs_;
    QMetaObject::Connection editorConnection_;
};

} // namespace dialogs
