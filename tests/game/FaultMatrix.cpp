#include "tests/game/FaultMatrix.h"

#include "model/Edition.h"
#include "model/NuggetListDocument.h"
#include "model/StringId.h"
#include "platform/FileFaults.h"
#include "platform/Files.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <iostream>
#include <set>

namespace gametest {

namespace fs = std::filesystem;

namespace {

constexpr std::array<int, 3> Errors{ENOSPC, EACCES, EIO};

void collect(const fs::path& root, const std::string& prefix, std::map<std::string, std::string>& files)
{
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const std::string relative = fs::relative(it->path(), root).generic_string();
        if (relative.rfind("nuggets/pic", 0) == 0 || relative.rfind("nuggets/ico", 0) == 0 ||
            relative.rfind(".nuggets", 0) == 0)
            continue;
        if (it->is_regular_file())
            files[prefix + relative] = platform::readFile(it->path());
    }
}

std::vector<std::string> leftTemporaries(const StandInMachine& machine)
{
    std::vector<std::string> found;
    for (const fs::path& root : {machine.gameFolder(), machine.workFolder()}) {
        std::error_code error;
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end;
             it.increment(error)) {
            if (platform::isLeftTemporaryName(it->path().filename().string()))
                found.push_back(it->path().string());
        }
    }
    return found;
}

// A changed file must be a whole one: an XML file a complete document.
bool whole(const std::string& name, const std::string& bytes)
{
    if (name.size() < 4 || name.substr(name.size() - 4) != ".xml")
        return true;
    try {
        xml::XmlDocument::parse(bytes, xml::Layout::Compact, name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

struct EditionFiles {
    model::Edition edition;
    const char* table;
};
constexpr std::array<EditionFiles, 3> Tables{{{model::Edition::CL, "game/data/stringtable.xml"},
                                              {model::Edition::WC, "game/data/stringtablex.xml"},
                                              {model::Edition::AD, "game/data/stringtabley.xml"}}};

std::set<long long> ownIdsOfTable(const std::string& bytes, model::Edition edition)
{
    std::set<long long> ids;
    const xml::XmlDocument table = xml::XmlDocument::parse(bytes, xml::Layout::Compact, "table");
    for (pugi::xml_node string : xml::selectAll(table.root(), "//String")) {
        const auto id = model::StringId::parse(xml::attributeText(string, 0));
        if (id && *id > model::OwnStringThreshold(edition))
            ids.insert(*id);
    }
    return ids;
}

std::set<long long> ownIdsOfLists(const std::map<std::string, std::string>& files, model::Edition edition,
                                  const std::string& folder)
{
    std::set<long long> ids;
    for (const auto& [name, bytes] : files) {
        if (name.rfind(folder, 0) != 0)
            continue;
        const model::NuggetListDocument list = model::NuggetListDocument::parse(bytes, edition, name);
        for (pugi::xml_node nugget : list.nuggets()) {
            for (const char* element : {"rolloverstringid", "applystringid"}) {
                const auto id = model::StringId::parse(xml::childText(nugget, element));
                if (id && *id > model::OwnStringThreshold(edition))
                    ids.insert(*id);
            }
        }
    }
    return ids;
}

// Empty when the files fit together, otherwise what does not fit.
std::string misfit(const std::map<std::string, std::string>& files)
{
    try {
        for (const EditionFiles& edition : Tables) {
            const auto table = files.find(edition.table);
            if (table == files.end())
                continue;
            const std::string folder =
                "work/nuggets/new/" + std::string(model::EditionCode(edition.edition)) + "/";
            const std::set<long long> inTable = ownIdsOfTable(table->second, edition.edition);
            const std::set<long long> named = ownIdsOfLists(files, edition.edition, folder);
            for (long long id : named)
                if (!inTable.count(id))
                    return "a list names " + std::to_string(id) + ", missing in " + edition.table;
            for (long long id : inTable)
                if (!named.count(id))
                    return "no treasure names " + std::to_string(id) + " of " + edition.table;
        }
        const auto installed = files.find("game/data/nuggets.xml");
        if (installed == files.end())
            return {};
        for (const auto& [name, bytes] : files)
            if (name.rfind("work/nuggets/new/", 0) == 0 && bytes == installed->second)
                return {};
        return "data/nuggets.xml is no list file";
    } catch (const std::exception& error) {
        return std::string("a file does not load: ") + error.what();
    }
}

bool german(const platform::MessageBoxRequest& box)
{
    static const std::set<QString> captions{QStringLiteral("Fehler"), QStringLiteral("Warnung"),
                                            QStringLiteral("Programmabbruch")};
    if (!captions.count(box.caption))
        return false;
    for (const char* foreign : {"filesystem", "No space", "Permission denied", "Input/output", "terminate"})
        if (box.text.contains(QString::fromLatin1(foreign)))
            return false;
    return true;
}

} // namespace

std::map<std::string, std::string> gameAndListFiles(const StandInMachine& machine)
{
    std::map<std::string, std::string> files;
    collect(machine.gameFolder(), "game/", files);
    collect(machine.workFolder(), "work/", files);
    return files;
}

FaultFigures runFaultMatrix(const std::string& operation, const TrialFactory& factory)
{
    FaultFigures figures;
    std::map<std::string, std::string> succeeded;
    {
        std::unique_ptr<FaultTrial> reference = factory();
        platform::FileFaults::disarm();
        reference->act();
        succeeded = gameAndListFiles(reference->machine());
        EXPECT_EQ(misfit(succeeded), "") << operation << ": the operation itself";
    }
    for (long n = 1;; ++n) {
        std::unique_ptr<FaultTrial> trial = factory();
        const std::map<std::string, std::string> before = gameAndListFiles(trial->machine());
        const std::size_t boxesBefore = trial->machine().boxes.shown().size();
        bool crashed = false;
        platform::FileFaults::failNth(n, Errors[static_cast<std::size_t>(n) % Errors.size()]);
        try {
            trial->act();
        } catch (...) {
            crashed = true;
        }
        const bool struck = platform::FileFaults::fired();
        const std::string step(platform::FileFaults::name(platform::FileFaults::firedStep()));
        platform::FileFaults::disarm();
        if (!struck)
            break;
        ++figures.faultPoints;
        const std::string where = operation + ", fault at step " + std::to_string(n) + " (" + step + ")";
        figures.crashes += crashed;
        EXPECT_FALSE(crashed) << where;

        const std::map<std::string, std::string> after = gameAndListFiles(trial->machine());
        const std::vector<std::string> temporaries = leftTemporaries(trial->machine());
        figures.halfWritten += static_cast<long>(temporaries.size());
        EXPECT_TRUE(temporaries.empty()) << where << ": " << temporaries.front();
        for (const auto& [name, bytes] : after) {
            const auto old = before.find(name);
            const auto done = succeeded.find(name);
            if ((old != before.end() && old->second == bytes) ||
                (done != succeeded.end() && done->second == bytes))
                continue;
            if (!whole(name, bytes)) {
                ++figures.halfWritten;
                ADD_FAILURE() << where << ": " << name << " is half written";
            }
        }
        const std::string fit = misfit(after);
        figures.inconsistent += !fit.empty();
        EXPECT_EQ(fit, "") << where;

        bool messaged = false;
        const auto& shown = trial->machine().boxes.shown();
        for (std::size_t index = boxesBefore; index < shown.size(); ++index)
            messaged = messaged || german(shown[index]);
        if (!messaged && after != succeeded) {
            ++figures.withoutGermanMessage;
            ADD_FAILURE() << where << ": no German message";
        }
        const bool usable = trial->usable();
        figures.unusable += !usable;
        EXPECT_TRUE(usable) << where;
    }
    std::cout << "[ fault matrix ] " << operation << ": " << figures.faultPoints << " fault points, "
              << figures.halfWritten << " half written, " << figures.crashes << " crashes, "
              << figures.withoutGermanMessage << " without German message, " << figures.inconsistent
              << " not fitting, " << figures.unusable << " unusable" << std::endl;
    return figures;
}

} // namespace gametest
