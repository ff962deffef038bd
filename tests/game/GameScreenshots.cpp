// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/GameScreenshots.h"

#include "tests/game/ProgramMachine.h"

#include <QLineEdit>
#include <QPixmap>

#include <filesystem>
#include <iostream>

namespace gametest {

namespace {

bool save(QWidget& widget, const std::filesystem::path& file)
{
    const bool saved = widget.grab().save(QString::fromStdString(file.string()), "PNG");
    std::cout << (saved ? "wrote " : "could not write ") << file.string() << '\n';
    return saved;
}

} // namespace

bool writeScreenshots(const char* folder)
{
    const std::filesystem::path out(folder);
    std::filesystem::create_directories(out);
    ProgramMachine program;
    program.writeList(model::Edition::CL, "Biberliste", 10);
    program.writeList(model::Edition::CL, "Große Schätze", 3);
    program.writeList(model::Edition::CL, "Wölfe und Bären", 0);

    // The start view names the game folder in use below its buttons.
    bool written = save(program.main(), out / "start-view.png");
    const std::pair<const char*, const char*> modes[] = {
        {"OpenNuggetXMLForEdit", "dialog-open.png"},
        {"CreateEmptyNuggetXML", "dialog-new.png"},
        {"DeleteNuggetsXML", "dialog-delete.png"},
    };
    for (const auto& [startButton, file] : modes) {
        program.click(startButton);
        written = save(program.fileDialog(), out / file) && written;
        program.click("Abort");
    }

    program.openList(QStringLiteral("Biberliste"));
    program.control<QLineEdit>("NewNuggetName")->setText(QStringLiteral("Biber am Fluss"));
    program.clickSpinUp("ResourceAmount");
    program.click("SaveChanges");
    written = save(program.main(), out / "editor-saved.png") && written;
    return written;
}

} // namespace gametest
