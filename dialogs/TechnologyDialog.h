// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ValueSelectionDialog.h"

namespace dialogs {

// "Technik auswählen": the technology of a GiveTech treasure (The Asian Dynasties only). The
// editor's percentage controls are shown for the technologies that raise or lower something.
class TechnologyDialog : public ValueSelectionDialog {
    Q_OBJECT
public:
    explicit TechnologyDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
    // Whether the technology carries a percentage: its name contains "erhöhen" or "senken".
    static bool hasPercentage(const QString& technology);

protected:
    QStringList entries() override;
    // TechsUnitListClick: the technology's portrait and explanation from the technology file.
    void preview(const QString& entry) override;
    void write(EditorAccess& editor, const QStringList& chosen) override;
};

} // namespace dialogs
