#include "bench/ProgramDesk.h"

#include "dialogs/SelectionFrame.h"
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
    view = std::make_unique<pages::ListView>(session, composition, editor, pageControl);
    view->sessionStarted();
    saving = std::make_unique<pages::EditorSaveHandler>(session, *view, editor);
    activation = std::make_unique<game::GameActivation>(session, *view, editor, window);
    selection = std::make_unique<dialogs::SelectionDialogs>(
        dialogs::SelectionDialogs::contextOf(window, session, *view, editor, window.font().family()));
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
    view.reset();
}

void ProgramDesk::freshList()
{
    platform::writeFileAtomic(session.profile.StringTablePath, pristineTable_);
    model::NuggetListDocument::CreateEmptyListFile(session.profile, session.ActiveListName);
    model::EntryIdSource ids;
    model::ListComposition(session.profile, session.ActiveListName, ids, session.pause)
        .AddNuggetsToList(model::TransferMode::All);
    view->showList(pages::ListView::ListOpening::Open);
}

void ProgramDesk::savedList()
{
    freshList();
    boxes.enqueue({platform::Button::No});
    activation->UseTheNewNuggetsClick();
}
