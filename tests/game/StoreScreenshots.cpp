// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/StoreScreenshots.h"

#include "tests/game/ProgramMachine.h"

#include <QPixmap>
#include <QTabWidget>

#include <exception>
#include <filesystem>
#include <iostream>

namespace gametest {

namespace {

bool save(QWidget& widget, const std::filesystem::path& file)
{
    // grab renders the widget into a pixmap. A failed write is reported on stderr and returned
    // instead of thrown, so the remaining shots are still taken.
    const bool saved = widget.grab().save(QString::fromStdString(file.string()), "PNG");
    if (!saved)
        std::cerr << "could not write " << file.string() << '\n';
    return saved;
}

bool takeShots(const std::filesystem::path& out)
{
    ProgramMachine program;
    program.writeList(model::Edition::CL, "Biberliste", 12);
    program.writeList(model::Edition::CL, "Große Schätze", 3);

    bool written = save(program.main(), out / "start-view.png");
    program.openFileDialog("OpenNuggetXMLForEdit");
    // save is called before `&& written` is evaluated, so an earlier failure never skips a later
    // shot.
    written = save(program.fileDialog(), out / "file-dialog.png") && written;
    // Abort closes the dialog before openList opens it again.
    program.click("Abort");

    program.openList(QStringLiteral("Biberliste"));
    program.main().pageControl()->setCurrentIndex(0);
    written = save(program.main(), out / "composition-page.png") && written;
    program.main().pageControl()->setCurrentIndex(1);
    written = save(program.main(), out / "editor-page.png") && written;
    return written;
}

} // namespace

bool writeStoreScreenshots(const char* folder)
{
    // Any exception, whether from create_directories or from the program's start, becomes false
    // with a message on stderr.
    try {
        const std::filesystem::path out(folder);
        std::filesystem::create_directories(out);
        return takeShots(out);
    } catch (const std::exception& error) {
        std::cerr << "screenshots: " << error.what() << '\n';
        return false;
    }
}

} // namespace gametest
