// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/SelectionContext.h"
#include "pages/EditorPage.h"
#include "platform/gui/FocusReturn.h"

#include <QDialog>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QLayout;
class QListWidget;
class QPushButton;

namespace dialogs {

class CatalogueCache;
class DialogList;
class EditorAccess;

// What the nine selection dialogs share: a small window without title-bar buttons in the display
// font, opened from a button of the editor page while the main window is disabled, filled anew at
// each showing, left by accepting (the choice written into the editor page, the page marked
// edited, its texts composed again where the choice shows in them) or by cancelling (nothing
// written). Every way out, the window system's close included, enables the main window again.
//
// The dialogs are windows of their own, not children of the main window: a disabled main window
// would disable its child windows with it. Their controls stand in layouts: the form's positions
// are the look at the display font's usual size, and a larger font makes the dialog larger. When
// a dialog closes, the focus goes back to the control that opened it.
class SelectionDialog : public QDialog {
    Q_OBJECT
public:
    using Kind = pages::EditorPage::SelectionKind;
    using TreasureType = model::TreasureType;
    // The editor page's lists that a dialog writes into.
    using ChoiceList = pages::EditorPage::ChoiceList;

    SelectionDialog(std::shared_ptr<SelectionContext> context, Kind kind, const char* className,
                    const QString& caption);
    ~SelectionDialog() override;

    Kind kind() const { return kind_; }

    // The opening handler of the editor page's button (MapAddClick, GuardianAddClick, ...):
    // disables the main window, centres the dialog over it (unless the dialog is shown where it
    // is) and shows the dialog without waiting.
    void openFromEditor();

    // ÜbernehmenClick, also a double click on the dialog's list: writes the chosen entry into the
    // editor page and closes. Nothing happens while no entry is chosen.
    void UebernehmenClick();
    // AbbrechenClick: closes without writing anything.
    void AbbrechenClick();

    // The button captions, and the button texts: the captions with their Alt letters.
    static QString acceptCaption();
    static QString cancelCaption();
    static QString acceptText();
    static QString cancelText();

    // The form's height of "Übernehmen" and "Abbrechen".
    static constexpr int ButtonHeight = 33;

protected:
    // FormShow: fills the lists anew, shows the edition's artwork, selects an entry and shows its
    // preview.
    virtual void FormShow() = 0;
    // Writes the chosen entry into the editor page; false (nothing written) when none is chosen.
    virtual bool writeChoice(EditorAccess& editor) = 0;
    // The sentence builder that composes the texts again after accepting, if the choice shows in
    // them.
    virtual std::optional<TreasureType> builder() const { return std::nullopt; }

    // Accepting with another way of writing (the map dialog's "all maps").
    void acceptWith(const std::function<bool(EditorAccess&)>& write);
    void writeAndCompose(EditorAccess& editor, const std::function<bool(EditorAccess&)>& write);
    // Runs a handler; an error is shown in a "Fehler" box and the dialog stays as it is.
    void guarded(const std::function<void()>& handler);

    void setPlacedOverMainWindow(bool placed) { placedOverMainWindow_ = placed; }
    void setMainWindowRaisedOnHide(bool raised) { mainWindowRaisedOnHide_ = raised; }

    // The dialog's controls in `content`, inside the frame.
    void setContentLayout(QLayout* content);
    // The buttons of a dialog: "Übernehmen" and the cancel button, wired to the two handlers, at
    // least as high as in the form.
    QPushButton* makeAcceptButton();
    QPushButton* makeCancelButton(const char* name);
    // A list of the dialog, asking for the form's size: a click (or a key that moves the current
    // entry) runs `click`, a double click accepts when `acceptsOnDoubleClick`.
    DialogList* makeList(const char* name, const QSize& formSize, bool multiSelect, bool acceptsOnDoubleClick,
                         std::function<void()> click);
    // Fills a list without running its click handler; each entry fits the list's width.
    static void fillList(QListWidget& list, const QStringList& entries);
    // Makes `row` the current and only selected entry (none for -1) without running the click
    // handler.
    static void selectRow(QListWidget& list, int row);
    // The selected entries in list order.
    static QStringList selectedEntries(const QListWidget& list);

    // The current edition's profile; throws DialogError when no edition is chosen.
    model::EditionProfile profile() const;
    std::filesystem::path pictureFolder() const;
    std::filesystem::path portraitFolder() const;
    CatalogueCache& catalogues() const;
    EditorAccess editor() const;

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

public slots:
    // Escape and the window system's close end here.
    void reject() override;

private:
    static void fitEntriesToWidth(QListWidget& list);
    std::filesystem::path workFolder() const;
    void enableMainWindow();
    void centreOverMainWindow();
    void showError(const QString& text);

    std::shared_ptr<SelectionContext> context_;
    Kind kind_;
    QGridLayout* frameLayout_ = nullptr;
    // Held while the dialog is open.
    std::optional<platform::FocusReturn> focusReturn_;
    bool placedOverMainWindow_ = true;
    bool mainWindowRaisedOnHide_ = false;
};

} // namespace dialogs
