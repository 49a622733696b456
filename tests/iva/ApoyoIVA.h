#pragma once

// Fixtures of the tax-calculation component's tests: a reference database
// made of the program's data dictionary and error list and the component's
// own data files, the reference lists that start-up hands over, and the
// program's data-object, error and NIF components over it.
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorErroresBD.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "support/TestFolders.h"

#include <QHash>
#include <initializer_list>
#include <memory>
#include <tuple>

// The component's data files of data/reference.
QStringList ficherosDatosIVA();

// The program's NIF checker.
GestorIVAMotor::FabricaValidadorNif fabricaNifPrueba();

// A reference list: items keyed "K_" + code with "CODIGO", "DES_CAS", "DES_EUS".
CollectionPtr listaReferencia(std::initializer_list<std::tuple<const char*, const char*, const char*>> items);
// The lists of start-up, with a few items each.
GestorIVA::Listas listasPrueba();

// The engine initialised over a temporary reference database.
// The standard registry less the named screens: a program in which their
// rules are not written yet.
RegistroPantallas registroSin(const QStringList& pantallas);

class EntornoIVA {
public:
    explicit EntornoIVA(RegistroPantallas registro = registroEstandar(),
                        GestorIVAMotor::FabricaValidadorNif fabricaNif = fabricaNifPrueba());

    GestorIVAMotor& iva() { return *m_iva; }
    std::shared_ptr<GestorIVAMotor> ivaPtr() const { return m_iva; }
    GestorObjetosBD& objetos() { return *m_objetos; }
    GestorErroresBD& errores() { return *m_errores; }
    Database& bd() { return m_bd.db(); }

    // A data set of the named objects, each new from the dictionary.
    DataSetPtr conjunto(std::initializer_list<const char*> objetos) const;
    void poner(DataSet& datos, const QString& objeto, const QString& campo, const Value& valor) const;
    Value valor(const DataSet& datos, const QString& objeto, const QString& campo) const;
    QString texto(const DataSet& datos, const QString& objeto, const QString& campo) const;

    // A declarant that the declarant screen accepts with nothing to say.
    DataSetPtr declaranteValido() const;

private:
    TempDatabase m_bd;
    std::shared_ptr<GestorObjetosBD> m_objetos;
    std::shared_ptr<ConexionBDSqlite> m_conexion;
    std::shared_ptr<GestorErroresBD> m_errores;
    std::shared_ptr<GestorIVAMotor> m_iva;
};

// The findings of a validation as "code:object.field:E" (error) or ":A" (warning).
QStringList hallazgos(const ListaErrores& lista);
// The findings of a model's filing check as "TIP COD OBJ.CMP2".
QStringList hallazgosPresentacion(const CollectionPtr& h);

// What is wrong with a screen's rules against a data dictionary: a target or
// an input the dictionary lacks, a rule that reads a field that a later rule
// of the screen computes. Empty when nothing is.
QStringList incoherencias(const ModuloPantalla& modulo, const GestorObjetos& objetos);
