#pragma once

#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorConexionesSQLBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "support/TestFolders.h"

#include <QStringList>
#include <memory>

// The SQL files of the reference and user databases, in the order the build runs them.
QStringList referenceSqlFiles();
QStringList userSqlFiles();

// A copy of the reference database that the build generates, for the whole
// test program; tests only read it.
const QString& referenceDatabasePath();

// Components initialised on that reference database.
struct ReferenceComponents {
    ReferenceComponents();
    std::shared_ptr<ConexionBDSqlite> bdLectura = std::make_shared<ConexionBDSqlite>();
    std::shared_ptr<GestorObjetosBD> objetos = std::make_shared<GestorObjetosBD>();
    std::shared_ptr<GestorConexionesSQLBD> sql = std::make_shared<GestorConexionesSQLBD>();
};

// A fresh user database (from data/user) opened for writing through a connection.
struct UserDatabase {
    UserDatabase();
    TempDatabase files;
    std::shared_ptr<ConexionBDSqlite> bd = std::make_shared<ConexionBDSqlite>();
};
