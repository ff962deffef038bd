// Installing a list of 15 never-saved Asian Dynasties treasures (the whole original catalogue)
// against a stand-in game with a real-size string table (30,000 strings): every treasure is
// loaded into the editor page, given all map types and saved, then the list is copied into the
// game. Reports the time and how often the string table was opened and written (watched through
// inotify, not counted by the program itself).

#include "bench/RealSizeGame.h"
#include "game/GameActivation.h"
#include "model/EntryIdSource.h"
#include "model/ListComposition.h"
#include "model/NuggetListDocument.h"
#include "model/TechTreeMerge.h"
#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"
#include "pages/ListSession.h"
#include "pages/ListView.h"
#include "platform/Files.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include <QTabWidget>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

// Opens and writes (renames onto, or writes in place) of one file, seen from its folder.
class FileWatch {
public:
    FileWatch(const fs::path& file) : name_(file.filename().string()), fd_(::inotify_init1(IN_NONBLOCK))
    {
        if (fd_ < 0 ||
            ::inotify_add_watch(fd_, file.parent_path().c_str(), IN_OPEN | IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
            throw std::runtime_error("cannot watch " + file.string());
    }
    ~FileWatch() { ::close(fd_); }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    void reset()
    {
        drain();
        opens = writes = 0;
    }
    void drain()
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = ::read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name_ == event->name) {
                    opens += (event->mask & IN_OPEN) ? 1 : 0;
                    writes += (event->mask & (IN_MOVED_TO | IN_CLOSE_WRITE)) ? 1 : 0;
                }
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

    int opens = 0;
    int writes = 0;

private:
    std::string name_;
    int fd_;
};

// The stand-in game and the work folder, with the editor's pages and the list view as the main
// window holds them, made once for the whole run and removed at its end.
class InstallDesk {
public:
    InstallDesk() : session(boxes)
    {
        session.gameFolder = game.gameFolder();
        session.workFolder = game.workFolder();
        platform::createFolders(session.workFolder / "nuggets" / "new" / "AD");
        session.selectEdition(model::Edition::AD);
        model::mergeTechTree(session.profile.TechTreePath,
                             session.workFolder / "nuggets" / "xml" / "AD" / "techtreey.xml");
        session.ActiveListName = "Fuenfzehn";
        session.pause = [](std::chrono::milliseconds) {};
        pristineTable_ = platform::readFile(session.profile.StringTablePath);

        pageControl.addTab(&composition, pages::CompositionPage::caption());
        pageControl.addTab(&editor, pages::EditorPage::caption());
        view = std::make_unique<pages::ListView>(session, composition, editor, pageControl);
        view->sessionStarted();
        activation = std::make_unique<game::GameActivation>(session, *view, editor, window);
        pageControl.setParent(&window);
        window.show();
    }
    ~InstallDesk()
    {
        activation.reset();
        view.reset();
    }

    // A list of the whole catalogue, never saved, shown in the editor; the string table as the
    // game shipped it.
    void freshList()
    {
        platform::writeFileAtomic(session.profile.StringTablePath, pristineTable_);
        model::NuggetListDocument::CreateEmptyListFile(session.profile, session.ActiveListName);
        model::EntryIdSource ids;
        model::ListComposition(session.profile, session.ActiveListName, ids, session.pause)
            .AddNuggetsToList(model::TransferMode::All);
        view->showList(pages::ListView::ListOpening::Open);
    }

    RealSizeGame game;
    platform::ScriptedMessageBoxes boxes;
    pages::ListSession session;
    QWidget window;
    QTabWidget pageControl;
    pages::CompositionPage composition;
    pages::EditorPage editor;
    std::unique_ptr<pages::ListView> view;
    std::unique_ptr<game::GameActivation> activation;

private:
    std::string pristineTable_;
};

void BM_InstallFifteenNeverSavedTreasures(benchmark::State& state)
{
    InstallDesk desk;
    FileWatch table(desk.session.profile.StringTablePath);
    int installed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        desk.freshList();
        table.reset();
        desk.boxes.enqueue({platform::Button::Yes, platform::Button::Ok});
        state.ResumeTiming();
        installed += desk.activation->UseTheNewNuggetsClick() ? 1 : 0;
        state.PauseTiming();
        table.drain();
        state.ResumeTiming();
    }
    state.counters["installed"] = benchmark::Counter(installed, benchmark::Counter::kAvgIterations);
    state.counters["table_opens"] = table.opens;
    state.counters["table_writes"] = table.writes;
    state.counters["table_bytes"] = static_cast<double>(fs::file_size(desk.session.profile.StringTablePath));
}
BENCHMARK(BM_InstallFifteenNeverSavedTreasures)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
