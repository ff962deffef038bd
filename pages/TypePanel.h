// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editing/ValueRanges.h"
#include "model/TreasureType.h"

#include <QString>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace pages {

class EntryListEditor;
class SpinEdit;

// The editor page's panel of a treasure type's own controls: the list, amount and buttons of a
// resource, a freed unit, the spawned units, a target group or a technology. The six types share
// the panel's places; only the controls of the type laid out show.
class TypePanel : public QWidget {
    Q_OBJECT
public:
    explicit TypePanel(QWidget* parent);

    // Shows the controls of one type (the technology's percentage included).
    void layOut(model::TreasureType type);
    // Shows nothing (a treasure that cannot be edited, or none loaded).
    void hideAll();
    // The technology's percentage: its amount and its three labels.
    void showTechPercentage(bool shown);
    // The caption of the page's button that draws new texts for the type.
    static QString textButtonCaption(model::TreasureType type);

    QListWidget* resources() const { return resources_; }
    QListWidget* convertUnits() const { return convertUnits_; }
    QListWidget* spawnUnits() const;
    QListWidget* targetGroups() const { return targetGroups_; }
    QListWidget* techs() const { return techs_; }
    SpinEdit* resourceAmount() const { return resourceAmount_; }
    SpinEdit* spawnAmount() const { return spawnAmount_; }
    SpinEdit* targetAmount() const { return targetAmount_; }
    SpinEdit* techAmount() const { return techAmount_; }
    QPushButton* resourceEdit() const { return resourceEdit_; }
    QPushButton* techEdit() const { return techEdit_; }
    QPushButton* convertEdit() const { return convertEdit_; }
    QPushButton* targetEdit() const { return targetEdit_; }
    QPushButton* spawnAdd() const;
    QPushButton* spawnRemove() const;

private:
    void createTitles();
    void createLists();
    void createAmounts();
    void createButtons();
    void arrange();
    SpinEdit* amount(const char* name, const editing::ValueRange& range, int width);

    QLabel* resourceLabel_ = nullptr;
    QLabel* convertLabel_ = nullptr;
    QLabel* spawnLabel_ = nullptr;
    QLabel* targetLabel_ = nullptr;
    QLabel* techLabel_ = nullptr;
    QListWidget* resources_ = nullptr;
    QListWidget* convertUnits_ = nullptr;
    EntryListEditor* spawnEntries_ = nullptr;
    QListWidget* targetGroups_ = nullptr;
    QListWidget* techs_ = nullptr;
    QLabel* unitsLabel_ = nullptr;
    QLabel* percentLabel_ = nullptr;
    QLabel* percentByLabel_ = nullptr;
    QLabel* percentSignLabel_ = nullptr;
    SpinEdit* resourceAmount_ = nullptr;
    SpinEdit* spawnAmount_ = nullptr;
    SpinEdit* targetAmount_ = nullptr;
    SpinEdit* techAmount_ = nullptr;
    QPushButton* resourceEdit_ = nullptr;
    QPushButton* techEdit_ = nullptr;
    QPushButton* convertEdit_ = nullptr;
    QPushButton* targetEdit_ = nullptr;
};

} // namespace pages
