// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small files for the tests of the edition profile, the list documents, the string table and the
// composition operations: written into a test's temporary folder, laid out like the real ones.

#include "model/Edition.h"
#include "model/EditionProfile.h"
#include "model/GamePaths.h"
#include "model/OwnStringRecord.h"
#include "model/WorkFolderPaths.h"
#include "tests/support/FileFaults.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace modelcore {

inline std::string readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// One nugget of a fixture document; empty id means a catalogue nugget (org "true").
struct FixtureNugget {
    std::string mainId = {};
    std::string name = {};
    std::string rolloverId = {};
    std::string applyId = {};
    std::string entryId = {};
    std::string type = "AdjustResource";
    std::string unit = "NuggetBeaver";
    std::string sentenceKey = {};
};

inline std::string nuggetXml(const FixtureNugget& nugget, const std::string& indent)
{
    const bool inList = !nugget.entryId.empty();
    return indent + "<nugget org=\"" + (inList ? "false" : "true") + "\" id=\"" + nugget.entryId +
           "\" str=\"" + nugget.sentenceKey + "\" sec=\"" + (nugget.sentenceKey.empty() ? "false" : "true") +
           "\">\r\n" + indent + "\t<name>" + nugget.name + "</name>\r\n" + indent + "\t<type>" + nugget.type +
           "</type>\r\n" + indent + "\t<nuggetunit>" + nugget.unit + "</nuggetunit>\r\n" + indent +
           "\t<rolloverstringid>" + nugget.rolloverId + "</rolloverstringid>\r\n" + indent +
           "\t<applystringid>" + nugget.applyId + "</applystringid>\r\n" + indent +
           "\t<resource>Food</resource>\r\n" + indent + "\t<amount>80</amount>\r\n" + indent +
           "\t<maptype>newEngland</maptype>\r\n" + indent + "\t<difficulty>1</difficulty>\r\n" + indent +
           "\t<mainid>" + nugget.mainId + "</mainid>\r\n" + indent + "</nugget>\r\n";
}

inline const char* asianHeader()
{
    return "\t<resourcemodtech>YPHCJapaneseMonkCombat</resourcemodtech>\r\n"
           "\t<resourcemodentries>\r\n"
           "\t\t<resourcemodentry>\r\n"
           "\t\t\t<unittype>ypMonkJapanese</unittype>\r\n"
           "\t\t\t<modvalue>2.0</modvalue>\r\n"
           "\t\t</resourcemodentry>\r\n"
           "\t\t<resourcemodentry>\r\n"
           "\t\t\t<unittype>ypMonkJapanese2</unittype>\r\n"
           "\t\t\t<modvalue>2.0</modvalue>\r\n"
           "\t\t</resourcemodentry>\r\n"
           "\t</resourcemodentries>\r\n"
           "\t<resourcemod>2.0</resourcemod>\r\n";
}

// A nugget list document of the edition (catalogue or list, by the nuggets' entry ids).
inline std::string listXml(model::Edition edition, const std::vector<FixtureNugget>& nuggets)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n";
    if (edition == model::Edition::AD) {
        text += "<nuggetmanager>\r\n";
        text += asianHeader();
        text += "\t<nuggets>\r\n";
        for (const FixtureNugget& nugget : nuggets)
            text += nuggetXml(nugget, "\t\t");
        text += "\t</nuggets>\r\n</nuggetmanager>\r\n";
    } else {
        text += "<nuggets>\r\n";
        for (const FixtureNugget& nugget : nuggets)
            text += nuggetXml(nugget, "\t");
        text += "</nuggets>\r\n";
    }
    return text;
}

struct FixtureString {
    std::string id;
    std::string text;
};

// A string table laid out like the game's: byte-order mark, CR LF, a blank line after the
// declaration, two tabs before each String.
inline std::string stringTableXml(const std::vector<FixtureString>& strings)
{
    std::string text =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n\r\n<StringTable version=\"8\">\r\n"
        "\t<Language name=\"English\">\r\n";
    for (const FixtureString& string : strings)
        text += "\t\t<String _locID=\"" + string.id + "\">" + string.text + "</String>\r\n";
    text += "\t</Language>\r\n</StringTable>\r\n";
    return text;
}

// The game's strings of a small Classic table: the last id is the threshold itself.
inline std::vector<FixtureString> classicGameStrings()
{
    return {{"29435", "Biber gefunden"},
            {"29436", "%1s hat Holz gefunden"},
            {"38180", "Keine Information verfügbar!"},
            {"43565", "Letzter Text des Spiels"}};
}

// A work folder and a game folder below a test's temporary folder, with the profile of an edition.
struct FixtureFolders {
    std::filesystem::path work;
    std::filesystem::path game;
    model::EditionProfile profile;

    FixtureFolders(const std::filesystem::path& root, model::Edition edition)
        : work(root / "work"), game(root / "game")
    {
        std::filesystem::create_directories(model::WorkFolderPaths(work).listFolder(edition));
        std::filesystem::create_directories(model::GamePaths(game).dataFolder());
        profile = model::SelectEdition(edition, work, game);
    }
};

// Records a pair as made by the program for a treasure of a list, as a save would have.
inline void recordOwnPair(const model::EditionProfile& profile, const std::string& listName,
                          const std::string& entryId, model::StringPair pair)
{
    const std::filesystem::path file = model::OwnStringRecord::PathIn(profile.WorkFolder);
    model::OwnStringRecord record = model::OwnStringRecord::load(file);
    record.add(model::OwnStringRecord::TableKey(profile.StringTablePath), {profile.EditionCode + "/" + listName, entryId},
               pair);
    writeBytes(file, record.serialize());
}

// While it lives, records each file a commit writes or deletes and fails every step on `failOn`,
// through the platform's fault seam.
class RecordingActions {
public:
    RecordingActions() { platform::FileFaults::watch(&watch_); }
    ~RecordingActions() { platform::FileFaults::watch(nullptr); }
    RecordingActions(const RecordingActions&) = delete;
    RecordingActions& operator=(const RecordingActions&) = delete;

private:
    platform::FileFaults::FileWatch watch_;

public:
    std::filesystem::path& failOn = watch_.failing;
    const std::vector<std::filesystem::path>& written = watch_.written;
};

} // namespace modelcore
