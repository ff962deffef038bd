// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KeptStringTable.h"
#include "tests/saving/SaveFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using model::Edition;

// The table a save wrote is kept parsed for the next save; these check that the next save still
// works on what the file holds.
class KeptTableTest : public savingtest::SaveFixture {
protected:
    void SetUp() override
    {
        keptTable.forget();
        // The third edition's table is UTF-8, so its texts can be found in its bytes.
        open(Edition::AD);
    }
    void TearDown() override { keptTable.forget(); }

    // Replaces the first occurrence of a text in the string table file, outside the program.
    void editTableFile(const std::string& from, const std::string& to)
    {
        std::string bytes = savingtest::readBytes(profile.StringTablePath);
        const std::size_t at = bytes.find(from);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, from.size(), to);
        savingtest::writeBytes(profile.StringTablePath, bytes);
    }
};

// A change made by someone else between two saves, even one that keeps the file's size, is not
// lost by the second save.
TEST_F(KeptTableTest, AChangeOnDiskBetweenTwoSavesIsKept)
{
    ASSERT_TRUE(save(loadedRequest(0)).saved);
    const std::string other = "Ein Schatz für " + listDocument().listRows().at(0).name;
    std::string same = other;
    same.replace(0, 3, "EIN");
    editTableFile(other, same);

    ASSERT_TRUE(save(loadedRequest(1)).saved);

    const std::string table = savingtest::readBytes(profile.StringTablePath);
    EXPECT_NE(table.find(same), std::string::npos);
    EXPECT_EQ(table.find(other), std::string::npos);
}

// A save whose list could not be written put the table back; the next save starts from that
// table, not from the one that was about to be written, so the treasure gets one pair.
TEST_F(KeptTableTest, AFailedSaveLeavesNothingForTheNextOne)
{
    ASSERT_TRUE(save(loadedRequest(0)).saved);
    const std::vector<std::string> before = fileBytes();
    {
        savingtest::FailingActions failing;
        failing.failOn = list;
        EXPECT_THROW(save(loadedRequest(1)), std::exception);
    }
    ASSERT_TRUE(fileBytes() == before);

    ASSERT_TRUE(save(loadedRequest(1)).saved);
    const std::string table = savingtest::readBytes(profile.StringTablePath);
    const std::string text = "Ein Schatz für " + listDocument().listRows().at(1).name + "<";
    const std::size_t first = table.find(text);
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(table.find(text, first + 1), std::string::npos) << "two pairs for one treasure";
}

} // namespace
