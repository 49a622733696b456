/*
 * Builds the shared fixtures for the start-up tests. A temporary program folder gets the build's
 * three databases, and optionally KSV.exe and the _HTML help pages; helpers on it read and write
 * its INI file, run SQL, and dump table rows as text. Free functions load a screen component from
 * the build's reference database and flatten recorded message boxes into comparable rows.
 */
#include "EntornoArranque.h"

#include "components/ValidadorNif.h"
#include "components/impl/ConexionBDSqlite.h"
#include "core/Database.h"
#include "library/IniFile.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

ProgramaTemporal::ProgramaTemporal(bool conKsv) {
    for (const char* base : {"QARNOR06.MDB", "QARNOW06.MDB", "QARNON06.MDB"})
        carpeta.copyFromBuild(QString::fromLatin1(base));
    // With conKsv false the folder lacks KSV.exe, which lets a test reach the start-up failure for
    // a missing executable. The copy gets owner read, write and execute so the start can launch
    // it.
    if (conKsv) {
        const QString ksv = ruta(QStringLiteral("KSV.exe"));
        EXPECT_TRUE(QFile::copy(buildProgramPath(QStringLiteral("KSV.exe")), ksv));
        QFile(ksv).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // QFile::copy does not create folders, so _HTML must exist before its files are copied; a
    // failed help-file copy is not checked.
    QDir().mkpath(ruta(QStringLiteral("_HTML")));
    for (const QString& f : QDir(buildProgramPath(QStringLiteral("_HTML"))).entryList(QDir::Files))
        QFile::copy(buildProgramPath(QStringLiteral("_HTML/")) + f, ruta(QStringLiteral("_HTML/")) + f);
}

void ProgramaTemporal::escribirIni(const QString& seccion, const QString& clave, const QString& valor) const {
    // A failing ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(IniFile::write(ini(), seccion, clave, valor));
}

QString ProgramaTemporal::leerIni(const QString& seccion, const QString& clave,
                                  const QString& defecto) const {
    return IniFile::read(ini(), seccion, clave, defecto);
}

void ProgramaTemporal::ejecutar(const QString& base, const QString& sql) const {
    Database bd;
    bd.open(ruta(base), Database::OpenMode::ReadWrite);
    bd.execScript(sql);
}

QStringList ProgramaTemporal::filas(const QString& base, const QString& tabla) const {
    Database bd;
    bd.open(ruta(base), Database::OpenMode::ReadOnly);
    // ORDER BY 1, 2, 3 sorts on the first three columns, so two tables with the same rows compare
    // equal whatever their storage order; the table needs at least three columns.
    const QueryResult r =
        bd.query(QStringLiteral("SELECT * FROM ") + tabla + QStringLiteral(" ORDER BY 1, 2, 3"));
    QStringList out;
    for (const auto& fila : r.rows) {
        QStringList celdas;
        for (const Value& v : fila)
            celdas << v.toText();
        // For example, a row ('2004', 'X', 1) becomes "2004|X|1".
        out << celdas.join(QLatin1Char('|'));
    }
    return out;
}

std::shared_ptr<GestorPantallasBD> pantallasDeReferencia() {
    ConexionBDSqlite bd;
    // This is the build's own file, opened read-only, not the temporary folder's copy. EXPECT
    // rather than ASSERT, so the component is returned even when opening or loading fails.
    EXPECT_TRUE(bd.booAbrir(buildProgramPath(QStringLiteral("QARNOR06.MDB")), 0, true));
    auto pantallas = std::make_shared<GestorPantallasBD>();
    EXPECT_TRUE(pantallas->booInicializar(bd));
    return pantallas;
}

GestorIVAContado::GestorIVAContado() : GestorIVAMotor(&nuevoValidadorNif) {}

void GestorIVAContado::FijarIdioma(const QString& strIdioma) {
    // Records the language before forwarding, so tests can see every language the main window
    // passes.
    idiomas << strIdioma;
    GestorIVAMotor::FijarIdioma(strIdioma);
}

// Only "message" calls are kept, each as title, numeric style and text; for example, title "Main",
// style 64 and text "x" give "Main|64|x".
QStringList cajas(const FakePrompts& prompts) {
    QStringList out;
    for (const auto& c : prompts.calls())
        if (c.kind == QLatin1String("message"))
            out << c.title + QLatin1Char('|') + QString::number(c.style) + QLatin1Char('|') + c.text;
    return out;
}
