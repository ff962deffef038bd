// SPDX-License-Identifier: GPL-3.0-or-later
// Installs from two processes at the same moment, and an install that SIGTERM or SIGINT reaches
// in the middle of writing: the program's lock keeps the two apart, and a signal ends the
// program only after the step in progress.

#include "model/Edition.h"
#include "model/NuggetListDocument.h"
#include "model/StringId.h"
#include "platform/Files.h"
#include "tests/game/FaultMatrix.h"
#include "tests/game/FolderSnapshot.h"
#include "tests/game/OperationProcess.h"
#include "tests/game/ProgramMachine.h"
#include "xml/Query.h"
#include "xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <iostream>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using gametest::ProgramMachine;
using model::Edition;

std::set<long long> ownIdsOf(const fs::path& listFile)
{
    std::set<long long> ids;
    const auto list = model::NuggetListDocument::load(listFile, Edition::AD);
    for (pugi::xml_node nugget : list.nuggets()) {
        for (const char* element : {"rolloverstringid", "applystringid"}) {
            const auto id = model::StringId::parse(xml::childText(nugget, element));
            if (id && *id > model::OwnStringThreshold(Edition::AD))
                ids.insert(*id);
        }
    }
    return ids;
}

std::set<long long> idsOfTable(const fs::path& table)
{
    std::set<long long> ids;
    const auto document = xml::XmlDocument::load(table, xml::Layout::Preserve);
    for (pugi::xml_node string : xml::selectAll(document.root(), "//String"))
        if (const auto id = model::StringId::parse(xml::attributeText(string, 0)))
            ids.insert(*id);
    return ids;
}

bool temporaryIn(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (platform::isLeftTemporaryName(it->path().filename().string()))
            return true;
    return false;
}

// 20 rounds of two installs started together, each of its own list of 12 never-saved treasures
// into the same game. Without the lock both read the same table, hand out the same own ids and
// the later write drops the earlier's texts.
TEST(TwoPrograms, InstallsAtTheSameMomentShareNoIdAndLoseNoString)
{
    StandInMachine::Options options;
    options.editions = {"AD"};
    ProgramMachine program(options);
    program.windows.reset();
    StandInMachine& machine = program.machine;
    const fs::path first = program.writeList(Edition::AD, "Erste", 12);
    const fs::path second = program.writeList(Edition::AD, "Zweite", 12);
    const gametest::FolderSnapshot snapshot(machine.root.path());
    const fs::path table = machine.gameFile("data/stringtabley.xml");

    constexpr int Rounds = 20;
    long shared = 0, missing = 0, failed = 0, misfits = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        snapshot.restore();
        {
            OperationProcess one(machine, first);
            OperationProcess other(machine, second);
            ASSERT_TRUE(one.started() && other.started());
            failed += (one.exitCode() != 0) + (other.exitCode() != 0);
        }
        const std::set<long long> firstIds = ownIdsOf(first);
        const std::set<long long> secondIds = ownIdsOf(second);
        const std::set<long long> inTable = idsOfTable(table);
        EXPECT_EQ(firstIds.size(), 24u);
        EXPECT_EQ(secondIds.size(), 24u);
        for (long long id : firstIds) {
            shared += secondIds.count(id);
            missing += !inTable.count(id);
        }
        for (long long id : secondIds)
            missing += !inTable.count(id);
        misfits += !gametest::misfit(gametest::gameAndListFiles(machine)).empty();
    }
    std::cout << "[ two programs ] " << Rounds << " rounds of two installs at once: " << shared
              << " own ids shared, " << missing << " strings missing, " << failed << " installs failed, "
              << misfits << " rounds whose files do not fit" << std::endl;
    EXPECT_EQ(shared, 0);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(misfits, 0);
}

// The signal comes while the game's string table is being written (its temporary file exists):
// the install ends with 128 + the signal once the saves are written, leaving whole files that fit
// together and no temporary file, without a new start to clean up.
TEST(TwoPrograms, SigtermAndSigintEndAnInstallAfterTheStepInProgress)
{
    StandInMachine::Options options;
    options.editions = {"AD"};
    options.strings = 30000;
    ProgramMachine program(options);
    program.windows.reset();
    StandInMachine& machine = program.machine;
    const fs::path list = program.writeList(Edition::AD, "Fuenfzehn", 15);
    const gametest::FolderSnapshot snapshot(machine.root.path());
    const auto before = gametest::gameAndListFiles(machine);
    {
        OperationProcess reference(machine, list);
        ASSERT_EQ(reference.exitCode(), 0);
    }
    const auto succeeded = gametest::gameAndListFiles(machine);
    const fs::path data = machine.gameFile("data");

    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber == SIGTERM ? "SIGTERM" : "SIGINT");
        bool struck = false;
        // The temporary file lives for milliseconds: a run that ends before it is seen is repeated.
        for (int attempt = 0; attempt < 5 && !struck; ++attempt) {
            snapshot.restore();
            OperationProcess install(machine, list);
            ASSERT_TRUE(install.started());
            while (install.running() && !temporaryIn(data))
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (!install.running())
                continue;
            install.signal(signalNumber);
            struck = true;
            EXPECT_EQ(install.exitCode(), 128 + signalNumber);
            EXPECT_EQ(gametest::leftTemporaries(machine), std::vector<std::string>{});
            const auto after = gametest::gameAndListFiles(machine);
            EXPECT_EQ(gametest::misfit(after), "");
            // The saves in progress were finished, not dropped; every file as before or as a
            // complete install leaves it (data/nuggets.xml: the copy after the saves may not run).
            EXPECT_EQ(after.at("work/nuggets/new/AD/Fuenfzehn.xml"), succeeded.at("work/nuggets/new/AD/Fuenfzehn.xml"));
            EXPECT_EQ(gametest::countHalfWritten("signalled", before, after, succeeded), 0);
        }
        EXPECT_TRUE(struck) << "the install never wrote a temporary file while the test looked";
    }
}

} // namespace
