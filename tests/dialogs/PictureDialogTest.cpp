// SPDX-License-Identifier: GPL-3.0-or-later
// The picture dialog: its preview, the water scenes and what accepting puts into the editor page.

#include "dialogs/PictureDialog.h"
#include "pages/PictureBox.h"
#include "pages/PictureLayout.h"
#include "platform/Files.h"
#include "tests/dialogs/SelectionDesk.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace dialogstest;

namespace {

// The note shown for a water scene. A land model leaves the note empty.
const QString Warning = QStringLiteral("Nicht für die Gefechtsoption des Spiels geeignet");

// A fresh machine and desk for every test. The machine comes first because the desk is built from
// it.
class PictureDialogTest : public ::testing::Test {
protected:
    // Loads a treasure showing pictureName and opens the picture dialog. The list preselects the
    // name only if it offers it.
    dialogs::SelectionDialog& openWith(const std::string& pictureName)
    {
        editing::EditorValues values = SelectionDesk::treasure("AdjustResource");
        values.pictureName = pictureName;
        desk.load(values);
        return desk.open(Kind::Picture);
    }
    QListWidget& pictureList() { return desk.list(Kind::Picture, "PictureList"); }
    // Finds the named PictureBox inside the window. The same helper serves the dialog and the
    // editor page, whose boxes carry other names.
    pages::PictureBox& box(QWidget& window, const char* name)
    {
        return SelectionDesk::control<pages::PictureBox>(window, name);
    }
    QString text(QWidget& window, const char* name)
    {
        return SelectionDesk::control<QLabel>(window, name).text();
    }
    QImage bitmap(const std::string& name)
    {
        // The bitmap is found whatever the case of the file on disk, so a listed name like
        // NuggetAbandonedCabin still finds its file.
        return QImage(QString::fromStdString(
            platform::resolveCaseBlind(machine.pictureFolder(), name + ".bmp").string()));
    }
    // The model where the dialog and the editor page show it: centred on the background.
    void expectLandModel(QWidget& window, const char* back, const char* model, const char* note,
                         const std::string& pictureName)
    {
        // The land check: the background box always holds Back, and the model box is shown with
        // the picture's own bitmap.
        pages::PictureBox& background = box(window, back);
        pages::PictureBox& picture = box(window, model);
        EXPECT_EQ(background.picture(), bitmap("Back"));
        // isVisibleTo judges visibility relative to the window rather than on screen. The check
        // therefore also holds for the editor page, whose tab need not be showing.
        EXPECT_TRUE(picture.isVisibleTo(&window));
        EXPECT_EQ(picture.picture(), bitmap(pictureName));
        EXPECT_FALSE(picture.picture().isNull());
        // In the window's coordinates: the model may lie on the background or beside it.
        const QRect backgroundPlace(background.mapTo(&window, QPoint()), background.size());
        EXPECT_EQ(picture.mapTo(&window, QPoint()), pages::centredTopLeft(backgroundPlace, picture.size()));
        EXPECT_EQ(text(window, note), "");
    }
    // The water check: the scene's own bitmap fills the background box, the model box is hidden
    // and the note shows Warning.
    void expectWaterScene(QWidget& window, const char* back, const char* model, const char* note,
                          const std::string& pictureName)
    {
        EXPECT_EQ(box(window, back).picture(), bitmap(pictureName));
        EXPECT_FALSE(box(window, back).picture().isNull());
        EXPECT_FALSE(box(window, model).isVisibleTo(&window));
        EXPECT_EQ(text(window, note), Warning);
    }

    SelectionMachine machine;
    SelectionDesk desk{machine};
};

TEST_F(PictureDialogTest, OpensOnTheCurrentPictureCentredOnTheLandBackground)
{
    dialogs::SelectionDialog& dialog = openWith("NuggetCave");
    EXPECT_EQ(SelectionDesk::selected(pictureList()), QStringList{"NuggetCave"});
    // The list offers 32 pictures. Each row is exactly ItemHeight tall.
    EXPECT_EQ(SelectionDesk::entries(pictureList()).size(), 32);
    EXPECT_EQ(pictureList().visualItemRect(pictureList().item(0)).height(),
              dialogs::PictureDialog::ItemHeight);
    expectLandModel(dialog, "BackImage", "NuggetPicture", "NuggetTypeInfo", "NuggetCave");
    EXPECT_EQ(box(dialog, "VersionsImage").picture(), bitmap("Back_AD"));
    // The cave is smaller than the background: centring moves it.
    EXPECT_NE(box(dialog, "NuggetPicture").pos(), box(dialog, "BackImage").pos());
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(PictureDialogTest, AWaterSceneReplacesTheBackgroundWithAWarningAndALandModelComesBack)
{
    dialogs::SelectionDialog& dialog = openWith("NuggetCave");
    SelectionDesk::clickEntry(pictureList(), "ypNuggetKelp");
    expectWaterScene(dialog, "BackImage", "NuggetPicture", "NuggetTypeInfo", "ypNuggetKelp");
    // Accepting copies the choice to the editor page. The page's label shows the name, and its
    // ForEdit boxes follow the same water and land rules as the dialog.
    desk.accept(Kind::Picture);
    EXPECT_EQ(desk.editorLabel("CurrentPictureName2"), "ypNuggetKelp");
    expectWaterScene(*desk.page, "BackImageForEdit", "NuggetPictureForEdit", "NuggetTypeInfo1",
                     "ypNuggetKelp");
    EXPECT_TRUE(desk.page->editedFlag());
    EXPECT_TRUE(desk.mainWindow.isEnabled());

    // The next showing starts from the kelp; a land model brings the model back everywhere.
    desk.open(Kind::Picture);
    EXPECT_EQ(SelectionDesk::selected(pictureList()), QStringList{"ypNuggetKelp"});
    expectWaterScene(dialog, "BackImage", "NuggetPicture", "NuggetTypeInfo", "ypNuggetKelp");
    SelectionDesk::clickEntry(pictureList(), "NuggetBeaver");
    expectLandModel(dialog, "BackImage", "NuggetPicture", "NuggetTypeInfo", "NuggetBeaver");
    desk.accept(Kind::Picture);
    EXPECT_EQ(desk.editorLabel("CurrentPictureName2"), "NuggetBeaver");
    expectLandModel(*desk.page, "BackImageForEdit", "NuggetPictureForEdit", "NuggetTypeInfo1",
                    "NuggetBeaver");
    // Choosing a picture asks composeTexts for no texts.
    EXPECT_TRUE(desk.composed.empty());
}

TEST_F(PictureDialogTest, PicturesAreFoundWhateverTheCaseOfTheirFilesAndKeepTheirListedName)
{
    // No file with exactly this spelling exists. Finding the picture therefore shows the lookup
    // ignores case, and the listed spelling is what goes into the values.
    ASSERT_FALSE(std::filesystem::exists(machine.pictureFolder() / "NuggetAbandonedCabin.bmp"));
    dialogs::SelectionDialog& dialog = openWith("NuggetCave");
    SelectionDesk::clickEntry(pictureList(), "NuggetAbandonedCabin");
    expectLandModel(dialog, "BackImage", "NuggetPicture", "NuggetTypeInfo", "NuggetAbandonedCabin");
    desk.accept(Kind::Picture);
    EXPECT_EQ(desk.editorLabel("CurrentPictureName2"), "NuggetAbandonedCabin");
    EXPECT_EQ(desk.page->values().pictureName, "NuggetAbandonedCabin");
    EXPECT_TRUE(desk.boxes.shown().empty());
}

TEST_F(PictureDialogTest, AMissingPictureIsReportedAndNothingChanges)
{
    // std::filesystem::remove returns true only when it removed a file, so this also shows the
    // bitmap was there.
    ASSERT_TRUE(
        std::filesystem::remove(platform::resolveCaseBlind(machine.pictureFolder(), "NuggetBeaver.bmp")));
    openWith("NuggetCave");
    // The picture dialog's cancel button is Close. The values taken after it are the baseline the
    // failed accept below must leave untouched.
    desk.cancel(Kind::Picture);
    const editing::EditorValues editor = desk.page->values();
    dialogs::SelectionDialog& dialog = desk.open(Kind::Picture);
    const QImage model = box(dialog, "NuggetPicture").picture();

    // Focusing the beaver reports its missing file once and keeps the cave model in the preview.
    SelectionDesk::clickEntry(pictureList(), "NuggetBeaver");
    ASSERT_EQ(desk.boxes.shown().size(), 1u);
    EXPECT_EQ(desk.boxes.shown().back().caption, "Fehler");
    EXPECT_TRUE(desk.boxes.shown().back().text.contains("NuggetBeaver.bmp"));
    EXPECT_EQ(box(dialog, "NuggetPicture").picture(), model);

    // Taking it anyway: reported again, the editor page keeps its picture.
    desk.accept(Kind::Picture);
    // A second box for the accept. The dialog stays open, so only Close ends it.
    EXPECT_EQ(desk.boxes.shown().size(), 2u);
    EXPECT_TRUE(dialog.isVisible());
    desk.cancel(Kind::Picture);
    EXPECT_EQ(desk.page->values(), editor);
    EXPECT_FALSE(desk.page->editedFlag());
    // The editor page still shows the cave as its model.
    EXPECT_EQ(box(*desk.page, "NuggetPictureForEdit").picture(), bitmap("NuggetCave"));
}

TEST_F(PictureDialogTest, APictureNotInTheListIsPreviewedButNotSelected)
{
    // NuggetWolfTreebent is carried, but not offered for treasures of one's own.
    openWith("NuggetWolfTreeBent");
    // A name the list does not offer selects no row, yet the preview still shows its bitmap.
    EXPECT_TRUE(SelectionDesk::selected(pictureList()).isEmpty());
    expectLandModel(desk.dialog(Kind::Picture), "BackImage", "NuggetPicture", "NuggetTypeInfo",
                    "NuggetWolfTreeBent");
    EXPECT_TRUE(desk.boxes.shown().empty());
}

// The list taking the focus when the window comes up must not make the first entry current: the
// preview would show another picture than the treasure's, and nothing could be accepted.
TEST_F(PictureDialogTest, FocusOnTheListKeepsThePictureNotInTheListOnShow)
{
    dialogs::SelectionDialog& dialog = openWith("NuggetWolfTreeBent");
    // The window must really be active, or the focus changes below would never deliver focus
    // events to the list.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::TabFocusReason, Qt::OtherFocusReason}) {
        // Clearing focus first makes each setFocus a new focus-in with its own reason.
        // processEvents then delivers whatever the focus change queued before the checks.
        // currentRow -1 means no current item.
        pictureList().clearFocus();
        pictureList().setFocus(reason);
        QCoreApplication::processEvents();
        EXPECT_EQ(pictureList().currentRow(), -1) << reason;
        EXPECT_TRUE(SelectionDesk::selected(pictureList()).isEmpty()) << reason;
        expectLandModel(dialog, "BackImage", "NuggetPicture", "NuggetTypeInfo", "NuggetWolfTreeBent");
    }
    // A click still chooses.
    SelectionDesk::clickEntry(pictureList(), "NuggetCave");
    expectLandModel(dialog, "BackImage", "NuggetPicture", "NuggetTypeInfo", "NuggetCave");
    EXPECT_EQ(SelectionDesk::selected(pictureList()), QStringList{"NuggetCave"});
    EXPECT_TRUE(desk.boxes.shown().empty());
}

} // namespace
