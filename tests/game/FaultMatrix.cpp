// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/game/FaultMatrix.h"

#include "model/Edition.h"
#include "model/NuggetListDocument.h"
#include "model/OwnStringRecord.h"
#include "model/StringId.h"
#include "platform/Files.h"
#include "tests/support/FileFaults.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <cerrno>
#include <iostream>
#include <optional>
#include <set>

namespace gametest {

namespace fs = std::filesystem;

namespace {

// Runs one operation many times, failing a different file step each time, and counts how the files
// and the messages held up. runFaultMatrix first makes a fault-free reference run. Its files are
// the successful result, and its pump and step trace may pick steps to skip. Then, for n = 1, 2
// and on, it fails step n and compares the files before, after and on success. Each fault point is
// checked for crashes, left temporaries, half-written or lost files, lists and tables that do not
// fit, missing German messages and an unusable program. The figures also add up in a static total.
constexpr std::array<int, 3> Errors{ENOSPC, EACCES, EIO};

// Adds every regular file under root to files, keyed by prefix plus its path relative to root with
// forward slashes. Pictures, icons and paths starting with .nuggets are left out. A walk error
// ends the walk quietly and keeps what was collected so far.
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

// A changed file must be a whole one: an XML file a complete document.
bool whole(const std::string& name, const std::string& bytes)
{
    // A file that is not XML always counts as whole; an XML file is whole only if it parses.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".xml")
        return true;
    try {
        xml::XmlDocument::parse(bytes, xml::Layout::Compact, name);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Ties an edition to its string table's key in the snapshot map.
struct EditionFiles {
    model::Edition edition;
    const char* table;
};
constexpr std::array<EditionFiles, 3> Tables{{{model::Edition::CL, "game/data/stringtable.xml"},
                                              {model::Edition::WC, "game/data/stringtablex.xml"},
                                              {model::Edition::AD, "game/data/stringtabley.xml"}}};

// Collects the ids above the edition's own-string threshold, read from the first attribute of
// every String element; ids that do not parse are ignored. It throws if the bytes are not XML, and
// misfit reports that.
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

// Collects the own ids that treasures in the lists under folder name as their rollover or apply
// string. Only keys starting with folder are parsed.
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

// The edition whose table the record names by this path (".../data/stringtabley.xml").
const EditionFiles* editionOfRecordedTable(const fs::path& table)
{
    for (const EditionFiles& edition : Tables)
        if (table.filename() == fs::path(edition.table).filename() &&
            table.parent_path().filename() == "data")
            return &edition;
    return nullptr;
}

// Empty when every pair of the record is named by its very treasure and stands in its table.
std::string recordMisfit(const std::map<std::string, std::string>& files)
{
    // With no record file there is nothing to check. Otherwise each pair must point to a treasure
    // found by its entry id in work/nuggets/new/<list>.xml. That treasure must name the same
    // rollover and apply ids, and both ids must be among the table's own ids. The first mismatch
    // is returned as text.
    const auto record = files.find("work/nuggets/" + std::string(model::OwnStringRecord::FileName));
    if (record == files.end())
        return {};
    pugi::xml_document document;
    if (!document.load_buffer(record->second.data(), record->second.size()))
        return "the record of own strings is no XML";
    for (pugi::xml_node table : document.document_element().children("table")) {
        const EditionFiles* edition = editionOfRecordedTable(table.attribute("file").value());
        if (!edition)
            return std::string("the record names the unknown table ") + table.attribute("file").value();
        const auto tableBytes = files.find(edition->table);
        // A table missing from the snapshot counts as holding no own ids, so every recorded pair
        // for it then fails.
        const std::set<long long> inTable = tableBytes == files.end()
                                                ? std::set<long long>{}
                                                : ownIdsOfTable(tableBytes->second, edition->edition);
        for (pugi::xml_node pair : table.children("pair")) {
            const std::string list = pair.attribute("list").value();
            const std::string entry = pair.attribute("entry").value();
            const std::string treasure = "the recorded treasure " + list + " " + entry;
            const auto listBytes = files.find("work/nuggets/new/" + list + ".xml");
            if (listBytes == files.end())
                return treasure + " is in no list";
            const model::NuggetListDocument document =
                model::NuggetListDocument::parse(listBytes->second, edition->edition, listBytes->first);
            const pugi::xml_node nugget = document.findByEntryId(entry);
            if (!nugget)
                return treasure + " is not in its list";
            for (const char* kind : {"rollover", "apply"}) {
                const auto recorded = model::StringId::parse(pair.attribute(kind).value());
                const auto named =
                    model::StringId::parse(xml::childText(nugget, (kind + std::string("stringid")).c_str()));
                // A recorded id that is missing or does not parse fails as well.
                if (!recorded || recorded != named)
                    return treasure + " does not name its recorded " + kind + " string";
                if (!inTable.count(*recorded))
                    return treasure + ": its " + kind + " string is missing in " + edition->table;
            }
        }
    }
    return {};
}

// A box counts as a German message when its caption is one of these four and its text holds none
// of the English phrases that system error texts carry.
bool german(const platform::MessageBoxRequest& box)
{
    // "Hinweis": an operation that got past a fault (an optional read) ends with its own report.
    static const std::set<QString> captions{QStringLiteral("Fehler"), QStringLiteral("Warnung"),
                                            QStringLiteral("Programmabbruch"), QStringLiteral("Hinweis")};
    if (!captions.count(box.caption))
        return false;
    for (const char* foreign : {"filesystem", "No space", "Permission denied", "Input/output", "terminate"})
        if (box.text.contains(QString::fromLatin1(foreign)))
            return false;
    return true;
}

} // namespace

std::vector<std::string> leftTemporaries(const StandInMachine& machine)
{
    // Paths in the game and work folders whose names platform::isLeftTemporaryName accepts; each
    // one counts as a half-written file.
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

std::string misfit(const std::map<std::string, std::string>& files)
{
    try {
        if (std::string record = recordMisfit(files); !record.empty())
            return record;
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

// A snapshot of both folders in one map. The keys are prefixed game/ and work/, so the two trees
// cannot collide.
std::map<std::string, std::string> gameAndListFiles(const StandInMachine& machine)
{
    std::map<std::string, std::string> files;
    collect(machine.gameFolder(), "game/", files);
    collect(machine.workFolder(), "work/", files);
    return files;
}

namespace {

// A run of more file steps than this between two message pumps is a bulk unpacking.
constexpr long kBulkSteps = 32;

// Marks the steps strictly between first and last as skipped, except their middle one, so first,
// middle and last still get a fault. Example: first 11 and last 50 give middle 30, so 12 to 49 are
// skipped except 30.
void skipInterior(long first, long last, std::set<long>& skipped)
{
    const long middle = (first + last) / 2;
    for (long step = first + 1; step < last; ++step)
        if (step != middle)
            skipped.insert(step);
}

} // namespace

// pumps holds the step count at each message pump, and a gap above kBulkSteps between two pumps
// has its interior thinned. The trace is also split into runs of one step kind; a run of more than
// kBulkSteps removals is thinned the same way, taking the element at index i as step i + 1.
// Example: pumps at 10 and 50 give skipInterior(11, 50).
std::set<long> bulkStepsToSkip(const std::vector<long>& pumps, const std::vector<platform::FileStep>& trace)
{
    std::set<long> skipped;
    for (std::size_t index = 1; index < pumps.size(); ++index)
        if (pumps[index] - pumps[index - 1] > kBulkSteps)
            skipInterior(pumps[index - 1] + 1, pumps[index], skipped);
    for (std::size_t first = 0; first < trace.size();) {
        std::size_t end = first;
        while (end < trace.size() && trace[end] == trace[first])
            ++end;
        if (trace[first] == platform::FileStep::Remove && static_cast<long>(end - first) > kBulkSteps)
            skipInterior(static_cast<long>(first) + 1, static_cast<long>(end), skipped);
        first = end;
    }
    return skipped;
}

namespace {

// The result of the operation without a fault, and the steps a fault is not to strike.
std::map<std::string, std::string> referenceRun(const std::string& operation, FaultTrial& trial,
                                                FaultSampling sampling, std::set<long>& skipped)
{
    platform::FileFaults::disarm();
    trial.begin();
    std::vector<long> pumps;
    std::vector<platform::FileStep> trace;
    // Every pump records how many file steps have happened, which feeds bulkStepsToSkip.
    trial.machine().onPump = [&pumps] { pumps.push_back(platform::FileFaults::steps()); };
    platform::FileFaults::disarm();
    platform::FileFaults::trace(&trace);
    trial.act();
    platform::FileFaults::trace(nullptr);
    trial.machine().onPump = nullptr;
    if (sampling == FaultSampling::BulkSampled)
        skipped = bulkStepsToSkip(pumps, trace);
    std::map<std::string, std::string> succeeded = gameAndListFiles(trial.machine());
    // The fault-free result must already fit; otherwise every fault point would be judged against
    // a broken reference.
    EXPECT_EQ(misfit(succeeded), "") << operation << ": the operation itself";
    return succeeded;
}

// Whether the operation fell short: a file that the successful run changes is as before. (Its
// results differ from run to run where it draws sentence keys.)
bool fellShort(const std::map<std::string, std::string>& before,
               const std::map<std::string, std::string>& after,
               const std::map<std::string, std::string>& succeeded)
{
    // Collects the names from all three snapshots, so files the operation creates or removes are
    // compared too; a missing file reads as an empty optional.
    std::set<std::string> names;
    for (const auto* files : {&before, &after, &succeeded})
        for (const auto& entry : *files)
            names.insert(entry.first);
    const auto bytes = [](const std::map<std::string, std::string>& files, const std::string& name) {
        const auto found = files.find(name);
        return found == files.end() ? std::optional<std::string>() : found->second;
    };
    for (const std::string& name : names)
        if (bytes(succeeded, name) != bytes(before, name) && bytes(after, name) == bytes(before, name))
            return true;
    return false;
}

// Whether any box shown from index from onward is a German message; boxes shown before the fault
// are not counted.
bool messaged(const std::vector<platform::MessageBoxRequest>& shown, std::size_t from)
{
    for (std::size_t index = from; index < shown.size(); ++index)
        if (german(shown[index]))
            return true;
    return false;
}

} // namespace

long countHalfWritten(const std::string& where, const std::map<std::string, std::string>& before,
                      const std::map<std::string, std::string>& after,
                      const std::map<std::string, std::string>& succeeded)
{
    // A file in after counts as changed when it equals neither its old bytes nor its successful
    // ones, and only such files must be whole. A file that is new in after and absent from
    // succeeded must therefore parse too.
    long halfWritten = 0;
    for (const auto& [name, bytes] : after) {
        const auto old = before.find(name);
        const auto done = succeeded.find(name);
        if ((old != before.end() && old->second == bytes) ||
            (done != succeeded.end() && done->second == bytes))
            continue;
        if (!whole(name, bytes)) {
            ++halfWritten;
            ADD_FAILURE() << where << ": " << name << " is half written";
        }
    }
    return halfWritten;
}

long countLost(const std::string& where, const std::map<std::string, std::string>& before,
               const std::map<std::string, std::string>& after,
               const std::map<std::string, std::string>& succeeded)
{
    // A file is lost when it existed before, still exists after the successful run, but is gone
    // after the fault. Files the operation itself removes are not counted.
    long lost = 0;
    for (const auto& entry : before) {
        if (succeeded.count(entry.first) && !after.count(entry.first)) {
            ++lost;
            ADD_FAILURE() << where << ": " << entry.first << " is gone";
        }
    }
    return lost;
}

namespace {

// One sum shared by every call of runFaultMatrix in the test program.
FaultFigures& total()
{
    static FaultFigures figures;
    return figures;
}

void add(const FaultFigures& figures)
{
    FaultFigures& sum = total();
    sum.faultPoints += figures.faultPoints;
    sum.halfWritten += figures.halfWritten;
    sum.lost += figures.lost;
    sum.crashes += figures.crashes;
    sum.withoutGermanMessage += figures.withoutGermanMessage;
    sum.inconsistent += figures.inconsistent;
    sum.unusable += figures.unusable;
}

void print(const std::string& operation, const FaultFigures& figures)
{
    std::cout << "[ fault matrix ] " << operation << ": " << figures.faultPoints << " fault points, "
              << figures.halfWritten << " half written, " << figures.lost << " lost, " << figures.crashes
              << " crashes, " << figures.withoutGermanMessage << " without German message, "
              << figures.inconsistent << " not fitting, " << figures.unusable << " unusable" << std::endl;
}

} // namespace

FaultFigures runFaultMatrix(const std::string& operation, FaultTrial& trial, FaultSampling sampling)
{
    // The loop ends at the first n whose fault never fired, since the operation then has fewer
    // than n file steps. A skipped n is passed over without running.
    FaultFigures figures;
    std::set<long> skipped;
    const std::map<std::string, std::string> succeeded = referenceRun(operation, trial, sampling, skipped);
    for (long n = 1;; ++n) {
        if (skipped.count(n))
            continue;
        trial.begin();
        const std::map<std::string, std::string> before = gameAndListFiles(trial.machine());
        const std::size_t boxesBefore = trial.machine().boxes.shown().size();
        bool crashed = false;
        // The error number cycles with n: 1 fails with EACCES, 2 with EIO, 3 with ENOSPC, and 4
        // with EACCES again.
        platform::FileFaults::failNth(n, Errors[static_cast<std::size_t>(n) % Errors.size()]);
        try {
            // Any exception out of act is counted as a crash instead of ending the test.
            trial.act();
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

        const std::map<std::string, std::string> after = gameAndListFiles(trial.machine());
        const std::vector<std::string> temporaries = leftTemporaries(trial.machine());
        // Every temporary left behind counts as a half-written file.
        figures.halfWritten += static_cast<long>(temporaries.size());
        EXPECT_TRUE(temporaries.empty()) << where << ": " << temporaries.front();
        figures.halfWritten += countHalfWritten(where, before, after, succeeded);
        figures.lost += countLost(where, before, after, succeeded);
        const std::string fit = misfit(after);
        figures.inconsistent += !fit.empty();
        EXPECT_EQ(fit, "") << where;

        // A missing German message counts only when the fault left unchanged some file that the
        // successful run changes; a fault that changed nothing the success would have needs no
        // message.
        if (!messaged(trial.machine().boxes.shown(), boxesBefore) && fellShort(before, after, succeeded)) {
            ++figures.withoutGermanMessage;
            const auto& shown = trial.machine().boxes.shown();
            ADD_FAILURE() << where << ": no German message"
                          << (shown.size() > boxesBefore
                                  ? ", the last box: " + shown.back().caption.toStdString() + ": " +
                                        shown.back().text.toStdString()
                                  : std::string());
        }
        // Finally the trial itself checks that the program still works after the fault.
        const bool usable = trial.usable();
        figures.unusable += !usable;
        EXPECT_TRUE(usable) << where;
    }
    print(operation, figures);
    ::testing::Test::RecordProperty("faultPoints", std::to_string(figures.faultPoints));
    ::testing::Test::RecordProperty("halfWritten", std::to_string(figures.halfWritten));
    ::testing::Test::RecordProperty("lost", std::to_string(figures.lost));
    ::testing::Test::RecordProperty("crashes", std::to_string(figures.crashes));
    ::testing::Test::RecordProperty("withoutGermanMessage", std::to_string(figures.withoutGermanMessage));
    // Added to the shared total that printFaultMatrixTotal reports.
    add(figures);
    return figures;
}

const FaultFigures& faultMatrixTotal()
{
    return total();
}

void printFaultMatrixTotal()
{
    // Prints nothing when no operation had a fault point.
    if (total().faultPoints > 0)
        print("total", total());
}

} // namespace gametest
