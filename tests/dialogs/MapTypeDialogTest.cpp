// SPDX-License-Identifier: GPL-3.0-or-later
// The map-type dialog: adding map types, all maps of the edition, thumbnails.

#include "dialogs/MapTypeDialog.h"
#include "model/TextList.h"
#include "pages/PictureBox.h"
#include "platform/Files.h"
#include "tests/dialogs/SelectionDesk.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

// Each test gets its own machine and desk, and so a fresh main window, editor page and dialogs.
// The machine is declared before the desk because members are built in declaration order and the
// desk is built from the machine.
class MapTypeDialogTest : public ::testing::Test {
protected:
    // Loads a treasure whose map list is only the given maps, with the edited flag cleared, and
    // opens the map dialog through its editor button. It throws if the button is hidden or the
    // dialog does not come up.
    dialogs::SelectionDialog& openWithMaps(const std::vector<std::string>& maps)
    {
        editing::EditorValues values = SelectionDesk::treasure("AdjustResource");
        values.mapTypes = maps;
        desk.load(values);
        return desk.open(Kind::MapTypes);
    }
    QListWidget& mapList() { return desk.list(Kind::MapTypes, "MapList"); }
    // Reads the dialog's MapImage box at the moment of the call, so it shows whichever map the
    // last click focused.
    const QImage& thumbnail()
    {
        return SelectionDesk::control<pages::PictureBox>(desk.dialog(Kind::MapTypes), "MapImage").picture();
    }
    // The carried thumbnails differ in case from the identifiers ("Newengland.bmp").
    QImage bitmap(const char* name)
    {
        // Loaded straight from the picture folder without going through the dialog, so equality
        // with thumbnail() shows the dialog displayed that very file.
        return QImage(
            QString::fromStdString(platform::resolveCaseBlind(machine.pictureFolder(), name).string()));
    }

    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(MapTypeDialogTest, AcceptAddsOnlyTheSelectedMapsThatAreMissingAtTheEnd)
{
    openWithMaps({"Neu England", "Texas"});
    SelectionDesk::clickEntry(mapList(), "Bayou");
    SelectionDesk::clickEntry(mapList(), "Texas", Qt::ControlModifier);
    SelectionDesk::clickEntry(mapList(), "Amazonien", Qt::ControlModifier);
    // selected() walks the rows from top to bottom, so the clicks come back in list order. The
    // control clicks extend the selection that the plain click on Bayou started.
    ASSERT_EQ(SelectionDesk::selected(mapList()), (QStringList{"Amazonien", "Bayou", "Texas"}));
    desk.accept(Kind::MapTypes);
    // List order, not click order; "Texas" is there already.
    EXPECT_EQ(desk.editorEntries("MapNameList"), (QStringList{"Neu England", "Texas", "Amazonien", "Bayou"}));
    // load had cleared the flag, so a set flag here can only come from the accepted dialog.
    EXPECT_TRUE(desk.page->editedFlag());
}

TEST_F(MapTypeDialogTest, AllMapsOfTheVersionReplaceTheListWhateverIsSelected)
{
    struct Case {
        std::string edition;
        int count;
    };
    // The maps must equal the entries of the edition's map file, in the file's order, and there
    // must be as many of them as the count given here.
    for (const Case& test : {Case{"CL", 15}, Case{"WC", 23}, Case{"AD", 30}}) {
        SCOPED_TRACE(test.edition);
        // The edition is set before opening, so the dialog and the profile read below both use
        // that edition's map file.
        desk.setEdition(test.edition);
        dialogs::SelectionDialog& dialog = openWithMaps({"Neu England", "Japan"});
        SelectionDesk::clickEntry(mapList(), "Texas");
        // AllMap takes effect on its own, with no accept. It replaces the loaded maps, ignores the
        // Texas selection, closes the dialog and enables the main window again.
        SelectionDesk::clickButton(dialog, "AllMap");

        const QStringList maps = desk.editorEntries("MapNameList");
        EXPECT_EQ(maps.size(), test.count);
        EXPECT_EQ(maps.front(), "Amazonien");
        QStringList file;
        for (const std::string& map : model::TextList::read(desk.profile().MapTypesPath))
            file << QString::fromStdString(map);
        EXPECT_EQ(maps, file);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(desk.mainWindow.isEnabled());
        EXPECT_TRUE(desk.page->editedFlag());
        // composed records each builder handed to composeTexts. Filling the map list asks for
        // none.
        EXPECT_TRUE(desk.composed.empty());
    }
}

TEST_F(MapTypeDialogTest, ThumbnailOfTheFocusedMap)
{
    openWithMaps({"Texas"});
    // With only Texas loaded, the dialog opens on the Amazonia.bmp thumbnail and not on the loaded
    // map's.
    EXPECT_EQ(thumbnail(), bitmap("Amazonia.bmp"));
    SelectionDesk::clickEntry(mapList(), "Neu England");
    EXPECT_EQ(thumbnail(), bitmap("NewEngland.bmp"));
    // A control click moves the focus, and the thumbnail with it.
    SelectionDesk::clickEntry(mapList(), "Bayou", Qt::ControlModifier);
    EXPECT_EQ(thumbnail(), bitmap("Bayou.bmp"));
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(MapTypeDialogTest, AMapWithoutThumbnailIsReportedAndThePreviousOneStays)
{
    dialogs::SelectionDialog& dialog = openWithMaps({"Texas"});
    SelectionDesk::clickEntry(mapList(), "Bayou");
    const QImage before = thumbnail();
    ASSERT_FALSE(before.isNull());
    SelectionDesk::clickEntry(mapList(), "Orinoko");

    ASSERT_EQ(desk.boxes.shown().size(), 1u);
    const platform::MessageBoxRequest& box = desk.boxes.shown().front();
    EXPECT_EQ(box.caption, "Fehler");
    EXPECT_EQ(box.icon, platform::Icon::Error);
    // The box names the full path that was looked up in the picture folder, spelled orinoco.bmp.
    EXPECT_TRUE(box.text.contains(QString::fromStdString((machine.pictureFolder() / "orinoco.bmp").string())))
        << box.text.toStdString();
    // The failed load leaves Bayou's thumbnail in place and the dialog open.
    EXPECT_EQ(thumbnail(), before);
    EXPECT_TRUE(dialog.isVisible());
    // The map itself can still be taken.
    desk.accept(Kind::MapTypes);
    // Orinoko is appended after Texas even though it has no thumbnail.
    EXPECT_EQ(desk.editorEntries("MapNameList"), (QStringList{"Texas", "Orinoko"}));
}

} // namespace
