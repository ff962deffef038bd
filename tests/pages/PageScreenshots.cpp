// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/pages/PageScreenshots.h"

#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"
#include "pages/NuggetGrid.h"
#include "pages/PageLinks.h"
#include "tests/pages/PageTestSupport.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>

#include <filesystem>

namespace pagestest {

namespace {

// Writes the pictures the pages load by name into the folder. Back.bmp is the bordered background
// and the rest are plain colours. NuggetUnit1 and NuggetUnit2 match the nugget units given to the
// first two list rows below. saveBmp throws when a file cannot be written, so that failure ends
// writePageScreenshots with an exception rather than a false result.
void writePictures(const std::filesystem::path& folder)
{
    saveBmp(folder, "Back.bmp", makeBackground());
    saveBmp(folder, "NoNugget.bmp", makePicture(120, 120, QColor(200, 200, 200)));
    saveBmp(folder, "NuggetUnit1.bmp", makePicture(159, 155, QColor(150, 90, 30)));
    saveBmp(folder, "NuggetUnit2.bmp", makePicture(120, 100, QColor(200, 40, 40)));
    saveBmp(folder, "Back_CL.bmp", makePicture(160, 325, QColor(90, 120, 160)));
    saveBmp(folder, "Back_CL_96.bmp", makePicture(96, 195, QColor(90, 120, 160)));
}

// One filled-in treasure for the editor page, of type AdjustResource. Its picture name is
// NuggetUnit1, which writePictures has written, so the editor can show a real picture.
editing::EditorValues sampleValues()
{
    editing::EditorValues values;
    values.type = model::TreasureType::AdjustResource;
    values.name = "Schatz 1";
    values.difficulty = 2;
    values.pictureName = "NuggetUnit1";
    values.mapTypes = {"Amazonien", "Bayou", "Carolina", "Grosse Seen", "Karibik", "Neu England"};
    values.guardians = {"Wolf", "Schwarzbär"};
    values.fixedAnimatedGuardians = {"Kojote"};
    values.animatedGuardians = {"Puma"};
    values.resources = {"Gold"};
    values.resourceAmount = 250;
    values.rolloverText = "Ihr habt einen Goldschatz gefunden: 250 Gold für euch.";
    values.applyText = "[Spieler] hat einen Goldschatz gefunden und erhält 250 Gold.";
    return values;
}

// grab renders the widget into a pixmap without needing a screen. The result is false when the PNG
// cannot be saved.
bool save(QWidget& widget, const std::filesystem::path& file)
{
    return widget.grab().save(QString::fromStdString(file.string()), "PNG");
}

} // namespace

// Returns true only when every PNG was saved. Creating the folder and writing the BMPs throw on
// failure instead of returning false.
bool writePageScreenshots(const char* folder)
{
    const std::filesystem::path out(folder);
    std::filesystem::create_directories(out / "pic");
    writePictures(out / "pic");
    // The program's window font (registered at start-up) is 9 pt.
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);

    // addTab makes the tab widget the parent of each page, so the pages created with new are
    // deleted along with the tabs at the end of this function.
    QTabWidget tabs;
    tabs.resize(961, 745);
    auto* composition = new pages::CompositionPage;
    auto* editor = new pages::EditorPage;
    tabs.addTab(composition, composition->windowTitle());
    tabs.addTab(editor, editor->windowTitle());
    pages::linkPages(*composition, *editor);
    const pages::PictureFolder pictures(out / "pic");
    composition->setPictureFolder(pictures);
    editor->setPictureFolder(pictures);

    // rows(12) gives "Schatz 1" to "Schatz 12" with nugget units NuggetUnit1 to NuggetUnit12, all
    // of type AdjustResource. Only NuggetUnit1 and NuggetUnit2 have picture files. The second
    // row's type text and parsed type are both set to ConvertUnit, so the two stay consistent.
    auto listRows = rows(12);
    listRows[0].nuggetUnit = "NuggetUnit1";
    listRows[1].nuggetUnit = "NuggetUnit2";
    listRows[1].typeText = "ConvertUnit";
    listRows[1].type = model::TreasureType::ConvertUnit;
    composition->setTitles("AoE III Classic : Nuggetlist", "My Nuggets 1");
    composition->showEditionPicture("CL");
    composition->fillCatalogueGrid(listRows);
    composition->fillListGrid(listRows);
    composition->catalogueGrid()->chooseRow(1);
    composition->orgNuggetListClick();

    editor->setActiveListCaption("My Nuggets 1");
    editor->showEditionPicture("CL");
    editor->fillEditGrid(listRows);
    editor->setDescription("Schatz 1 : Ressourcenzugewinn");
    editor->setValues(sampleValues());
    editor->findChild<QWidget*>("UseStandard")->show();

    tabs.show();
    bool written = save(tabs, out / "composition.png");
    tabs.setCurrentIndex(1);
    // save runs before the && with the earlier result, so one failed save never skips the later
    // screenshots.
    written = save(tabs, out / "editor.png") && written;
    editor->markPageEdited();
    written = save(tabs, out / "editor-edited.png") && written;
    // Each pass lays out the editor's type panel for another treasure type and grabs only the
    // editor page, not the whole tab widget. value() assumes each of these names parses as a
    // treasure type.
    for (const char* type : {"AdjustHP", "SpawnUnit", "GiveTech"}) {
        editor->layoutTypePanel(model::ParseTreasureType(type).value());
        written = save(*editor, out / (std::string("editor-") + type + ".png")) && written;
    }
    return written;
}

} // namespace pagestest
