// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/standin/StandinOptions.h"

#include "tools/standin/EditionTable.h"
#include "tools/standin/WinePrefixWriter.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#ifndef TROVALIS_STANDIN_RESOURCES
#error "TROVALIS_STANDIN_RESOURCES must name the source tree's resources/xml folder"
#endif

namespace standin {

namespace {

// Splits on commas and keeps empty fields: "CL," yields "CL" then "", and an empty text yields one
// empty code. Each code goes through EditionTable::forCode, whose result is dropped, before it is
// kept. A repeated code keeps only its first place, so "AD,CL,AD" gives AD, CL.
std::vector<std::string> editionList(const std::string& text)
{
    std::vector<std::string> editions;
    std::size_t start = 0;
    while (start <= text.size()) {
        // find returns npos after the last comma, and clamping it to the size makes the last field
        // run to the end. start then lands one past the size, which ends the loop.
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string code = text.substr(start, end - start);
        EditionTable::forCode(code);
        if (std::find(editions.begin(), editions.end(), code) == editions.end())
            editions.push_back(code);
        start = end + 1;
    }
    return editions;
}

// Same split as editionList, but empty fields are dropped and repeats are kept: "A,,B,A," gives A,
// B, A, and an empty text gives no names.
std::vector<std::string> nameList(const std::string& text)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        if (end > start)
            names.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

// Reads the whole text as a decimal std::size_t. It throws on empty text, a leading sign, space or
// letter, trailing characters as in "12x", and a number too large for the type. The message names
// --strings, the only option that calls it.
std::size_t count(const std::string& text)
{
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("--strings wants a number, not \"" + text + "\"");
    return value;
}

} // namespace

// The install path and catalogue folder start at their built-in defaults, so --install-dir and
// --resources only override them.
StandinOptions::StandinOptions()
    : installLocation(WinePrefixWriter::defaultInstallLocation()), resources(builtInResources())
{
}

// The path is fixed at compile time; the #error above stops any build that leaves the macro
// undefined.
std::filesystem::path StandinOptions::builtInResources() { return TROVALIS_STANDIN_RESOURCES; }

// Built on each call, since the layout names and both defaults are joined into the text.
std::string StandinOptions::usage()
{
    return "usage: trovalis-standin [options] DIR\n"
           "Writes a stand-in Age of Empires III installation as a Wine prefix into DIR.\n"
           "  --layout " + layoutNames() + "\n"
           "                        treat DIR as a home folder and put the game where Wine (~/.wine),\n"
           "                        Steam (a second library named in libraryfolders.vdf), Flatpak Steam,\n"
           "                        Lutris (~/Games) or Bottles keeps it; lutris-yml: a prefix outside\n"
           "                        ~/Games that a Lutris game file names; steam-in-wine: a Windows Steam\n"
           "                        client in ~/.wine whose library lies on drive D:; proton-shortcut: the\n"
           "                        Proton prefix of a game added to Steam (steamapps/compatdata/<id>/pfx);\n"
           "                        playonlinux: ~/.PlayOnLinux/wineprefix (a 32-bit prefix); crossover: a\n"
           "                        bottle in ~/.cxoffice; heroic: ~/Games/Heroic/Prefixes/default, named\n"
           "                        in Heroic's GamesConfig. The 64-bit prefixes of the last four hold the\n"
           "                        key below Wow6432Node and the game below \"Program Files (x86)\", as\n"
           "                        the game's 32-bit installer leaves them (--wow64-only does not apply)\n"
           "  --editions CL,WC,AD   only these editions (executables, string tables; techtreey.xml with AD)\n"
           "  --wow64-only          put the uninstall key only below Software\\Wow6432Node\n"
           "  --strings N           pad each string table to N strings (30000 is a real game's size)\n"
           "  --no-proto            write no unit data (proto.xml, protox.xml, protoy.xml)\n"
           "  --proto-lacks A,B     leave these proto names out of the unit data\n"
           "  --install-dir PATH    the installation's Windows path, default\n"
           "                        \"" + std::string(WinePrefixWriter::defaultInstallLocation()) + "\"\n"
           "  --resources DIR       the catalogue folder (default " + builtInResources().string() + ")\n";
}

StandinOptions StandinOptions::parse(const std::vector<std::string>& arguments)
{
    StandinOptions options;
    // Set by the first positional argument; a later positional argument is refused.
    bool havePrefix = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Takes the following argument as the option's value and moves i past it, so a value
        // beginning with "--" is never read as an option. An option in last place throws.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        // Options may repeat and the last one wins; --editions and --proto-lacks replace their
        // lists rather than add to them. Any other argument starting with "-", "-" alone included,
        // is refused.
        if (argument == "--layout")
            options.layout = layoutFromName(value());
        else if (argument == "--editions")
            options.editions = editionList(value());
        else if (argument == "--wow64-only")
            options.wow64Only = true;
        else if (argument == "--strings")
            options.strings = count(value());
        else if (argument == "--no-proto")
            options.proto = false;
        else if (argument == "--proto-lacks")
            options.protoLacks = nameList(value());
        else if (argument == "--install-dir")
            options.installLocation = value();
        else if (argument == "--resources")
            options.resources = value();
        else if (argument.rfind("-", 0) == 0 || havePrefix)
            throw std::invalid_argument("unexpected argument \"" + argument + "\"");
        else {
            options.prefix = argument;
            havePrefix = true;
        }
    }
    // An empty argument does not start with "-", so it is taken as the target, and only this check
    // refuses it.
    if (!havePrefix || options.prefix.empty())
        throw std::invalid_argument("no target folder given");
    return options;
}

} // namespace standin
