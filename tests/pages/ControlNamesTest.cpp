// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/CompositionPage.h"
#include "pages/EditorPage.h"
#include "pages/NameEdit.h"
#include "pages/NuggetGrid.h"
#include "pages/PictureBox.h"
#include "pages/ShapeFrame.h"
#include "pages/SpinEdit.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Every control is found by its name, once, and is of its kind: the handlers, dialogs and tests
// of the other layers rely on that.
template <class Kind>
void expectControls(const QWidget& page, std::initializer_list<const char*> names)
{
    // Each name is looked up in the whole tree of children, not only among direct ones, so a
    // control inside a panel still counts, and a name used twice anywhere in the page fails.
    for (const char* name : names) {
        const auto found = page.findChildren<QWidget*>(QString::fromLatin1(name));
        // ASSERT, not EXPECT, because front() below needs exactly one match; in a void helper a
        // failed ASSERT returns from the helper only, so the remaining names of that call are
        // skipped while the test goes on.
        ASSERT_EQ(found.size(), 1) << name;
        // qobject_cast also accepts any subclass of Kind; the message names the class the control
        // really has, so a wrong kind is plain in the output.
        EXPECT_NE(qobject_cast<Kind*>(found.front()), nullptr) << name << " is a " << found.front()->metaObject()->className();
    }
}

TEST(ControlNamesTest, CompositionPage)
{
    pages::CompositionPage page;
    // Labels of the composition page, including the info labels that only show text.
    expectControls<QLabel>(page, {"OrgNuggetListLabel", "NewNuggetListLabel", "NuggetDescriptionLabel1",
                                  "NuggetTypeOrgPicInfo", "NuggetTypeNewPicInfo", "CountedNuggetsOrgInfo",
                                  "CountedNuggetsInfo"});
    // The composition page holds two grids, one for the original list and one for the new list.
    expectControls<pages::NuggetGrid>(page, {"OrgNuggetList", "NewNuggetList"});
    expectControls<QPushButton>(page, {"AddSingleNugget", "AddAllNuggets", "RemoveSingleNugget", "RemoveAllNuggets"});
    expectControls<pages::ShapeFrame>(page, {"OrgNuggetShape", "NewNuggetShape"});
    expectControls<pages::PictureBox>(page, {"OrgSamplePic", "NewSamplePic", "NuggetOrgSamplePic",
                                             "NuggetNewSamplePic", "CreatePanelPicture"});
    // With QWidget as the kind any widget passes, so for the panel only its presence and
    // uniqueness are checked.
    expectControls<QWidget>(page, {"CreatePanel"});
}

TEST(ControlNamesTest, EditorPage)
{
    pages::EditorPage page;
    expectControls<QLabel>(page, {"NewNuggetListEditLabel", "CountedNuggetsInfoCopy", "NuggetDescriptionLabel2",
                                  "NewNuggetNameLabel", "DiffAmountLabel", "MapTypeListLabel", "GuardianListLabel",
                                  "AnimatedGuardianListLabel", "Label1", "Label2", "NuggetTypeInfo1",
                                  "CurrentPictureName2", "ResourceListLabel", "ConvertUnitListLabel",
                                  "SpawnUnitListLabel", "TargetTypeListLabel", "TechListLabel", "EinheitenLabel",
                                  "ProzentLabel", "ProzentUmLabel", "ProzentSymbolLabel"});
    expectControls<pages::NuggetGrid>(page, {"NewNuggetListForEdit"});
    expectControls<pages::ShapeFrame>(page, {"SelectShape", "SaveShape", "Shape1"});
    expectControls<pages::PictureBox>(page, {"EditPanelPicture", "BackImageForEdit", "NuggetPictureForEdit"});
    expectControls<QPushButton>(page, {"UseTheNewNuggets", "UseStandard", "MapAdd", "AllVersionMaps", "MapRemove",
                                       "GuardianAdd", "GuardianRemove", "AnimGuardianAdd", "AnimGuardianRemove",
                                       "NoNuggetText", "ReCreateText", "NotSaveChanges", "SaveChanges",
                                       "PictureEditBtn", "ResourceEdit", "TechEdit", "ConvertEdit", "TargetEdit",
                                       "SpawnAdd", "SpawnRemove"});
    expectControls<pages::NameEdit>(page, {"NewNuggetName"});
    expectControls<pages::SpinEdit>(page, {"DifficultyAmount", "ResourceAmount", "SpawnAmount", "TargetTypeAmount",
                                           "TechAmount"});
    expectControls<QListWidget>(page, {"MapNameList", "GuardianList", "OrgAnimatedGuardianList",
                                       "AnimatedGuardianList", "ResourceList", "ConvertUnitList", "SpawnUnitList",
                                       "TargetTypeList", "TechList"});
    expectControls<QPlainTextEdit>(page, {"RollOverTextMemo", "ApplyTextMemo"});
    // EditPanel and TypePanel are containers; only their presence and uniqueness are checked.
    expectControls<QWidget>(page, {"EditPanel", "TypePanel"});
}

TEST(ControlNamesTest, SpinEditRangesAndSteps)
{
    // One row per spin edit: its range, step, shown decimals and the value it starts with.
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        double step;
        int decimals;
        double start;
    };
    // Every start equals the minimum; for example ResourceAmount runs from 10 to 50000 in steps of
    // 10, shows two decimals and starts at 10.
    const Case cases[] = {
        {"DifficultyAmount", 1, 4, 1, 0, 1},    {"ResourceAmount", 10, 50000, 10, 2, 10},
        {"SpawnAmount", 1, 25, 1, 2, 1},        {"TargetTypeAmount", 5, 200, 5, 0, 5},
        {"TechAmount", 1, 100, 1, 0, 1},
    };
    pages::EditorPage page;
    for (const Case& c : cases) {
        // Failures inside the loop carry the name of the spin edit being checked.
        SCOPED_TRACE(c.name);
        // findChild also yields null when the name belongs to a control of another kind.
        const auto* spin = page.findChild<pages::SpinEdit*>(c.name);
        // ASSERT stops here because every line below dereferences spin.
        ASSERT_NE(spin, nullptr);
        // Exact comparison of doubles holds because all expected values are small whole numbers.
        EXPECT_EQ(spin->minimum(), c.minimum);
        EXPECT_EQ(spin->maximum(), c.maximum);
        EXPECT_EQ(spin->singleStep(), c.step);
        EXPECT_EQ(spin->decimals(), c.decimals);
        EXPECT_EQ(spin->value(), c.start);
    }
}

TEST(ControlNamesTest, SelectionModesOfTheLists)
{
    pages::EditorPage page;
    // The map and guardian lists let several rows be selected together; the lists below take one
    // row at a time.
    for (const char* name : {"MapNameList", "GuardianList", "AnimatedGuardianList"})
        EXPECT_EQ(page.findChild<QListWidget*>(name)->selectionMode(), QAbstractItemView::ExtendedSelection) << name;
    for (const char* name : {"OrgAnimatedGuardianList", "ResourceList", "ConvertUnitList", "SpawnUnitList",
                             "TargetTypeList", "TechList"})
        EXPECT_EQ(page.findChild<QListWidget*>(name)->selectionMode(), QAbstractItemView::SingleSelection) << name;
    // The type panel's lists and amounts are reached from the keyboard too.
    for (const char* name : {"ResourceList", "TechList", "ResourceAmount", "TargetTypeAmount"})
        EXPECT_TRUE(page.findChild<QWidget*>(name)->focusPolicy() & Qt::TabFocus) << name;
}

} // namespace
