// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/CarriedData.h"

#include <QFile>
#include <QStringList>

// At global scope: Q_INIT_RESOURCE declares the resource's initialiser where it stands. Calling
// it from here also makes a program that links this static library take the resource object in.
static void registerCarriedResources()
{
    Q_INIT_RESOURCE(carried);
}

namespace resources {

namespace {

void ensureRegistered()
{
    static const bool registered = (registerCarriedResources(), true);
    (void)registered;
}

} // namespace

QByteArray carriedItem(const QString& name)
{
    static const QStringList items = {"Pic", "xml", "ico", "PDF", "TTF"};
    if (!items.contains(name))
        return {};
    ensureRegistered();
    QFile file(":/carried/" + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString appPicturePath(const QString& name)
{
    ensureRegistered();
    return ":/app/" + name;
}

} // namespace resources
