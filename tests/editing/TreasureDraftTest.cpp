// SPDX-License-Identifier: GPL-3.0-or-later
#include "editing/TreasureDraft.h"
#include "editing/WaterTreasures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using editing::Amount;
using editing::EditorValues;
using editing::EntryList;
using editing::TreasureDraft;
using Entries = std::vector<std::string>;

namespace {

// A spawn-unit treasure with three maps, two spawn units and one guardian; each case builds a
// fresh draft from it, so no removal carries into the next case.
EditorValues treasure()
{
    EditorValues values;
    values.type = model::TreasureType::SpawnUnit;
    values.mapTypes = {"Neu England", "Karibik", "Yukon"};
    values.spawnUnits = {"Siedler", "Kanone"};
    values.guardians = {"Bär"};
    return values;
}

TEST(TreasureDraftTest, RemovingEntriesKeepsOneWhereTheListNeedsOne)
{
    // `allowed` is what removeEntries() returns; `left` is the list afterwards.
    struct Case {
        const char* what;
        EntryList list;
        std::vector<int> rows;
        bool allowed;
        Entries left;
    };
    // In the second case the rows {2, 0, 2, 7, -1} on three maps remove maps 2 and 0 once each and
    // ignore 7 and -1, leaving "Karibik". Emptying the maps or the spawn units returns false and
    // puts a default entry back; the guardians may end up empty.
    const std::vector<Case> cases{
        {"one map of three", EntryList::MapNames, {1}, true, {"Neu England", "Yukon"}},
        {"rows in any order, twice, or past the end",
         EntryList::MapNames,
         {2, 0, 2, 7, -1},
         true,
         {"Karibik"}},
        {"every map: the default map comes back", EntryList::MapNames, {0, 1, 2}, false, {"Neu England"}},
        {"every spawn unit: the outpost wagon comes back",
         EntryList::SpawnUnits,
         {1, 0},
         false,
         {"Außenpostenwagen"}},
        {"the last guardian may go", EntryList::Guardians, {0}, true, {}},
        {"nothing selected leaves the list", EntryList::SpawnUnits, {}, true, {"Siedler", "Kanone"}},
    };
    for (const Case& c : cases) {
        TreasureDraft draft(treasure());
        EXPECT_EQ(draft.removeEntries(c.list, c.rows), c.allowed) << c.what;
        EXPECT_EQ(draft.entries(c.list), c.left) << c.what;
    }
}

TEST(TreasureDraftTest, AmountsStayInTheirRanges)
{
    struct Case {
        Amount amount;
        double set;
        double kept;
    };
    // Each amount is held to its range: difficulty 5 is kept as 4 and 0 as 1, a resource of 60000
    // as 50000, a spawn of 0.5 as 1, a target of 250 as 200, a tech amount of 0 as 1. Values
    // inside the range, such as 25.5 or 42, stay as set.
    const std::vector<Case> cases{
        {Amount::Difficulty, 5, 4},     {Amount::Difficulty, 0, 1},
        {Amount::Resource, 25.5, 25.5}, {Amount::Resource, 60000, 50000},
        {Amount::Spawn, 0.5, 1},        {Amount::Target, 250, 200},
        {Amount::Tech, 0, 1},           {Amount::Tech, 42, 42},
    };
    for (const Case& c : cases) {
        TreasureDraft draft(treasure());
        draft.setAmount(c.amount, c.set);
        EXPECT_EQ(draft.amount(c.amount), c.kept) << static_cast<int>(c.amount) << " set to " << c.set;
    }
    // Setting the spawn amount to 3 changes spawnAmount only; the difficulty keeps its starting
    // value of 1.
    TreasureDraft draft(treasure());
    draft.setAmount(Amount::Spawn, 3);
    EXPECT_EQ(draft.values().spawnAmount, 3) << "the amount is the values' own";
    EXPECT_EQ(draft.values().difficulty, 1) << "and no other";
}

TEST(TreasureDraftTest, OnlyATechnologyThatCarriesOneShowsAPercentage)
{
    struct Case {
        std::optional<model::TreasureType> type;
        bool carried;
        bool shown;
    };
    // A percentage shows only for a GiveTech treasure whose technology carries one; other types,
    // and a draft with no type, show none whatever setTechPercentage() was given.
    const std::vector<Case> cases{
        {model::TreasureType::GiveTech, true, true},
        {model::TreasureType::GiveTech, false, false},
        {model::TreasureType::AdjustResource, true, false},
        {model::TreasureType::AdjustHP, true, false},
        {std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        EditorValues values;
        values.type = c.type;
        TreasureDraft draft(values);
        draft.setTechPercentage(c.carried);
        EXPECT_EQ(draft.showsTechPercentage(), c.shown);
    }
    EXPECT_FALSE(EditorValues().techHasPercentage) << "a treasure starts without a percentage";
}

TEST(TreasureDraftTest, WhatThePlayerMayChange)
{
    // `fixed` locks the picture and the convert unit but stays editable; `foreign` carries a note
    // that makes the whole draft read-only, its picture included.
    EditorValues fixed = treasure();
    fixed.pictureChangeable = false;
    fixed.convertUnitChangeable = false;
    EditorValues foreign = treasure();
    foreign.notEditableNote = "Den Typ »AdjustWeather« kennt das Programm nicht.";

    EXPECT_TRUE(TreasureDraft(treasure()).canChangePicture());
    EXPECT_TRUE(TreasureDraft(treasure()).canChangeConvertUnit());
    EXPECT_FALSE(TreasureDraft(fixed).canChangePicture());
    EXPECT_FALSE(TreasureDraft(fixed).canChangeConvertUnit());
    EXPECT_TRUE(TreasureDraft(fixed).canEdit());
    EXPECT_FALSE(TreasureDraft(foreign).canEdit());
    EXPECT_FALSE(TreasureDraft(foreign).canChangePicture()) << "nothing of a treasure that is only shown";
}

TEST(TreasureDraftTest, WaterTreasuresGoByTheUnitNameAsWritten)
{
    // The names match only as written: "YPNuggetTreasureShipWreck" passes with its capitals, while
    // the lowercased "ypnuggetkelp", the empty name and "ypNuggetKelp2" with its extra character
    // fail.
    for (const char* unit : {"ypNuggetEuropeanWreck", "ypNuggetTurtleIsland", "YPNuggetTreasureShipWreck",
                             "ypNuggetSeaLionRock", "ypNuggetKelp"})
        EXPECT_TRUE(editing::IsWaterTreasure(unit)) << unit;
    for (const char* unit : {"ypnuggetkelp", "NuggetWolfTreeBent", "", "ypNuggetKelp2"})
        EXPECT_FALSE(editing::IsWaterTreasure(unit)) << unit;

    // isWaterTreasure() follows whichever picture was set last.
    TreasureDraft draft(treasure());
    draft.setPicture("ypNuggetKelp");
    EXPECT_TRUE(draft.isWaterTreasure());
    draft.setPicture("NuggetWolfTreeBent");
    EXPECT_FALSE(draft.isWaterTreasure());
}

TEST(TreasureDraftTest, EntriesAndTextsChangeOnlyTheirOwnValues)
{
    TreasureDraft draft(treasure());
    draft.appendEntry(EntryList::Guardians, "Wolf");
    draft.replaceEntries(EntryList::Techs, {"Kavallerie-SP erhöhen"});
    draft.setTexts("rollover", "apply");
    draft.setName("Schatz d'Or");

    // The expected values start from the same treasure with only the changed fields set, so the
    // equality check shows that no other field moved.
    EditorValues expected = treasure();
    expected.guardians = {"Bär", "Wolf"};
    expected.techs = {"Kavallerie-SP erhöhen"};
    expected.rolloverText = "rollover";
    expected.applyText = "apply";
    expected.name = "Schatz d'Or";
    EXPECT_EQ(draft.values(), expected);
}

} // namespace
