#pragma once

#include "ListSettings.h"
#include "PageWindow.h"
#include "clsControlLista.h"
#include "components/impl/grid/ListReader.h"
#include "components/impl/grid/ListSnapshot.h"
#include "frmListaBuscar.h"

#include "core/Collection.h"
#include "core/Database.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class ListModel;
class ListPrinter;
class ListView;
class QFrame;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QScrollBar;
class QTableView;
class QTableWidget;
class QToolButton;

// The reusable record list. Its columns come from the rows of a
// list-definition table; it shows the records of one query a page at a
// time, keeps one selected record and hands it, with its neighbours, to the
// host in the element collections. The host sets it up through its public
// members and listens to its signals.
class ctrlLista : public QWidget {
    Q_OBJECT
public:
    // Without settings the stored defaults apply.
    explicit ctrlLista(QWidget* parent = nullptr, const ListSettings* settings = nullptr);
    ~ctrlLista() override;

    // ---- Loading
    // Builds and opens the list's query and shows its first page.
    void CargarDatos();
    // Blanks the cells of the list grid.
    void Clear();
    // Releases the list's collections and its records; the host calls it when it closes.
    void Terminar();

    // ---- Properties passed on to the grid and the scroll bar
    int SmallChange() const { return m_intSmallChange; }
    void setSmallChange(int value);
    int SelectionMode() const { return m_lngSelectionMode; }
    void setSelectionMode(int value);
    int ScrollBars() const { return m_lngScrollBars; }
    void setScrollBars(int value);
    int RowsHeight() const { return m_lngRowsHeight; }
    void setRowsHeight(int twips);
    int RowHeight(int p_lngIndex) const;
    void setRowHeight(int p_lngIndex, int twips);
    int MousePointer() const { return m_intMousePointer; }
    void setMousePointer(int value);
    int LargeChange() const { return m_intLargeChange; }
    void setLargeChange(int value);
    int Index() const { return m_intIndex; }
    void setIndex(int value);
    int HighLight() const { return m_lngHighLight; }
    void setHighLight(int value);
    // Colours: 0x00BBGGRR, or 0x80000000 + n for the desktop's colour n.
    quint32 ForeColorSel() const { return m_colores[0]; }
    void setForeColorSel(quint32 colour);
    quint32 ForeColorFixed() const { return m_colores[1]; }
    void setForeColorFixed(quint32 colour);
    quint32 ForeColor() const { return m_colores[2]; }
    void setForeColor(quint32 colour);
    int FixedRows() const { return m_lngFixedRows; }
    void setFixedRows(int value);
    int FixedCols() const { return m_lngFixedCols; }
    void setFixedCols(int value);
    bool Enabled() const { return m_booEnabled; }
    void setEnabled(bool value);
    int ColsWidth() const { return m_lngColsWidth; }
    void setColsWidth(int twips);
    int ColWidth(int p_lngCol) const;
    void setColWidth(int p_lngCol, int twips);
    quint32 BackColorSel() const { return m_colores[3]; }
    void setBackColorSel(quint32 colour);
    quint32 BackColorFixed() const { return m_colores[4]; }
    void setBackColorFixed(quint32 colour);
    quint32 BackColor() const { return m_colores[5]; }
    void setBackColor(quint32 colour);

    // ---- Definition and query
    CollectionPtr Definicion() const { return m_Definicion; }
    void setDefinicion(const CollectionPtr& definition);
    QString strCampoClave() const { return m_strCampoClave; }
    void setStrCampoClave(const QString& value) { m_strCampoClave = value; }
    DatabasePtr BDRead() const { return m_BDRead; }
    void setBDRead(const DatabasePtr& db);
    DatabasePtr BDWrite() const { return m_BDWrite; }
    void setBDWrite(const DatabasePtr& db);
    QString strSQLSelect() const { return m_strSQLSelect; }
    void setStrSQLSelect(const QString& sql);
    QString strSQLWhere() const { return m_strSQLWhere; }
    void setStrSQLWhere(const QString& sql);

    int Row() const { return m_lngRow; }
    void setRow(int value);
    int Col() const { return m_lngCol; }
    void setCol(int value);
    int ColSel() const { return m_lngColSel; }
    void setColSel(int value);
    int RowSel() const { return m_lngRowSel; }
    void setRowSel(int value);
    int Cols() const { return m_lngCols; }
    void setCols(int value);
    int Rows() const { return m_lngRows; }
    void setRows(int value);

    // ---- Layout (twips)
    int WidthLista() const { return m_lngWidthLista; }
    void setWidthLista(int twips);
    int HeightLista() const { return m_lngHeightLista; }
    void setHeightLista(int twips);
    bool VisibleSel() const { return m_booVisibleSel; }
    void setVisibleSel(bool value);
    bool VisibleNReg() const { return m_booVisibleNReg; }
    void setVisibleNReg(bool value);

    // "C"/"CAS" Spanish, "E"/"EUS" Basque; anything else keeps the language.
    QString Idioma() const { return m_strIdioma; }
    void setIdioma(const QString& value);

    // Selects a row of the grid (1 = the first row shown) and refreshes the
    // strip and the element collections.
    void SeleccionarFilaGrid(QTableView* p_Grid, int p_lngNum);
    int LeftCol() const;
    void setLeftCol(int column);

    // Reads the columns of a list from the definition table of BDRead.
    void ConfigurarLista(const QString& p_strNombre,
                         const QString& p_strDefGListasTabla = QStringLiteral("DefGListas"));
    // Moves to the first record whose key columns equal the given values;
    // without values, to the selected record (or else the next, or else the previous).
    void Posicionar(const CollectionPtr& p_colValores);

    // ---- Printed listing settings, read when the listing is printed
    QString strTituloImpresion() const { return m_strTituloImpresion; }
    void setStrTituloImpresion(const QString& value) { m_strTituloImpresion = value; }
    QString strSubTituloImpresion() const { return m_strSubTituloImpresion; }
    void setStrSubTituloImpresion(const QString& value) { m_strSubTituloImpresion = value; }
    QString strTituloModelo() const { return m_strTituloModelo; }
    void setStrTituloModelo(const QString& value) { m_strTituloModelo = value; }
    int intTamanoFuenteImpresion() const { return m_intTamanoFuenteImpresion; }
    void setIntTamanoFuenteImpresion(int value) { m_intTamanoFuenteImpresion = value; }
    int TipoImpresion() const { return m_lngTipoImpresion; }
    void setTipoImpresion(int value) { m_lngTipoImpresion = value; }
    CollectionPtr colTotalesImpresion() const { return m_colTotalesImpresion; }
    void setColTotalesImpresion(const CollectionPtr& value) { m_colTotalesImpresion = value; }
    // Where the listing goes (the default printer, or a PDF, when none is
    // set) and the clock of its title block (the system's when none is set).
    void setImpresora(const std::shared_ptr<ListPrinter>& impresora) { m_impresora = impresora; }
    void setReloj(const std::function<QDateTime()>& reloj) { m_reloj = reloj; }

    // ---- Selection
    void setColClaves(const CollectionPtr& keys) { m_colClaves = keys; }
    CollectionPtr colClaves() const { return m_colClaves; }
    CollectionPtr colElementoSeleccionado() const { return m_colElementoSeleccionado; }
    void setColElementoSeleccionado(const CollectionPtr& value) { m_colElementoSeleccionado = value; }
    CollectionPtr colElementoSiguiente() const { return m_colElementoSiguiente; }
    void setColElementoSiguiente(const CollectionPtr& value) { m_colElementoSiguiente = value; }
    CollectionPtr colElementoAnterior() const { return m_colElementoAnterior; }
    void setColElementoAnterior(const CollectionPtr& value) { m_colElementoAnterior = value; }

    // Text of a grid cell: row 0 is the header, rows from FirstRow to
    // LastRow the records shown, column 0 the record number; -1 is the
    // current row or column.
    QString TextMatrix(int p_lngRow, int p_lngCol) const;
    void setTextMatrix(int p_lngRow, int p_lngCol, const QString& p_strTexto);
    int FirstRow() const { return m_lngFirstRow; }
    int LastRow() const { return m_lngLastRow; }
    // The number of the selected record in the result (1 = the first).
    int FilaSeleccionada() const { return m_lngFilaSeleccionada; }
    void ModificarCampoElementoSel(const CollectionPtr& p_colSeleccion, const QString& p_strClave,
                                   const Value& value) const;

    // ---- Host
    QWidget* objFormulario() const { return m_objFormulario; }
    void setObjFormulario(QWidget* form) { m_objFormulario = form; }
    // Registers the host control of a group (object name) and index (its
    // "Index" property) that the list disables while it is empty.
    void AddControlDependiente(const QString& p_strNombre, int p_intIndex);

    // The sort order: a collection of {CAMPO, TIPO_ORDEN} items, or none.
    // An order stored in the INI file (section "CONF_" + list name) wins over
    // the one set here and is read afresh on every call; a stored order that
    // names a field the list does not define, or a direction other than ASC
    // and DESC, is passed over.
    CollectionPtr Orden() const;
    // Keeps the order; once the sort button has been pressed it is also
    // written into the INI file.
    void setOrden(const CollectionPtr& p_colOrden);
    // The host's default order: appends the field to p_colOrden (a new order
    // when none) and makes it the order, unless "CONFIGURACIONLISTAS" names
    // the list. True when the order was set.
    bool booEstablecerOrden(const QString& p_strCampo, const CollectionPtr& p_colOrden,
                            const QString& p_strTipoOrden = QStringLiteral("ASC"));
    QString FicheroINI() const { return m_strFicheroINI; }
    void setFicheroINI(const QString& p_strFichIni) { m_strFicheroINI = p_strFichIni; }
    // One INI value (at most 254 characters; "" after a failure) and one
    // INI write (non-zero when written).
    static QString INI_strLeerString(const QString& p_fichero, const QString& p_seccion,
                                     const QString& p_entrada, const QString& p_defecto);
    static int INI_intEscribirString(const QString& p_fichero, const QString& p_seccion,
                                     const QString& p_entrada, const QString& p_valor);

    int ColAlignment(int p_lngCol) const;
    void setColAlignment(int p_lngCol, int p_intAlign);
    // Caption of the record-count frame; the count stands 50 twips after it.
    QString strNumRegistros() const;
    void setStrNumRegistros(const QString& p_strNumRegistros);
    bool VisibleBuscar() const { return m_booVisibleBuscar; }
    void setVisibleBuscar(bool p_booVisibleBuscar);
    bool VisibleOrdenar() const { return m_booVisibleOrdenar; }
    void setVisibleOrdenar(bool p_booVisibleOrdenar);
    bool VisibleImprimir() const { return m_booVisibleImprimir; }
    void setVisibleImprimir(bool p_booVisibleImprimir);
    // Records of the open result.
    int lngNumRegistros() const;
    // Appends the key column names (without keys) to the caller's collection.
    void InicializarColeccionSeleccion(const CollectionPtr& p_colSeleccion) const;
    // Hides a grid column (the selection strip keeps it).
    void OcultarColumna(int p_lngColumna, bool p_booVaciarTextoColumna);

    // ---- Answered by the host before the list goes on
    // Each record entering the page, before its cells are written: the
    // handler may change or replace the row, and the cells show what it holds.
    std::function<void(CollectionPtr& p_colItem)> BeforeShow;
    // The printed listing is about to start.
    std::function<void()> BeforePrint;
    // Key events, with the key passed by reference before the list acts on
    // it: the handler may change the key or cancel it (0). The KeyDown,
    // KeyPress and KeyUp signals then carry what the handler left; a
    // cancelled key raises no signal.
    std::function<void(int& KeyCode, int& Shift)> KeyDownHandler;
    std::function<void(int& KeyAscii)> KeyPressHandler;
    std::function<void(int& KeyCode, int& Shift)> KeyUpHandler;

    // ---- Stored settings
    void InitProperties();
    void ReadProperties(const ListSettings& settings);
    void WriteProperties(ListSettings& settings) const;

    // ---- Search
    // The match test of the search: both texts are trimmed and upper-cased
    // in place; kind 0 any part, 1 the whole field, 2 the start of the field.
    // The result, as decimal text, is greater than 0 for a match.
    static QString intBuscarCadena(QString& p_strBuscada, QString& p_strValor, int p_intCoincidir);
    // The search dialog while it is open.
    frmListaBuscar* frmBuscar() const { return m_frmBuscar; }

    // ---- Column helpers shared with the list's dialogs
    // Type class of a field: 0 text, 1 number, 2 date, 3 amount, 4 percentage.
    int booTipo(const QString& p_strCampo) const;
    // A value written as a literal of a record criterion.
    QString ValidarTipo(const QString& p_strCampo, const QString& p_strValor) const;
    static QString AlinearColumna(const QString& p_strCodigo);
    static bool booEnBlanco(const QString& text);
    static bool booColeccionConElementos(const CollectionPtr& col);
    void HabilitarControlesDependientes(bool flag);

    // ---- State read by the list's dialogs
    QString strNombreLista() const { return m_strNombreLista; }
    int lngAnchoTotal() const { return m_lngAnchoTotal; }
    QString strSufijoIdioma() const { return m_strSufijoIdioma; }
    int intDesplazamientoIdioma() const { return m_intDesplazamientoIdioma; }
    // Records a page holds plus one: the page capacity.
    int lngFilasVisibles() const;

    // ---- Constituent controls
    QTableView* grdLista() const;
    QTableWidget* grdSelec() const { return m_grdSelec; }
    QScrollBar* scbLista() const;
    QToolButton* cmdBuscar() const { return m_cmdBuscar; }
    QToolButton* cmdOrden() const { return m_cmdOrden; }
    QToolButton* cmdImprimirLista() const { return m_cmdImprimirLista; }
    QFrame* fraNumReg() const { return m_fraNumReg; }
    QLabel* lblNReg(int index) const { return m_lblNReg[index == 0 ? 0 : 1]; }

signals:
    // Button: 1 left, 2 right, 4 middle; Shift: 1 shift, 2 control, 4 alt; X and Y in twips.
    void MouseUp(int Button, int Shift, float X, float Y);
    void MouseMove(int Button, int Shift, float X, float Y);
    void MouseDown(int Button, int Shift, float X, float Y);
    // Key codes are the desktop's virtual-key codes.
    void KeyUp(int KeyCode, int Shift);
    void KeyPress(int KeyAscii);
    void KeyDown(int KeyCode, int Shift);
    void DblClick();
    void Click();
    void HScroll();
    void VScroll();
    // A stored setting changed.
    void PropertyChanged(const QString& name);

protected:
    // Toolbar buttons.
    void cmdBuscar_Click();
    void cmdOrden_Click();
    void cmdImprimirLista_Click();

    // The search dialog while it is open; Terminar closes it.
    QPointer<frmListaBuscar> m_frmBuscar;

private:
    // The stored settings, one table (ctrlListaPropiedades.cpp).
    enum class ClaseAjuste;
    struct Propiedad;
    static const std::vector<Propiedad>& propiedades();
    // A record of the page: its row as read, and the texts shown for it.
    struct PageRow {
        int record = 0;
        CollectionPtr fila;
        QStringList texts;
    };

    // Definition
    CollectionPtr colObtenerDefinicion(const QString& p_strNombre, const QString& p_strTabla,
                                       QStringList& keys);
    void PonerCabeceras();
    void refreshColumnTypes();

    // Query and page
    QString strGenerarSelect() const;
    QString strClausulaOrden(const CollectionPtr& colOrden) const;
    ListSnapshotPtr AbrirConsulta(const CollectionPtr& colOrden) const;
    // The read of a result opened part-way: the rest is read in steps while
    // the list waits for the user, and at once as far as an operation needs.
    // Both answer false after a failure of the read, which empties the list.
    bool leerHasta(int registros);
    bool completarLectura();
    void aplicarLectura();
    void falloLectura(const QString& descripcion);
    bool Ordenar(const CollectionPtr& colOrden);
    void MostrarConsulta();
    void CargarElementos(bool p_booMover, const CollectionPtr& p_colOrden);
    void RellenarGrid();
    void mostrarPagina();
    CollectionPtr colDatos(int n);
    QStringList textosFila(int record, const CollectionPtr& row) const;
    QStringList textosRegistro(int record) const;
    const PageRow* filaPagina(int record) const;
    CollectionPtr colVolcarRecordset(const ListSnapshot& snapshot, int lngMaximo) const;
    void DeshabilitarControlLista();
    void HabilitarControlLista();
    void scbLista_Change(int value);
    void mostrarVentana(int first);
    void setScrollBarShown(bool shown);

    // Selection
    void seleccionarRegistro(int record);
    void marcarSeleccionGrid(int record);
    void marcarFilaGrid();
    int filaMarcada() const;
    int columnaMarcada() const;
    void ActivarResaltado();
    void DesactivarResaltado();
    void moverFilaGrid(int row, bool pageAtSpareRow);
    void ActualizarGridSeleccion();
    void InicializarColecciones();
    void RellenarElemento(CollectionPtr& col, int n);
    CollectionPtr colObtenerValoresPosicion(const CollectionPtr& p_colValores) const;
    static bool booColeccionVacia(const CollectionPtr& col);
    void BuscarPosicion(const std::vector<ListSnapshot::Condition>& conditions);

    // Grid events
    void grdLista_KeyDown(QKeyEvent* event);
    void grdLista_KeyUp(QKeyEvent* event);
    void grdLista_MouseDown(QMouseEvent* event);
    void grdLista_MouseMove(QMouseEvent* event);
    void grdLista_MouseUp(QMouseEvent* event);
    void grdLista_DblClick(QMouseEvent* event);
    void grdLista_Scroll(int value);

    // Layout
    void AjustarBarrasDesplazamiento();
    void PonerAyudasBotones();
    void EncuadrarControlLista();
    void aplicarGeometria();
    void aplicarColores();
    int pixels(int twips) const;
    int twips(int pixels) const;
    void marcar(const QString& name);

    // Sort order
    CollectionPtr ObtenerColeccionINI(int n) const;
    CollectionPtr ordenAdmitido(const CollectionPtr& orden) const;
    bool booObtenerCamposVisibles(QTableView* grid, const CollectionPtr& colCampos);
    QString seccionOrden() const;

    // Search
    void frmBuscar_Peticion();
    void Buscar(const QString& p_strTexto, const QString& p_strCampo, int p_intCoincidir,
                bool p_booSiguiente);

    // Printing
    void ImprimirLista(const QString& docName);

    // Failures of the control's own procedures.
    void MostrarError(const QString& procedimiento, const QString& descripcion) const;
    template <class F> bool paso(const char* procedimiento, F&& body);

    // Constituent controls
    ListModel* m_model = nullptr;
    ListView* m_grdLista = nullptr;
    QTableWidget* m_grdSelec = nullptr;
    QWidget* m_toolbar = nullptr;
    QToolButton* m_cmdBuscar = nullptr;
    QToolButton* m_cmdOrden = nullptr;
    QToolButton* m_cmdImprimirLista = nullptr;
    QFrame* m_fraNumReg = nullptr;
    QLabel* m_lblNReg[2] = {nullptr, nullptr};

    // Definition
    CollectionPtr m_Definicion;
    CollectionPtr m_colClaves;
    QString m_strNombreLista;
    int m_lngAnchoTotal = 0;
    QString m_strIdioma = QStringLiteral("CAS");
    QString m_strSufijoIdioma = QStringLiteral("CAS");
    int m_intDesplazamientoIdioma = 0;
    std::vector<int> m_claseColumna;    // type class by grid column
    std::vector<QString> m_tipoColumna; // type code by grid column

    // Query and page
    DatabasePtr m_BDRead;
    DatabasePtr m_BDWrite;
    QString m_strSQLSelect;
    QString m_strSQLWhere;
    CollectionPtr m_colOrden;
    bool m_booOrdenPersistente = false;
    CollectionPtr m_colCamposOrdenables;
    QString m_strFicheroINI;
    ListSnapshotPtr m_snapshot;
    ListReader* m_lectura = nullptr; // steps of the read while the result is incomplete
    PageWindow m_window;
    std::vector<PageRow> m_pagina;
    CollectionPtr m_colFilasPagina;
    int m_lngTotalRegistros = 0;
    bool m_booPaginado = true;
    bool m_booRestaurarPaginado = false;
    bool m_booVacia = false;
    int m_lngFilasGuardadas = 0;
    bool m_booVisibleSelGuardado = false;
    bool m_booVisibleNRegGuardado = false;
    bool m_booScrollBloqueado = false;
    bool m_booPosicionando = false; // the control moves the scroll bar itself
    bool m_booTerminado = false;
    bool m_booMoviendoBarraH = false;
    int m_lngAltoInicial = 0;

    // Selection
    int m_lngFilaSeleccionada = 0;
    int m_lngPosicionEncontrada = 0;
    int m_filaVisual = 0; // page row where the selection was last shown
    // The record whose row the grid marks as current (0 none): the mark
    // stays with the record while the page moves.
    int m_registroMarcado = 0;
    CollectionPtr m_colElementoSeleccionado;
    CollectionPtr m_colElementoSiguiente;
    CollectionPtr m_colElementoAnterior;

    // Host
    QPointer<QWidget> m_objFormulario;
    CollectionPtr m_colControlesDependientes;
    QString m_strCampoClave;
    int m_intIndex = 0;

    // Stored properties
    int m_intSmallChange = 1;
    int m_lngSelectionMode = 0;
    int m_lngScrollBars = 0;
    int m_lngBarrasGrid = 0; // the grid's own scroll-bar setting
    int m_lngRowsHeight = 225;
    int m_intMousePointer = 0;
    int m_intLargeChange = 1;
    int m_lngHighLight = 0;
    quint32 m_colores[6] = {0x8000000E, 0x80000012, 0x80000008, 0x8000000D, 0x8000000F, 0x80000005};
    int m_lngFixedRows = 1;
    int m_lngFixedCols = 0;
    bool m_booEnabled = true;
    int m_lngColsWidth = 750;
    int m_lngWidthLista = 5000;
    int m_lngHeightLista = 1700;
    int m_lngRow = 0;
    int m_lngCol = 0;
    int m_lngColSel = 0;
    int m_lngRowSel = 0;
    int m_lngCols = 0;
    int m_lngRows = 0;
    int m_lngFirstRow = 1;
    int m_lngLastRow = 0;
    bool m_booVisibleSel = true;
    bool m_booVisibleNReg = true;
    bool m_booVisibleBuscar = false;
    bool m_booVisibleOrdenar = false;
    bool m_booVisibleImprimir = false;

    // Printing
    QString m_strTituloImpresion;
    QString m_strSubTituloImpresion;
    QString m_strTituloModelo;
    int m_intTamanoFuenteImpresion = 0;
    int m_lngTipoImpresion = 0;
    CollectionPtr m_colTotalesImpresion;
    std::shared_ptr<ListPrinter> m_impresora;
    std::function<QDateTime()> m_reloj;

    // Search
    QString m_strUltimaBusqueda;
    int m_intUltimoCampo = 0;
    int m_intUltimoCoincidir = 0;
};
