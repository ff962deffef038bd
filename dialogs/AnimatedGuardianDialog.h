// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ListSelectionDialog.h"

namespace dialogs {

// "Animierte Einheit auswählen": an animated guardian appended to the editor's
// AnimatedGuardianList (the treasure's fixed animated guardians are not touched).
class AnimatedGuardianDialog : public ListSelectionDialog {
    Q_OBJECT
public:
    explicit AnimatedGuardianDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();

protected:
    QStringList entries() override;
    // AnimGuardianListClick.
    void preview(const QString& entry) override;
    void write(EditorAccess& editor, const QStringList& chosen) override;
};

} // namespace dialogs
