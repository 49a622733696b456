// A copy of the program killed while it stores the annual-information page
// with the pro-rata lines the user agreed to drop: the user database is
// found as it was before the store, never with the marks unticked and the
// lines still there.
#include "../installation/ProbeProcess.h"
#include "core/Database.h"
#include "support/Volcado.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProrratasInterrumpidas, UnaCopiaMuertaAlBorrarLasLineasNoDejaLaDeclaracionAMedias) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QByteArray tmpAnterior = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    auto copia = std::make_unique<Probe>();
    qputenv("TMPDIR", tmpAnterior);
    ASSERT_TRUE(copia->waitForNote(QStringLiteral("listo"), 30000));
    ASSERT_TRUE(copia->waitForNote(QStringLiteral("borrando"), 15000))
        << copia->boxes().join('\n').toStdString();
    copia->kill();

    QString bd;
    for (QDirIterator it(tmp.path(), {QStringLiteral("QARNOW06.MDB")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        bd = it.next();
    ASSERT_FALSE(bd.isEmpty());
    QFile antes(QDir(tmp.path()).filePath(QStringLiteral("antes.txt")));
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    // Opening for writing takes back what the killed copy left half done.
    Database usuario;
    usuario.open(bd, Database::OpenMode::ReadWrite);
    EXPECT_EQ(Volcado(usuario).join(QLatin1Char('\n')).toStdString(), antes.readAll().toStdString());
    EXPECT_EQ(usuario.scalar(QStringLiteral("SELECT PR_GNAL FROM DEC_390")).toText().toStdString(), "S");
    EXPECT_EQ(usuario.scalar(QStringLiteral("SELECT COUNT(*) FROM PRORRATA")).toInt(), 1);
}
