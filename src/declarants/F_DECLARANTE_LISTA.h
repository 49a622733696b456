#pragma once

// The declarant list: a child window of the main window from which the
// user reaches every declarant of the user database. It shows them in the
// list control, narrows them with three filter boxes (name from, name to,
// tax situation) and carries the buttons that create, change, delete a
// declarant, open its returns, change its NIF, start its invoice book and
// fill in its letters. Opening, changing, deleting and listing the returns
// of a declarant take its lock against the other running copies.

#include "clsDeclarante.h"

#include "core/Collection.h"
#include "core/ErrorTrap.h"
#include "forms/VentanaHija.h"

#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class ctrlLista;

class F_DECLARANTE_LISTA : public VentanaHija {
    Q_OBJECT
public:
    explicit F_DECLARANTE_LISTA(QWidget* parent = nullptr);
    ~F_DECLARANTE_LISTA() override;

    // Set by the opener before the window is shown.
    QString strIdioma = QStringLiteral("C");
    bool booNuevo = false;      // open the new-declarant screen once the list is loaded
    QString strNifSeleccionado; // the declarant the list is positioned on
    CollectionPtr colAcotacion = std::make_shared<Collection>(); // filters, kept by whoever holds them

    // Controls, by group and index as the screen definition names them.
    QFrame* Fra[1] = {};
    QLabel* imgEscudo = nullptr;
    QLabel* lblTitulo[1] = {};
    QLabel* lbl[3] = {};
    QComboBox* cbo[3] = {};
    ctrlLista* lstDeclarantes = nullptr;
    QPushButton* Cmd[12] = {}; // 0-7 and 11; 8 to 10 do not exist
    QMenu* mnuOtrasOpciones = nullptr;
    QAction* mnuDocAdjuntos[4] = {}; // 1 to 3

    // A click on button n (double click on a row: Modificar).
    void Cmd_Click(int index);
    // A choice in filter box n, by the user or by the program.
    void cbo_Click(int index);
    // Refills the three filter boxes, keeping each box's chosen entry.
    void CargarValoresCombo();
    // Moves the list to the declarant of that NIF; where no record has it the
    // selection stays where it was.
    void PosicionarNif(const QString& strNif);
    // The window's record class, for the actions that other parts add.
    clsDeclarante& objDeclarante() { return m_objDeclarante; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load() override;
    void Form_Activate();
    void Form_Resize();
    void AjustarAnchoNombre();
    void CargarCombo(int index, const std::function<QStringList()>& valores);
    void RestaurarFiltros();
    void GuardarFiltro(const CollectionPtr& filtro, const QString& strCampo);
    QString strComponerSQLFiltro();
    QString strColumna(int index) const;
    QString strOperador(int index) const;
    void lstDeclarantes_BeforePrint();
    void lstDeclarantes_DblClick();

    // The actions of the buttons.
    void MostrarDeclarante(const QString& strNif);
    void Borrar(const QString& strNif);
    void BorrarDeclarante(const QString& strNif);
    void MostrarDeclaraciones(const QString& strNif);
    void ModificarNif(const QString& strNif, bool booSimplificado);
    void Facturas(const QString& strNif);
    void OtrasOpciones();
    // The lock of a declarant; a lock that cannot be asked for counts as refused.
    void AvisarBloqueado();
    bool booBloquear(const QString& strNif);
    // Locks the declarant, then reads it. nullptr when the lock is refused
    // (the box says so) or the declarant is gone (lock released, list reloaded).
    DataObjectPtr BloquearYCargar(const QString& strNif, StepRunner& pasos);
    // A box of the list's own, titled with its title bar.
    void Avisar(const QString& strTexto);
    // A declarant that another copy deleted meanwhile: told, and the list reloaded.
    void DeclaranteDesaparecido();
    void NoDisponible();

    clsDeclarante m_objDeclarante;
    bool booFiltro[3] = {false, false, false};
    bool booPrimeraActivacion = true;
};
