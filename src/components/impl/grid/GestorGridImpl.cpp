/*
 * Drives a QTableView that lists the rows of one object type. The rows come either from a SQL list
 * table, read in part at first and further on demand, or from an in-memory Origen that is filtered
 * and sorted here. Callers set formats, filters, keys and buttons, call Inicializar to bind the
 * grid, and then call CargarFilas to load. The model's cellText reads from the snapshot m_datos or
 * from the prebuilt texts in m_textosOrigen, while m_lectura goes on reading and reports back
 * through MostrarLeidas and FalloLectura. The selected row, one-based with 0 for none, decides
 * whether the registered buttons are enabled.
 */
#include "GestorGridImpl.h"

#include "components/GrupoControles.h"
#include "components/impl/grid/ListModel.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "library/FuncConversionYColecciones.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

// Field types whose values compare as numbers.
bool booTipoNumerico(const QString& tipo) {
    // Exact, case-sensitive match on four type names.
    return tipo == QLatin1String("ENTERO") || tipo == QLatin1String("IMPORTE") ||
           tipo == QLatin1String("PORCENTAJE") || tipo == QLatin1String("REAL");
}

// Field, column and list names throughout this file are compared through this case folding, so
// case never matters.
QString fold(const QString& s) {
    return s.toCaseFolded();
}

// A value as a number, when it is one.
std::optional<Currency> numero(const Value& v) {
    // A value that is not text goes through toCurrency. Text counts as a number only when it
    // parses after trimming, and "abc" gives nullopt.
    if (!v.isText()) return v.toCurrency();
    Currency c;
    if (Currency::tryFromPlainText(trimBlanks(v.toText()), c)) return c;
    return std::nullopt;
}

// Below zero, zero or above zero as a is below, equal to or above b: numbers
// by value, texts without regard to case.
int comparar(const Value& a, const Value& b, bool numerico) {
    if (numerico) {
        const auto x = numero(a), y = numero(b);
        // Numbers are compared only when both sides parse. Otherwise the comparison falls back to
        // case-insensitive text, so "10" against "abc" sorts as text.
        if (x && y) return *x < *y ? -1 : (*y < *x ? 1 : 0);
    }
    return QString::compare(a.toText(), b.toText(), Qt::CaseInsensitive);
}

// A value of a window's row as the grid shows it: amounts and numbers in the
// screen form, with thousands points, zero as nothing.
QString textoPantalla(const Value& v, bool numerico, int decimales) {
    if (v.isEmpty()) return QString();
    // Empty values show blank, and integers or non-numeric fields show as plain text. Other
    // numbers use the screen format with their decimals clamped to 0..4, so a field with 6
    // decimals shows 4.
    if (!numerico || v.isInteger()) return v.toText();
    return FuncConversionYColecciones::strCurrencyMEM_PAN(
        v.toCurrency(), true, static_cast<std::int16_t>(qBound(0, decimales, 4)), false);
}

} // namespace

// The list model with the marked columns drawn in bold.
class GestorGridImpl::Modelo : public ListModel {
public:
    using ListModel::ListModel;
    // Indexed by zero-based column. A column past its size keeps the list model's font.
    std::vector<bool> marcadas;
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::FontRole && index.isValid() && index.column() < static_cast<int>(marcadas.size()) &&
            marcadas[index.column()]) {
            // One bold font, built on first use and shared by every marked cell.
            static const QFont negrita = [] {
                QFont f;
                f.setBold(true);
                return f;
            }();
            return negrita;
        }
        return ListModel::data(index, role);
    }
};

// Keys that move past the rows read read on first: the End key to the end,
// the moves down a page ahead.
class GestorGridImpl::FiltroTeclas : public QObject {
public:
    explicit FiltroTeclas(GestorGridImpl& grid) : m_grid(grid) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // TeclaPulsada runs before the grid handles the key, so the rows are read before the view
        // moves onto them.
        if (event->type() == QEvent::KeyPress) m_grid.TeclaPulsada(static_cast<QKeyEvent*>(event)->key());
        // The filter only watches: it passes the base result on, so the grid still gets every key.
        return QObject::eventFilter(watched, event);
    }

private:
    GestorGridImpl& m_grid;
};

GestorGridImpl::GestorGridImpl() {
    // Both callbacks capture this object. The destructor stops the read before the object goes
    // away.
    m_lectura.onRead = [this] { MostrarLeidas(); };
    m_lectura.onFailure = [this](const QString& descripcion) { FalloLectura(descripcion); };
}

GestorGridImpl::~GestorGridImpl() {
    // A grid that outlives the component shows nothing more and tells it nothing.
    m_lectura.stop();
    QObject::disconnect(m_seleccion);
    QObject::disconnect(m_cierre);
    if (m_grid && m_modelo) {
        // The model may outlive this component, so its cellText lambda, which captures this, is
        // dropped before the rows are cleared.
        m_modelo->cellText = nullptr;
        m_modelo->setRecordCount(0);
    }
}

void GestorGridImpl::MarcarColumna(int lngColumna) {
    // Columns are one-based. There is no upper check here; AplicarFormato ignores marks past the
    // last column.
    if (lngColumna < 1)
        throw RuntimeError(QStringLiteral("Columna de la rejilla no válida: %1").arg(lngColumna));
    m_marcadas.insert(lngColumna);
    if (m_modelo) AplicarFormato();
}

void GestorGridImpl::AgregarBotonSeleccion(const QString& strGrupo, int intIndice) {
    // Before Inicializar the window is not known yet: the name waits until then.
    if (m_formulario)
        m_botones.push_back(GrupoControles::control<QAbstractButton>(m_formulario, strGrupo, intIndice));
    else
        m_botonesPorNombre.push_back({strGrupo, intIndice});
    // A newly added button takes the current enabled state at once.
    ActualizarBotones();
}

void GestorGridImpl::AgregarBotonSeleccion(QAbstractButton* boton) {
    if (!boton) throw RuntimeError(QStringLiteral("El botón de la rejilla no existe"));
    m_botones.push_back(boton);
    ActualizarBotones();
}

void GestorGridImpl::FormatearColumna(int lngColumna, int lngAncho, int intAlineacion) {
    // The width is in twips, where 0 hides the column, and the alignment is a code from 0 to 9.
    if (lngColumna < 1 || lngAncho < 0 || intAlineacion < 0 || intAlineacion > 9)
        throw RuntimeError(QStringLiteral("Formato de columna no válido: %1, %2, %3")
                               .arg(lngColumna)
                               .arg(lngAncho)
                               .arg(intAlineacion));
    // A later format for the same column replaces the earlier one.
    m_formatos[lngColumna] = {lngAncho, intAlineacion};
    if (m_modelo) AplicarFormato();
}

void GestorGridImpl::AgregarFiltro(const QString& strCampo, const QString& strOperador, const Value& vntValor,
                                   const QString& strDescriptor) {
    // Only these three operators are accepted, because the operator is written into the SQL text
    // and is not passed as a parameter.
    static const QStringList operadores{QStringLiteral("="), QStringLiteral(">="), QStringLiteral("<=")};
    if (!operadores.contains(strOperador))
        throw RuntimeError(QStringLiteral("Operador de filtro no admitido: %1").arg(strOperador));
    if (strCampo.trimmed().isEmpty()) throw RuntimeError(QStringLiteral("Filtro sin campo"));
    // One filter per field, matched by case-insensitive name, so a new filter replaces the old
    // one.
    QuitarFiltro(strCampo);
    m_filtros.push_back({strCampo, strOperador, vntValor, strDescriptor});
}

void GestorGridImpl::QuitarFiltro(const QString& strCampo) {
    // Removing a field that has no filter does nothing.
    std::erase_if(m_filtros, [&](const Filtro& f) { return fold(f.campo) == fold(strCampo); });
}

void GestorGridImpl::AgregarOrigen(const QString& strLista, const QStringList& colClaves, Origen origen) {
    // The origin is used only when Inicializar is later given the same list name.
    if (!origen) throw RuntimeError(QStringLiteral("La lista '%1' no tiene origen de filas").arg(strLista));
    m_strListaOrigen = strLista;
    m_clavesOrigen = colClaves;
    m_origen = std::move(origen);
}

void GestorGridImpl::Inicializar(GestorPantallasPtr objGestorPantallas,
                                 GestorConexionesSQLPtr objGestorConexionesSQL, ConexionBDPtr bd,
                                 GestorObjetosPtr objGestorObjetos, QWidget* formulario,
                                 const QString& strLista, const QString& strObjeto, const QString& strIdioma,
                                 QTableView* grid) {
    // The origin decides which parts are required: the SQL connection manager and the database are
    // needed only without it.
    const bool origen = m_origen && fold(strLista) == fold(m_strListaOrigen);
    if ((!origen && (!objGestorConexionesSQL || !bd)) || !objGestorObjetos || !grid)
        throw RuntimeError(QStringLiteral("La rejilla '%1' no tiene sus componentes").arg(strLista));
    if (!objGestorObjetos->booExisteObjeto(strObjeto))
        throw RuntimeError(QStringLiteral("El objeto '%1' de la rejilla no existe").arg(strObjeto));
    m_pantallas = std::move(objGestorPantallas);
    m_sql = std::move(objGestorConexionesSQL);
    m_bd = std::move(bd);
    m_objetos = std::move(objGestorObjetos);
    m_formulario = formulario;
    m_strLista = strLista;
    m_strObjeto = strObjeto;
    m_strIdioma = strIdioma;

    // The list's columns: each field of the row object, read from the column
    // that stands for it in the list's mapping (its own name when unmapped);
    // the window's rows have the fields themselves.
    m_booOrigen = origen;
    // The table name and column names pass checkedIdentifier before strConsulta quotes them into
    // the SQL.
    m_strTabla = origen ? QString() : Database::checkedIdentifier(m_sql->strTablaLista(strLista));
    m_campos = m_objetos->lstNombresCampos(strObjeto);
    m_columnas.clear();
    m_numericos.clear();
    m_decimales.clear();
    for (const QString& campo : m_campos) {
        const QString d = origen ? QString() : m_sql->strDescriptorCampoLista(strLista, strObjeto, campo);
        m_columnas << Database::checkedIdentifier(d.isEmpty() ? campo : d);
        m_numericos.push_back(booTipoNumerico(m_objetos->strTipoCampo(strObjeto, campo)));
        // m_columnas, m_numericos and m_decimales stay parallel to m_campos, one entry per field
        // at the same index.
        m_decimales.push_back(m_objetos->intDecimalesCampo(strObjeto, campo));
    }
    // The selection key: the list's key columns in the row object's order.
    QSet<QString> claves;
    for (const QString& c : origen ? m_clavesOrigen : m_sql->lstColumnasClaveLista(strLista))
        claves.insert(fold(c));
    m_camposClave.clear();
    for (int i = 0; i < m_columnas.size(); ++i)
        if (claves.contains(fold(m_columnas[i]))) m_camposClave.push_back(i);
    // With an origin every key must be a field, and the call throws otherwise. For a SQL list, key
    // columns that are not among the fields are simply dropped.
    if (origen && m_camposClave.size() != static_cast<size_t>(claves.size()))
        throw RuntimeError(QStringLiteral("Las claves de la lista '%1' no son campos del objeto '%2'")
                               .arg(strLista, strObjeto));

    // With no window given, the grid's window is used, and buttons that were named earlier are
    // resolved there now.
    if (!m_formulario) m_formulario = grid->window();
    for (const auto& [grupo, indice] : m_botonesPorNombre)
        m_botones.push_back(GrupoControles::control<QAbstractButton>(m_formulario, grupo, indice));
    m_botonesPorNombre.clear();

    // Calling Inicializar again on the same grid keeps the current read and snapshot. A different
    // grid drops them.
    if (m_grid != grid) {
        m_lectura.stop();
        m_datos.reset();
    }
    m_filasOrigen.clear();
    m_textosOrigen.clear();
    m_grid = grid;
    // A new model on every call, parented to the grid.
    m_modelo = new Modelo(grid);
    m_modelo->setColumns(static_cast<int>(m_campos.size()));
    // Cells come from the snapshot when there is one, otherwise from the prebuilt origin texts. A
    // row or column out of range gives an empty text.
    m_modelo->cellText = [this](int row, int column) {
        if (m_datos) return m_datos->text(row, column);
        const auto fila = static_cast<size_t>(row);
        return fila < m_textosOrigen.size() ? m_textosOrigen[fila].value(column) : QString();
    };
    grid->setModel(m_modelo);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // The selection is the highlighted row, not the grid's current cell: a
    // grid that gets the focus makes its first row current without
    // highlighting it, and that row is no choice of the user's.
    QObject::disconnect(m_seleccion);
    m_seleccion =
        QObject::connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, grid, [this] {
            // While m_cargando is set, a selection the code makes itself is not taken as the
            // user's choice.
            if (m_cargando) return;
            m_lngSeleccionada = lngFilaMarcada(m_grid);
            ActualizarBotones();
        });
    // A window closed while its rows are read stops the read and lets go of the result.
    QObject::disconnect(m_cierre);
    m_cierre = QObject::connect(grid, &QObject::destroyed, [this] {
        m_lectura.stop();
        m_datos.reset();
        m_filasOrigen.clear();
        m_textosOrigen.clear();
        m_lngSeleccionada = 0;
    });
    // A single filter object serves every grid this component is bound to.
    if (!m_teclas) m_teclas = std::make_unique<FiltroTeclas>(*this);
    grid->installEventFilter(m_teclas.get());
    AplicarFormato();
    ActualizarBotones();
}

void GestorGridImpl::AplicarFormato() {
    if (!m_modelo || !m_grid) return;
    const int columnas = static_cast<int>(m_campos.size());
    // The language used for the titles is recorded, so CargarFilas can tell when they are out of
    // date.
    m_strIdiomaTitulos = m_strIdioma;
    m_modelo->marcadas.assign(columnas, false);
    for (int c : m_marcadas)
        if (c <= columnas) m_modelo->marcadas[c - 1] = true;
    for (int c = 1; c <= columnas; ++c) {
        const QString& campo = m_campos[c - 1];
        m_modelo->setHeader(c - 1, m_objetos->strEtiquetaCampo(m_strObjeto, campo, m_strIdioma));
        const auto f = m_formatos.find(c);
        if (f == m_formatos.end()) continue;
        m_modelo->setAlignment(c - 1, f->second.alineacion);
        // Columns without a stored format keep the view's width and alignment and are never shown
        // again here. A width of 0 hides the column.
        if (f->second.ancho == 0) {
            m_grid->hideColumn(c - 1);
        } else {
            // For example, 1440 twips on a 96 dpi screen give 96 pixels, and 2000 twips give 133
            // after integer division.
            m_grid->showColumn(c - 1);
            // The widths come in twips, 1440 to the inch.
            m_grid->setColumnWidth(c - 1, f->second.ancho * m_grid->logicalDpiX() / 1440);
        }
    }
}

QString GestorGridImpl::strIdioma() const {
    return m_strIdioma;
}
void GestorGridImpl::strIdioma(const QString& strIdioma) {
    // The new language reaches the titles only at the next AplicarFormato, which CargarFilas
    // triggers when the language has changed.
    m_strIdioma = strIdioma;
}

void GestorGridImpl::LimpiarClavesSeleccion() {
    m_claves.clear();
}
void GestorGridImpl::AgregarClaveSeleccion(const Value& vntValor) {
    // Keys are matched by position against the key fields, in the object's field order.
    m_claves.push_back(vntValor);
}

int GestorGridImpl::intColumnaCampo(const QString& strCampo) const {
    // Unknown fields throw, so any filter or sort order that names one fails as well.
    for (int i = 0; i < m_campos.size(); ++i)
        if (fold(m_campos[i]) == fold(strCampo)) return i;
    throw RuntimeError(
        QStringLiteral("El campo '%1' no pertenece a la lista '%2'").arg(strCampo, m_strLista));
}

QString GestorGridImpl::strConsulta(const QStringList& colOrden, std::vector<Value>& parametros) const {
    QStringList donde;
    for (const Filtro& f : m_filtros) {
        // The filter uses the field's mapped column, and a descriptor, when given, takes its
        // place.
        QString columna = m_columnas[intColumnaCampo(f.campo)];
        // A descriptor must name one of the list's columns: it reaches the SQL as it stands.
        if (!f.descriptor.isEmpty()) {
            const auto hallada = std::find_if(m_columnas.begin(), m_columnas.end(), [&](const QString& c) {
                return fold(c) == fold(f.descriptor);
            });
            if (hallada == m_columnas.end())
                throw RuntimeError(QStringLiteral("El descriptor '%1' no es una columna de la lista '%2'")
                                       .arg(f.descriptor, m_strLista));
            columna = *hallada;
        }
        // Only the value goes in as a parameter, in the same order as the ? marks. For example, a
        // filter Importe >= 100 adds a condition on that field's mapped column with >= and a ?,
        // and 100 in parametros.
        donde << QStringLiteral("\"%1\" %2 ?").arg(columna, f.operador);
        parametros.push_back(f.valor);
    }
    QStringList orden;
    for (const QString& campo : colOrden)
        orden << QStringLiteral("\"%1\"").arg(m_columnas[intColumnaCampo(campo)]);
    QStringList seleccion;
    for (const QString& c : m_columnas)
        seleccion << QStringLiteral("\"%1\"").arg(c);
    // Every column is always selected in m_columnas order, so snapshot column c is the field
    // m_campos[c].
    QString sql =
        QStringLiteral("SELECT %1 FROM \"%2\"").arg(seleccion.join(QStringLiteral(", ")), m_strTabla);
    if (!donde.isEmpty()) sql += QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND "));
    if (!orden.isEmpty()) sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));
    return sql;
}

void GestorGridImpl::CargarFilas(const QStringList& colOrden, int& intEstado) {
    if (!m_modelo) {
        // intEstado is set before the throw, so the caller sees the code even though the call
        // throws.
        intEstado = 91;
        throw RuntimeError(QStringLiteral("La rejilla no está inicializada"), 91);
    }
    // A read still pending for the rows shown is dropped with them.
    m_lectura.stop();
    // While the load runs, selectionChanged does not overwrite m_lngSeleccionada.
    m_cargando = true;
    m_lngSeleccionada = 0;
    int fila = 0;
    try {
        m_datos.reset();
        m_filasOrigen.clear();
        m_textosOrigen.clear();
        if (m_booOrigen) {
            LeerOrigen(colOrden);
        } else {
            std::vector<Value> parametros;
            const QString sql = strConsulta(colOrden, parametros);
            // The snapshot opens with only the first intPrimeraLectura rows. m_lectura reads the
            // rest once the load ends.
            m_datos = ListSnapshot::openPartial(m_bd->dbBaseDatos(), sql, intPrimeraLectura(), parametros);
        }
        // Finding the row of the selection key may read the whole result.
        fila = intFilaClave();
    } catch (const RuntimeError& e) {
        m_datos.reset();
        m_filasOrigen.clear();
        m_textosOrigen.clear();
        m_modelo->setRecordCount(0);
        m_cargando = false;
        ActualizarBotones();
        // The error's own number goes out, or -1 when it has none, and the error is then rethrown.
        intEstado = e.number() != 0 ? e.number() : -1;
        throw;
    }
    // The titles follow the language of this load.
    if (m_strIdiomaTitulos != m_strIdioma) AplicarFormato();
    m_modelo->setRecordCount(intFilasLeidas());
    // fila is one-based. 0 means no key row was found, and the selection is cleared.
    if (fila > 0) {
        const QModelIndex i = m_modelo->index(fila - 1, 0);
        m_grid->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
        m_grid->scrollTo(i);
    } else {
        m_grid->selectionModel()->clear();
    }
    m_lngSeleccionada = fila;
    m_cargando = false;
    ActualizarBotones();
    intEstado = 0;
    // The continued read starts only after the first rows are shown. A load from the origin has
    // nothing left to read.
    if (m_datos) m_lectura.start(m_datos);
}

void GestorGridImpl::LeerOrigen(const QStringList& colOrden) {
    std::vector<DataObjectPtr> filas = m_origen();
    auto valor = [&](const DataObjectPtr& fila, int campo) {
        // A null row throws, so a single null row fails the whole load, whether it turns up while
        // filtering, sorting or building the texts.
        if (!fila) throw RuntimeError(QStringLiteral("La lista '%1' ha dado una fila vacía").arg(m_strLista));
        return m_objetos->vntValor(m_strObjeto, m_campos[campo], *fila);
    };
    // The conditions, each on its field (descriptors name the field's own column here).
    for (const Filtro& f : m_filtros) {
        const int campo = intColumnaCampo(f.descriptor.isEmpty() ? f.campo : f.descriptor);
        std::erase_if(filas, [&](const DataObjectPtr& fila) {
            const int c = comparar(valor(fila, campo), f.valor, m_numericos[static_cast<size_t>(campo)]);
            // A row stays when the comparison fits the operator: "=" drops c != 0, ">=" drops c <
            // 0 and "<=" drops c > 0.
            return f.operador == QLatin1String("=")    ? c != 0
                   : f.operador == QLatin1String(">=") ? c < 0
                                                       : c > 0;
        });
    }
    std::vector<int> orden;
    for (const QString& campo : colOrden)
        orden.push_back(intColumnaCampo(campo));
    // All sorting is ascending. The fields count in colOrden order, the first non-zero comparison
    // decides, and stable_sort keeps the origin's order among equal rows.
    std::stable_sort(filas.begin(), filas.end(), [&](const DataObjectPtr& a, const DataObjectPtr& b) {
        for (int campo : orden)
            if (const int c =
                    comparar(valor(a, campo), valor(b, campo), m_numericos[static_cast<size_t>(campo)]))
                return c < 0;
        return false;
    });
    // The screen texts are built once per load, and cellText only reads them.
    for (const DataObjectPtr& fila : filas) {
        QStringList textos;
        for (int c = 0; c < m_campos.size(); ++c)
            textos << textoPantalla(valor(fila, c), m_numericos[static_cast<size_t>(c)],
                                    m_decimales[static_cast<size_t>(c)]);
        m_textosOrigen.push_back(textos);
    }
    // The rows are kept in the same order as their texts, for colFilas and intFilaClave.
    m_filasOrigen = std::move(filas);
}

int GestorGridImpl::intFilasLeidas() const {
    // For a snapshot this counts the rows read so far, not the size of the whole result.
    return m_datos ? m_datos->recordsRead() : static_cast<int>(m_textosOrigen.size());
}

// The first read holds two pages at least, and the rows the view measures
// when a window sizes the columns to their contents right after the load.
int GestorGridImpl::intPrimeraLectura() const {
    // The view measures as many rows as resizeContentsPrecision gives when it sizes to contents.
    // With 20 visible rows and a precision of 1000, the first read asks for max(kFirstRecords, 40,
    // 1000).
    const int medidas = m_grid ? m_grid->horizontalHeader()->resizeContentsPrecision() : 0;
    return std::max({ListReader::kFirstRecords, 2 * intFilasVisibles(), medidas});
}

int GestorGridImpl::intFilasVisibles() const {
    if (!m_grid) return 0;
    // The rows that fit in the viewport plus one partly shown row, so 300 px at 30 px a row gives
    // 11. The max with 1 avoids dividing by zero.
    return m_grid->viewport()->height() / std::max(m_grid->verticalHeader()->defaultSectionSize(), 1) + 1;
}

bool GestorGridImpl::booLeerHasta(int lngFilas) const {
    // The window's rows are all there.
    if (!m_datos) return m_booOrigen;
    // Reading more of the result shows more of it: not a change of what the component answers.
    auto* self = const_cast<GestorGridImpl*>(this);
    return self->m_lectura.readUpTo(m_datos, lngFilas);
}

// The rows read so far join the grid; the view keeps its place and its selection.
void GestorGridImpl::MostrarLeidas() {
    // appendRecords is given the new total of rows read, not just the rows added.
    if (m_datos && m_modelo) m_modelo->appendRecords(m_datos->recordsRead());
}

// The rows read before the failure are not the result: none is shown.
void GestorGridImpl::FalloLectura(const QString& strDescripcion) {
    m_datos.reset();
    // m_cargando is set so that clearing the selection is not taken as the user's choice.
    m_cargando = true;
    if (m_modelo) m_modelo->setRecordCount(0);
    if (m_grid) m_grid->selectionModel()->clear();
    m_cargando = false;
    m_lngSeleccionada = 0;
    ActualizarBotones();
    // The message is in Spanish or in Basque, chosen by spanishWhenC from the language of the
    // titles on screen.
    const bool espanol = spanishWhenC(m_strIdiomaTitulos);
    msgBox((espanol ? QStringLiteral("No se ha podido leer la lista entera; se ha vaciado.")
                    : QStringLiteral("Ezin izan da zerrenda osoa irakurri; hustu egin da.")) +
               QLatin1Char('\n') + strDescripcion,
           Msg::Information, espanol ? QStringLiteral("Error") : QStringLiteral("Akatsa"));
}

void GestorGridImpl::TeclaPulsada(int tecla) {
    // Nothing is done for an origin, for a finished read or for an unbound grid.
    if (!m_datos || m_datos->isComplete() || !m_grid) return;
    if (tecla == Qt::Key_End) {
        // End reads the whole of the rest of the result.
        booLeerHasta(INT32_MAX);
    } else if (tecla == Qt::Key_Down || tecla == Qt::Key_PageDown) {
        const QModelIndex actual = m_grid->currentIndex();
        // Down and PageDown read up to two screens past the current row. Row index 49 with 11
        // visible rows reads up to 72 rows.
        booLeerHasta((actual.isValid() ? actual.row() + 1 : 0) + 2 * intFilasVisibles());
    }
}

int GestorGridImpl::intFilaClave() const {
    // With no keys, or nothing loaded, there is no key row.
    if (m_claves.empty() || (!m_datos && !m_booOrigen)) return 0;
    // Fewer keys than key fields match on the first key fields only. More keys than key fields
    // throw.
    if (m_claves.size() > m_camposClave.size())
        throw RuntimeError(QStringLiteral("La lista '%1' tiene %2 campos clave, no %3")
                               .arg(m_strLista)
                               .arg(m_camposClave.size())
                               .arg(m_claves.size()));
    // For an origin, a linear scan returns the first matching row, one-based.
    if (!m_datos) {
        for (size_t fila = 0; fila < m_filasOrigen.size(); ++fila) {
            bool igual = true;
            for (size_t i = 0; i < m_claves.size() && igual; ++i) {
                const int campo = m_camposClave[i];
                igual = comparar(m_objetos->vntValor(m_strObjeto, m_campos[campo], *m_filasOrigen[fila]),
                                 m_claves[i], m_numericos[static_cast<size_t>(campo)]) == 0;
            }
            if (igual) return static_cast<int>(fila) + 1;
        }
        return 0;
    }
    std::vector<ListSnapshot::Condition> condiciones;
    for (std::size_t i = 0; i < m_claves.size(); ++i) {
        const int campo = m_camposClave[i];
        condiciones.push_back({campo, m_claves[i], m_numericos[campo] ? 3 : 0});
    }
    // A row among those read is the first of the whole result; otherwise the rest is read.
    const int leida = m_datos->findFirstRead(condiciones);
    // When nothing matches and the result is complete, -1 + 1 gives 0.
    if (leida >= 0 || m_datos->isComplete()) return leida + 1;
    // Reading the rest of the result here can take as long as the whole list.
    m_datos->complete();
    return m_datos->findFirst(condiciones) + 1;
}

int GestorGridImpl::lngNumeroFilas() const {
    // Counting rows forces the whole result to be read.
    booLeerHasta(INT32_MAX);
    return intFilasLeidas();
}

int GestorGridImpl::lngFilaSeleccionada() const {
    return m_lngSeleccionada;
}

DataObjectPtr GestorGridImpl::colFilas(int lngFila) const {
    // Reads far enough for the one-based row first. A bad row number throws with error number
    // 3265.
    if (lngFila >= 1) booLeerHasta(lngFila);
    if ((!m_datos && !m_booOrigen) || lngFila < 1 || lngFila > intFilasLeidas())
        throw RuntimeError(QStringLiteral("Elemento no encontrado en esta colección"), 3265);
    // Origin rows go out through copy(). SQL rows are rebuilt as new objects, and null columns are
    // left unassigned.
    if (!m_datos) return m_filasOrigen[static_cast<size_t>(lngFila - 1)]->copy();
    DataObjectPtr fila = m_objetos->objNuevoObjeto(m_strObjeto);
    for (int c = 0; c < m_campos.size(); ++c)
        if (!m_datos->isNull(lngFila - 1, c))
            m_objetos->AsignarValor(m_strObjeto, m_campos[c], m_datos->value(lngFila - 1, c), *fila);
    return fila;
}

void GestorGridImpl::CambiarSeleccion(QTableView* grid, int lngFila) {
    if (grid && grid != m_grid) throw RuntimeError(QStringLiteral("La rejilla no es la de este componente"));
    // A row out of range, or one that cannot be read, becomes 0 and clears the selection.
    const int fila = lngFila >= 1 && booLeerHasta(lngFila) && lngFila <= intFilasLeidas() ? lngFila : 0;
    if (m_grid && fila != m_lngSeleccionada) {
        // Also called from the window while a load selects its row.
        const bool cargando = m_cargando;
        m_cargando = true;
        if (fila > 0)
            m_grid->selectionModel()->setCurrentIndex(m_modelo->index(fila - 1, 0),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        else
            m_grid->selectionModel()->clear();
        // The previous flag is restored rather than cleared, because CargarFilas may be the one
        // running.
        m_cargando = cargando;
    }
    m_lngSeleccionada = fila;
    ActualizarBotones();
}

void GestorGridImpl::ActualizarBotones() {
    // Buttons are enabled only while a row is selected. Buttons already destroyed are skipped
    // through their QPointer.
    const bool hay = m_lngSeleccionada > 0;
    for (const QPointer<QAbstractButton>& b : m_botones)
        if (b) b->setEnabled(hay);
}

// Returns the one-based row of the first selected row, and 0 when there is no grid, no selection
// model or no selection.
int lngFilaMarcada(const QTableView* grid) {
    const QItemSelectionModel* s = grid ? grid->selectionModel() : nullptr;
    if (!s) return 0;
    const QModelIndexList filas = s->selectedRows();
    return filas.isEmpty() ? 0 : filas.first().row() + 1;
}

std::unique_ptr<GestorGrid> nuevoGestorGrid() {
    return std::make_unique<GestorGridImpl>();
}
