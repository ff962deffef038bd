// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/dialogs/DialogScreenshots.h"

#include "tests/dialogs/SelectionDesk.h"

#include <QApplication>
#include <QPixmap>

#include <exception>
#include <filesystem>
#include <iostream>

namespace dialogstest {

namespace {

struct Shot {
    Kind kind;
    const char* category;
    const char* entry;
};

bool save(QWidget& window, const std::filesystem::path& file)
{
    return window.grab().save(QString::fromStdString(file.string()), "PNG");
}

} // namespace

bool writeDialogScreenshots(const char* folder)
{
    try {
        const std::filesystem::path out(folder);
        std::filesystem::create_directories(out);
        SelectionMachine machine;
        SelectionDesk desk(machine);
        const Shot shots[] = {
            {Kind::Picture, nullptr, "NuggetCave"},
            {Kind::MapTypes, nullptr, "Bayou"},
            {Kind::ConvertUnit, nullptr, "Wundarzt"},
            {Kind::Resource, nullptr, "Goldmünzen"},
            {Kind::SpawnUnit, "Tiere", "Nashorn"},
            {Kind::Guardian, "Söldner", "Sohei"},
            {Kind::AnimatedGuardian, nullptr, "Tiger"},
            {Kind::Technology, nullptr, "Münzkosten senken"},
            {Kind::TargetGroup, nullptr, "leichte Kavallerie"},
        };
        bool written = true;
        for (const Shot& shot : shots) {
            desk.load(SelectionDesk::treasure(SelectionDesk::typeShowingButton(shot.kind)));
            dialogs::SelectionDialog& dialog = desk.open(shot.kind);
            const QString list = [&] {
                switch (shot.kind) {
                case Kind::Picture:
                    return QStringLiteral("PictureList");
                case Kind::MapTypes:
                    return QStringLiteral("MapList");
                case Kind::ConvertUnit:
                    return QStringLiteral("ConvertList");
                case Kind::Resource:
                    return QStringLiteral("ResourceList");
                case Kind::SpawnUnit:
                    return QStringLiteral("SpawnUnitList");
                case Kind::Guardian:
                    return QStringLiteral("GuardianUnitList");
                case Kind::AnimatedGuardian:
                    return QStringLiteral("AnimGuardianList");
                case Kind::Technology:
                    return QStringLiteral("TechsUnitList");
                case Kind::TargetGroup:
                    break;
                }
                return QStringLiteral("TargetList");
            }();
            if (shot.category) {
                const char* index = shot.kind == Kind::Guardian ? "GuardianIndex" : "SpawnIndex";
                SelectionDesk::clickEntry(desk.list(shot.kind, index), QString::fromUtf8(shot.category));
            }
            SelectionDesk::clickEntry(SelectionDesk::control<QListWidget>(dialog, list),
                                      QString::fromUtf8(shot.entry));
            written = save(dialog, out / (dialog.objectName().toStdString() + ".png")) && written;
            if (shot.kind == Kind::Picture) {
                SelectionDesk::clickEntry(SelectionDesk::control<QListWidget>(dialog, list), "ypNuggetKelp");
                written = save(dialog, out / "TPictureForm-water.png") && written;
            }
            desk.cancel(shot.kind);
        }
        return written && desk.boxes.shown().empty();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return false;
    }
}

} // namespace dialogstest
