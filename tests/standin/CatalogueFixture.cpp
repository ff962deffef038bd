// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/standin/CatalogueFixture.h"

#include <fstream>

namespace fs = std::filesystem;

namespace standintest {

namespace {

// Creates any missing parent folders first, so a file can be written into a fresh edition folder
// such as resources/CL. Binary mode keeps the "\r\n" line ends byte for byte. The temporary stream
// is closed at the end of the statement, so the file is complete when the function returns.
void writeFile(const fs::path& file, const std::string& content)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// Wraps one nugget's child elements in a nugget element. Every nugget gets the same attributes and
// the same trailing maptype, difficulty and mainid children. Each nugget ends with "\r\n".
std::string nugget(const std::string& body)
{
    return "<nugget org=\"true\" id=\"\" str=\"\" sec=\"false\">" + body + "<maptype>newEngland</maptype>"
           "<difficulty>2</difficulty><mainid>17480</mainid></nugget>\r\n";
}

// Builds the pair of string id elements that a nugget carries. For example, ids(29435, 29436)
// gives "<rolloverstringid>29435</rolloverstringid><applystringid>29436</applystringid>". The
// second number of every call is what applyIds lists for that edition.
std::string ids(long rollover, long apply)
{
    return "<rolloverstringid>" + std::to_string(rollover) + "</rolloverstringid><applystringid>"
           + std::to_string(apply) + "</applystringid>";
}

// Holds the five CL unit rows. Their rollover attributes 31290, 25001, 25002, 500 and 41659 are
// the unit ids in catalogueIds("CL"). Each element name is a category, and its text is a number.
const char* const clUnits =
    "<Artillerie dbid=\"659\" dename=\"Bronzehaubitze\" geo=\"Europa\" protoname=\"AbusGun\" "
    "picture=\"abus_gun_portrait.jpg\" changed=\"\" rollover=\"31290\">516</Artillerie>\r\n"
    "<Infantrie dbid=\"1\" dename=\"Musketier\" geo=\"Europa\" protoname=\"Musketeer\" picture=\"m.jpg\" "
    "changed=\"\" rollover=\"25001\">1</Infantrie>\r\n"
    "<Tiere dbid=\"2\" dename=\"Wolf\" geo=\"Gaia\" protoname=\"Wolf\" picture=\"w.jpg\" changed=\"\" "
    "rollover=\"25002\">2</Tiere>\r\n"
    "<Convert dbid=\"306\" dename=\"Siedler\" geo=\"Europa\" protoname=\"Settler\" picture=\"s.jpg\" "
    "changed=\"\" rollover=\"500\">3</Convert>\r\n"
    "<Wagen dbid=\"1026\" dename=\"Außenpostenwagen\" geo=\"Europa\" protoname=\"OutpostWagon\" "
    "picture=\"o.jpg\" changed=\"\" rollover=\"41659\">667</Wagen>\r\n";

// Holds the WC unit rows, with rollovers 30001 and 30002. The second row's element name holds a
// non-ASCII letter.
const char* const wcUnits =
    "<Kavallerie dbid=\"7\" dename=\"Dragoner\" geo=\"Europa\" protoname=\"Dragoon\" picture=\"d.jpg\" "
    "changed=\"\" rollover=\"30001\">7</Kavallerie>\r\n"
    "<Söldner dbid=\"8\" dename=\"B.Pirat\" geo=\"Europa\" protoname=\"Pirate\" picture=\"p.jpg\" "
    "changed=\"\" rollover=\"30002\">8</Söldner>\r\n";

// Holds the AD unit rows, with rollovers 60001 and 60002. The protoname ypNatMercGurkha is the
// unit that the AD ConvertUnit nugget names.
const char* const adUnits =
    "<Schiffe dbid=\"9\" dename=\"Dschunke\" geo=\"China\" protoname=\"ypWarJunk\" picture=\"j.jpg\" "
    "changed=\"\" rollover=\"60001\">9</Schiffe>\r\n"
    "<Söldner dbid=\"10\" dename=\"Gurkha\" geo=\"Indien\" protoname=\"ypNatMercGurkha\" picture=\"g.jpg\" "
    "changed=\"\" rollover=\"60002\">10</Söldner>\r\n";

// Builds three CL nuggets of the types AdjustResource, ConvertUnit (with two convertunit children)
// and SpawnUnit. Their id pairs are 29435/29436, 41616/41617 and 32768/32769. The declaration
// names no encoding and there is no byte order mark, unlike techFile.
std::string clNuggets()
{
    return "<?xml version=\"1.0\"?>\r\n<nuggets>\r\n"
           + nugget("<name>Schatz 1</name><type>AdjustResource</type><nuggetunit>NuggetBeaver</nuggetunit>"
                    + ids(29435, 29436) + "<resource>wood</resource><amount>80</amount>")
           + nugget("<name>Schatz 2</name><type>ConvertUnit</type><nuggetunit>NuggetKidnapBrit</nuggetunit>"
                    + ids(41616, 41617)
                    + "<convertunit><unit>Settler</unit><idleanim>a</idleanim><exitanim>b</exitanim>"
                      "<attachdummy>bone_hostage_A</attachdummy></convertunit>"
                      "<convertunit><unit>Settler</unit><idleanim>a</idleanim><exitanim>b</exitanim>"
                      "<attachdummy>bone_hostage_B</attachdummy></convertunit><killunitonapply>0</killunitonapply>")
           + nugget("<name>Schatz 3</name><type>SpawnUnit</type><nuggetunit>NuggetCave</nuggetunit>" + ids(32768, 32769)
                    + "<unittype>OutpostWagon</unittype><amount>1</amount><guardian>OutlawRider</guardian>")
           + "</nuggets>\r\n";
}

// Builds two WC nuggets that target Hero. The second has the fractional amount 1.25, so amounts
// are not always whole numbers.
std::string wcNuggets()
{
    return "<?xml version=\"1.0\"?>\r\n<nuggets>\r\n"
           + nugget("<name>Schatz 1</name><type>AdjustHP</type><targettype>Hero</targettype>"
                    "<nuggetunit>NuggetBearCampsite</nuggetunit>" + ids(32780, 32781) + "<amount>2</amount>")
           + nugget("<name>Schatz 2</name><type>AdjustSpeed</type><targettype>Hero</targettype>"
                    "<nuggetunit>NuggetCoveredWagon</nuggetunit>" + ids(27740, 27741) + "<amount>1.25</amount>")
           + "</nuggets>\r\n";
}

// The nugget list sits inside a nuggetmanager root, after resourcemodtech and resourcemod, so it
// is one level deeper than in the CL and WC files. The tech that the GiveTech nugget names,
// NuggetCavalrySpeedUp, is a row of techFile. The ConvertUnit apply id 63048 is not rollover + 1
// (63029), unlike the other pairs.
std::string adNuggets()
{
    return "<?xml version=\"1.0\"?>\r\n<nuggetmanager>\r\n<resourcemodtech>YPHCJapaneseMonkCombat</resourcemodtech>"
           "<resourcemod>2.0</resourcemod>\r\n<nuggets>\r\n"
           + nugget("<name>Schatz 1</name><type>GiveTech</type><tech>NuggetCavalrySpeedUp</tech>"
                    "<nuggetunit>NuggetPirate</nuggetunit>" + ids(65270, 65271) + "<guardian>Pirate</guardian>")
           + nugget("<name>Schatz 2</name><type>ConvertUnit</type><nuggetunit>ypNuggetTreeAsian</nuggetunit>"
                    + ids(63029, 63048)
                    + "<convertunit><unit>ypNatMercGurkha</unit><idleanim>a</idleanim><exitanim>b</exitanim>"
                      "<attachdummy>bone_nugget</attachdummy></convertunit>")
           + "</nuggets>\r\n</nuggetmanager>\r\n";
}

// Writes six tech rows after a UTF-8 byte order mark and a utf-8 declaration. Each rollover here
// is text, not a number, so no tech row adds an id to catalogueIds.
std::string techFile()
{
    // Builds one row from its dename and tename values. Several dename values hold umlauts.
    auto tech = [](const char* german, const char* game) {
        return std::string("<tech dename=\"") + german + "\" tename=\"" + game
               + "\" icon=\"i.jpg\" rollover=\"Eine Erklärung.\">1</tech>\r\n";
    };
    return "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<techs>\r\n" + tech("Schatzkarte", "ypTreasureMap")
           + tech("Kavallerie-SP erhöhen", "NuggetCavalrySpeedUp") + tech("Gattersäge", "Gangsaw")
           + tech("Das Kolonialzeitalter", "SetTheAge1") + tech("Münzkosten senken", "NuggetCoinCostDown")
           + tech("Treibnetze", "GillNets") + "</techs>\r\n";
}

} // namespace

// Wraps rows in ProtoID/Unitsliste under a utf-8 declaration with no byte order mark. Tests can
// call this to build a Units file with their own rows and hand it to replace.
std::string CatalogueFixture::unitsFile(const std::string& rows)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<ProtoID>\r\n<Unitsliste>\r\n" + rows
           + "</Unitsliste>\r\n</ProtoID>\r\n";
}

// Writes seven files in three edition folders. The WC and AD Units files end in ".XML". Calling
// this again overwrites the same files.
void CatalogueFixture::write(const fs::path& resources)
{
    writeFile(resources / "CL" / "CLUnits.xml", unitsFile(clUnits));
    writeFile(resources / "CL" / "CLNuggets.xml", clNuggets());
    writeFile(resources / "WC" / "WCUnits.XML", unitsFile(wcUnits));
    writeFile(resources / "WC" / "WCNuggets.xml", wcNuggets());
    writeFile(resources / "AD" / "ADUnits.XML", unitsFile(adUnits));
    writeFile(resources / "AD" / "ADNuggets.xml", adNuggets());
    writeFile(resources / "AD" / "ADTechNuggets.xml", techFile());
}

// Removes every file in resources/code whose name matches file when ASCII case is ignored, then
// writes the content under the given spelling. For example, replacing "WCUnits.xml" deletes
// WCUnits.XML, so only one spelling is left. The folder resources/code must already exist, because
// the throwing directory_iterator raises filesystem_error otherwise.
void CatalogueFixture::replace(const fs::path& resources, const std::string& code, const std::string& file,
                               const std::string& content)
{
    for (const auto& entry : fs::directory_iterator(resources / code)) {
        std::string lower = entry.path().filename().string();
        std::string wanted = file;
        // Lowers both names through unsigned char, since std::tolower takes only values that fit
        // unsigned char or EOF.
        for (auto* text : {&lower, &wanted})
            for (char& c : *text)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower == wanted)
            fs::remove(entry.path());
    }
    // Runs after the loop, so the new file cannot be matched and removed by it.
    writeFile(resources / code / file, content);
}

// Lists every numeric id that the fixture texts above hold for an edition. For CL that is the five
// unit rollovers plus the three nugget pairs, 11 ids. These sets must be changed by hand together
// with the texts. For a code other than CL, WC or AD, at throws std::out_of_range.
std::set<long> CatalogueFixture::catalogueIds(const std::string& code)
{
    static const std::map<std::string, std::set<long>> ids{
        {"CL", {31290, 25001, 25002, 500, 41659, 29435, 29436, 41616, 41617, 32768, 32769}},
        {"WC", {30001, 30002, 32780, 32781, 27740, 27741}},
        {"AD", {60001, 60002, 65270, 65271, 63029, 63048}},
    };
    return ids.at(code);
}

// Lists the second argument of each ids() call in that edition's nuggets. An unknown code throws
// std::out_of_range.
std::set<long> CatalogueFixture::applyIds(const std::string& code)
{
    static const std::map<std::string, std::set<long>> ids{
        {"CL", {29436, 41617, 32769}}, {"WC", {32781, 27741}}, {"AD", {65271, 63048}}};
    return ids.at(code);
}

} // namespace standintest
