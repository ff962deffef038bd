// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/standin/GeneratedTable.h"
#include "tests/standin/StandinRun.h"
#include "tools/standin/StandinOptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace standintest {
namespace {

using Arguments = std::vector<std::string>;

// With only a folder given, all three editions come in the order CL, WC, AD. strings stays 0, and
// resources is the built-in folder, whose last part is "xml".
TEST(StandinOptions, DefaultsWriteEverythingAtTheUsualPlace)
{
    const auto options = standin::StandinOptions::parse({"/tmp/prefix"});
    EXPECT_EQ(options.prefix, "/tmp/prefix");
    EXPECT_EQ(options.editions, (Arguments{"CL", "WC", "AD"}));
    EXPECT_FALSE(options.wow64Only);
    EXPECT_EQ(options.strings, 0u);
    EXPECT_EQ(options.installLocation, "C:\\Program Files\\Microsoft Games\\Age of Empires III\\");
    EXPECT_EQ(options.resources, standin::StandinOptions::builtInResources());
    EXPECT_EQ(options.resources.filename(), "xml");
    EXPECT_TRUE(options.proto);
    EXPECT_TRUE(options.protoLacks.empty());
}

// "AD,CL,AD" gives {AD, CL}: duplicates are dropped and first-seen order is kept. Options may come
// before the folder. --no-proto clears proto, while --proto-lacks splits its comma list and leaves
// proto set.
TEST(StandinOptions, EveryOptionIsTaken)
{
    const auto options = standin::StandinOptions::parse({"--editions", "AD,CL,AD", "--wow64-only", "--strings", "30000",
                                                         "--install-dir", "C:\\Spiele\\AoE3\\", "--resources",
                                                         "/data/xml", "out"});
    EXPECT_EQ(options.prefix, "out");
    EXPECT_EQ(options.editions, (Arguments{"AD", "CL"}));
    EXPECT_TRUE(options.wow64Only);
    EXPECT_EQ(options.strings, 30000u);
    EXPECT_EQ(options.installLocation, "C:\\Spiele\\AoE3\\");
    EXPECT_EQ(options.resources, "/data/xml");
    EXPECT_TRUE(options.proto);

    const auto withoutUnitData = standin::StandinOptions::parse({"--no-proto", "out"});
    EXPECT_FALSE(withoutUnitData.proto);
    const auto lacking = standin::StandinOptions::parse({"--proto-lacks", "Falconet,ypTiger", "out"});
    EXPECT_TRUE(lacking.proto);
    EXPECT_EQ(lacking.protoLacks, (Arguments{"Falconet", "ypTiger"}));
}

TEST(StandinOptions, WrongCommandLinesAreRefused)
{
    // Each line must throw std::invalid_argument. "-5" is refused even though it is numeric.
    const Arguments wrong[] = {
        {},                              // no folder
        {"a", "b"},                      // two folders
        {"--editions", "CL,XX", "out"},  // unknown edition
        {"--editions", "", "out"},       // no edition
        {"--editions", "cl", "out"},     // codes are upper case
        {"--strings", "viele", "out"},   // not a number
        {"--strings", "-5", "out"},
        {"--strings"},                   // value missing
        {"out", "--proto-lacks"},        // value missing
        {"--quiet", "out"},              // unknown option
    };
    for (const Arguments& arguments : wrong) {
        std::string line;
        for (const auto& argument : arguments)
            line += argument + " ";
        // Streams the joined arguments, so a failure shows which command line was accepted.
        EXPECT_THROW(standin::StandinOptions::parse(arguments), std::invalid_argument) << line;
    }
}

// Runs the built program; its output goes to files in the run's folder.
int runProgram(const StandinRun& run, const std::string& arguments, std::string& out, std::string& err)
{
    const auto outFile = run.root() / "stdout.txt";
    const auto errFile = run.root() / "stderr.txt";
    // The program path and both output files are single-quoted so the shell keeps spaces in them.
    // arguments is passed as is, so callers quote their own paths.
    const std::string command = std::string("'") + TROVALIS_STANDIN_PROGRAM + "' " + arguments + " >'"
                                + outFile.string() + "' 2>'" + errFile.string() + "'";
    // std::system returns a wait status. A normal exit gives its code, and ending by a signal
    // gives -1.
    const int status = std::system(command.c_str());
    // The shell creates both files through redirection even when nothing is printed, so readBytes
    // finds them.
    out = GeneratedTable::readBytes(outFile);
    err = GeneratedTable::readBytes(errFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A successful WC run must exit with 0, leave stdout and stderr empty, and write the string table.
TEST(StandinProgram, PrintsNothingWhenAllGoesWell)
{
    StandinRun run;
    std::string out;
    std::string err;
    const int code = runProgram(run, "--editions WC --resources '" + run.resources().string() + "' '"
                                         + run.prefix().string() + "'", out, err);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(run.dataFile("stringtablex.xml")));
}

// A bad command line exits with 2, while a failure during generation exits with 1: an install
// folder not on C:, or a resources folder that does not exist. Each message is matched as a
// substring of stderr.
TEST(StandinProgram, ReportsErrorsOnStandardErrorWithAFailingExitCode)
{
    struct Case {
        std::string arguments;
        int exitCode;
        const char* message;
    };
    StandinRun run;
    const std::string resources = "--resources '" + run.resources().string() + "' ";
    const Case cases[] = {
        {"--editions XX out", 2, "unknown edition"},
        {resources + "--install-dir 'D:\\Spiele\\' '" + run.prefix().string() + "'", 1, "must start with C:"},
        {"--resources '" + (run.root() / "none").string() + "' '" + run.prefix().string() + "'", 1, "not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string out;
        std::string err;
        EXPECT_EQ(runProgram(run, c.arguments, out, err), c.exitCode);
        EXPECT_EQ(out, "");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

} // namespace
} // namespace standintest
