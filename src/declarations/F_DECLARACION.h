#pragma once

// The return editor: the child window of the main window in which one
// stored return is worked on. It shows the return's header and summary
// amounts and one button per group of boxes of the return's model; each
// opens the modal page of that group, and Siguiente and Anterior on a page
// lead on through the model's chain of pages. Every page gets a working
// copy of the return; an accepted page has stored its data, and its data
// set becomes the editor's. From here the return is also filed for the
// Internet or for printing, and the window is closed with Salir.
//
// The opener sets colDatos, booSimplificado and strIdioma, shows the window
// and goes on at its Cerrada signal, when it takes colDatos back.

#include "components/CadenaPaginas.h"
#include "core/DataSet.h"
#include "forms/VentanaHija.h"
#include "pages/PaginaDeclaracion.h"

#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

// The key of a stored return, as the return's record holds it.
struct ClaveDeclaracion {
    QString strModelo;
    QString strNif;
    int lngEjercicio = 0;
    QString strPeriodo;
    int lngSecuencia = 0;
    bool operator==(const ClaveDeclaracion&) const = default;
};

// What the editor asks of the return's record object. The same record is
// handed to every page, so that a change of model or sequence made by a
// page is seen by the editor at once.
class RegistroEditor {
public:
    virtual ~RegistroEditor() = default;
    virtual ClaveDeclaracion clave() const = 0;
    virtual void fijarClave(const ClaveDeclaracion& clave) = 0;
    // Loads the stored return addressed by the two objects into the empty
    // set colDatos and sets the key from them; True when every part loaded.
    virtual bool booBAS_MEM(DataSetPtr& colDatos, const DataObjectPtr& declarante,
                            const DataObjectPtr& declaracion) = 0;
    // Reads the summary amounts stored for the return that the set's
    // declarant and return objects address into the set's header object
    // "CABECERA"; nothing else of the set changes. True when they were read.
    // By default the whole stored return is loaded and its header taken.
    virtual bool booLeerCabecera(DataSet& colDatos);
    // The same summary, but of the set's figures as they are now (what its
    // store would give, while they are not stored), read without the user
    // database's write lock and storing nothing. False when it could not be
    // read (by default it cannot); the header is then as it was.
    virtual bool booLeerCabeceraCalculada(DataSet& colDatos);
    // Stores the whole return (updates); the store tells the user of its failures.
    virtual bool booMEM_BAS(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma) = 0;
    // The same store, with leer called in its unit of work after it (what
    // the filing of the return reads); leer throwing fails the store.
    virtual bool booGuardarYLeer(const DataSetPtr& colDatos, bool booAlta, const QString& strIdioma,
                                 const std::function<void()>& leer) = 0;
    // Deletes every pro-rata line of the return; False when the statement
    // failed (the editor goes on all the same).
    virtual bool VaciarProrratas() = 0;
    // The record as the pages see it (the same object).
    virtual RegistroDeclaracionPtr paraPaginas() = 0;
    // Loads the stored return addressed by the two objects into the empty
    // set nuevo, leaving this record's key as it is (the period dialog's
    // fresh set); True when every part loaded.
    virtual bool booRecargar(DataSet& nuevo, const DataObjectPtr& declarante,
                             const DataObjectPtr& declaracion);
    // Moves the stored return to the year and period that colDatosGuardados
    // holds, as one unit of work; on success the key is the new one and
    // colDatosGuardados is the stored return. On failure (told once) both
    // are as they were.
    virtual bool booCambiarEjercicioPeriodo(const DataSetPtr& colDatosGuardados, const QString& strIdioma);
};
using RegistroEditorPtr = std::shared_ptr<RegistroEditor>;

// The editor's record over the program's return record class.
RegistroEditorPtr nuevoRegistroEditor();

// Makes the returns list open its returns in the editor.
void RegistrarEditor();

// The page chains (pasoCadena) are the table of components/CadenaPaginas.h.

class F_DECLARACION : public VentanaHija {
    Q_OBJECT
public:
    // registro: the return's record object; nullptr makes the program's own.
    explicit F_DECLARACION(RegistroEditorPtr registro = nullptr, QWidget* parent = nullptr);
    ~F_DECLARACION() override;

    // Set by the opener before the window is shown, read back after it closed.
    DataSetPtr colDatos = DataSet::create();
    bool booSimplificado = false;
    QString strIdioma = QStringLiteral("C");
    // From the window's load until it closes.
    bool booActivo = false;

    // The action of button index; page steps run the model's chain from there.
    void Cmd_Click(int index);

signals:
    // The return has been moved to another year or period; colDatos is the
    // return under its new key.
    void ClaveCambiada(const DataSetPtr& colDatos);

public:
    // Controls by group and index, as the screen definition names them;
    // nullptr for an index the window does not have.
    QLabel* lbl(int index) const { return m_lbl.value(index); }
    QLabel* lblDat(int index) const { return m_lblDat.value(index); }
    QPushButton* cmd(int index) const { return m_cmd.value(index); }
    QFrame* pnlOperaciones(int index) const { return index == 0 ? m_pnlOperaciones0 : m_pnlOperaciones1; }
    QFrame* pnlAnual() const { return m_pnlAnual; }
    QFrame* pnl390() const { return m_pnl390; }
    QFrame* fra() const { return m_fra; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Cierre {
        bool booAceptar = false;
        bool booSiguiente = false;
        bool booAnterior = false;
    };

    void Construir();
    void Form_Load() override;
    void Form_Resize();
    void AjustarAnchoNombre();
    QString strTituloBotones() const;

    // The page chain, from the step of a button until a page ends it.
    void RecorrerCadena(int paso);
    Cierre MostrarFormulario(const QString& strPagina);
    DataSetPtr CopiaDeTrabajo() const;

    // The summary.
    ClaveDeclaracion claveDeDatos() const; // the key the data set carries
    void MEM_PAN();
    void ActualizarCabecera(bool booCalculada = false);
    void AlmacenarEtiquetas(const QString& strModelo);
    QString strMsgDato(const QString& strObjeto, const QString& strCampo, int intMensaje, bool& booMostrado,
                       int indice = -1);
    void EtiquetaSimplificado(const QString& strSimplificado, const QString& strGeneral,
                              const QString& strObjeto);
    QWidget* control(const QString& strObjeto, const QString& strCampo);
    QString strMensaje(int numero) const;

    // The change of year or period.
    void MostrarPeriodo();

    // The later-period notice.
    void AvisoPosterior();
    bool booYaNoCompensar();
    bool booExistePosterior();

    // Filing.
    void Presentar(const QString& strTipo);

    RegistroEditorPtr objDeclaracion;
    // The pages kept for a later visit, by name.
    std::map<QString, std::unique_ptr<PaginaDeclaracion>> m_paginas;
    bool booCompensaba = false;
    // The result type the return has as stored, read by the last MEM_PAN.
    QString m_strTipoGuardado;
    bool m_booAvisado = false; // Cerrada has been emitted

    QFrame* m_fra = nullptr;
    QFrame* m_pnlOperaciones0 = nullptr;
    QFrame* m_pnlOperaciones1 = nullptr;
    QFrame* m_pnlAnual = nullptr;
    QFrame* m_pnl390 = nullptr;
    QHash<int, QLabel*> m_lbl;
    QHash<int, QLabel*> m_lblDat;
    QHash<int, QPushButton*> m_cmd;
};
