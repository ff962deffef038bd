#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// The program started as a player starts it from a terminal, but with no display at all, a home
// of its own, and the X11 platform forced: an application object that wanted a display would
// end the program with Qt's error instead of the expected answer. `output`: a file in place of
// the terminal.
ProgramRun runProgram(const QStringList& arguments, const fs::path& home, const QString& output = {})
{
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("HOME", QString::fromStdString(home.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LANG", "C.UTF-8");
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(QStringLiteral(TROVALIS_PROGRAM), arguments);
    ProgramRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool isEmptyFolder(const fs::path& folder)
{
    return fs::is_directory(folder) && fs::directory_iterator(folder) == fs::directory_iterator();
}

QString helpText()
{
    testsupport::TempDir home;
    return runProgram({"--help"}, home.path()).output;
}

// The usage block of the README: the fenced block after the line "<!-- trovalis --help -->".
QString readmeUsage()
{
    std::ifstream readme(testsupport::sourceDir() / "README.md");
    std::string line;
    while (std::getline(readme, line) && line != "<!-- trovalis --help -->") {
    }
    std::getline(readme, line); // the opening fence
    std::ostringstream block;
    while (std::getline(readme, line) && line.rfind("```", 0) != 0)
        block << line << '\n';
    return QString::fromStdString(block.str());
}

TEST(CommandLineProgram, HelpAndVersionAnswerOnTheTerminalWithoutADisplay)
{
    struct Case {
        QStringList arguments;
        QString expectedOutput;
    };
    const QString help = helpText();
    const QString version = QStringLiteral("Trovalis " TROVALIS_VERSION "\n");
    const Case cases[] = {
        {{"--help"}, help},
        {{"-h"}, help},
        {{"--version"}, version},
        {{"-v"}, version},
        {{"--game-folder", "/spiele/AoE3", "--help"}, help},
        {{"--version", "--help"}, version},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        testsupport::TempDir home;
        const ProgramRun run = runProgram(c.arguments, home.path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.output.toStdString(), c.expectedOutput.toStdString());
        EXPECT_EQ(run.errors.toStdString(), "");
        EXPECT_TRUE(isEmptyFolder(home.path())) << "the program wrote below its home";
    }
}

// A full disk (or a reader that went away) takes nothing: the caller must not take it for done.
TEST(CommandLineProgram, HelpOrVersionThatCannotBeWrittenEndsWithCode1)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    for (const char* option : {"--help", "-h", "--version", "-v"}) {
        SCOPED_TRACE(option);
        testsupport::TempDir home;
        const ProgramRun run = runProgram({option}, home.path(), QStringLiteral("/dev/full"));
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.errors.toStdString(), "trovalis: Die Ausgabe konnte nicht geschrieben werden.\n");
    }
}

TEST(CommandLineProgram, HelpNamesEveryOptionInGerman)
{
    const QString help = helpText();
    EXPECT_TRUE(help.startsWith("Aufruf: trovalis [OPTIONEN]\n")) << help.toStdString();
    for (const char* option : {"--game-folder", "--import", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

TEST(CommandLineProgram, AWrongCommandLineIsSaidInGermanWithTheUsageAndEndsWithCode2)
{
    struct Case {
        QStringList arguments;
        QString expectedError;
    };
    const Case cases[] = {
        {{"--bogus"}, "trovalis: Unbekannte Option: --bogus\n"},
        {{"-x"}, "trovalis: Unbekannte Option: -x\n"},
        {{"--game-folder"}, "trovalis: Nach --game-folder fehlt der Installationsordner des Spiels"},
        {{"--game-folder="}, "trovalis: Nach --game-folder fehlt der Installationsordner des Spiels"},
        {{"--import"}, "trovalis: Nach --import fehlt die Listendatei"},
        {{"--import=a.xml", "--import", "b.xml"}, "trovalis: --import darf nur einmal angegeben werden."},
        {{"nuggets.xml"}, "trovalis: Unerwartetes Argument: nuggets.xml"},
        {{"--help", "--bogus"}, "trovalis: Unbekannte Option: --bogus\n"},
    };
    const QString help = helpText();
    ASSERT_FALSE(help.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        testsupport::TempDir home;
        const ProgramRun run = runProgram(c.arguments, home.path());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.output.toStdString(), "");
        EXPECT_TRUE(run.errors.startsWith(c.expectedError)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.endsWith("\n\n" + help)) << run.errors.toStdString();
        EXPECT_TRUE(isEmptyFolder(home.path())) << "the program wrote below its home";
    }
}

TEST(CommandLineProgram, TheReadmeShowsTheHelpAsTheProgramPrintsIt)
{
    const QString usage = readmeUsage();
    ASSERT_FALSE(usage.isEmpty()) << "README.md has no block after <!-- trovalis --help -->";
    EXPECT_EQ(usage.toStdString(), helpText().toStdString());
}

} // namespace
