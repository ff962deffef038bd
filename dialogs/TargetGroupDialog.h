// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ValueSelectionDialog.h"

namespace dialogs {

// "Zielgruppe auswählen": the target group of an AdjustHP treasure.
class TargetGroupDialog : public ValueSelectionDialog {
    Q_OBJECT
public:
    explicit TargetGroupDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
    // The portrait of a target group, by the words its name contains (the last that matches
    // wins); empty when none does.
    static QString portraitOf(const QString& targetGroup);
    // What the hit-point raise reaches, by the group's exact name; empty for another name.
    static QString explanationOf(const QString& targetGroup);

protected:
    QStringList entries() override;
    // TargetListClick.
    void preview(const QString& entry) override;
};

} // namespace dialogs
