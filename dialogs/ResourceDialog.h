// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/ValueSelectionDialog.h"

namespace dialogs {

// "Ressource auswählen": the resource of an AdjustResource treasure.
class ResourceDialog : public ValueSelectionDialog {
    Q_OBJECT
public:
    explicit ResourceDialog(std::shared_ptr<SelectionContext> context);
    static QString caption();
    // The portrait of a resource, by its exact name; empty for a name the table does not know.
    static QString portraitOf(const QString& resource);

protected:
    QStringList entries() override;
    // ResourceListClick.
    void preview(const QString& entry) override;
};

} // namespace dialogs
