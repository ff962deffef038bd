// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialogs/SelectionDesk.h"

#include "model/Edition.h"
#include "pages/CompositionPage.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <ostream>

// gtest finds this by argument-dependent lookup and prints QString values in failure messages as
// quoted text.
void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace pages {

// Prints every field, so a failed comparison of whole EditorValues shows which field differs. An
// unset type prints as "-".
void PrintTo(const editing::EditorValues& values, std::ostream* out)
{
    // Each entry is followed by ';'. An empty list therefore prints as maps[] and a list holding
    // one empty name as maps[;], which keeps the two apart.
    const auto list = [out](const char* name, const std::vector<std::string>& entries) {
        *out << ' ' << name << '[';
        for (const std::string& entry : entries)
            *out << entry << ';';
        *out << ']';
    };
    *out << "{type " << (values.type ? model::TreasureTypeName(*values.type) : "-") << ", name " << values.name << ", difficulty " << values.difficulty
         << ", picture " << values.pictureName << (values.pictureChangeable ? "" : " (fixed)");
    list("maps", values.mapTypes);
    list("guardians", values.guardians);
    list("fixed", values.fixedAnimatedGuardians);
    list("animated", values.animatedGuardians);
    list("resources", values.resources);
    *out << ' ' << values.resourceAmount;
    list("convert", values.convertUnits);
    *out << (values.convertUnitChangeable ? "" : " (fixed)");
    list("spawn", values.spawnUnits);
    *out << ' ' << values.spawnAmount;
    list("targets", values.targetGroups);
    *out << ' ' << values.targetAmount;
    list("techs", values.techs);
    *out << ' ' << values.techAmount << (values.techHasPercentage ? " %" : "") << ", rollover \""
         << values.rolloverText << "\", apply \"" << values.applyText << "\"}";
}

} // namespace pages

namespace dialogstest {

namespace {

QListWidgetItem& itemOf(QListWidget& list, const QString& text)
{
    // Only an exact text match counts. An unknown name throws instead of letting a click land on
    // nothing. With duplicates, the first match is used.
    const auto found = list.findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        throw std::runtime_error("no entry " + text.toStdString() + " in " + list.objectName().toStdString());
    // Scrolling brings the item into the viewport. Otherwise the click at its visual rect's centre
    // could miss.
    list.scrollToItem(found.front());
    return *found.front();
}

} // namespace

// Builds a main window with a tab control holding a composition page and the editor page, a
// ListController over both, and then the selection dialogs. The page and lists must exist before
// contextOf takes them.
SelectionDesk::SelectionDesk(const SelectionMachine& machine, const std::string& editionCode)
    : machine(machine), folders{machine.workFolder(), machine.gameFolder(), {}}
{
    setEdition(editionCode);

    mainWindow.setObjectName(QStringLiteral("TMain"));
    mainWindow.resize(973, 794);
    auto* pageControl = new QTabWidget(&mainWindow);
    pageControl->setGeometry(4, 5, 961, 745);
    auto* composition = new pages::CompositionPage;
    page = new pages::EditorPage;
    pageControl->addTab(composition, pages::CompositionPage::caption());
    pageControl->addTab(page, pages::EditorPage::caption());
    // The editor page is made current so its buttons are visible. open() throws on a hidden
    // button.
    pageControl->setCurrentWidget(page);
    lists = new pages::ListController(session, *composition, *page, *pageControl, &mainWindow);
    lists->sessionStarted();

    dialogs::SelectionContext context = dialogs::SelectionDialogs::contextOf(
        mainWindow, session, *lists, *page, QStringLiteral("Formal436 BT"));
    // The init-capture keeps the context's original composeTexts. The wrapper records the builder
    // in composed and then calls it. It is installed before SelectionDialogs is built from the
    // context, so the dialogs receive the recording version.
    context.composeTexts = [this, compose = context.composeTexts](TreasureType builder) {
        composed.push_back(builder);
        compose(builder);
    };
    selection = std::make_unique<dialogs::SelectionDialogs>(context);
    // All dialogs are created here once. dialog(kind) only looks them up afterwards.
    windows = selection->createAll();

    mainWindow.show();
    // Throwing aborts the fixture's construction if the window never appears.
    if (!QTest::qWaitForWindowExposed(&mainWindow))
        throw std::runtime_error("main window not shown");
}

void SelectionDesk::setEdition(const std::string& editionCode)
{
    session.selectEdition(*model::EditionFromCode(editionCode));
}

void SelectionDesk::load(const editing::EditorValues& values)
{
    page->setValues(values);
    // The flag is cleared after setValues, so any edited flag seen later comes from a dialog and
    // not from loading.
    page->setEditedFlag(false);
}

editing::EditorValues SelectionDesk::treasure(const std::string& type)
{
    // Every list holds one entry and every amount is non-zero, with NuggetCave as the picture.
    // Tests change only the field they are about.
    editing::EditorValues values;
    values.type = model::ParseTreasureType(type);
    values.name = "Schatz 1";
    values.pictureName = "NuggetCave";
    values.mapTypes = {"Neu England", "Texas"};
    values.guardians = {"Wolf"};
    values.resources = {"Nahrungseinheiten"};
    values.resourceAmount = 100;
    values.convertUnits = {"Wundarzt"};
    values.spawnUnits = {"Außenpostenwagen"};
    values.spawnAmount = 2;
    values.targetGroups = {"Kavallerie"};
    values.targetAmount = 25;
    values.techs = {"Schatzkarte"};
    values.techAmount = 10;
    values.techHasPercentage = false;
    values.rolloverText = "alter Text";
    values.applyText = "[Spieler] alter Text";
    return values;
}

dialogs::SelectionDialog& SelectionDesk::dialog(Kind kind)
{
    dialogs::SelectionDialog* found = selection->dialog(kind);
    if (!found)
        throw std::runtime_error("dialog not created");
    return *found;
}

const char* SelectionDesk::openingButton(Kind kind)
{
    // Picture leaves the switch and takes the final return. Every other kind returns inside the
    // switch.
    switch (kind) {
    case Kind::MapTypes:
        return "MapAdd";
    case Kind::Guardian:
        return "GuardianAdd";
    case Kind::AnimatedGuardian:
        return "AnimGuardianAdd";
    case Kind::SpawnUnit:
        return "SpawnAdd";
    case Kind::ConvertUnit:
        return "ConvertEdit";
    case Kind::Resource:
        return "ResourceEdit";
    case Kind::TargetGroup:
        return "TargetEdit";
    case Kind::Technology:
        return "TechEdit";
    case Kind::Picture:
        break;
    }
    return "PictureEditBtn";
}

// The treasure type whose type panel shows the dialog's button.
const char* SelectionDesk::typeShowingButton(Kind kind)
{
    // Every kind not named here, such as maps, guardians, resources and pictures, has its button
    // on the AdjustResource panel.
    switch (kind) {
    case Kind::SpawnUnit:
        return "SpawnUnit";
    case Kind::ConvertUnit:
        return "ConvertUnit";
    case Kind::TargetGroup:
        return "AdjustHP";
    case Kind::Technology:
        return "GiveTech";
    default:
        return "AdjustResource";
    }
}

dialogs::SelectionDialog& SelectionDesk::open(Kind kind)
{
    // The button lives on the editor page and is hidden unless the loaded treasure type shows it.
    // Load a type from typeShowingButton before opening.
    auto& button = control<QPushButton>(*page, QString::fromLatin1(openingButton(kind)));
    if (!button.isVisible())
        throw std::runtime_error(std::string("button hidden: ") + openingButton(kind));
    QTest::mouseClick(&button, Qt::LeftButton);
    dialogs::SelectionDialog& opened = dialog(kind);
    if (!opened.isVisible())
        throw std::runtime_error("dialog did not open: " + opened.objectName().toStdString());
    return opened;
}

void SelectionDesk::cancel(Kind kind)
{
    // The picture dialog's cancel button is named Close. Every other dialog's is found by
    // cancelCaption().
    clickButton(dialog(kind),
                kind == Kind::Picture ? QStringLiteral("Close") : dialogs::SelectionDialog::cancelCaption());
}

QStringList SelectionDesk::editorEntries(const char* listName)
{
    return entries(control<QListWidget>(*page, QString::fromLatin1(listName)));
}

QString SelectionDesk::editorLabel(const char* name)
{
    return control<QLabel>(*page, QString::fromLatin1(name)).text();
}

void SelectionDesk::clickEntry(QListWidget& list, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QListWidgetItem& item = itemOf(list, text);
    // The click lands at the centre of the item's visual rect, in viewport coordinates. Control as
    // a modifier extends the selection.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, modifiers, list.visualItemRect(&item).center());
}

void SelectionDesk::doubleClickEntry(QListWidget& list, const QString& text)
{
    QListWidgetItem& item = itemOf(list, text);
    const QPoint centre = list.visualItemRect(&item).center();
    // A plain click at the same point first makes the item current and selected, then the double
    // click acts on it.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centre);
}

void SelectionDesk::clickButton(QWidget& window, const QString& name)
{
    QTest::mouseClick(&control<QPushButton>(window, name), Qt::LeftButton);
}

QStringList SelectionDesk::entries(const QListWidget& list)
{
    QStringList result;
    // Rows are read from top to bottom, so the result follows list order.
    for (int row = 0; row < list.count(); ++row)
        result << list.item(row)->text();
    return result;
}

QStringList SelectionDesk::selected(const QListWidget& list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->isSelected())
            result << list.item(row)->text();
    return result;
}

QString SelectionDesk::current(const QListWidget& list)
{
    // With no current item, the result is an empty QString.
    return list.currentItem() ? list.currentItem()->text() : QString();
}

} // namespace dialogstest
