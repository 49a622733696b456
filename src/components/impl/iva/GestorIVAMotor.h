#pragma once

#include "CatalogoIVA.h"
#include "Pantallas.h"
#include "Reglas.h"

#include "components/GestorIVA.h"
#include "components/ValidadorNif.h"

#include <functional>
#include <memory>

// Our tax-calculation component. Recalculation and validation are the rules
// of the screen modules (Pantallas.h): CalcularPantalla runs a screen's
// computed fields in the order declared and writes nothing else;
// booValidarPantalla runs its validations; RecalcularDeclaracion and
// CalcularObjeto run the screens of the return's model in chain order. The
// model, object, key and code-check operations and the activity catalogues
// are answered here from the catalogues of CatalogoIVA.
//
// Operations whose rules are not written yet, and the screens of the program
// that have no module yet, fail with the "not implemented" error
// (NoImplementada.h) instead of answering as if they had worked.
class GestorIVAMotor : public GestorIVA {
public:
    using FabricaValidadorNif = std::function<std::unique_ptr<ValidadorNif>()>;

    // fabricaNif makes the NIF checker of the declarant's validation
    // (start-up passes nuevoValidadorNif).
    explicit GestorIVAMotor(FabricaValidadorNif fabricaNif, RegistroPantallas registro = registroEstandar());

    // --- set-up
    bool booDefinirObjetos(const QString& strTitulo, const QStringList& objetos, bool booModelo310) override;
    bool booInicializar(const GestorObjetosPtr& gestorObjetos, const ConexionBDPtr& bdLectura,
                        const GestorMensajesPtr& gestorMensajes, const Listas& listas) override;
    void FijarIdioma(const QString& strIdioma) override;
    const QString& strIdioma() const { return m_strIdioma; }

    // --- models and keys
    QString strObjetoModelo(const QString& strModelo) const override;
    QString strTablaModelo(const QString& strModelo) const override;
    CollectionPtr ObtenerClaves(const Collection& declarante, const Collection& fuente) const override;
    QString strModeloDeclaracion(const Collection& declarante, const Collection& fuente) const override;
    void AsignarClaves(DataSet& colDatos, const Collection& claves) override;
    void InicializarObjetoModelo(DataSet& colDatos, const QString& strObjeto) override;

    // --- recalculation
    void RecalcularDeclaracion(DataSet& colDatos) override;
    void CalcularPantalla(DataSet& colDatos, const QString& strPantalla) override;
    void CalcularObjeto(DataSet& colDatos, const QString& strObjeto) override;
    void AjustarCambioModelo(DataSet& colDatos) override;

    // --- validation
    bool booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                            const Collection* extra) override;
    bool booValidar300(DataSet& colDatos, CollectionPtr& hallazgos) override;
    bool booValidar310(DataSet& colDatos, CollectionPtr& hallazgos) override;
    bool booValidar390(DataSet& colDatos, CollectionPtr& hallazgos) override;
    bool booValidar391(DataSet& colDatos, CollectionPtr& hallazgos) override;

    // --- pro-rata lines
    std::optional<Currency> curPorcentajeProrrata(Currency curTotal, Currency curDeducible) const override;

    // --- results, payment and refund
    using GestorIVA::booResultadoAIngresar;
    bool booResultadoAIngresar(const QString& strModelo, const DataSet& colDatos,
                               QString& strTexto) const override;
    bool booRecargosCuentan(const QString& strModelo, const DataSet& colDatos) const override;
    bool booIncluirCuenta(const DataSet& colDatos, const QString& strDestino, bool& booCuenta) const override;
    void PrepararCuenta(DataSet& colDatos) override;
    void CalcularIntDemVarVal(const DataSet& colDatos, Currency& curIntDem, Currency& curVarVal,
                              bool& ok) const override;
    bool booMostrarComoCompensar(const QString& strModelo, DataSet& colDatos, bool& booMostrar) override;
    bool booSinDevolucion(DataSet& colDatos) override;

    // --- declarant checks and lists
    void ComprobarEpigrafeSimplificado(const DataSet& colDatos, bool& booPermitido) const override;
    void ValidarCodigoLista(const QString& strTexto, ListaErrores& errores, const QString& strLista,
                            bool& ok) const override;
    bool booListaEpigrafes(const QString& strTipo, CollectionPtr& lista, bool booConSeccion,
                           bool booSimplificado) const override;
    using GestorIVA::booValidarEpigrafe;
    bool booValidarEpigrafe(const QString& strTipo, const QString& strCodigo,
                            QString& strDescripcion) const override;
    bool booValidarEpigrafe(const QString& strTipo, const QString& strCodigo, QString& strDescripcion,
                            const QString& strIdioma) const override;
    QString strDescripcionEpigrafe(const QString& strCodigo, const QString& strExtension,
                                   const QString& strIdioma) const override;
    bool ComprobarEpigrafeTrimestral(const QString& strCodigo, bool& booRechazado) const override;

    // --- simplified-regime modules
    bool booModuloEpigrafe(const QString& strEpigrafe, int intModulo, bool& booSinModulo,
                           bool& booIndiceCorrector, const QString& strTabla, const QString& strEjercicio,
                           QString& strCodigoModulo) const override;
    bool booIndiceCorrector(const QString& strEpigrafe, const QString& strTabla,
                            const QString& strEjercicio) const override;
    CollectionPtr ListaExtensiones(const QString& strCodigo) const override;
    QString strDescripcionModulo(const QString& strCodigo, const QString& strIdioma) const override;
    std::vector<DataObjectPtr> colFilasModulos(const DataSet& colDatos, const QString& strObjetoModelo,
                                               int intFila, bool& booRedondeoLlevado) const override;
    bool booMostrarNoActividadPrincipal(const DataSet& colDatos, bool booAgricola, bool booModulos,
                                        const QString& strEpigrafe, const Value& vntNoActPpal) const override;
    QString strDescripcionTemporada(int lngCodigo, const QString& strLista) const override;
    QString strDescripcionTemporada(int lngCodigo, const QString& strLista,
                                    const QString& strIdioma) const override;

    const CatalogoIVA& catalogo() const { return m_catalogo; }
    const RegistroPantallas& registro() const { return m_registro; }

private:
    // The data-object names by role, in the order booDefinirObjetos takes them.
    enum Rol {
        Declarante,
        Declaracion,
        Dec300,
        Dec310,
        Dec331,
        Dec390,
        Dec391,
        Facturas,
        Cabecera,
        NumRoles
    };
    // The objects of the roles until booDefinirObjetos names others.
    static constexpr const char* kNombresIniciales[NumRoles] = {"DECLARANTE", "DECLARACION", "DEC_300",
                                                                "DEC_310",    "DEC_331",     "DEC_390",
                                                                "DEC_391",    "FACTURAS",    "CABECERA"};

    const GestorObjetos& objetos() const;
    EntornoReglas entorno() const;
    // The filing check of a return's header (declarant, model, year, period).
    bool booValidarCabecera(const QString& strModelo, DataSet& colDatos, CollectionPtr& hallazgos);
    // The filing check of pages of a chain: every page's checks must be
    // written before any is run; findings to report, warnings included,
    // make the answer False.
    bool booValidarPaginas(const QStringList& pantallas, DataSet& colDatos, CollectionPtr& hallazgos,
                           const char* operacion);
    // The filing check of an annual summary or a simplified-regime return
    // (390, 310, 391): its header, then, when the header passes, every page
    // of its chain.
    bool booValidarCadena(const QString& strModelo, DataSet& colDatos, CollectionPtr& hallazgos,
                          const char* operacion);
    const ModuloPantalla* moduloPantalla(const QString& strPantalla) const;
    // The module of a screen; a screen of the program without rules yet is
    // an operation not written yet.
    const ModuloPantalla& moduloEscrito(const QString& strPantalla, const char* operacion) const;
    // Runs the computed fields of a screen; with strObjeto only those of that object.
    void ejecutarCalculos(const ModuloPantalla& modulo, DataSet& colDatos, const QString& strObjeto) const;
    // The model of a return's data set: its "MODELO", or the one that its
    // declarant and period imply.
    QString modeloConjunto(const DataSet& colDatos) const;
    void escribir(DataSet& colDatos, const QString& strObjeto, const QString& strCampo,
                  const Value& valor) const;
    QString textoCampo(const DataSet& colDatos, const QString& strObjeto, const QString& strCampo) const;
    QString descripcion(const EpigrafeCatalogo& e, const QString& strIdioma) const;

    FabricaValidadorNif m_fabricaNif;
    RegistroPantallas m_registro;
    CatalogoIVA m_catalogo;
    QString m_nombres[NumRoles];
    QString m_strTitulo;
    bool m_booModelo310 = true;
    GestorObjetosPtr m_objetos;
    ConexionBDPtr m_bdLectura;
    GestorMensajesPtr m_mensajes;
    QString m_strIdioma = QStringLiteral("C");
};
