// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ProgramDesk.h"

#include "dialogs/SelectionDialog.h"
#include "model/EntryIdSource.h"
#include "model/ListComposition.h"
#include "model/NuggetListDocument.h"
#include "model/TechTreeMerge.h"
#include "model/WorkFolderPaths.h"
#include "platform/Files.h"
#include "xml/Query.h"

#include <set>

ProgramDesk::ProgramDesk() : folders{game.workFolder(), game.gameFolder(), {}}, session(boxes, folders)
{
    const model::WorkFolderPaths work(session.workFolder());
    platform::createFolders(work.listFolder(model::Edition::AD));
    session.selectEdition(model::Edition::AD);
    model::mergeTechTree(session.profile().TechTreePath, work.carriedTechTree(model::Edition::AD));
    session.setActiveListName("Fuenfzehn");
    session.setPause([](std::chrono::milliseconds) {});
    pristineTable_ = platform::readFile(session.profile().StringTablePath);

    pageControl.addTab(&composition, pages::CompositionPage::caption());
    pageControl.addTab(&editor, pages::EditorPage::caption());
    lists = std::make_unique<pages::ListController>(session, composition, editor, pageControl);
    lists->sessionStarted();
    saving = std::make_unique<pages::EditorSaveHandler>(session, *lists, editor);
    activation = std::make_unique<game::GameActivation>(session, *lists, editor, window);
    selection = std::make_unique<dialogs::SelectionDialogs>(
        dialogs::SelectionDialogs::contextOf(window, session, *lists, editor, window.font().family()));
    dialogs = selection->createAll();
    selection->connectEditor(&editor);
    pageControl.setParent(&window);
    window.resize(1024, 768);
    window.show();
}

ProgramDesk::~ProgramDesk()
{
    dialogs.clear();
    selection.reset();
    activation.reset();
    saving.reset();
    lists.reset();
}

void ProgramDesk::pristineStringTable()
{
    platform::writeFileAtomic(session.profile().StringTablePath, pristineTable_);
}

void ProgramDesk::freshList()
{
    pristineStringTable();
    model::NuggetListDocument::CreateEmptyListFile(session.profile(), session.activeListName(),
                                                   model::ExistingListFile::Replace);
    model::EntryIdSource ids;
    model::ListComposition(session.profile(), session.activeListName(), ids, session.pause())
        .AddNuggetsToList(model::TransferMode::All);
    lists->showList(pages::ListController::ListOpening::Open);
}

void ProgramDesk::savedList()
{
    freshList();
    boxes.enqueue({platform::Button::No});
    activation->UseTheNewNuggetsClick();
}

void ProgramDesk::writeLongList(const std::string& name, int count)
{
    const model::Edition edition = model::Edition::AD;
    const auto saved = model::NuggetListDocument::load(session.profile().ListFile("Fuenfzehn"), edition);
    const std::vector<pugi::xml_node> treasures = saved.nuggets();
    auto list = model::NuggetListDocument::parse(model::NuggetListDocument::EmptyDocumentText(edition),
                                                 edition, name);
    model::EntryIdSource ids;
    std::set<std::string> taken;
    for (int index = 0; index < count; ++index) {
        const pugi::xml_node copy =
            list.appendCopy(treasures[static_cast<std::size_t>(index) % treasures.size()]);
        const std::string id = ids.NewEntryId(taken);
        taken.insert(id);
        xml::setAttributeAt(copy, 1, id);
        xml::setText(copy.child("name"), "Schatz " + std::to_string(index + 1));
    }
    platform::writeFileAtomic(session.profile().ListFile(name), list.serialize());
}

void ProgramDesk::openList(const std::string& name)
{
    session.setActiveListName(name);
    lists->showList(pages::ListController::ListOpening::Open);
}
