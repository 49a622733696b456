#pragma once

// The program as a user starts it, in a temporary program folder installed
// for one workstation: the generated databases of the build, start-up run
// through its real sequence (the start-up tool and the per-start step left
// out), the main window open and its start-up notice dismissed.

#include "../installation/DialogDriver.h"
#include "core/DataSet.h"
#include "forms/VarGlobal.h"
#include "support/TestFolders.h"

#include <QString>
#include <functional>
#include <memory>

class F_DECLARANTE_LISTA;
class Mdi;
class Database;

// Writes the INI file of a program folder installed locally.
void EscribirInstalacionLocal(const QString& ini, const QString& idioma);
// Copies the generated databases and the help documents of the build into a program folder.
void CopiarBasesDeDatos(const TempProgramFolder& carpeta);
// Runs start-up in the current program folder; nullptr when it failed.
Mdi* ArrancarPrograma();

struct Programa {
    // registrar, when given, registers parts of the program once the global
    // objects exist and before start-up, as the program does.
    explicit Programa(const QString& idioma = QStringLiteral("C"),
                      const std::function<void()>& registrar = {});
    ~Programa();

    // A connection of its own to the user database (the program keeps its own).
    Database& usuario();
    // A declarant stored straight into PERSONAS.
    void Alta(const QString& nif, const QString& nombre,
              const QString& situacionCas = QStringLiteral("RÉGIMEN GENERAL"),
              const QString& situacionEus = QStringLiteral("ARAUBIDE OROKORRA"));
    int Declarantes();
    QString Nombre(const QString& nif);

    // The declarant list open in the main window; nullptr when there is none.
    F_DECLARANTE_LISTA* Lista() const;
    // Opens the list as Declarante > Abrir does, with a filter collection of an earlier visit.
    F_DECLARANTE_LISTA* Abrir(const QString& nif = QString(), CollectionPtr acotacion = nullptr);

    TempProgramFolder carpeta;
    std::unique_ptr<VarGlobal> globales;
    Mdi* mdi = nullptr;

private:
    std::unique_ptr<Database> m_usuario;
};

// Waits until the condition holds (events processed meanwhile); false after the time limit.
bool Esperar(const std::function<bool()>& condicion, int ms = 5000);
