// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainWindow.h"
#include "app/ProgramWindows.h"
#include "model/Edition.h"
#include "pages/ListController.h"
#include "tests/app/StandInMachine.h"

#include <QPoint>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pages {
class NuggetGrid;
class ListSession;
} // namespace pages

namespace listviewtest {

// A treasure of a hand-written list: the elements every treasure has, then `body` as it stands.
struct ListNugget {
    std::string id;
    std::string name;
    std::string type;
    std::string unit;
    std::string body;
    std::string sentenceKey = {};
};

// The nugget element of a list file.
std::string nuggetXml(const ListNugget& nugget);

// The program's main window on a stand-in game, after the start-up sequence unpacked the carried
// catalogues and pictures into the work folder. Copying treasures does not pause.
class ListViewMachine {
public:
    ListViewMachine();

    MainWindow& main() { return windows_->main(); }
    pages::ListSession& session() { return main().listSession(); }
    pages::ListController& lists() { return main().listController(); }

    // Chooses the edition and the list name, as the file dialog does.
    void chooseList(model::Edition edition, const std::string& name);
    // Writes a list file of the chosen edition holding these treasures.
    void writeList(const std::vector<ListNugget>& nuggets);
    std::filesystem::path listFile();
    // Opens the chosen list; a new list is written empty first.
    bool openList(pages::ListController::ListOpening opening = pages::ListController::ListOpening::Open);

    template <class T = QWidget> T& control(const QString& name)
    {
        T* found = main().findChild<T*>(name);
        if (!found)
            throw std::runtime_error("no control " + name.toStdString());
        return *found;
    }
    bool shown(const QString& name) { return control(name).isVisible(); }
    void click(const QString& name);
    // Clicks a row of a grid, as the player does.
    void chooseRow(const QString& grid, int row);
    // Clicks a tab of the page control.
    void showPage(int index);
    QStringList entries(const QString& list);
    QString labelText(const QString& label);

    StandInMachine machine;

private:
    std::unique_ptr<ProgramWindows> windows_;
};

} // namespace listviewtest
