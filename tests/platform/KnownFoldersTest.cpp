// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/KnownFolders.h"

#include "platform/Files.h"
#include "tests/platform/EnvironmentGuard.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using testsupport::TempDir;

namespace {

// A home folder with the given user-dirs.dirs (none when empty) below ~/.config.
class KnownFolders : public testing::Test {
protected:
    void SetUp() override
    {
        environment.set("HOME", home.path().string());
        environment.unset("XDG_CONFIG_HOME");
    }

    void writeUserDirs(const fs::path& configFolder, const std::string& text)
    {
        fs::create_directories(configFolder);
        platform::writeFileAtomic(configFolder / "user-dirs.dirs", text);
    }

    TempDir home;
    platformtest::EnvironmentGuard environment;
};

} // namespace

TEST_F(KnownFolders, DocumentsFromUserDirs)
{
    struct Case {
        std::string userDirs;
        std::string expected; // "~" stands for the home folder
    };
    const Case cases[] = {
        {"# written by "
         "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         "~/Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/data/Meine Dokumente\"\r\n", "/data/Meine Dokumente"},
        {"  XDG_DOCUMENTS_DIR=\"$HOME/Mit \\\"Anführung\\\"\"\n", "~/Mit \"Anführung\""},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Alt\"\nXDG_DOCUMENTS_DIR=\"$HOME/Neu\"\n", "~/Neu"},
        // Nothing usable: the default.
        {"XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n", "~/Documents"},
        {"# XDG_DOCUMENTS_DIR=\"$HOME/Kommentar\"\n", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"relativ\"\n", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", "~/Documents"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/offen\n", "~/Documents"},
    };
    for (const Case& c : cases) {
        writeUserDirs(home / ".config", c.userDirs);
        const std::string expected =
            c.expected[0] == '~' ? home.path().string() + c.expected.substr(1) : c.expected;
        EXPECT_EQ(platform::documentsFolder(), fs::path(expected)) << c.userDirs;
    }
}

TEST_F(KnownFolders, NoUserDirsMeansDocumentsInHome)
{
    EXPECT_EQ(platform::documentsFolder(), home / "Documents");
}

TEST_F(KnownFolders, ConfigHomeFromEnvironmentWhenAbsolute)
{
    TempDir config;
    writeUserDirs(config.path(), "XDG_DOCUMENTS_DIR=\"$HOME/Aus XDG_CONFIG_HOME\"\n");
    writeUserDirs(home / ".config", "XDG_DOCUMENTS_DIR=\"$HOME/Aus .config\"\n");
    environment.set("XDG_CONFIG_HOME", config.path().string());
    EXPECT_EQ(platform::documentsFolder(), home / "Aus XDG_CONFIG_HOME");
    EXPECT_EQ(platform::configFolder(), config.path());
    environment.set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(platform::documentsFolder(), home / "Aus .config");
    EXPECT_EQ(platform::configFolder(), home / ".config");
}
