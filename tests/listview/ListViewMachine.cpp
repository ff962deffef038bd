// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/listview/ListViewMachine.h"

#include "model/NuggetListDocument.h"
#include "pages/ListSession.h"
#include "pages/NuggetGrid.h"
#include "platform/Files.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace listviewtest {

std::string nuggetXml(const ListNugget& nugget)
{
    return "\t\t\t<nugget org=\"false\" id=\"" + nugget.id + "\" str=\"" + nugget.sentenceKey + "\" sec=\"" +
           (nugget.sentenceKey.empty() ? "false" : "true") + "\">\r\n\t\t\t\t<name>" + nugget.name +
           "</name>\r\n\t\t\t\t<type>" + nugget.type + "</type>\r\n\t\t\t\t<nuggetunit>" + nugget.unit +
           "</nuggetunit>\r\n\t\t\t\t<rolloverstringid>29435</rolloverstringid>\r\n"
           "\t\t\t\t<applystringid>29436</applystringid>\r\n" +
           nugget.body + "\t\t\t</nugget>\r\n";
}

ListViewMachine::ListViewMachine()
{
    windows_ = std::make_unique<ProgramWindows>(machine.boxes, machine.root / "bin/trovalis");
    if (!windows_->create(machine.environment()))
        throw std::runtime_error("the stand-in machine did not start");
    main().show();
    session().setPause([](std::chrono::milliseconds) {});
}

void ListViewMachine::chooseList(model::Edition edition, const std::string& name)
{
    session().selectEdition(edition);
    session().setActiveListName(name);
}

std::filesystem::path ListViewMachine::listFile()
{
    return session().activeListFile();
}

void ListViewMachine::writeList(const std::vector<ListNugget>& nuggets)
{
    const model::Edition edition = session().profile().edition.value();
    std::string text = model::NuggetListDocument::EmptyDocumentText(edition);
    const std::string end = edition == model::Edition::AD ? "\t\t</nuggets>" : "</nuggets>";
    std::string body;
    for (const ListNugget& nugget : nuggets)
        body += nuggetXml(nugget);
    text.insert(text.find(end), body);
    platform::writeFileAtomic(listFile(), text);
}

bool ListViewMachine::openList(pages::ListController::ListOpening opening)
{
    if (opening == pages::ListController::ListOpening::New &&
        !lists().createListFile(model::ExistingListFile::Replace))
        return false;
    return main().openList(opening);
}

void ListViewMachine::click(const QString& name)
{
    QTest::mouseClick(&control<QAbstractButton>(name), Qt::LeftButton);
}

void ListViewMachine::chooseRow(const QString& gridName, int row)
{
    auto& grid = control<pages::NuggetGrid>(gridName);
    grid.scrollTo(grid.model()->index(row, pages::NuggetGrid::NameColumn));
    const QRect place = grid.rowRect(row);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, place.center());
}

void ListViewMachine::showPage(int index)
{
    QTabBar* tabs = main().pageControl()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

QStringList ListViewMachine::entries(const QString& list)
{
    QStringList result;
    auto& widget = control<QListWidget>(list);
    for (int row = 0; row < widget.count(); ++row)
        result << widget.item(row)->text();
    return result;
}

QString ListViewMachine::labelText(const QString& label)
{
    return control<QLabel>(label).text();
}

} // namespace listviewtest
