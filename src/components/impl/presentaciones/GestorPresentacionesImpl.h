/*
 * Declares the filing-list window and the component behind it. The component keeps a read database
 * and a write database, the screen texts, the print-parameter dialog and two bank-data forms, and
 * owns its progress window and message list. The list window holds a reference to the component
 * and reaches the databases, texts and other windows through its public accessors, so the
 * component must outlive any list it shows.
 */
#pragma once

#include "VentanasPresentacion.h"
#include "components/GestorPresentaciones.h"
#include "core/Database.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QPushButton;
class QStandardItemModel;
class QTableView;
// Declared ahead because FrmListaPresentaciones names it before its definition below; a reference
// member needs no complete type.
class GestorPresentacionesImpl;

// The filing list: the rows of "LST03", several selectable, and the buttons
// that file the selection over the Internet or in print and change the
// payment form of one row.
class FrmListaPresentaciones : public QDialog {
public:
    FrmListaPresentaciones(GestorPresentacionesImpl& componente, QWidget* propietario);
    void Cargar();
    QTableView* grdLista() const { return m_grid; }
    QPushButton* cmd(int intIndice) const { return m_cmd[intIndice]; }
    // The selected rows, in the list's order.
    CollectionPtr colSeleccion() const;

private:
    void Presentar(const QString& strTipo);
    void FormaPago();
    void ActualizarBotones();
    GestorPresentacionesImpl& m_componente;
    QTableView* m_grid;
    QStandardItemModel* m_modelo;
    // cmd(intIndice) indexes this array directly, so its argument must be 0 to 3.
    QPushButton* m_cmd[4];
    std::vector<CollectionPtr> m_filas;
};

class GestorPresentacionesImpl : public GestorPresentaciones {
public:
    GestorPresentacionesImpl() = default;
    ~GestorPresentacionesImpl() override;

    bool booAbrir(const QString& strBDLectura) override;
    void MostrarLista() override;
    void Cerrar() override;
    void FinalizarLista(bool& booResultado) override;
    QWidget* frmPropietario() const override;
    VentanaProgreso* objProgreso() override;
    void MostrarProgreso() override;
    ListaMensajes* objListaMensajes() override;
    DialogoParametrosImpresion& objDialogoParametros() override { return m_parametros; }
    void MostrarDialogoParametros() override;
    FormularioDatosBancarios& frmDatosBancarios() override { return m_datosBancarios; }
    FormularioDatosBancarios& frmFormaPago() override { return m_formaPago; }
    // The progress window pointer is taken by reference, so the call may replace or clear the
    // caller's pointer.
    void MostrarDatosBancarios(VentanaProgreso*& objVentana) override;
    void MostrarFormaPago() override;
    void ElegirFormaPagoConjunta(int lngConEntidad, int lngSinEntidad, bool& booCancelar,
                                 VentanaProgreso*& objVentana) override;
    void MostrarMensaje(const QString& strClave) override;
    void MostrarFicheroErrores(const QString& strFichero) override;
    bool booVenzaNetMostrado() const override { return false; }
    QString strNombreFicheroInternet(int intEjercicio, const QString& strTipoPeriodo, int intPeriodo,
                                     int lngNumero, const QString& strNif, const QString& strModelo,
                                     const QString& strCarpeta) override;
    bool booValorComun(const QString& strColumna, const Collection& colDatos) const override;
    void EjecutarModulo(const QString& strPrograma, const QStringList& colArgumentos,
                        bool& booResultado) override;

    // For the list window.
    bool booAbierto() const { return m_bdEscritura.isOpen(); }
    Database& bdLectura() { return m_bdLectura; }
    Database& bdEscritura() { return m_bdEscritura; }
    const TextosPresentacion& textos() const { return m_textos; }
    FrmListaPresentaciones* frmLista() const { return m_lista; }
    void CerrarProgreso();

private:
    void ComprobarAbierto() const;
    Database m_bdLectura;
    // booAbierto looks only at this connection, so a component whose read database opened but
    // whose write database did not counts as closed.
    Database m_bdEscritura;
    TextosPresentacion m_textos;
    // As a QPointer, this becomes null when the dialog is destroyed elsewhere (for instance by its
    // parent), and frmLista() then returns null instead of a dangling pointer.
    QPointer<FrmListaPresentaciones> m_lista;
    std::unique_ptr<VentanaProgresoImpl> m_progreso;
    // ListaMensajesImpl keeps a const reference to m_textos; since m_textos is declared earlier,
    // it is destroyed after this member, so the reference never outlives it.
    std::unique_ptr<ListaMensajesImpl> m_mensajes;
    DialogoParametrosImpresion m_parametros;
    FormularioDatosBancarios m_datosBancarios;
    // A second instance of the same form type, so the payment form and the bank data are held
    // apart.
    FormularioDatosBancarios m_formaPago;
};
