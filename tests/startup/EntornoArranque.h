#pragma once

// What the tests of start-up, the main window and its screens share: a
// program folder laid out as the build assembles it, the screen component
// over the build's reference database, and a tax-calculation component
// that counts what the main window asks of it.

#include "components/impl/iva/GestorIVAMotor.h"
#include "components/impl/pantallas/GestorPantallasBD.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class Database;

// A temporary program folder with the reference, user and network
// databases, KSV.exe and the help documents.
struct ProgramaTemporal {
    explicit ProgramaTemporal(bool conKsv = true);
    TempProgramFolder carpeta;

    QString ruta(const QString& nombre) const { return carpeta.file(nombre); }
    QString ini() const { return carpeta.iniPath(); }
    void escribirIni(const QString& seccion, const QString& clave, const QString& valor) const;
    QString leerIni(const QString& seccion, const QString& clave,
                    const QString& defecto = QStringLiteral("<nada>")) const;
    // Runs SQL on a database of the folder ("QARNOR06.MDB", "QARNOW06.MDB").
    void ejecutar(const QString& base, const QString& sql) const;
    // The rows of a table of a database of the folder, in key order, one text a row.
    QStringList filas(const QString& base, const QString& tabla) const;
};

// The screen component on the build's reference database.
std::shared_ptr<GestorPantallasBD> pantallasDeReferencia();

// Our tax-calculation component, counting the languages it is given.
class GestorIVAContado : public GestorIVAMotor {
public:
    GestorIVAContado();
    void FijarIdioma(const QString& strIdioma) override;
    QStringList idiomas;
};

// The message boxes shown, as "title|style|text" rows.
QStringList cajas(const FakePrompts& prompts);
