#include "GestorPresentacionesImpl.h"

#include "components/impl/iva/NoImplementada.h"
#include "core/ErrorTrap.h"
#include "core/Geometry.h"
#include "core/MessageTitles.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kPantalla = QStringLiteral("F_PRESENTACIONES");
// The list's least width, and what a window manager's frame takes on each side.
constexpr int kAnchoMinimo = 860;
constexpr int kMarcoVentana = 4;

// The columns of a row handed to the filing object, in the view's order.
// The amounts behind the result go with the row too: the filing compares
// them with the return stored under the row's key.
const char* const kColumnas[] = {
    "NIF",       "NOMBRE",    "EJERCICIO", "PERIODO",        "MODELO",         "SECUENCIA",
    "TIPO_RDO",  "DES_CAS",   "DES_EUS",   "INT_DEM",        "VAR_VAL",        "ENTIDAD",
    "SUCURSAL",  "DC",        "CUENTA",    "FORMA_PAGO_CAS", "FORMA_PAGO_EUS", "DEVENGADO",
    "DEDUCIBLE", "RESULTADO", "INGRESAR",  "COMPENSAR",      "DEVOLVER"};

// Shown only: the result in words.
const char* const kColumnasVista[] = {"RDO_CAS", "RDO_EUS"};

QString columnasSelect() {
    QStringList c;
    for (const char* n : kColumnas)
        c << QString::fromLatin1(n);
    for (const char* n : kColumnasVista)
        c << QString::fromLatin1(n);
    return c.join(QStringLiteral(", "));
}

// A list column shown: the definition's field and caption.
struct ColumnaLista {
    QString strCampo;
    QString strTitulo;
    int lngAncho;
    Qt::Alignment alineacion;
};

std::vector<ColumnaLista> columnasLista(Database& bd, const QString& strLista, const QString& strIdioma) {
    const QueryResult r =
        bd.query(QStringLiteral("SELECT dgOrigenDato, dgTextoCAS, dgTextoEUS, dgAncho, dgAlineacion "
                                "FROM DefGListas WHERE dgNombre = ? ORDER BY dgPosicion"),
                 {Value(strLista)});
    if (r.rows.empty()) throw RuntimeError(QStringLiteral("La lista %1 no está definida.").arg(strLista));
    std::vector<ColumnaLista> columnas;
    const bool eus = basqueWhenE(strIdioma);
    for (const auto& f : r.rows) {
        ColumnaLista c;
        c.strCampo = f[0].toText().toUpper();
        c.strTitulo = eus ? f[2].toText() : f[1].toText();
        c.lngAncho = f[3].toText().toInt();
        // The form of the other language is hidden.
        if (c.strCampo.endsWith(eus ? QStringLiteral("_CAS") : QStringLiteral("_EUS"))) c.lngAncho = 0;
        const QString a = f[4].toText();
        c.alineacion = a == QLatin1String("C")   ? Qt::AlignCenter
                       : a == QLatin1String("D") ? Qt::AlignRight | Qt::AlignVCenter
                                                 : Qt::AlignLeft | Qt::AlignVCenter;
        columnas.push_back(c);
    }
    return columnas;
}

} // namespace

// ---- The filing list

FrmListaPresentaciones::FrmListaPresentaciones(GestorPresentacionesImpl& componente, QWidget* propietario)
    : QDialog(propietario), m_componente(componente) {
    const auto& t = componente.textos();
    setObjectName(kPantalla);
    setWindowTitle(componente.strTitulo.isEmpty() ? t.strTitulo(kPantalla) : componente.strTitulo);
    // The main window is disabled while the list is open.
    setWindowModality(Qt::ApplicationModal);
    auto* caja = new QVBoxLayout(this);
    auto* lbl = new QLabel(t.strTexto(kPantalla, QStringLiteral("lblTitulo")), this);
    lbl->setObjectName(QStringLiteral("lblTitulo"));
    caja->addWidget(lbl);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdLista"));
    m_modelo = new QStandardItemModel(this);
    m_grid->setModel(m_modelo);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setMinimumSize(kAnchoMinimo, 360);
    caja->addWidget(m_grid);
    auto* fila = new QHBoxLayout();
    fila->addStretch();
    for (int i = 0; i < 4; ++i) {
        m_cmd[i] = new QPushButton(t.strTexto(kPantalla, QStringLiteral("Cmd"), i), this);
        m_cmd[i]->setObjectName(QStringLiteral("Cmd_%1").arg(i));
        m_cmd[i]->setAutoDefault(false);
        fila->addWidget(m_cmd[i]);
    }
    caja->addLayout(fila);
    // The window takes the size its list and buttons need and keeps it, as
    // the program's other dialogs do: no resizing edge under the buttons.
    caja->setSizeConstraint(QLayout::SetFixedSize);
    connect(m_cmd[0], &QPushButton::clicked, this, [this] { Presentar(QStringLiteral("I")); });
    connect(m_cmd[1], &QPushButton::clicked, this, [this] { Presentar(QStringLiteral("P")); });
    connect(m_cmd[2], &QPushButton::clicked, this, [this] { FormaPago(); });
    connect(m_cmd[3], &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ActualizarBotones(); });
}

void FrmListaPresentaciones::Cargar() {
    const auto columnas =
        columnasLista(m_componente.bdLectura(), m_componente.strLista, m_componente.strIdioma);
    m_modelo->clear();
    m_filas.clear();
    const QueryResult r = m_componente.bdEscritura().query(
        QStringLiteral("SELECT %1 FROM LST03 ORDER BY NIF, EJERCICIO, MODELO, PERIODO, SECUENCIA")
            .arg(columnasSelect()));
    QStringList titulos;
    for (const auto& c : columnas)
        titulos << c.strTitulo;
    m_modelo->setHorizontalHeaderLabels(titulos);
    const int lngFila = static_cast<int>(std::size(kColumnas));
    for (const auto& f : r.rows) {
        // The row handed to the filing object holds the list's columns; the
        // cells may show the others too.
        auto fila = std::make_shared<Collection>();
        QHash<QString, QString> valores;
        for (int i = 0; i < r.columns.size(); ++i) {
            valores.insert(r.columns[i].toUpper(), f[i].toText());
            if (i < lngFila) fila->add(Value(f[i].toText()), r.columns[i].toUpper());
        }
        QList<QStandardItem*> celdas;
        for (const auto& c : columnas) {
            auto* celda = new QStandardItem(valores.value(c.strCampo));
            celda->setTextAlignment(c.alineacion);
            celdas << celda;
        }
        m_modelo->appendRow(celdas);
        m_filas.push_back(fila);
    }
    for (int i = 0; i < static_cast<int>(columnas.size()); ++i) {
        m_grid->setColumnHidden(i, columnas[i].lngAncho == 0);
        if (columnas[i].lngAncho == 0) continue;
        // A column is never narrower than its widest text (a whole NIF, a
        // Basque result): nothing the list shows is cut.
        m_grid->resizeColumnToContents(i);
        m_grid->setColumnWidth(i, std::max(m_grid->columnWidth(i), twipsToPixels(columnas[i].lngAncho)));
    }
    // The window is as wide as the columns, as far as the screen allows: the
    // whole available width less the window's margins and frame, so that on
    // a screen of 1280 pixels every title shows whole without scrolling.
    int ancho = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < static_cast<int>(columnas.size()); ++i)
        if (!m_grid->isColumnHidden(i)) ancho += m_grid->columnWidth(i);
    const QScreen* pantalla = screen();
    const QMargins margenes = layout()->contentsMargins();
    const int maximo = pantalla ? pantalla->availableGeometry().width() - margenes.left() - margenes.right() -
                                      2 * kMarcoVentana
                                : ancho;
    m_grid->setMinimumWidth(std::clamp(ancho, kAnchoMinimo, std::max(kAnchoMinimo, maximo)));
    ActualizarBotones();
}

CollectionPtr FrmListaPresentaciones::colSeleccion() const {
    auto seleccion = std::make_shared<Collection>();
    QList<int> filas;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        filas << i.row();
    std::sort(filas.begin(), filas.end());
    for (int f : filas)
        seleccion->add(Value(m_filas[static_cast<size_t>(f)]));
    return seleccion;
}

void FrmListaPresentaciones::ActualizarBotones() {
    const int n = static_cast<int>(m_grid->selectionModel()->selectedRows().size());
    m_cmd[0]->setEnabled(n > 0);
    m_cmd[1]->setEnabled(n > 0);
    m_cmd[2]->setEnabled(n == 1);
}

// Validation first, then the run; a failure of either is shown titled with
// the list and the list stays open. The check's findings come as the
// editor's do: a refusal as errors, warnings asked (No the default), a No
// filing nothing; all the findings of the selection in one box (that
// scrolls when they are many).
void FrmListaPresentaciones::Presentar(const QString& strTipo) {
    IPresentacionCallbacks* objeto = m_componente.objPresentacion;
    if (!objeto) return;
    const CollectionPtr seleccion = colSeleccion();
    if (seleccion->isEmpty()) return;
    bool refrescar = false;
    // No second run can start while one is going on.
    setEnabled(false);
    trappedVoid(windowTitle(), [&] {
        Collection errores;
        const bool valida = objeto->booValidarSeleccion(*seleccion, strTipo, errores);
        if (!errores.isEmpty()) {
            QStringList textos;
            for (const auto& e : errores.entries())
                textos << e->value.toText();
            const QString texto = textos.join(QLatin1Char('\n'));
            const QString& idioma = m_componente.strIdioma;
            // A refusal looks like one; the warnings ask whether to file,
            // and Enter alone files nothing.
            if (!valida)
                msgBox(texto, Msg::Critical, errorListTitle(idioma));
            else if (msgBox(texto, Msg::YesNo + Msg::Question + Msg::DefaultButton2,
                            warningListTitle(idioma)) != Msg::Yes)
                return;
        }
        if (!valida) return;
        GestorPresentaciones* yo = &m_componente;
        objeto->booRealizarPresentacion(*seleccion, strTipo, refrescar, yo);
    });
    m_componente.CerrarProgreso();
    setEnabled(true);
    if (refrescar) trappedVoid(windowTitle(), [&] { Cargar(); });
    // The run's windows took the activation; the list takes it back, so its
    // access keys answer again.
    activateWindow();
    m_grid->setFocus();
}

void FrmListaPresentaciones::FormaPago() {
    IPresentacionCallbacks* objeto = m_componente.objPresentacion;
    const CollectionPtr seleccion = colSeleccion();
    if (!objeto || seleccion->count() != 1) return;
    bool cambiada = false;
    trappedVoid(windowTitle(), [&] {
        auto fila = seleccion->objectAt<Collection>(1);
        cambiada = objeto->booModificarFormaPago(&m_componente, *fila);
    });
    if (cambiada) trappedVoid(windowTitle(), [&] { Cargar(); });
}

// ---- The component

GestorPresentacionesImpl::~GestorPresentacionesImpl() {
    Cerrar();
}

void GestorPresentacionesImpl::ComprobarAbierto() const {
    if (!m_bdEscritura.isOpen())
        throw RuntimeError(textFor(strIdioma,
                                   QStringLiteral("El componente de presentación no está abierto."),
                                   QStringLiteral("Aurkezpen osagaia ez dago irekita.")));
}

bool GestorPresentacionesImpl::booAbrir(const QString& strBDLectura) {
    Cerrar();
    try {
        if (!QFileInfo::exists(strBDLectura) || !QFileInfo::exists(strBDEscritura)) return false;
        m_bdLectura.open(strBDLectura, Database::OpenMode::ReadOnly);
        m_bdEscritura.open(strBDEscritura, Database::OpenMode::ReadWrite);
        m_textos.Cargar(m_bdLectura, strIdioma);
        return true;
    } catch (const RuntimeError&) {
        Cerrar();
        return false;
    }
}

void GestorPresentacionesImpl::MostrarLista() {
    ComprobarAbierto();
    if (strLista.compare(QStringLiteral("LST03"), Qt::CaseInsensitive) != 0)
        throw RuntimeError(QStringLiteral("La lista %1 no es una lista de presentación.").arg(strLista));
    // A window of its own: the main window is disabled meanwhile, and a
    // disabled parent would disable the list too.
    FrmListaPresentaciones frm(*this, nullptr);
    m_lista = &frm;
    frm.Cargar();
    frm.exec();
    m_lista = nullptr;
    // The run's windows end with the list they were shown over.
    CerrarProgreso();
    m_progreso.reset();
}

void GestorPresentacionesImpl::Cerrar() {
    if (m_lista) m_lista->reject();
    CerrarProgreso();
    m_progreso.reset();
    m_mensajes.reset();
    m_bdLectura.close();
    m_bdEscritura.close();
}

void GestorPresentacionesImpl::CerrarProgreso() {
    if (m_progreso) m_progreso->Descargar(true);
}

void GestorPresentacionesImpl::FinalizarLista(bool& booResultado) {
    // The run is over: its windows go; the list refreshes when the run says so.
    CerrarProgreso();
    booResultado = true;
}

QWidget* GestorPresentacionesImpl::frmPropietario() const {
    if (m_lista) return m_lista;
    return QApplication::activeWindow();
}

// The component alone owns the progress window: it is no Qt child of the
// list (a window that closes and goes before the component does), only
// placed over it while it is shown.
VentanaProgreso* GestorPresentacionesImpl::objProgreso() {
    if (!m_progreso) m_progreso = std::make_unique<VentanaProgresoImpl>(m_textos, nullptr);
    return m_progreso.get();
}

void GestorPresentacionesImpl::MostrarProgreso() {
    objProgreso();
    m_progreso->Mostrar(frmPropietario());
}

ListaMensajes* GestorPresentacionesImpl::objListaMensajes() {
    if (!m_mensajes) m_mensajes = std::make_unique<ListaMensajesImpl>(m_textos);
    return m_mensajes.get();
}

void GestorPresentacionesImpl::MostrarDialogoParametros() {
    auto& f = servicios.DialogoParametros;
    if (!f) noImplementada(QStringLiteral("GestorPresentaciones.MostrarDialogoParametros"), strIdioma);
    f(*this, frmPropietario());
}

void GestorPresentacionesImpl::MostrarDatosBancarios(VentanaProgreso*& objVentana) {
    auto& f = servicios.DatosBancarios;
    if (!f) noImplementada(QStringLiteral("GestorPresentaciones.MostrarDatosBancarios"), strIdioma);
    f(*this, frmPropietario());
    objVentana = m_progreso.get();
}

void GestorPresentacionesImpl::MostrarFormaPago() {
    auto& f = servicios.FormaPago;
    if (!f) noImplementada(QStringLiteral("GestorPresentaciones.MostrarFormaPago"), strIdioma);
    f(*this, frmPropietario());
}

void GestorPresentacionesImpl::ElegirFormaPagoConjunta(int lngConEntidad, int lngSinEntidad,
                                                       bool& booCancelar, VentanaProgreso*& objVentana) {
    auto& f = servicios.FormaPagoConjunta;
    if (!f) noImplementada(QStringLiteral("GestorPresentaciones.ElegirFormaPagoConjunta"), strIdioma);
    f(*this, lngConEntidad, lngSinEntidad, booCancelar, frmPropietario());
    objVentana = m_progreso.get();
}

// The component's messages "M_MENSAJE3" ... "M_MENSAJE6": the "GPR" group
// of the reference database, in the component's language.
void GestorPresentacionesImpl::MostrarMensaje(const QString& strClave) {
    ComprobarAbierto();
    static const QRegularExpression kClave(QStringLiteral("^M_MENSAJE([0-9]+)$"));
    const QRegularExpressionMatch m = kClave.match(strClave);
    const QueryResult r =
        m.hasMatch() ? m_bdLectura.query(QStringLiteral("SELECT TXT_CAS, TXT_EUS FROM MENSAJES WHERE GRUPO = "
                                                        "'GPR' AND NUMERO = ?"),
                                         {Value(m.captured(1).toInt())})
                     : QueryResult();
    if (r.rows.empty()) throw RuntimeError(QStringLiteral("El mensaje %1 no existe.").arg(strClave));
    const QString texto = basqueWhenE(strIdioma) ? r.rows[0][1].toText() : r.rows[0][0].toText();
    msgBox(texto, Msg::Information, strTitulo.isEmpty() ? m_textos.strTitulo(kPantalla) : strTitulo);
}

void GestorPresentacionesImpl::MostrarFicheroErrores(const QString& strFichero) {
    VisorFicheroErrores visor(m_textos, strFichero, frmPropietario());
    visor.exec();
}

// The Internet file: the model, the year, the period and whose returns,
// "<model>_<year><type><NN>_<NIF>.TXT", or "_C<count>" for a joint filing.
QString GestorPresentacionesImpl::strNombreFicheroInternet(int intEjercicio, const QString& strTipoPeriodo,
                                                           int intPeriodo, int lngNumero,
                                                           const QString& strNif, const QString& strModelo,
                                                           const QString& strCarpeta) {
    static const QRegularExpression kAlfanumerico(QStringLiteral("^[A-Za-z0-9]+$"));
    const QString nif = trimBlanks(strNif).toUpper();
    const QString modelo = trimBlanks(strModelo);
    const bool tipoValido = strTipoPeriodo == QLatin1String("A") || strTipoPeriodo == QLatin1String("T") ||
                            strTipoPeriodo == QLatin1String("M");
    // The parts become a file name: nothing in them may reach another folder.
    if (!tipoValido || intEjercicio < 0 || intEjercicio > 9999 || intPeriodo < 0 || intPeriodo > 99 ||
        !kAlfanumerico.match(modelo).hasMatch() || (!nif.isEmpty() && !kAlfanumerico.match(nif).hasMatch()) ||
        (nif.isEmpty() && lngNumero < 1))
        throw RuntimeError(textFor(strIdioma,
                                   QStringLiteral("No se puede formar el nombre del fichero de Internet."),
                                   QStringLiteral("Ezin da Interneteko fitxategiaren izena osatu.")));
    const QString quien = nif.isEmpty() ? QStringLiteral("C%1").arg(lngNumero, 3, 10, QLatin1Char('0')) : nif;
    const QString nombre = QStringLiteral("%1_%2%3%4_%5.TXT")
                               .arg(modelo)
                               .arg(intEjercicio, 4, 10, QLatin1Char('0'))
                               .arg(strTipoPeriodo)
                               .arg(intPeriodo, 2, 10, QLatin1Char('0'))
                               .arg(quien);
    return QDir(strCarpeta).filePath(nombre);
}

bool GestorPresentacionesImpl::booValorComun(const QString& strColumna, const Collection& colDatos) const {
    QString primero;
    for (int i = 1; i <= colDatos.count(); ++i) {
        const QString v = trimBlanks(colDatos.objectAt<Collection>(i)->text(strColumna));
        if (i == 1)
            primero = v;
        else if (v != primero)
            return false;
    }
    return true;
}

// The module is one of our programs: started with its path and its
// arguments, never through a shell. It ran when it exited normally with 0.
void GestorPresentacionesImpl::EjecutarModulo(const QString& strPrograma, const QStringList& colArgumentos,
                                              bool& booResultado) {
    booResultado = false;
    QProcess modulo;
    modulo.setProgram(strPrograma);
    modulo.setArguments(colArgumentos);
    modulo.setProcessChannelMode(QProcess::ForwardedChannels);
    modulo.start();
    if (!modulo.waitForStarted(-1))
        throw RuntimeError(textFor(strIdioma,
                                   QStringLiteral("No se ha podido ejecutar el módulo de impresión %1."),
                                   QStringLiteral("Ezin izan da %1 inprimatzeko modulua exekutatu."))
                               .arg(QDir::toNativeSeparators(strPrograma)));
    // The progress window tells that the module is running; the windows keep
    // painting while it runs, and no user input reaches the program meanwhile.
    if (m_progreso && m_progreso->booVisible())
        m_progreso->MostrarModulo(
            m_textos.strTexto(QStringLiteral("F_PROGRESO"), QStringLiteral("lblModulo")));
    if (modulo.state() != QProcess::NotRunning) {
        QEventLoop espera;
        QObject::connect(&modulo, &QProcess::finished, &espera, &QEventLoop::quit);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    }
    booResultado = modulo.exitStatus() == QProcess::NormalExit && modulo.exitCode() == 0;
}

// ---- Factories

std::unique_ptr<GestorPresentaciones> nuevoGestorPresentaciones() {
    return std::make_unique<GestorPresentacionesImpl>();
}
