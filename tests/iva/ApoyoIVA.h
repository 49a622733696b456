#pragma once

// Fixtures of the tax-calculation component's tests: a reference database
// made of the component's own data files and a small dictionary, the
// reference lists that start-up hands over, a NIF checker and an error
// component over the error list.
#include "components/GestorErrores.h"
#include "components/ValidadorNif.h"
#include "components/impl/ConexionBDSqlite.h"
#include "components/impl/GestorObjetosBD.h"
#include "components/impl/iva/GestorIVAMotor.h"
#include "core/Text.h"
#include "support/TestFolders.h"

#include <QHash>
#include <initializer_list>
#include <memory>
#include <tuple>

// The component's data files of data/reference.
QStringList ficherosDatosIVA();

// Accepts a DNI whose letter is right (eight digits and the letter).
class ValidadorNifPrueba : public ValidadorNif {
public:
    void booOpcion(bool) override {}
    void FijarNif(const QString& nif) override { m_nif = trimBlanks(nif).toUpper(); }
    QString strNifNormalizado() const override { return m_nif; }
    bool booValido() const override;
    bool booTipoNifA() const override { return booValido(); }
    bool booTipoNifB() const override { return false; }
    bool booTipoNifC() const override { return false; }

private:
    QString m_nif;
};

GestorIVAMotor::FabricaValidadorNif fabricaNifPrueba();

// The error component over the table LISTA_ERRORES of a database.
class GestorErroresPrueba : public GestorErrores {
public:
    explicit GestorErroresPrueba(Database& bd);
    bool booInicializar() override { return true; }
    ListaErroresPtr objNuevaListaErrores() const override { return std::make_shared<ListaErrores>(); }
    MensajeErrorPtr objMensajeError(int lngCodigo) const override;
    DescripcionCampoPtr objDescripcionCampo(const QString&, const QString&) const override {
        return std::make_shared<DescripcionCampo>();
    }

private:
    QHash<int, MensajeErrorPtr> m_mensajes;
};

// A reference list: items keyed "K_" + code with "CODIGO", "DES_CAS", "DES_EUS".
CollectionPtr listaReferencia(std::initializer_list<std::tuple<const char*, const char*, const char*>> items);
// The lists of start-up, with a few items each.
GestorIVA::Listas listasPrueba();

// The engine initialised over a temporary reference database.
class EntornoIVA {
public:
    explicit EntornoIVA(RegistroPantallas registro = registroEstandar(),
                        GestorIVAMotor::FabricaValidadorNif fabricaNif = fabricaNifPrueba());

    GestorIVAMotor& iva() { return *m_iva; }
    std::shared_ptr<GestorIVAMotor> ivaPtr() const { return m_iva; }
    GestorObjetosBD& objetos() { return *m_objetos; }
    GestorErroresPrueba& errores() { return *m_errores; }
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
    std::shared_ptr<GestorErroresPrueba> m_errores;
    std::shared_ptr<GestorIVAMotor> m_iva;
};

// The findings of a validation as "code:object.field:E" (error) or ":A" (warning).
QStringList hallazgos(const ListaErrores& lista);
