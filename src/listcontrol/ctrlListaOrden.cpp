/*
 * Keeps the list's sort order in memory and a copy of it in an INI file. setOrden stores an order
 * and, when persistence is on, writes its count and each CAMPO_i/ORDEN_i pair under the list's
 * CONF_ section. Orden reads that section back, parses the count with numeroInicial and rebuilds
 * the items. It admits the rebuilt order only if every field matches a definition column and every
 * direction is ASC or DESC; otherwise it falls back to the in-memory order. cmdOrden_Click drives
 * the sort dialog: it collects the shown columns, keeps the selected record, then applies the
 * accepted order and returns to that record.
 */
#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListView.h"
#include "components/impl/grid/ListModel.h"

#include "frmListaOrdenar.h"

#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "library/IniFile.h"

#include <QHeaderView>
#include <QTableView>

using namespace ctrlListaComun;

// ---------------------------------------------------------------- sort order

QString ctrlLista::INI_strLeerString(const QString& p_fichero, const QString& p_seccion,
                                     const QString& p_entrada, const QString& p_defecto) {
    // Values are cut to 254 characters. Any exception yields an empty text, not p_defecto.
    try {
        return IniFile::read(p_fichero, p_seccion, p_entrada, p_defecto).left(254);
    } catch (...) {
        return QString();
    }
}

int ctrlLista::INI_intEscribirString(const QString& p_fichero, const QString& p_seccion,
                                     const QString& p_entrada, const QString& p_valor) {
    try {
        // Returns 1 when the write succeeds, and 0 when it fails or throws.
        return IniFile::write(p_fichero, p_seccion, p_entrada, p_valor) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

QString ctrlLista::seccionOrden() const {
    // Example: a list named CLIENTES keeps its order in the section CONF_CLIENTES.
    return QStringLiteral("CONF_") + m_strNombreLista;
}

namespace {
// The leading number of a text (blanks before it skipped), rounded half to
// even; 0 when the text starts with none. False when it is beyond 16 bits.
bool numeroInicial(const QString& texto, int& n) {
    // Traces: "  12.5x" gives 12, "-3.5" gives -4 (half to even), and "abc" or a bare "-" give 0
    // with true. "40000" gives false. Only ASCII digits and one point are taken, and n is left
    // untouched when false is returned.
    qsizetype i = 0;
    while (i < texto.size() && (texto[i] == QLatin1Char(' ') || texto[i] == QLatin1Char('\t')))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+')))
        negativo = texto[i++] == QLatin1Char('-');
    QString numero;
    while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128)
        numero += texto[i++];
    if (i < texto.size() && texto[i] == QLatin1Char('.')) {
        numero += texto[i++];
        while (i < texto.size() && texto[i].isDigit() && texto[i].unicode() < 128)
            numero += texto[i++];
    }
    Currency valor;
    if (numero.isEmpty() || numero == QLatin1String(".") || !Currency::tryFromPlainText(numero, valor)) {
        // Text that Currency cannot read yields 0 while it is at most 15 characters long, and
        // false beyond that.
        if (numero.size() > 15) return false;
        n = 0;
        return true;
    }
    const std::int64_t entero = (negativo ? -valor : valor).toIntegerHalfEven();
    if (entero < -32768 || entero > 32767) return false;
    n = static_cast<int>(entero);
    return true;
}
} // namespace

CollectionPtr ctrlLista::ObtenerColeccionINI(int n) const {
    // An n of zero or less gives an empty collection. A blank CAMPO_i is skipped, and a blank
    // ORDEN_i means ASC.
    auto orden = std::make_shared<Collection>();
    for (int i = 1; i <= n; ++i) {
        try {
            const QString campo = INI_strLeerString(m_strFicheroINI, seccionOrden(),
                                                    QStringLiteral("CAMPO_%1").arg(i), QString());
            if (booEnBlanco(campo)) continue;
            QString tipo = INI_strLeerString(m_strFicheroINI, seccionOrden(),
                                             QStringLiteral("ORDEN_%1").arg(i), QString());
            if (booEnBlanco(tipo)) tipo = QStringLiteral("ASC");
            // A throwaway clsControlLista adds each item to the shared collection. An item that
            // throws is reported, and the loop goes on with the next one.
            clsControlLista().booEstablecerOrden(campo, orden, tipo);
        } catch (...) {
            MostrarError(QStringLiteral("ObtenerColeccionINI"), describeException(std::current_exception()));
        }
    }
    return orden;
}

// A stored order as the list can use it: every field one of the list's
// columns (spelt as its definition spells it) and every direction ASC or
// DESC; none when any item is not. A hand-edited or outdated INI file thus
// never reaches the query nor empties the list.
CollectionPtr ctrlLista::ordenAdmitido(const CollectionPtr& orden) const {
    if (!orden || !m_Definicion) return nullptr;
    auto admitido = std::make_shared<Collection>();
    // Each item holds the field at position 1 and the direction at position 2. Example: a stored
    // "nombre" with " desc", against a column whose origin is NOMBRE, is admitted as NOMBRE with
    // DESC. An empty stored order gives an empty, non-null collection.
    for (const auto& entry : orden->entries()) {
        const auto item = entry->value.as<Collection>();
        const QString campo = trimBlanks(item->item(1).toText());
        const QString tipo = trimBlanks(item->item(2).toText()).toUpper();
        if (tipo != QLatin1String("ASC") && tipo != QLatin1String("DESC")) return nullptr;
        QString definido;
        for (const auto& d : m_Definicion->entries()) {
            const QString origen = d->value.as<clsControlLista>()->strOrigenDato();
            if (!booEnBlanco(origen) && origen.compare(campo, Qt::CaseInsensitive) == 0) {
                definido = origen;
                break;
            }
        }
        if (definido.isEmpty()) return nullptr;
        if (!clsControlLista().booEstablecerOrden(definido, admitido, tipo)) return nullptr;
    }
    return admitido;
}

CollectionPtr ctrlLista::Orden() const {
    try {
        if (booEnBlanco(m_strFicheroINI)) {
            msgBox(kSinFicheroINI, Msg::Exclamation, QStringLiteral("CtrlLista"));
            return nullptr;
        }
        const QString numero =
            INI_strLeerString(m_strFicheroINI, seccionOrden(), kNumeroCampos, QStringLiteral("0"));
        // An exact "0" is also the default passed when reading the count, so a missing count means
        // no stored order. In that case, as for an unreadable count or a rejected stored order,
        // the in-memory order is returned.
        if (numero == QLatin1String("0")) return m_colOrden;
        int n = 0;
        if (!numeroInicial(numero, n)) return m_colOrden;
        const CollectionPtr guardado = ordenAdmitido(ObtenerColeccionINI(n));
        return guardado ? guardado : m_colOrden;
    } catch (...) {
        return m_colOrden;
    }
}

void ctrlLista::setOrden(const CollectionPtr& p_colOrden) {
    // The in-memory order is replaced first, so it changes even when the INI file is missing or
    // persistence is off.
    m_colOrden = p_colOrden;
    try {
        if (booEnBlanco(m_strFicheroINI)) {
            msgBox(kSinFicheroINI, Msg::Exclamation, QStringLiteral("CtrlLista"));
            return;
        }
        if (!m_booOrdenPersistente) return;
        const QString seccion = seccionOrden();
        if (!booColeccionConElementos(p_colOrden)) {
            // An empty order writes only a count of 0. Older CAMPO_i/ORDEN_i entries stay in the
            // file but are no longer read, since reading is bounded by the count.
            INI_intEscribirString(m_strFicheroINI, seccion, kNumeroCampos, QStringLiteral("0"));
            return;
        }
        INI_intEscribirString(m_strFicheroINI, seccion, kNumeroCampos, QString::number(p_colOrden->count()));
        for (int i = 1; i <= p_colOrden->count(); ++i) {
            try {
                // A failing item is skipped silently; the count already written is left as it is.
                const auto item = p_colOrden->objectAt<Collection>(i);
                INI_intEscribirString(m_strFicheroINI, seccion, QStringLiteral("CAMPO_%1").arg(i),
                                      item->item(1).toText());
                INI_intEscribirString(m_strFicheroINI, seccion, QStringLiteral("ORDEN_%1").arg(i),
                                      item->item(2).toText());
            } catch (...) {
            }
        }
    } catch (...) {
    }
}

bool ctrlLista::booEstablecerOrden(const QString& p_strCampo, const CollectionPtr& p_colOrden,
                                   const QString& p_strTipoOrden) {
    try {
        if (booEnBlanco(m_strFicheroINI)) {
            msgBox(kSinFicheroINI, Msg::Exclamation, QStringLiteral("CtrlLista"));
            return false;
        }
        // A list named in "CONFIGURACIONLISTAS" takes no default order.
        if (!booEnBlanco(INI_strLeerString(m_strFicheroINI, QStringLiteral("CONFIGURACIONLISTAS"),
                                           m_strNombreLista, QString())))
            return false;
        // A null collection starts a new order. The field is added through clsControlLista, and
        // setOrden writes the result to the file only if m_booOrdenPersistente is set.
        const CollectionPtr orden = p_colOrden ? p_colOrden : std::make_shared<Collection>();
        if (!clsControlLista().booEstablecerOrden(p_strCampo, orden, p_strTipoOrden)) return false;
        setOrden(orden);
        return true;
    } catch (...) {
        MostrarError(QStringLiteral("booEstablecerOrden"), describeException(std::current_exception()));
        return false;
    }
}

// The captions of the grid's shown columns, each keyed "K_" + its column,
// so that the sort dialog offers exactly these columns.
bool ctrlLista::booObtenerCamposVisibles(QTableView* grid, const CollectionPtr& colCampos) {
    bool ok = true;
    // m_booPosicionando is held true across the loop. Each column's failure is caught inside the
    // loop, so a failing column does not leave the flag set.
    m_booPosicionando = true;
    for (int c = 0; c < m_lngCols; ++c) {
        try {
            if (!grid || !colCampos) sinObjeto();
            const QString cabecera = m_model->header(c);
            // Only columns wider than zero and with a caption are offered; for example, column 3
            // is keyed K_3. The result is false when any column failed.
            if (grid->horizontalHeader()->sectionSize(c) > 0 && !cabecera.isEmpty())
                colCampos->add(Value(cabecera), QStringLiteral("K_") + QString::number(c));
        } catch (...) {
            ok = false;
            msgBox(describeException(std::current_exception()), Msg::Information,
                   QStringLiteral("Obtener Campos Visibles"));
        }
    }
    m_booPosicionando = false;
    return ok;
}

void ctrlLista::cmdOrden_Click() {
    try {
        frmListaOrdenar dialogo(this);
        m_colCamposOrdenables = std::make_shared<Collection>();
        // Persistence is turned on here, so setOrden writes the order accepted in the dialog to
        // the INI file.
        m_booOrdenPersistente = true;
        dialogo.intIdioma = m_intDesplazamientoIdioma;
        dialogo.colDefinicion = m_Definicion;
        dialogo.CamposOrdenables = m_colCamposOrdenables;
        const CollectionPtr actual = Orden();
        if (booColeccionConElementos(actual)) {
            dialogo.Orden = actual;
            dialogo.booOrdenEstablecido = true;
        }
        // The record selected now is the one to come back to in the new order.
        auto seleccionado = std::make_shared<Collection>();
        // The items are copied rather than shared, so later changes to m_colElementoSeleccionado
        // do not alter the record to return to.
        if (m_colElementoSeleccionado) m_colElementoSeleccionado->copyItemsTo(*seleccionado);
        const int fila = m_lngFilaSeleccionada;
        booObtenerCamposVisibles(m_grdLista, m_colCamposOrdenables);
        dialogo.exec();
        // The previous row is selected again whether or not the dialog was accepted, as long as it
        // is still on screen.
        if (fila > 0 && m_window.isShown(fila)) seleccionarRegistro(fila);
        if (!dialogo.booAceptar) return;
        setOrden(dialogo.Orden);
        // The order is read back through Orden, so what gets applied has passed ordenAdmitido.
        // MostrarConsulta runs only when Ordenar reports success, and any exception ends the click
        // silently.
        if (Ordenar(Orden())) MostrarConsulta();
        Posicionar(seleccionado);
    } catch (...) {
    }
}
