// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/InstallSequence.h"
#include "editing/NuggetLoader.h"
#include "model/ListComposition.h"
#include "platform/FileCommit.h"
#include "platform/Files.h"
#include "tests/durability/SystemCallLog.h"
#include "tests/saving/SaveFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace fs = std::filesystem;
using model::Edition;

constexpr std::size_t AsianTech = 10; // a treasure that grants a technology

fs::path resolved(const fs::path& path)
{
    return fs::weakly_canonical(path);
}

class DurabilityTest : public savingtest::SaveFixture {
protected:
    void SetUp() override { open(Edition::AD); }

    // Runs the operation with the calls logged; every file it renamed into place went through: temporary file synced, renamed, folder synced. `expected` must be
    // among them.
    void expectDurable(const std::function<void()>& operation, const std::vector<fs::path>& expected)
    {
        durability::SystemCallLog log;
        operation();
        const std::vector<fs::path> renamed = log.renamedTargets();
        for (const fs::path& file : expected)
            EXPECT_NE(std::find(renamed.begin(), renamed.end(), resolved(file)), renamed.end())
                << file << " was not renamed into place";
        for (const fs::path& target : renamed)
            EXPECT_EQ(log.orderProblem(target), "");
    }

    editing::InstallSequence install()
    {
        loader.emplace(profile);
        return editing::InstallSequence(profile, *loader, texts, random, &keptTable);
    }

    std::optional<editing::NuggetLoader> loader;
    model::InfoTextGenerator texts;
};

TEST_F(DurabilityTest, SavingATreasureSyncsEachFileBeforeItsRenameAndTheFolderAfter)
{
    editing::SaveRequest request = loadedRequest(AsianTech);
    request.values.techs = {"Münzkosten senken"};
    request.values.techAmount = 37;
    expectDurable([&] { save(request); }, {profile.TechTreePath, profile.StringTablePath, list});
}

TEST_F(DurabilityTest, InstallingAListSyncsEachFileBeforeItsRenameAndTheFolderAfter)
{
    expectDurable(
        [&] {
            int convertUnitCount = 0;
            editing::InstallSequence sequence = install();
            ASSERT_TRUE(sequence.SaveNeverSavedTreasures(list, {}, convertUnitCount, {}).complete);
            sequence.CopyListIntoGame(list);
        },
        {profile.StringTablePath, list, profile.InstalledListPath});
}

TEST_F(DurabilityTest, TheStandardListAndDeletingAListAreDurableToo)
{
    const fs::path backup = profile.InstalledListPath.parent_path() / "StandardNuggets.xml";
    savingtest::writeBytes(backup, "<nuggetmanager/>");
    expectDurable(
        [&] {
            editing::InstallSequence::UseStandardList(profile.InstalledListPath, backup,
                                                      profile.CommitJournalPath, {});
        },
        {profile.InstalledListPath});

    ASSERT_TRUE(save(loadedRequest(0)).saved);
    expectDurable([&] { model::ListComposition::DeleteListFile(profile, "Meine Schaetze"); },
                  {profile.StringTablePath});
    EXPECT_FALSE(fs::exists(list));
}

// The journal, the temporary files and the journal's folder are all synced before the first
// target is renamed; the journal goes once every target is in place and its folder synced.
TEST_F(DurabilityTest, TheJournalIsDurableBeforeAnyTargetIsReplaced)
{
    durability::SystemCallLog log;
    platform::FileCommit commit(profile.CommitJournalPath);
    commit.replace(profile.StringTablePath, savingtest::readBytes(profile.StringTablePath) + " ");
    commit.replace(list, savingtest::readBytes(list) + " ");
    commit.run();

    const std::vector<durability::SystemCall> calls = log.calls();
    const auto first = [&](durability::SystemCall::Kind kind, const fs::path& path) {
        for (std::size_t at = 0; at < calls.size(); ++at)
            if (calls[at].kind == kind && calls[at].path == resolved(path))
                return at;
        return calls.size();
    };
    using Kind = durability::SystemCall::Kind;
    const std::size_t firstRename = std::min(first(Kind::Rename, profile.StringTablePath), first(Kind::Rename, list));
    ASSERT_LT(firstRename, calls.size());
    // The journal is staged like the targets: synced under a temporary name, renamed into place, and
    // its folder synced, before any target moves.
    EXPECT_LT(first(Kind::Rename, profile.CommitJournalPath), firstRename) << "the journal in place";
    EXPECT_EQ(log.orderProblem(profile.CommitJournalPath), "");
    EXPECT_LT(first(Kind::Rename, profile.StringTablePath), first(Kind::Rename, list));
    for (const fs::path& target : {profile.StringTablePath, list})
        EXPECT_EQ(log.orderProblem(target), "");
    EXPECT_FALSE(fs::exists(profile.CommitJournalPath)) << "the journal goes once the step is done";
}

} // namespace
