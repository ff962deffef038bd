// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"
#include "editing/TreasureDraft.h"
#include "model/NuggetListDocument.h"
#include "model/TreasureType.h"
#include "pages/PictureFolder.h"

#include <QColor>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QUndoStack;

namespace pages {

class EntryListEditor;
class NameEdit;
class NuggetGrid;
class PictureBox;
class ShapeFrame;
class SpinEdit;
class TreasurePicture;
class TypePanel;

// Page 1 of the main window's page control, "Nuggets bearbeiten": the list's treasures on the
// left, the values of the treasure shown on the right, and the type panel with the controls of
// its type. The page shows a treasure draft (editing::TreasureDraft) and turns the player's input
// into changes of it, each one step on the treasure's undo stack. The page is edited while the
// stack stands away from the saved state: that locks the list until "Speichern" or "Abbrechen".
// What needs the files (loading, saving, composing the texts, the selection dialogs, installing)
// is asked for through signals.
class EditorPage : public QWidget {
    Q_OBJECT
public:
    // The selection dialog that a button opens.
    enum class SelectionKind {
        MapTypes,
        Guardian,
        AnimatedGuardian,
        SpawnUnit,
        ConvertUnit,
        Resource,
        TargetGroup,
        Technology,
        Picture
    };
    Q_ENUM(SelectionKind)
    // The lists that the selection dialogs read and write.
    using ChoiceList = editing::EntryList;

    explicit EditorPage(QWidget* parent = nullptr);
    ~EditorPage() override;

    static QString caption();
    static QString waterNote();
    // The key that presses "Speichern", shown in the button's tooltip.
    static QKeySequence saveShortcut();
    static QString keepOneEntryMessage();
    // The tooltips of the undo and redo buttons.
    static QString undoCaption();
    static QString redoCaption();
    // Ctrl+Shift+Z and Ctrl+Y.
    static QList<QKeySequence> redoKeys();

    void setPictureFolder(const PictureFolder& pictures) { pictures_ = pictures; }
    // "Back_" + edition code + "_96.bmp" in the left column.
    void showEditionPicture(const QString& editionCode);
    // "aktiv: " + the list's name + ".xml".
    void setActiveListCaption(const QString& activeListName);
    // The heading: the treasure's name and category.
    void setDescription(const QString& description);
    void setEditPanelShown(bool shown);
    // "Standardliste verwenden", shown with the edit panel and hidden on the way back to the start.
    void setStandardListButtonShown(bool shown);

    // FillEditGrid: the grid's rows (with the hidden sec value); selects the first row of a list
    // that is not empty, which raises nuggetChosen when another row was selected before.
    void fillEditGrid(const std::vector<model::NuggetRow>& rows);
    NuggetGrid* grid() const { return grid_; }

    // Shows the controls of one treasure type.
    void layoutTypePanel(model::TreasureType type);

    const editing::EditorValues& values() const { return draft_.values(); }
    // Shows a treasure just loaded (the values of the selected row): the type panel is laid out
    // first when a type is given. Values that are not editable (a note says why) empty the type
    // panel, show the note above the texts and lock every control that would start an edit.
    // Another treasure starts a new undo stack; the treasure just saved keeps its own.
    void setValues(const editing::EditorValues& values);
    // The draft replaced by values of its own undo stack, and shown.
    void restoreDraft(const editing::EditorValues& values);
    QUndoStack* undoStack() const { return undoStack_; }

    // The changes below are steps of the draft. Inside a change (beginChange ... endChange, nested
    // as they come) they are one undo step together; outside one they only change what is shown.
    void beginChange(const QString& text);
    void endChange();

    // The picture name under the picture, and the picture itself: centred on the background, or
    // in place of the background for a water treasure.
    void showPicture(const QString& pictureName);
    // Shows or hides the percentage of a technology (the amount and its three labels).
    void showTechPercentage(bool shown);
    void setTexts(const QString& rolloverText, const QString& applyText);
    // "alle": the edition's map types replace the list, and the page is edited.
    void enterAllMaps(const QStringList& mapNames);

    // A list's entries in order, one entry appended, or the list emptied and one entry put in;
    // the edited state is not touched.
    QStringList entries(ChoiceList list) const;
    void appendEntry(ChoiceList list, const QString& entry);
    void replaceEntries(ChoiceList list, const QString& entry);
    // The caption under the picture (CurrentPictureName2) and the note beside it (NuggetTypeInfo1).
    QString pictureName() const;
    void setPictureNote(const QString& note);
    // The treasure's name box: a refused name shown as the saver changed it, then the focus.
    void setNuggetName(const QString& name);
    void focusNuggetName();

    // Whether the treasure shown differs from its saved state: a step on the undo stack (or a name
    // being typed) away from it.
    bool editedFlag() const;
    // true marks the page edited (as markPageEdited); false drops every change, with the undo
    // stack: "Abbrechen".
    void setEditedFlag(bool edited);
    // Marks the page edited: a step of its own, or part of the change under way.
    void markPageEdited();
    // The treasure shown was saved: the page is no longer edited, and its undo stack stays (undo
    // after a save gives an edited page again).
    void treasureSaved();
    // MarkEdited: the look of the page (and of the registered controls elsewhere) by the flag.
    void markEdited();
    // Controls outside the page that the edited state hides (the composition page's content) or
    // disables (the main window's close button).
    void hideWhileEdited(QWidget* widget);
    void disableWhileEdited(QWidget* widget);

public slots:
    // The composition page's count text and colour.
    void showCountCopy(const QString& text, const QColor& colour);

signals:
    // A row of the grid was selected, by the user or by the program: load that treasure.
    void nuggetChosen(int row);
    void selectionRequested(pages::EditorPage::SelectionKind dialog);
    // The page is already marked edited when these come: compose the texts of that type anew.
    void composeRequested(model::TreasureType type);
    void newTextRequested();
    void noTextRequested();
    // Removing the last map type or spawn unit was refused: the message is due now, before the
    // default entry goes back into the list.
    void lastEntryRefused();
    void allVersionMapsRequested();
    void saveRequested();
    // The edited state is already left when this comes: load the stored treasure again.
    void discardRequested();
    void installRequested();
    void standardListRequested();

private:
    void createControls();
    void createSelectionColumn();
    void createCommonControls();
    void createListsRow();
    void createTextsAndButtons();
    void createPictureArea();
    void connectControls();
    void connectTypePanel();
    void orderForKeyboard();
    void connectSpin(SpinEdit* spin, bool onEnter, editing::Amount amount);
    void hideTypePanel();
    void setTreasureEditable(bool editable);
    // The note why the treasure cannot be edited and those on numbers of the file that their
    // spin edits cannot show (red, above the texts; wrapped and shown whole).
    void showNotes();
    void layOut();
    QLayout* selectionColumn();
    QLayout* valueColumn();
    QLayout* textColumn();

    QListWidget* choiceList(ChoiceList list) const;
    void createUndoControls();
    void removeSelectedEntries(ChoiceList list);
    void stepAmount(SpinEdit* spin, editing::Amount amount);
    void composeAfterAmount(editing::Amount amount);
    void change(const QString& text, const std::function<void()>& step);

    // The draft shown, whole or in part.
    void showDraft();
    void showEntries(ChoiceList list);
    void showTechPercentage();
    void showTexts();
    void showPicture();
    // Typing into the name field is one step, finished when the field loses the focus (or an undo
    // or a save comes first).
    enum class UnchangedName { Step, NoStep };
    void startTyping();
    void finishTyping(UnchangedName unchanged);
    void undo();
    void redo();
    bool eventFilter(QObject* watched, QEvent* event) override;

    PictureFolder pictures_;
    editing::TreasureDraft draft_;
    QUndoStack* undoStack_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QToolButton* undoButton_ = nullptr;
    QToolButton* redoButton_ = nullptr;
    // The change under way: how deep, the draft before it, its name, and whether it marked the
    // page edited whatever it changed.
    int changeDepth_ = 0;
    editing::EditorValues changeBefore_;
    QString changeText_;
    bool changeMarked_ = false;
    std::optional<editing::EditorValues> typingBefore_;
    // The entry id of the treasure whose undo stack the page holds, and whether its next load is
    // the reload after its save.
    std::string stackTreasure_;
    bool reloadAfterSave_ = false;
    QList<QPointer<QWidget>> hiddenWhileEdited_;
    QList<QPointer<QWidget>> disabledWhileEdited_;

    QWidget* editPanel_ = nullptr;
    ShapeFrame* selectShape_ = nullptr;
    ShapeFrame* saveShape_ = nullptr;
    QLabel* listCaption_ = nullptr;
    NuggetGrid* grid_ = nullptr;
    QLabel* countCopy_ = nullptr;
    ShapeFrame* editionFrame_ = nullptr;
    PictureBox* editionPicture_ = nullptr;
    QPushButton* useTheNewNuggets_ = nullptr;
    QPushButton* useStandard_ = nullptr;

    QLabel* description_ = nullptr;
    QHBoxLayout* nameRow_ = nullptr;
    QGridLayout* listsRow_ = nullptr;
    NameEdit* name_ = nullptr;
    SpinEdit* difficulty_ = nullptr;
    EntryListEditor* mapEntries_ = nullptr;
    QPushButton* allVersionMaps_ = nullptr;
    EntryListEditor* guardianEntries_ = nullptr;
    EntryListEditor* animatedGuardianEntries_ = nullptr;
    QListWidget* fixedAnimatedGuardians_ = nullptr;

    QPushButton* noNuggetText_ = nullptr;
    QPushButton* reCreateText_ = nullptr;
    QPlainTextEdit* rolloverText_ = nullptr;
    QPlainTextEdit* applyText_ = nullptr;
    QPushButton* notSaveChanges_ = nullptr;
    QPushButton* saveChanges_ = nullptr;

    QLabel* rangeNote_ = nullptr;
    QLabel* rolloverLabel_ = nullptr;
    QLabel* applyLabel_ = nullptr;
    TreasurePicture* picture_ = nullptr;
    QPushButton* pictureEdit_ = nullptr;

    TypePanel* typePanel_ = nullptr;
};

} // namespace pages

// Carried by composeRequested, also into signal spies.
Q_DECLARE_METATYPE(model::TreasureType)
