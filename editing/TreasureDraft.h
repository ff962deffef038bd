// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/EditorValues.h"
#include "editing/EntryList.h"
#include "editing/ValueRanges.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editing {

// The treasure the editor page shows, as plain values, and the page's rules for changing it. The
// page turns the player's input into these changes and shows what results; nothing is read back
// from its controls.
class TreasureDraft {
public:
    TreasureDraft() = default;
    explicit TreasureDraft(EditorValues values) : values_(std::move(values)) {}

    const EditorValues& values() const { return values_; }

    // --- Rules ---------------------------------------------------------------------------------------
    static ValueRange rangeOf(Amount amount);
    // The entry that a list which must keep one gets back when the player removes its last one;
    // nothing for a list that may be left empty.
    static std::optional<std::string> keptEntry(EntryList list);
    // Whether the page shows the technology's percentage: only a technology has one, and not every
    // technology.
    bool showsTechPercentage() const;
    // Whether the player may change anything of the treasure (a treasure the program cannot edit
    // is only shown), and the two values that the treasure's model fixes.
    bool canEdit() const { return values_.editable(); }
    bool canChangePicture() const { return canEdit() && values_.pictureChangeable; }
    bool canChangeConvertUnit() const { return canEdit() && values_.convertUnitChangeable; }
    bool isWaterTreasure() const;

    // --- Changes -------------------------------------------------------------------------------------
    // The type whose controls the page shows (nothing while it shows none).
    void setType(std::optional<model::TreasureType> type) { values_.type = type; }
    void setName(std::string name);
    double amount(Amount amount) const;
    // Clamped into the amount's range.
    void setAmount(Amount amount, double value);
    const std::vector<std::string>& entries(EntryList list) const;
    void appendEntry(EntryList list, std::string entry);
    void replaceEntries(EntryList list, std::vector<std::string> entries);
    // Removes the entries at these rows (rows outside the list are passed over). A list that must
    // keep an entry and would be left empty gets its kept entry back: false then, and the player
    // is to be told.
    bool removeEntries(EntryList list, std::vector<int> rows);
    void setPicture(std::string nuggetUnit);
    void setTexts(std::string rollover, std::string apply);
    void setTechPercentage(bool carried);

private:
    std::vector<std::string>& entriesOf(EntryList list);
    double& amountOf(Amount amount);

    EditorValues values_;
};

} // namespace editing
