#pragma once

// The filing object: validates one open return or a selection of listed
// returns for filing, and writes the block of records of each return into
// the print module's data file. One object serves one filing action (the
// return editor's filing command, or the filing list while it is open); it
// keeps no state between calls besides its three members and the returns
// that a check of a selection read for the print run that follows it.
//
// It works on the run's globals (varGlobal()): the data-object, tax,
// record-format and message components, the user database and the
// reference lists. Every operation reports its own failures in a box titled
// with its name and returns False.

#include "components/GestorPresentaciones.h"
#include "core/Collection.h"
#include "core/DataSet.h"
#include "core/Database.h"
#include "forms/ServiciosPresentacion.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct ParametrosImpresion;
class GestorObjetos;

class ClsPresentacion : public IPresentacionCallbacks {
public:
    ClsPresentacion() = default;

    // Language of the texts, "C" or "E".
    QString strIdioma = QStringLiteral("C");
    // The presentation component's notice about the online filing service
    // was shown in the last run; False at the start of every run.
    bool booVenzaNetMostrado = false;

    // --- validation
    // The rows of the filing list (collections of column texts) selected for
    // the destination "I" (Internet) or any other (printing). True when they
    // may be filed; the texts (refusals, or warnings with True) are appended.
    bool booValidarSeleccion(const Collection& p_colDatos, QString p_strTipo,
                             Collection& p_colErrores) override;
    // The return the editor has open. False refuses with the texts; True may
    // come with warning texts.
    bool booValidarPresentacion(DataSet& p_colDatos, QString p_strTipo, Collection& p_colErrores);

    // --- filing run and payment form
    // One filing run. Single mode (the editor): p_objPresentacion is null,
    // p_colDatos is the open return's data set, stored first
    // (guardarIndividual), and a component is created for the run and
    // closed after it. List mode: p_colDatos holds the rows
    // of the filing list and p_objPresentacion is the list's component.
    // p_strTipo "I" writes the Internet file, "P" prints. The returns filed
    // are recorded in DECLARACIONES (date, time, destination) only when the
    // print module ran and found no grave error. A print selection files the
    // returns that could be prepared; one refused is told with its reasons.
    bool booRealizarPresentacion(Collection& p_colDatos, QString p_strTipo, bool& p_booRefrescar,
                                 GestorPresentaciones*& p_objPresentacion) override;
    // The change of the payment form of one row of the filing list.
    bool booModificarFormaPago(GestorPresentaciones* p_objPresentacion, Collection& p_colDatos) override;

    // Single mode: the editor's store of its return. The run calls it before
    // anything else, and reads the declarant's record (into the editor's
    // set: the editor does not store it), the return's key, its pro-rata
    // lines and its stamps in the store's unit of work: what it files is
    // what was stored, and a change another workstation makes after the
    // store is not the editor's own. A store that failed ends the run.
    GuardadoPresentacion guardarIndividual;

    // The clock the filing records read (tests set their own; null restores it).
    using Reloj = std::function<QDateTime()>;
    static void FijarReloj(Reloj reloj);

    // --- the data file, used by the preparation of a run
    // The model of the return in hand ("300" ... "391"), set by the run for
    // each return before its block is written.
    void FijarModeloPresentacion(const QString& strModelo) { strModeloPresentacion = strModelo; }
    // Builds the whole block of one return (header, boxes, invoice series,
    // pro-rata rows) and appends it to the data file. Any failure fails the
    // return and leaves the file as it was: no partial block.
    bool booCrearFichero(DataSet& colDatos, const QString& strFichero, const QString& strDestino);
    // Reads the stored pro-rata lines of a 390 into the set, for its block
    // (other models have none). Read them in the same unit of reads as the
    // return and its stamps: the block is written from what was read, and a
    // 390 whose lines were not read fails it. A read that fails throws.
    static void LeerLineasProrrata(DataSet& colDatos);

    // --- completion of a run
    // True when the print module's error file holds a grave finding
    // ("TIPO_ERROR" "GRV"), and also when it is missing or cannot be read:
    // a run whose outcome cannot be checked is not a filed run.
    bool booHayErrorGrave(const QString& strFicheroErrores);
    // Records the filing of the run's returns (keys: collections of texts
    // "NIF", "EJERCICIO", "PERIODO", "MODELO", "SECUENCIA") in DECLARACIONES
    // with today's date and time and the destination, all in one
    // transaction: a return that is not there fails the recording and none
    // is recorded. A key that carries the stamps the run read with its
    // return (AnotarSellos) is recorded only while the stamps stored under
    // it are still those and its return is there; one whose return changed
    // or went is left as it is and added to p_colCambiadas, and the others
    // are recorded. A recording that fails (another workstation holds the
    // database past the wait, a full disk) records nothing and tells the
    // user, in the object's language and under the program's title, that the
    // forms or the file were made and the filing is not recorded, and why.
    bool booActualizarTabla(const Collection& colClaves, const QString& strDestino,
                            Collection* p_colCambiadas = nullptr);
    // The change stamps of a return and of its declarant: every write that
    // changes a value of either (the return's rows but for the columns that
    // record a filing and those a run sets for itself, the declarant's
    // record) advances its stamp, a return that goes takes its stamp along,
    // and a stamp is never given twice. The return's signature, the
    // declarant's account and whether he has invoices of the return's year
    // have stamps of their own, which weigh only for a return whose file
    // takes what is stored (kSinPeso: not weighed). 0: none (none given yet,
    // for a return stored before the stamps and unchanged since; or no
    // return).
    static constexpr qint64 kSinPeso = -1;
    struct Sellos {
        qint64 declaracion = 0;
        qint64 declarante = 0;
        qint64 firma = 0;
        qint64 cuenta = 0;
        qint64 facturas = 0;
        bool operator==(const Sellos&) const = default;
    };
    // Reads the stamps of the returns stored under keys (texts "NIF",
    // "EJERCICIO", "PERIODO", "MODELO", "SECUENCIA") on the user database,
    // one key after another on one prepared statement. A read that fails
    // throws. Read them in the same unit of reads as the return they stand
    // for.
    class LectorSellos {
    public:
        LectorSellos();
        Sellos leer(const Collection& clave);

    private:
        Database::Statement m_st;
    };
    static Sellos sellosDeclaracion(const Collection& clave) { return LectorSellos().leer(clave); }
    // Puts the stamps a run read into its key, and reads them back (nullopt
    // when the key carries none).
    static void AnotarSellos(Collection& clave, const Sellos& sellos);
    static std::optional<Sellos> sellosAnotados(const Collection& clave);
    // What a return's stamps weigh once its block is written: the signature
    // only where the file takes it as stored (an Internet run; a print run
    // sets it), the account only where the file took it (booCuentaIncluida).
    static void PesarSellos(Sellos& sellos, const QString& strTipo, bool booCuentaIncluida);

    // Moves a working file of the run to its copy (replacing the copy of an
    // earlier run). The working file is removed only once its copy is in
    // place; a working file that is missing removes the earlier copy, which
    // would describe another run. The copy is readable by its owner only.
    void voidMoverFichero(const QString& strOrigen, const QString& strDestino);

    // How a listed return is loaded for validation (the declarant and the
    // stored return of the row's key into the empty data set); False when
    // it does not exist or cannot be read. By default the record classes of
    // the declarant and the return; tests set their own.
    using CargadorDeclaracion = std::function<bool(const Collection& fila, const DataSetPtr& colDatos)>;
    static void FijarCargadorDeclaracion(CargadorDeclaracion cargador);

    // The Internet file's full name for the run (folder: program folder +
    // "Internet"): the year, the period as "A" 0 (year), "T" n (quarter) or
    // "M" and its starting month (a month letter), the count of returns and
    // the NIF ("" for a joint filing; trimmed in place). "" with a box when
    // the period or model cannot name a file.
    QString strNombreFicheroInternet(GestorPresentaciones& componente, int intEjercicio,
                                     const QString& strPeriodo, int lngNumero, const QString& strModelo,
                                     QString& strNif);
    // True when the invoice-book program holds invoices (issued or received)
    // of the declarant in that year.
    bool booFacturasUtilizadas(const QString& strNif, int intEjercicio);
    // What the user is told of a listed return that changed.
    QString strDeclaracionCambiada() const;

private:
    // What the last check of a selection read and found of each of its
    // returns, for the run of the same rows that follows it: the return as
    // it was read (before its check), its stamps read with it, and the
    // warnings the check gave, which the user accepted before the run. A
    // print run files the returns read while the user database has not
    // changed since; a run that files a read of its own checks it again
    // unless its stamps are the check's; a run that no check of its rows
    // came before relies on its caller, as the filing list checks first.
    struct Cargadas {
        std::vector<CollectionPtr> filas;
        std::vector<DataSetPtr> datos;
        std::vector<Sellos> sellos;                // the stamps of each, read with it
        std::vector<QStringList> avisos;           // the warnings the check gave of each
        std::pair<qint64, qint64> version{-1, -1}; // of the user database when they were read
    };
    // A return the run read again, checked again: not checked (read as the
    // check read it), refused with the texts, or passed with the texts as
    // warnings, to be asked when one is not among those accepted.
    struct Recomprobacion {
        bool hecha = false;
        bool valida = true;
        bool preguntar = false;
        QStringList textos;
    };
    // The check of a selection on the return of its row n that the run
    // read, with its stamps, unless the check read it with those: run in
    // the run's reads of it.
    Recomprobacion recomprobar(const Collection& fila, const DataSetPtr& datos, const Sellos& sellos,
                               const QString& strTipo, const Cargadas& cargadas, std::size_t n);
    // What becomes of a return checked again: refused (rechazar tells why
    // in the run's messages), or its warnings asked once more when one is
    // new, the run's reads (lectura) left off while the question is up; a
    // No refuses it. True when it may be filed.
    bool booRecomprobacionAceptada(const Recomprobacion& r, const QString& strCabecera,
                                   std::optional<Database::ReadTransaction>& lectura,
                                   const std::function<void(const QString&)>& rechazar);
    // The checks of a selection on one row's loaded return (model
    // validation, Internet amounts, period); False refuses, with the texts.
    bool booValidarFila(const Collection& fila, DataSet& datos, bool booInternet, Collection& p_colErrores);

    // The editor's return stored (guardarIndividual), with colClave, the
    // run's key of it, read in the store's unit of work with its stamps;
    // False when the store failed.
    bool booGuardarIndividual(DataSet& colDatos, CollectionPtr& colClave);
    // Preparation of the returns of a run: the fields of filing set in each
    // return, the declarant checked, the payment step, the records written.
    // colClave: the run's key of the editor's return, with its stamps.
    bool booPresentacionIndividual(GestorPresentaciones& componente, DataSet& colDatos,
                                   const QString& strTipo, const ParametrosImpresion& parametros,
                                   const QString& strFicheroDatos, VentanaProgreso*& objProgreso,
                                   bool& p_booRefrescar, Collection& colClave);
    bool booPresentacionConjunta(GestorPresentaciones& componente, const Collection& colFilas,
                                 const QString& strTipo, const ParametrosImpresion& parametros,
                                 const QString& strFicheroDatos, VentanaProgreso*& objProgreso,
                                 bool& p_booRefrescar, int intConEntidad, int intSinEntidad,
                                 Collection& colPreparadas, const Cargadas& cargadas);
    void voidAsignarCamposPresentacion(DataSet& colDatos, const QString& strTipo,
                                       const ParametrosImpresion& parametros);
    // The declarant check of one return; False adds the group strClave with
    // the reasons to the message list.
    bool booComprobarDeclarante(DataSet& colDatos, ListaMensajes& mensajes, const QString& strClave,
                                const QString& strCabecera);
    // Completion: the error file checked, the filing recorded.
    // strSalida: the file that holds the run's forms (its PDF) or the
    // Internet file; "" when the forms went to a printer.
    // p_booIncompleta: a return of the run was left unrecorded because it
    // changed while the run waited (the user is told which, and where its
    // forms are). p_booProducida: the module produced the forms or the file
    // (its error file holds no grave finding), whatever was recorded.
    bool booFinalizarImpresion(const QString& p_strTipo, GestorPresentaciones& componente,
                               const QString& strFicheroErrores, const Collection& colClaves, bool booLista,
                               const QString& strSalida, bool& p_booRefrescar, bool& p_booIncompleta,
                               bool& p_booProducida);
    // What the user is told of the returns of a run that changed before
    // their filing could be recorded; strSalida as above.
    QString strDeclaracionesNoAnotadas(const Collection& colCambiadas, const QString& strTipo,
                                       const QString& strSalida, bool booLista) const;
    // The date and time a filing is recorded with.
    static QDateTime ahora();
    // The run's guards: what the validation of a selection accepts.
    bool booSeleccionAdmisible(const Collection& p_colDatos, const QString& p_strTipo);
    // Whether the return stored under a listed row's key is still the one
    // the row shows (its result and amounts); False when it changed or is
    // gone. A read that fails throws.
    bool booFilaVigente(const Collection& fila);
    // The row as the filing list would read it now (nullptr: no return under
    // its key); a read that fails throws.
    CollectionPtr colFilaActual(const Collection& fila);

    // Header values and records.
    bool booCargarMAC(DataSet& colDatos, Collection& colClaves, bool booCuenta);
    bool booGuardarRegistros(QStringList& colLineas, const QString& strFichero);
    // Box records.
    bool booCargarPartidas(DataSet& colDatos, QStringList& colLineas);
    bool booRecuperarPartidas(const QString& strObjeto, DataSet& colDatos, QStringList& colLineas);
    // A field of an object that carries a box, as its record needs it.
    struct CampoPartida {
        QString campo;
        int casilla = 0; // the box, the object's thousands taken off
        QString atributo;
        QString tipo;
        int decimales = 0;
    };
    // The box fields of an object in field order, looked up in the data
    // dictionary once for every return of the run.
    const std::vector<CampoPartida>& camposPartida(const QString& strObjeto);
    // Invoice series and pro-rata rows.
    bool booCargarFacturas(DataSet& colDatos, QStringList& colLineas, const QString& strTipo);
    bool booRecuperarFacturas(DataSet& colDatos, int intSerie, const QString& strTipo, QString& strSerie,
                              int& lngInicio, int& lngFin);
    bool booCargarProrratas(DataSet& colDatos, QStringList& colLineas);

    // Validation.
    bool booValidarModelos(const QString& strModelo, DataSet& colDatos, Collection& colErrores,
                           bool booIdentificacion);
    void voidTransformarErrores(const Collection& colHallazgos, Collection& colErrores,
                                bool booIdentificacion, const QString& strIdentificacion, bool& booGrave);
    bool booRecuperarDeclaracion(const Collection& fila, const DataSetPtr& colDatos);
    bool booComprobarDuplicados(const Collection& p_colDatos, QString& strIdentificacion);
    QString strMensaje(int intNumero) const;

    QString strModeloPresentacion;
    // The last block booCrearFichero wrote takes the account (its payment
    // is due): what the account weighs when the return is recorded.
    bool m_booCuentaIncluida = false;

    Cargadas m_cargadas;
    // The box fields by object, and the dictionary they were read from.
    QHash<QString, std::vector<CampoPartida>> m_camposPartida;
    const GestorObjetos* m_diccionarioPartidas = nullptr;
    // What the check read and found, for the run of these rows (the very
    // same rows; empty for any other, and dropped either way). The returns
    // read go with it only for a run that files them (booConDatos) while
    // the user database has not changed since they were read.
    Cargadas tomarCargadas(const Collection& colFilas, bool booConDatos);
    // The changes to the user database so far, by this connection and by any other.
    static std::pair<qint64, qint64> versionDatos();
};
