// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InstallationChoiceDialog.h"

#include "app/GameSearchText.h"
#include "platform/gui/QtText.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// list_ has the dialog as its Qt parent and is deleted with it.
InstallationChoiceDialog::InstallationChoiceDialog(const std::vector<model::GameInstallation>& installations,
                                                   QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this))
{
    setObjectName(QStringLiteral("InstallationChoiceDialog"));
    setWindowTitle(caption());
    auto* text =
        new QLabel(QStringLiteral("Das Spiel ist auf diesem Rechner mehrmals installiert. Wählen Sie "
                                  "die Installation, deren Dateien Trovalis bearbeiten soll:"),
                   this);
    text->setObjectName(QStringLiteral("InstallationChoiceText"));
    text->setWordWrap(true);

    list_->setObjectName(QStringLiteral("InstallationList"));
    // The rows follow the order of installations, so a row index is also the index into that
    // vector, which is what choose returns.
    for (const model::GameInstallation& installation : installations)
        list_->addItem(rowText(installation));
    // The first row is selected at the start, so accepting without a click takes the first
    // installation; with an empty vector no row exists and chosen() gives nothing.
    list_->setCurrentRow(0);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* take = buttons->addButton(QStringLiteral("Übernehmen"), QDialogButtonBox::AcceptRole);
    take->setObjectName(QStringLiteral("TakeInstallation"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("CancelInstallation"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double click makes the clicked row current and accepts the dialog in one step.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    list_->setSpacing(4);
    resize(760, 320);
}

std::optional<std::size_t> InstallationChoiceDialog::chosen() const
{
    // currentRow() is -1 when no row is current.
    const int row = list_->currentRow();
    if (row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::optional<std::size_t>
InstallationChoiceDialog::choose(const std::vector<model::GameInstallation>& installations, QWidget* parent)
{
    InstallationChoiceDialog dialog(installations, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An accepted dialog with no current row also gives nothing, the same as a cancel.
    return dialog.chosen();
}

QString InstallationChoiceDialog::caption()
{
    return QStringLiteral("Spielinstallation wählen");
}

// A row has three lines: the editions joined by commas, the installation folder, and "gefunden
// über" followed by how the installation was found.
QString InstallationChoiceDialog::rowText(const model::GameInstallation& installation)
{
    QStringList editions;
    for (model::Edition edition : installation.editions)
        editions << platform::qtText(std::string(model::FactsOf(edition).choiceCaption));
    return editions.join(QStringLiteral(", ")) + QStringLiteral("\n") +
           QString::fromStdString(installation.folder.string()) + QStringLiteral("\ngefunden über ") +
           GameSearchText::origin(installation);
}
