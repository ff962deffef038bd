// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Edition.h"
#include "model/InstalledStrings.h"
#include "model/ModelError.h"
#include "model/StringTable.h"
#include "tests/model/ModelCoreFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using model::Edition;
using model::StringTable;

// An edition and the highest string id that still belongs to the game.
struct Boundary {
    Edition edition;
    long long threshold;
};

// Used by GoogleTest to name the parameter in failure output, as the edition code.
void PrintTo(const Boundary& boundary, std::ostream* out)
{
    *out << model::EditionCode(boundary.edition);
}

// Strings with the ids around the edition's threshold: threshold - 1 and threshold belong to the
// game, everything above to the program.
class OwnStringBoundary : public testing::TestWithParam<Boundary> {
protected:
    // Writes five strings with ids threshold-1 to threshold+3; for CL that is 43564 to 43568, each
    // with text "Text <id>".
    void SetUp() override
    {
        const long long t = GetParam().threshold;
        std::vector<modelcore::FixtureString> strings;
        for (long long id = t - 1; id <= t + 3; ++id)
            strings.push_back({std::to_string(id), "Text " + std::to_string(id)});
        modelcore::writeBytes(temp_ / "table.xml", modelcore::stringTableXml(strings));
    }

    // Rereads the file on each call, so every table in a test starts unchanged.
    StringTable load() const { return StringTable::load(temp_ / "table.xml", GetParam().edition); }
    std::string id(long long offset) const { return std::to_string(GetParam().threshold + offset); }
    // Offsets from the threshold: for CL, pair(1, 2) gives {43566, 43567}.
    model::StringPair pair(long long rollover, long long apply) const
    {
        return {GetParam().threshold + rollover, GetParam().threshold + apply};
    }

    testsupport::TempDir temp_;
};

TEST_P(OwnStringBoundary, TheThresholdIsTheGamesAndOnlyAboveItChanges)
{
    EXPECT_EQ(model::OwnStringThreshold(GetParam().edition), GetParam().threshold);
    // Offsets -1 and 0 are both the game's ids; naming either as rollover or apply must throw and
    // leave the serialized table and changed() untouched.
    for (long long offset : {-1LL, 0LL}) {
        SCOPED_TRACE(offset);
        StringTable rolloverAtBoundary = load();
        const std::string before = rolloverAtBoundary.serialize();
        EXPECT_THROW(rolloverAtBoundary.UpdateNuggetStrings(pair(offset, 3), "neu", "neu"),
                     model::ModelError);
        EXPECT_EQ(rolloverAtBoundary.serialize(), before);
        EXPECT_FALSE(rolloverAtBoundary.changed());

        StringTable applyAtBoundary = load();
        EXPECT_THROW(applyAtBoundary.UpdateNuggetStrings(pair(3, offset), "neu", "neu"), model::ModelError);
        EXPECT_EQ(applyAtBoundary.serialize(), before);

        // Even a pair recorded as the program's own never takes a string of the game's with it.
        StringTable removal = load();
        // Both ids are the game's, so nothing is removed and false is returned.
        EXPECT_FALSE(removal.RemoveOwnPair(pair(offset - 1, offset), model::InstalledStrings()));
        EXPECT_EQ(removal.serialize(), before);
        EXPECT_FALSE(removal.changed());
        // Returns true, yet only the id above the threshold is removed; the game's id in the same
        // pair stays.
        EXPECT_TRUE(removal.RemoveOwnPair(pair(3, offset), model::InstalledStrings()));
        EXPECT_FALSE(removal.text(GetParam().threshold + 3));
        EXPECT_TRUE(removal.text(GetParam().threshold + offset));
    }

    StringTable above = load();
    // The stored apply text turns "[Spieler]" into "%1s", as the next check shows.
    above.UpdateNuggetStrings(pair(1, 2), "Rollover", "[Spieler] fand");
    EXPECT_EQ(above.text(GetParam().threshold + 1), "Rollover");
    EXPECT_EQ(above.text(GetParam().threshold + 2), "%1s fand");
    EXPECT_EQ(above.text(GetParam().threshold), "Text " + id(0));
    above.RemoveOwnPair(pair(1, 2), model::InstalledStrings());
    EXPECT_FALSE(above.text(GetParam().threshold + 1));
    EXPECT_FALSE(above.text(GetParam().threshold + 2));
    EXPECT_TRUE(above.text(GetParam().threshold));
}

// One run per edition with its threshold; the name generator labels each run with the edition
// code.
INSTANTIATE_TEST_SUITE_P(Editions, OwnStringBoundary,
                         testing::Values(Boundary{Edition::CL, 43565}, Boundary{Edition::WC, 49134},
                                         Boundary{Edition::AD, 70524}),
                         [](const testing::TestParamInfo<Boundary>& info) {
                             return std::string(model::EditionCode(info.param.edition));
                         });

} // namespace
