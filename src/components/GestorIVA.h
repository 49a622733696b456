#pragma once

#include "components/ConexionBD.h"
#include "components/GestorErrores.h"
#include "components/GestorMensajes.h"
#include "components/GestorObjetos.h"
#include "core/Collection.h"
#include "core/Currency.h"
#include "core/DataSet.h"
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// The tax-calculation component: all recalculation (per screen, per object,
// per return), validation (per screen and per model for filing), the model
// code and data-object name of a return, the key of a return, code checks
// and descriptions of the reference lists.
class GestorIVA {
public:
    virtual ~GestorIVA() = default;

    // --- set-up
    // The data-object names in this order: "DECLARANTE", "DECLARACION",
    // "DEC_300", "DEC_310", "DEC_331", "DEC_390", "DEC_391", "FACTURAS", "CABECERA".
    virtual bool booDefinirObjetos(const QString& strTitulo, const QStringList& objetos,
                                   bool booModelo310) = 0;
    // The reference lists, each a list of colListas: "EPIGRAFES",
    // "EPIGRAFES_SIMP", "SECCIONES", "SIGLAS", "PROVINCIAS", "PERIODOS", "CNAE", "TIPO_PRORRATA".
    struct Listas {
        CollectionPtr epigrafes, epigrafesSimp, secciones, siglas, provincias, periodos, cnae, tipoProrrata;
        // The lists the component uses, taken from the run's loaded reference lists.
        static Listas deListasCargadas(const Collection& listas) {
            Listas l;
            l.epigrafes = listas.object<Collection>(QStringLiteral("EPIGRAFES"));
            l.epigrafesSimp = listas.object<Collection>(QStringLiteral("EPIGRAFES_SIMP"));
            l.secciones = listas.object<Collection>(QStringLiteral("SECCIONES"));
            l.siglas = listas.object<Collection>(QStringLiteral("SIGLAS"));
            l.provincias = listas.object<Collection>(QStringLiteral("PROVINCIAS"));
            l.periodos = listas.object<Collection>(QStringLiteral("PERIODOS"));
            l.cnae = listas.object<Collection>(QStringLiteral("CNAE"));
            l.tipoProrrata = listas.object<Collection>(QStringLiteral("TIPO_PRORRATA"));
            return l;
        }
    };
    virtual bool booInicializar(const GestorObjetosPtr& gestorObjetos, const ConexionBDPtr& bdLectura,
                                const GestorMensajesPtr& gestorMensajes, const Listas& listas) = 0;
    virtual void FijarIdioma(const QString& strIdioma) = 0;

    // --- models and keys
    // "DEC_300" for 300, 320 and 330; "DEC_310", "DEC_331", "DEC_390", "DEC_391"; "" when unknown.
    virtual QString strObjetoModelo(const QString& strModelo) const = 0;
    // The model's record mapping, which is also its table's name; "" when the model has no table.
    virtual QString strTablaModelo(const QString& strModelo) const = 0;
    // The key "MODELO", "NIF", "EJERCICIO", "PERIODO", "SECUENCIA" (texts) of a
    // return, from the declarant and a "DECLARACION" object or a returns-list row.
    virtual CollectionPtr ObtenerClaves(const Collection& declarante, const Collection& fuente) const = 0;
    // The model implied by the declarant and the period.
    virtual QString strModeloDeclaracion(const Collection& declarante, const Collection& fuente) const = 0;
    // Writes the key into the objects of the data set.
    virtual void AsignarClaves(DataSet& colDatos, const Collection& claves) = 0;
    virtual void InicializarObjetoModelo(DataSet& colDatos, const QString& strObjeto) = 0;

    // --- recalculation
    virtual void RecalcularDeclaracion(DataSet& colDatos) = 0;
    virtual void CalcularPantalla(DataSet& colDatos, const QString& strPantalla) = 0;
    virtual void CalcularObjeto(DataSet& colDatos, const QString& strObjeto) = 0;
    virtual void AjustarCambioModelo(DataSet& colDatos) = 0;

    // --- validation
    // True when no blocking error was found; errors and warnings are left in
    // the list. extra: the pro-rata rows on "F_INFA", nullptr elsewhere.
    virtual bool booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                                    const Collection* extra) = 0;
    // Model validations of filing: True when the return passes; otherwise the
    // findings (collections keyed "OBJ", "CMP2", "TIP", "COD") are left in
    // hallazgos, which the component may replace.
    virtual bool booValidar300(DataSet& colDatos, CollectionPtr& hallazgos) = 0;
    virtual bool booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) = 0;
    virtual bool booValidar390(DataSet& colDatos, CollectionPtr& hallazgos) = 0;
    virtual bool booValidar391(DataSet& colDatos, CollectionPtr& hallazgos) = 0;

    // --- pro-rata lines
    // The percentage of a pro-rata line from its total and its deductible
    // amount: the deductible amount's share of the total in per cent, exact
    // to thousandths, rounded half away from zero (0 when both are 0); none
    // when the deductible amount is no share of the total.
    virtual std::optional<Currency> curPorcentajeProrrata(Currency curTotal, Currency curDeducible) const = 0;

    // --- results, payment and refund
    virtual bool booResultadoAIngresar(const QString& strModelo, const DataSet& colDatos,
                                       QString& strTexto) const = 0;
    bool booResultadoAIngresar(const QString& strModelo, const DataSet& colDatos) const {
        QString texto;
        return booResultadoAIngresar(strModelo, colDatos, texto);
    }
    // Whether the return's surcharge and interest count, and are filed: only
    // with a result to pay, and on an annual summary only while its own type
    // is to pay (a complementary refund that pays back what was refunded in
    // excess is to pay, without either).
    virtual bool booRecargosCuentan(const QString& strModelo, const DataSet& colDatos) const = 0;
    // Result: the return's bank account goes into the filing; booCuenta:
    // the bank fields are kept (and normalised by PrepararCuenta).
    virtual bool booIncluirCuenta(const DataSet& colDatos, const QString& strDestino,
                                  bool& booCuenta) const = 0;
    virtual void PrepararCuenta(DataSet& colDatos) = 0;
    // The two amounts that must be zero for an Internet filing; ok when they could be computed.
    virtual void CalcularIntDemVarVal(const DataSet& colDatos, Currency& curIntDem, Currency& curVarVal,
                                      bool& ok) const = 0;
    virtual bool booMostrarComoCompensar(const QString& strModelo, DataSet& colDatos, bool& booMostrar) = 0;
    // True when the return, as the set holds it, gives no refundable result.
    virtual bool booSinDevolucion(DataSet& colDatos) = 0;

    // --- declarant checks and lists
    virtual void ComprobarEpigrafeSimplificado(const DataSet& colDatos, bool& booPermitido) const = 0;
    // Checks a code against a list ("SIGLAS", "PROVINCIA", "SECCION", "CNAE",
    // "TIPO_PRORRATA"); an invalid code adds a finding to the list; ok True when valid.
    virtual void ValidarCodigoLista(const QString& strTexto, ListaErrores& errores, const QString& strLista,
                                    bool& ok) const = 0;
    // A pick list (items "CODIGO", "DES_CAS", "DES_EUS") of the epigraphs of a
    // section or list type ("SA", "SNA", "SNAE", "SNANE", a section code); False
    // when there is none, and always for a blank section or type.
    virtual bool booListaEpigrafes(const QString& strTipo, CollectionPtr& lista, bool booConSeccion,
                                   bool booSimplificado) const = 0;
    // True when the code belongs to the section or list type; strDescripcion receives its description
    // in the component's language (FijarIdioma), or in strIdioma where the caller gives its own.
    virtual bool booValidarEpigrafe(const QString& strTipo, const QString& strCodigo,
                                    QString& strDescripcion) const = 0;
    virtual bool booValidarEpigrafe(const QString& strTipo, const QString& strCodigo, QString& strDescripcion,
                                    const QString& strIdioma) const {
        (void)strIdioma;
        return booValidarEpigrafe(strTipo, strCodigo, strDescripcion);
    }
    bool booValidarEpigrafe(const QString& strTipo, const QString& strCodigo, QString& strDescripcion,
                            bool& ok) const {
        ok = booValidarEpigrafe(strTipo, strCodigo, strDescripcion);
        return ok;
    }
    virtual QString strDescripcionEpigrafe(const QString& strCodigo, const QString& strExtension,
                                           const QString& strIdioma) const = 0;
    // True when the check could be made; booRechazado: the quarterly model does not accept the epigraph.
    virtual bool ComprobarEpigrafeTrimestral(const QString& strCodigo, bool& booRechazado) const = 0;

    // --- simplified-regime modules
    virtual bool booModuloEpigrafe(const QString& strEpigrafe, int intModulo, bool& booSinModulo,
                                   bool& booIndiceCorrector, const QString& strTabla,
                                   const QString& strEjercicio, QString& strCodigoModulo) const = 0;
    virtual bool booIndiceCorrector(const QString& strEpigrafe, const QString& strTabla,
                                    const QString& strEjercicio) const = 0;
    // The extensions of a special epigraph code (without section) as a pick
    // list: items "CODIGO" (the extension), "DES_CAS", "DES_EUS", in extension
    // order, keyed "K_" + extension. Empty for a code that takes none.
    virtual CollectionPtr ListaExtensiones(const QString& strCodigo) const = 0;
    // The description of a module code in the language ("E" Basque, any
    // other Spanish); "" for an empty, non-numeric or unknown code.
    virtual QString strDescripcionModulo(const QString& strCodigo, const QString& strIdioma) const = 0;
    // The module grid of activity row intFila (from 1) of a simplified-regime
    // return whose model object is strObjetoModelo ("DEC_310", "DEC_391"),
    // computed by the rules of its activities page: one new object of the
    // grid's row object ("LST_310", "LST_391") per module of the activity's
    // epigraph in the year's module table, in module order, with its units,
    // amount per unit, amount, amount corrected by the activity's factor
    // (the correction index, or on model 310 the seasonal index of a
    // seasonal activity) and, on model 310, its share of the payment on
    // account; each amount column adds up to the activity's figure on the
    // page. booRedondeoLlevado: some module shows a cent carried from the
    // rounding of the modules before it. An activity without an epigraph has
    // no rows; any other object or row is a RuntimeError.
    virtual std::vector<DataObjectPtr> colFilasModulos(const DataSet& colDatos,
                                                       const QString& strObjetoModelo, int intFila,
                                                       bool& booRedondeoLlevado) const = 0;
    // False hides the no-main-activity check box.
    virtual bool booMostrarNoActividadPrincipal(const DataSet& colDatos, bool booAgricola, bool booModulos,
                                                const QString& strEpigrafe,
                                                const Value& vntNoActPpal) const = 0;
    // The description of a season type of the list, "" for 0 and for an unknown code; in the
    // component's language, or in strIdioma where the caller gives its own.
    virtual QString strDescripcionTemporada(int lngCodigo, const QString& strLista) const = 0;
    virtual QString strDescripcionTemporada(int lngCodigo, const QString& strLista,
                                            const QString& strIdioma) const {
        (void)strIdioma;
        return strDescripcionTemporada(lngCodigo, strLista);
    }
};
using GestorIVAPtr = std::shared_ptr<GestorIVA>;
