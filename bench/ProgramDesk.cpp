#include "bench/ProgramDesk.h"

#include "dialogs/SelectionDialog.h"
#include "model/EntryIdSource.h"
#include "model/ListComposition.h"
#include "model/NuggetListDocument.h"
#include "model/TechTreeMerge.h"
#include "platform/Files.h"

ProgramDesk::ProgramDesk() : session(boxes)
{
    session.gameFolder = game.gameFolder();
    session.workFolder = game.workFolder();
    platform::createFolders(session.workFolder / "nuggets" / "new" / "AD");
    session.selectEdition(model::Edition::AD);
    model::mergeTechTree(session.profile.TechTreePath, session.workFolder / "nuggets" / "xml" / "AD" / "techtreey.xml");
    session.ActiveListName = "Fuenfzehn";
    session.pause = [](std::chrono::milliseconds) {};
    pristineTable_ = platform::readFile(session.profile.StringTablePath);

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

void ProgramDesk::freshList()
{
    platform::writeFileAtomic(session.profile.StringTablePath, pristineTable_);
    model::NuggetListDocument::CreateEmptyListFile(session.profile, session.ActiveListName);
    model::EntryIdSource ids;
    model::ListComposition(session.profile, session.ActiveListName, ids, session.pause)
        .AddNuggetsToList(model::TransferMode::All);
    lists->showList(pages::ListController::ListOpening::Open);
}

void ProgramDesk::savedList()
{
    freshList();
    boxes.enqueue({platform::Button::No});
    activation->UseTheNewNuggetsClick();
}
