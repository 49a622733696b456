#pragma once

#include "core/Collection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class ClsObjGrabarDatosBanco;
class GestorPresentaciones;
class QWidget;

// What the presentation component calls back on the filing object while its
// filing list is shown. A selection is a collection of rows in the list's
// order; each row is a collection of texts keyed by the list's columns
// ("NIF", "NOMBRE", "EJERCICIO", "PERIODO", "MODELO", "SECUENCIA",
// "TIPO_RDO", "DES_CAS", "DES_EUS", "INT_DEM", "VAR_VAL", "ENTIDAD",
// "SUCURSAL", "DC", "CUENTA", "FORMA_PAGO_CAS", "FORMA_PAGO_EUS").
// The destination is "I" (Internet) or "P" (printing).
class IPresentacionCallbacks {
public:
    virtual ~IPresentacionCallbacks() = default;
    // True when the selection may be filed; the texts (refusals, or warnings
    // with True) are appended to p_colErrores.
    virtual bool booValidarSeleccion(const Collection& p_colDatos, QString p_strTipo,
                                     Collection& p_colErrores) = 0;
    // One filing run of an accepted selection; p_booRefrescar comes back True
    // when the list's data changed. The component passes itself.
    virtual bool booRealizarPresentacion(Collection& p_colDatos, QString p_strTipo, bool& p_booRefrescar,
                                         GestorPresentaciones*& p_objPresentacion) = 0;
    // The change of the payment form of one listed row.
    virtual bool booModificarFormaPago(GestorPresentaciones* p_objPresentacion, Collection& p_colDatos) = 0;
};

// The progress window of a filing run. The run sets its members, has the
// component show it and advances it once per return; it repaints at once,
// so the user sees real progress without the run processing events.
class VentanaProgreso {
public:
    virtual ~VentanaProgreso() = default;
    int lngIncremento = 1;
    int lngmaximo = 100;
    int lngMinimo = 0;
    // At the maximum the bar starts again from the minimum.
    bool booAutoReverse = false;
    // Each Avanzar moves the bar by lngIncremento.
    bool booAutoIncremento = false;

    // Shows the text (the return in hand) and moves the bar.
    virtual void Avanzar(const QString& strTexto) = 0;
    // The bar's position.
    virtual int lngValor() const = 0;
    virtual QString strTexto() const = 0;
    virtual bool booVisible() const = 0;
    // Closes the window (booForzar: whatever its state).
    virtual void Descargar(bool booForzar) = 0;
    virtual void Refresh() = 0;
};

// The message list of a filing run: groups of texts under a heading, one
// group per return with findings.
class ListaMensajes {
public:
    virtual ~ListaMensajes() = default;
    // The model of the run, shown in the list's title.
    QString strModelo;
    virtual void Limpiar() = 0;
    // A group under its key; strTipo "INFORMATIVO", "AVISO" or "ERROR".
    virtual void AgregarGrupo(const QString& strCabecera, const QString& strClave, const QString& strDetalle,
                              bool booExpandido, const QString& strTipo) = 0;
    // The texts of the group strClave (a missing group throws).
    virtual void AgregarMensajes(const QString& strClave, const Collection& colTextos) = 0;
    virtual int lngNumeroGrupos() const = 0;
    // Shows the list over the owner; with booModal it returns when closed.
    virtual void Mostrar(QWidget* frmPropietario, bool booModal) = 0;
};

// The print-parameter dialog's values, set before it is shown and read
// after (keys "FIN", "LOC", "FEC", "IMP", "INT", "ADM", "DEU", "APL",
// "PREV").
struct DialogoParametrosImpresion {
    QString strIdioma;
    bool booImpresion = true;
    bool booHabilPrevisualizacion = false;
    bool boohabildeudaaplaza = false;
    bool booAceptarPulsado = false;
    QString STRVALORPARAMETRO(const QString& strClave) const { return valores.value(strClave); }
    void STRVALORPARAMETRO(const QString& strClave, const QString& strValor) {
        valores.insert(strClave, strValor);
    }
    QHash<QString, QString> valores;
};

// A bank-data form's values, filled before it is shown and read after.
struct FormularioDatosBancarios {
    QString strEntidad;
    QString strSucursal;
    QString strDC;
    QString strCuenta;
    QString strNif;
    bool booDomiciliacion = false;
    bool booAceptar = false;
    bool booModificado = false;
    GestorPresentaciones* objGesPresentacion = nullptr;
};

// What the filing part of the program provides to the component and to the
// main window's filing entry: the filing object of the list, and the forms
// the component shows for a run. The run's entries are registered at
// start-up (a member of the run's globals); whoever creates a component
// hands them to it. What is not set fails as not implemented.
struct ServiciosGestorPresentaciones {
    // A new filing object in the language ("C" or "E").
    std::function<std::unique_ptr<IPresentacionCallbacks>(const QString& strIdioma)> NuevoObjetoPresentacion;
    std::function<void(GestorPresentaciones&, QWidget* propietario)> DialogoParametros;
    std::function<void(GestorPresentaciones&, QWidget* propietario)> DatosBancarios;
    std::function<void(GestorPresentaciones&, QWidget* propietario)> FormaPago;
    std::function<void(GestorPresentaciones&, int lngConEntidad, int lngSinEntidad, bool& booCancelar,
                       QWidget* propietario)>
        FormaPagoConjunta;
};

// The presentation component: the filing list "LST03" of the user database
// with multi-selection, calling the filing object back; and what a filing
// run asks of it (progress window, print parameters, bank-data forms,
// message list, error-file viewer, Internet file name, the print module).
// Failures throw RuntimeError.
class GestorPresentaciones {
public:
    virtual ~GestorPresentaciones() = default;

    // Set-up, before booAbrir.
    ServiciosGestorPresentaciones servicios; // the forms of a run
    bool booIndicador = false;
    QString strIdioma = QStringLiteral("C");
    QString strBDEscritura; // the user database
    QString strTitulo;      // the list window's title
    QString strLista;       // the list: "LST03"
    QString strFicheroIni;  // the program INI file
    int lngModo = 0;
    IPresentacionCallbacks* objPresentacion = nullptr; // not owned
    // Set by the filing object before a bank-data form is shown; the form
    // stores accepted bank data through it.
    std::shared_ptr<ClsObjGrabarDatosBanco> objGrabarDatosBanco;

    // Opens the reference database and the user database. False when either
    // cannot be opened (nothing is shown then).
    virtual bool booAbrir(const QString& strBDLectura) = 0;
    // Shows the filing list, modal; returns when the user closes it. The
    // call-backs run inside.
    virtual void MostrarLista() = 0;
    // Closes the component; always called, also when booAbrir failed.
    virtual void Cerrar() = 0;
    // Called by the filing object at the end of every list-mode run.
    virtual void FinalizarLista(bool& booResultado) = 0;

    // The window the component's dialogs are shown over.
    virtual QWidget* frmPropietario() const = 0;

    // Progress window of a run.
    virtual VentanaProgreso* objProgreso() = 0;
    // Shows it without holding the run.
    virtual void MostrarProgreso() = 0;

    // Message list.
    virtual ListaMensajes* objListaMensajes() = 0;

    // Print parameters: the dialog's values and its showing (modal).
    virtual DialogoParametrosImpresion& objDialogoParametros() = 0;
    virtual void MostrarDialogoParametros() = 0;

    // Bank-data forms: of one return being filed, and of a listed return.
    virtual FormularioDatosBancarios& frmDatosBancarios() = 0;
    virtual FormularioDatosBancarios& frmFormaPago() = 0;
    // Modal; the form's answer is in it when they return.
    virtual void MostrarDatosBancarios(VentanaProgreso*& objVentana) = 0;
    virtual void MostrarFormaPago() = 0;
    // The payment-form step of an Internet selection of several returns.
    virtual void ElegirFormaPagoConjunta(int lngConEntidad, int lngSinEntidad, bool& booCancelar,
                                         VentanaProgreso*& objVentana) = 0;
    // One of the component's messages by key ("M_MENSAJE3" ... "M_MENSAJE6").
    virtual void MostrarMensaje(const QString& strClave) = 0;

    // Shows the print module's error file (Windows-1252 lines); returns when
    // the viewer is closed.
    virtual void MostrarFicheroErrores(const QString& strFichero) = 0;
    // True when the component showed its notice about the online filing
    // service in this run.
    virtual bool booVenzaNetMostrado() const = 0;

    // The full name of the Internet file of a run: year, period type "A",
    // "T" or "M" and its number, the count of returns, the NIF ("" for a
    // joint filing), the model and the folder.
    virtual QString strNombreFicheroInternet(int intEjercicio, const QString& strTipoPeriodo, int intPeriodo,
                                             int lngNumero, const QString& strNif, const QString& strModelo,
                                             const QString& strCarpeta) = 0;
    // True when every row of the selection holds the same text in the column.
    virtual bool booValorComun(const QString& strColumna, const Collection& colDatos) const = 0;

    // Runs the print module (program and its arguments, no shell) and
    // returns when it has finished; booResultado is True only when it exited
    // normally with code 0.
    virtual void EjecutarModulo(const QString& strPrograma, const QStringList& colArgumentos,
                                bool& booResultado) = 0;
};
using GestorPresentacionesPtr = std::shared_ptr<GestorPresentaciones>;

// A new presentation component.
std::unique_ptr<GestorPresentaciones> nuevoGestorPresentaciones();
