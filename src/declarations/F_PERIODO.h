#pragma once

// The period dialog: the user chooses the tax year and the period of a
// return and, for a new return, the tax situation it is made for. It offers
// only the years and periods the program handles, shows the period's dates,
// has the screen "F_PERIODO" recalculated and validated, and hands back the
// accepted data set. A new return is worked on in place; a stored one is
// loaded afresh and the fresh set is handed back. It never hands back a set
// that failed to load or to validate; Esc and the close box cancel.

#include "pages/DataScreen.h"

#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

class F_PERIODO : public DataScreen {
    Q_OBJECT
public:
    explicit F_PERIODO(QWidget* parent = nullptr);
    ~F_PERIODO() override;

    // In: colDatos (with "DECLARANTE" and "DECLARACION"), strIdioma, and
    // booALTA True for a return not yet stored.
    bool booALTA = false;
    // Out: whether the user accepted a valid data set, and that set.
    bool booAceptar = false;
    DataSetPtr colDatosGuardados = DataSet::create();

    // Loads a stored return afresh into a new data set (its declarant and its
    // "DECLARACION" give the key); false when it could not (it has told the user).
    using Recarga = std::function<bool(DataSet& nuevo, const DataObjectPtr& declarante,
                                       const DataObjectPtr& declaracion)>;
    Recarga recargar;

    // Controls, by group and index as the screen definition names them.
    QLabel* lblTitulo[1] = {};
    QLabel* lblDat[1] = {};
    QComboBox* cbo[2] = {}; // 0 period, 1 year
    QFrame* pnl[2] = {};    // 1 the tax situation
    QRadioButton* opt[4] = {};
    QPushButton* Cmd[3] = {};

    // The handlers, also for the tests.
    void cbo_Click(int index);
    void opt_Click(int index);

    const QString& strEjercicio() const { return m_strEjercicioSeleccionado; }
    const QString& strPeriodo() const { return m_strPeriodoSeleccionado; }

protected:
    bool beforeLeave(int box) override;
    void loadExtra() override;
    void afterMemPan() override;
    void afterLoad() override;
    void panMemExtra() override;
    bool acceptScreen(Rol rol) override;
    void focusError(const QString& objeto, const QString& campo) override;
    bool store(Rol rol, const DataSetPtr& datos) override;

private:
    void CargarEjercicios(const QList<int>& ejercicios);
    void CargarPeriodos();
    void SeleccionarPeriodo();
    void ActualizarFechas();
    void TraspasarDeclaranteDeclaracion(const QString& strCampoDeclarante,
                                        const QString& strCampoDeclaracion);
    QString strTituloDialogo() const;

    QString m_strEjercicioSeleccionado, m_strPeriodoSeleccionado;
    QString m_strEjercicioInicial, m_strPeriodoInicial;
    QString m_strFechaInicio, m_strFechaFin;
    bool m_booCargando = true;
    bool m_booMensual = false;
};
