// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/EntryIdSource.h"
#include "model/ExistingListFile.h"
#include "model/ListAndTableUpdate.h"
#include "model/ListComposition.h"
#include "model/NuggetListDocument.h"
#include "model/SharedListFile.h"
#include "model/SharedListImport.h"
#include "model/StringTable.h"
#include "platform/Files.h"
#include "tests/support/RealData.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinGenerator.h"
#include "tools/standin/WinePrefixWriter.h"
#include "xml/Query.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// exitCode stays -1 when the program timed out or did not end normally.
struct ProgramRun {
    int exitCode = -1;
    QString output;
    QString errors;
};

// The program started as a player starts it from a terminal, but with no display at all, a home
// of its own, and the X11 platform forced: an application object that wanted a display would
// end the program with Qt's error instead of the expected answer. `output`: a file in place of
// the terminal.
ProgramRun runProgram(const QStringList& arguments, const fs::path& home, const fs::path& winePrefix = {},
                      const QString& output = {})
{
    // The environment starts empty, so nothing of the test runner's display or settings reaches
    // the program: no DISPLAY is set while the xcb platform is forced, so a run that built an
    // application object needing a display would fail instead of answering.
    QProcessEnvironment environment;
    environment.insert("PATH", "/usr/bin:/bin");
    environment.insert("HOME", QString::fromStdString(home.string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString((home / ".config").string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("LANG", "C.UTF-8");
    // WINEPREFIX is set only when a prefix is given; otherwise the variable is absent altogether.
    if (!winePrefix.empty())
        environment.insert("WINEPREFIX", QString::fromStdString(winePrefix.string()));
    QProcess process;
    process.setProcessEnvironment(environment);
    // With an output file, standard output goes there, and run.output stays empty.
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    process.start(QStringLiteral(TROVALIS_PROGRAM), arguments);
    ProgramRun run;
    // After 30 seconds the program is killed and the run comes back with exit code -1 and empty
    // texts, so a hang fails the test instead of stopping the suite.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // A program that crashed also counts as -1, because an exit code only has meaning after a
    // normal exit.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

bool isEmptyFolder(const fs::path& folder)
{
    // False for a missing folder; true only when the folder exists and holds no entries, which is
    // how the tests show the program wrote nothing below its home.
    return fs::is_directory(folder) && fs::directory_iterator(folder) == fs::directory_iterator();
}

QString helpText()
{
    // The help as the program prints it in a fresh home, used as the expected text by the other
    // tests.
    testsupport::TempDir home;
    return runProgram({"--help"}, home.path()).output;
}

// The usage block of the README: the fenced block after the line "<!-- trovalis --help -->".
QString readmeUsage()
{
    // Lines are skipped up to the marker, the next line (the opening fence) is dropped, and lines
    // are gathered up to one that starts with ```. Without the marker the loops stop at the file's
    // end and the block is empty. Each line gets back its '\n', so the block ends with a newline,
    // as the printed help does.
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
    // Whichever of help or version comes first answers, and --game-folder with its value does not
    // stop --help; each case has exit code 0, nothing on standard error and an empty home.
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
    // Every write to /dev/full fails with "no space left", standing in for a full disk or a reader
    // that went away.
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    for (const char* option : {"--help", "-h", "--version", "-v"}) {
        SCOPED_TRACE(option);
        testsupport::TempDir home;
        const ProgramRun run = runProgram({option}, home.path(), {}, QStringLiteral("/dev/full"));
        EXPECT_EQ(run.exitCode, 1);
        // Exit code 1 and one German line on standard error, so the caller never takes the
        // unwritten answer for done.
        EXPECT_EQ(run.errors.toStdString(), "trovalis: Die Ausgabe konnte nicht geschrieben werden.\n");
    }
}

TEST(CommandLineProgram, HelpNamesEveryOptionInGerman)
{
    const QString help = helpText();
    // The help begins with the German usage line, and every option the program knows appears in
    // it.
    EXPECT_TRUE(help.startsWith("Aufruf: trovalis [OPTIONEN] [DATEI]\n")) << help.toStdString();
    for (const char* option : {"--game-folder", "--import", "--export", "--help", "--version"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

TEST(CommandLineProgram, AWrongCommandLineIsSaidInGermanWithTheUsageAndEndsWithCode2)
{
    struct Case {
        QStringList arguments;
        QString expectedError;
    };
    // Every case ends with code 2, nothing on standard output, and on standard error the message,
    // a blank line and the full help. "--game-folder=" with an empty value counts as missing, and
    // an unknown option after --help is still an error.
    const Case cases[] = {
        {{"--bogus"}, "trovalis: Unbekannte Option: --bogus\n"},
        {{"-x"}, "trovalis: Unbekannte Option: -x\n"},
        {{"--game-folder"}, "trovalis: Nach --game-folder fehlt der Installationsordner des Spiels"},
        {{"--game-folder="}, "trovalis: Nach --game-folder fehlt der Installationsordner des Spiels"},
        {{"--import"}, "trovalis: Nach --import fehlt die Listendatei"},
        {{"--import=a.xml", "--import", "b.xml"}, "trovalis: --import darf nur einmal angegeben werden."},
        {{"a.xml", "b.xml"}, "trovalis: Unerwartetes Argument: b.xml"},
        {{"--export"}, "trovalis: Nach --export fehlen die Liste und die Datei"},
        {{"--export", "AD/Liste"}, "trovalis: Nach --export fehlen die Liste und die Datei"},
        {{"--export=AD/Liste"}, "trovalis: Nach --export fehlen die Liste und die Datei"},
        {{"--export", "AD/Liste", "a.trovalis", "--export", "AD/Andere", "b.trovalis"},
         "trovalis: --export darf nur einmal angegeben werden."},
        {{"--export", "AD/Liste", "a.trovalis", "b.trovalis"}, "trovalis: --export schreibt eine Liste"},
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
        // Only the start of the message is compared, so a message may go on before the blank line
        // and the help.
        EXPECT_TRUE(run.errors.startsWith(c.expectedError)) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.endsWith("\n\n" + help)) << run.errors.toStdString();
        EXPECT_TRUE(isEmptyFolder(home.path())) << "the program wrote below its home";
    }
}

TEST(CommandLineProgram, TheReadmeShowsTheHelpAsTheProgramPrintsIt)
{
    const QString usage = readmeUsage();
    ASSERT_FALSE(usage.isEmpty()) << "README.md has no block after <!-- trovalis --help -->";
    // The README block must equal the printed help exactly, newlines included.
    EXPECT_EQ(usage.toStdString(), helpText().toStdString());
}

// A player's machine: a stand-in game in a Wine prefix, and a home whose work folder holds the
// carried catalogues, as the first start leaves it.
class PlayerMachine {
public:
    PlayerMachine()
    {
        standin::StandinOptions options;
        options.prefix = prefix();
        standin::StandinGenerator(options).run();
        gameFolder_ = standin::WinePrefixWriter(options.prefix).folderFor(options.installLocation);
        fs::create_directories(workFolder() / "nuggets");
        fs::copy(testsupport::sourceDir() / "resources" / "xml", workFolder() / "nuggets" / "xml",
                 fs::copy_options::recursive);
        for (const char* code : {"CL", "WC", "AD"})
            fs::create_directories(workFolder() / "nuggets" / "new" / code);
    }

    fs::path home() const { return root / "home"; }
    fs::path prefix() const { return root / "prefix"; }
    // The empty last part gives the work folder a trailing separator.
    fs::path workFolder() const { return home() / "Documents" / "My Games" / "Age of Empires 3" / ""; }
    model::EditionProfile profile() const
    {
        return model::SelectEdition(model::Edition::AD, workFolder(), gameFolder_);
    }

    // A list of every Asian treasure; those at `own` get texts of their own, as a save gives them.
    fs::path listWithOwnTexts(const std::string& name, std::initializer_list<std::size_t> own) const
    {
        // The list is created empty, replacing one of that name, and every Asian treasure is
        // added. Then the entries at the given indices get texts of their own, and one commit
        // writes the list and the table; at() throws for an index past the list's end.
        model::NuggetListDocument::CreateEmptyListFile(profile(), name, model::ExistingListFile::Replace);
        model::EntryIdSource ids;
        model::ListComposition(profile(), name, ids, [](std::chrono::milliseconds) {
        }).AddNuggetsToList(model::TransferMode::All);
        model::ListAndTableUpdate update(profile(), profile().ListFile(name));
        for (std::size_t index : own)
            update.allocateNuggetStrings(update.list().nuggets().at(index),
                                         "Biber am Fluss " + std::to_string(index),
                                         "[Spieler] fand Biber " + std::to_string(index));
        update.commit();
        return profile().ListFile(name);
    }

    ProgramRun run(const QStringList& arguments) const { return runProgram(arguments, home(), prefix()); }

    // Public, so that tests can place files next to the home and the prefix.
    testsupport::TempDir root;

private:
    fs::path gameFolder_;
};

QString qt(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

std::map<long long, std::string> tableTexts(const fs::path& table)
{
    const xml::XmlDocument document = xml::XmlDocument::load(table, xml::Layout::Compact);
    std::map<long long, std::string> texts;
    // Maps each String element directly under Language from its first attribute, read as the id,
    // to its text; std::stoll throws if that attribute is not a number, and of two equal ids
    // emplace keeps the first.
    for (pugi::xml_node string : document.root().child("Language").children("String"))
        texts.emplace(std::stoll(xml::attributeText(string, 0)), string.child_value());
    return texts;
}

// The list named either way goes out with its own texts, with no display, the game found through
// the Wine prefix as the start finds it.
TEST(CommandLineProgram, ExportWritesTheListWithItsOwnTextsWithoutADisplay)
{
    PlayerMachine player;
    const fs::path list = player.listWithOwnTexts("Biberjagd", {2});
    // The list is named once as edition and name and once as its file path; the message repeats
    // the name as it was given.
    for (const QString& named : {QStringLiteral("AD/Biberjagd"), qt(list)}) {
        SCOPED_TRACE(named.toStdString());
        const fs::path target = player.root / "Für Freunde.trovalis";
        const ProgramRun run = player.run({"--export", named, qt(target)});
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        // "1 Schatz" because only entry 2 has texts of its own.
        EXPECT_EQ(run.output.toStdString(), "Die Liste »" + named.toStdString() +
                                                "« steht mit den eigenen Texten von 1 Schatz in »" +
                                                target.string() + "«.\n");
        const model::SharedList shared =
            model::SharedListFile::read(platform::readFile(target), target.string());
        // The shared file carries the list's bytes unchanged, with one text pair beside them.
        EXPECT_EQ(shared.listBytes, platform::readFile(list));
        ASSERT_EQ(shared.texts.size(), 1u);
        EXPECT_EQ(shared.texts[0].rollover, "Biber am Fluss 2");
        EXPECT_EQ(shared.texts[0].apply, "%1s fand Biber 2");
        // The target is removed so that the second form does not meet a file the first one wrote.
        fs::remove(target);
    }
}

// Written by the program on one machine, brought into a game whose table has other strings at
// those ids: the texts arrive under fresh ids, and nothing else of that table changes.
TEST(CommandLineProgram, AnExportedListBringsItsTextsIntoAnotherGame)
{
    PlayerMachine sender;
    sender.listWithOwnTexts("Biberjagd", {0, 2});
    const fs::path file = sender.root / "Biberjagd.trovalis";
    ASSERT_EQ(sender.run({"--export=AD/Biberjagd", qt(file)}).exitCode, 0);

    PlayerMachine receiver;
    // The receiver's own texts for entries 0 to 3 occupy ids in its table, possibly the very ids
    // the sender's texts had.
    receiver.listWithOwnTexts("Eigene", {0, 1, 2, 3});
    const std::map<long long, std::string> before = tableTexts(receiver.profile().StringTablePath);
    model::EntryIdSource ids;
    // The count of 2 matches the two entries that had texts of their own in the sender's list.
    EXPECT_EQ(model::SharedListImport::ImportSharedList(file, receiver.profile(), "Biberjagd", ids,
                                                        model::ExistingListFile::Keep),
              2u);

    const std::map<long long, std::string> after = tableTexts(receiver.profile().StringTablePath);
    // Every string the receiver had before keeps its text; one that disappeared shows as "(gone)"
    // in the failure.
    for (const auto& [id, text] : before)
        EXPECT_EQ(after.count(id) ? after.at(id) : "(gone)", text) << id;
    const model::NuggetListDocument list =
        model::NuggetListDocument::load(receiver.profile().ListFile("Biberjagd"), model::Edition::AD);
    for (std::size_t index : {0, 2}) {
        const long long rollover = std::stoll(xml::childText(list.nuggets().at(index), "rolloverstringid"));
        const long long apply = std::stoll(xml::childText(list.nuggets().at(index), "applystringid"));
        // The imported rollover id was not in the receiver's table before, so the texts came under
        // fresh ids.
        EXPECT_EQ(before.count(rollover), 0u);
        EXPECT_EQ(after.at(rollover), "Biber am Fluss " + std::to_string(index));
        EXPECT_EQ(after.at(apply), "%1s fand Biber " + std::to_string(index));
    }
}

TEST(CommandLineProgram, AnExportThatCannotBeDoneIsSaidAndWritesNothing)
{
    PlayerMachine player;
    const fs::path list = player.listWithOwnTexts("Biberjagd", {2});
    const fs::path elsewhere = player.root / "Kopie.xml";
    fs::copy_file(list, elsewhere);
    const fs::path target = player.root / "Geteilt.trovalis";
    const struct {
        const char* what;
        QStringList arguments;
        fs::path prefix;
        const char* says;
    } cases[] = {
        {"a list that is not there",
         {"--export", "AD/Fehlt", qt(target)},
         player.prefix(),
         "»AD/Fehlt« gibt es nicht"},
        {"an edition the program does not know",
         {"--export", "XY/Biberjagd", qt(target)},
         player.prefix(),
         "gibt es nicht"},
        {"a file outside the list folders",
         {"--export", qt(elsewhere), qt(target)},
         player.prefix(),
         "liegt in keinem Listenordner"},
        {"the list's own file as the target",
         {"--export", "AD/Biberjagd", qt(list)},
         player.prefix(),
         "über ihre eigene Datei"},
    };
    const std::string listBefore = platform::readFile(list);
    // Each refused export ends with code 1, a message starting with "trovalis: ", nothing on
    // standard output, no target file and the list unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramRun run = runProgram(c.arguments, player.home(), c.prefix);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.startsWith("trovalis: ")) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.says))) << run.errors.toStdString();
        EXPECT_EQ(run.output.toStdString(), "");
        EXPECT_FALSE(fs::exists(target));
        EXPECT_EQ(platform::readFile(list), listBefore);
    }

    // A home where the game was never found or remembered, and no Wine prefix that names it: the
    // search says so and asks nobody.
    testsupport::TempDir elsewhereHome;
    // An empty home and a WINEPREFIX that points at a folder which does not exist leave the search
    // nothing to find.
    const ProgramRun run =
        runProgram({"--export", "AD/Biberjagd", qt(target)}, elsewhereHome.path(), player.root / "leer");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.startsWith("trovalis: ")) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains("keine Installation des Spiels")) << run.errors.toStdString();
    EXPECT_FALSE(fs::exists(target));
}

// The file type the package installs tells a shared list by its name and, renamed, by its first
// bytes, as a kind of ZIP archive.
TEST(CommandLineProgram, TheDesktopKnowsAnExportedListByItsFileType)
{
    PlayerMachine player;
    player.listWithOwnTexts("Biberjagd", {});
    const fs::path file = player.root / "Biberjagd.trovalis";
    ASSERT_EQ(player.run({"--export", "AD/Biberjagd", qt(file)}).exitCode, 0);
    const fs::path renamed = player.root / "anhang.bin";
    fs::copy_file(file, renamed);

    // As installed: the desktop's file types and the package's in one database.
    const fs::path mime = player.root / "share" / "mime" / "packages";
    fs::create_directories(mime);
    fs::copy_file(testsupport::sourceDir() / "packaging" / "trovalis-list.xml", mime / "trovalis-list.xml");
    const fs::path desktopTypes = "/usr/share/mime/packages/freedesktop.org.xml";
    // The desktop's own definitions are added when the system has them, so that the package's type
    // can be seen to inherit application/zip.
    if (fs::exists(desktopTypes))
        fs::copy_file(desktopTypes, mime / desktopTypes.filename());
    // Read once, at the first use in this process.
    qputenv("XDG_DATA_DIRS", QByteArray::fromStdString((player.root / "share").string()));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString((player.root / "share").string()));
    const QMimeDatabase types;
    for (const auto& [path, mode] :
         {std::pair{file, QMimeDatabase::MatchExtension}, std::pair{renamed, QMimeDatabase::MatchContent}}) {
        SCOPED_TRACE(path.string());
        const QMimeType type = types.mimeTypeForFile(qt(path), mode);
        EXPECT_EQ(type.name(), model::SharedListFile::MimeType);
        EXPECT_TRUE(type.inherits("application/zip"));
        EXPECT_EQ(type.comment(), "Trovalis treasure list");
    }
    // A plain list file, matched by content, is not taken for a shared list.
    EXPECT_NE(
        types.mimeTypeForFile(qt(player.profile().ListFile("Biberjagd")), QMimeDatabase::MatchContent).name(),
        model::SharedListFile::MimeType);
}

} // namespace
