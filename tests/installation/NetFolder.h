#pragma once

#include "support/TestFolders.h"

#include <QDir>
#include <QFile>

// A program folder with a working folder beside it that holds an empty
// network database, as a network installation leaves it.
struct NetFolder {
    TempProgramFolder program;
    QString work = program.file(QStringLiteral("work"));

    NetFolder() {
        QDir().mkpath(work);
        QFile::copy(buildProgramPath(QStringLiteral("QARNON06.MDB")), db());
        QFile(db()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QString db() const { return work + QStringLiteral("/QARNON06.MDB"); }
    QString users() const { return work + QStringLiteral("/_Usuarios"); }
    QString slot(int n) const {
        return users() + QStringLiteral("/Usuario_%1.TXT").arg(n, 4, 10, QLatin1Char('0'));
    }
};
