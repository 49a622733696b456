#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListView.h"
#include "clsControlLista.h"
#include "frmListaBuscar.h"

#include "core/Prompts.h"
#include "core/Text.h"

#include <QDate>
#include <QHeaderView>
#include <QLineEdit>

using namespace ctrlListaComun;

// ---------------------------------------------------------------- search

QString ctrlLista::intBuscarCadena(QString& p_strBuscada, QString& p_strValor, int p_intCoincidir) {
    try {
        p_strBuscada = trimBlanks(p_strBuscada).toUpper();
        p_strValor = trimBlanks(p_strValor).toUpper();
        switch (p_intCoincidir) {
        case 0:
            if (p_strValor.isEmpty()) return QStringLiteral("0");
            return QString::number(p_strValor.indexOf(p_strBuscada, 0, Qt::CaseInsensitive) + 1);
        case 1:
            return p_strValor == p_strBuscada ? QStringLiteral("1") : QStringLiteral("0");
        case 2:
            return !p_strValor.isEmpty() && p_strValor.indexOf(p_strBuscada, 0, Qt::CaseInsensitive) == 0
                       ? QStringLiteral("1")
                       : QStringLiteral("0");
        default:
            return QStringLiteral("0");
        }
    } catch (...) {
        msgBox(describeException(std::current_exception()) +
                   QStringLiteral("\nen ctrlLista.intBuscarCadena.\n"),
               Msg::Information, QStringLiteral("Error"));
        return QStringLiteral("0");
    }
}

void ctrlLista::cmdBuscar_Click() {
    try {
        // The dialog is modal: while it is open the button cannot be pressed again.
        if (m_frmBuscar) return;
        auto* dialogo = new frmListaBuscar(this);
        dialogo->strTextoBusqueda = m_strUltimaBusqueda;
        dialogo->intIndexCampo = m_intUltimoCampo;
        dialogo->intIndexCoincidir = m_intUltimoCoincidir;
        dialogo->colCampos = m_Definicion;
        for (int c = 1; c < m_lngCols; ++c)
            if (m_grdLista->horizontalHeader()->sectionSize(c) <= 0) dialogo->colCamposOcultos << c - 1;
        dialogo->intIdioma = m_intDesplazamientoIdioma;
        m_lngPosicionEncontrada = 0;
        dialogo->Form_Load();
        connect(dialogo, &frmListaBuscar::peticion, this, &ctrlLista::frmBuscar_Peticion);
        m_frmBuscar = dialogo;
        dialogo->show();
    } catch (...) {
    }
}

// The dialog asked for a search or for its close.
void ctrlLista::frmBuscar_Peticion() {
    frmListaBuscar* dialogo = m_frmBuscar;
    if (!dialogo) return;
    try {
        const int estado = dialogo->Estado;
        // Kept trimmed and upper-cased, and so shown the next time.
        m_strUltimaBusqueda = trimBlanks(dialogo->strTextoBusqueda).toUpper();
        m_intUltimoCampo = dialogo->intIndexCampo;
        m_intUltimoCoincidir = dialogo->intIndexCoincidir;
        if (estado == frmListaBuscar::kCerrar) {
            m_frmBuscar = nullptr;
            dialogo->hide();
            dialogo->deleteLater();
            return;
        }
        if (estado != frmListaBuscar::kBuscarPrimero && estado != frmListaBuscar::kBuscarSiguiente) return;
        QString campo;
        if (m_Definicion && m_intUltimoCampo >= 0 && m_intUltimoCampo < m_Definicion->count())
            campo = m_Definicion->objectAt<clsControlLista>(m_intUltimoCampo + 1)->strOrigenDato();
        Buscar(m_strUltimaBusqueda, campo, m_intUltimoCoincidir, estado == frmListaBuscar::kBuscarSiguiente);
        dialogo->Estado = frmListaBuscar::kEsperando;
        dialogo->activateWindow();
        dialogo->txtBuscar->setFocus();
    } catch (...) {
    }
}

namespace {
// A cell as the search reads it: numbers with a decimal comma, dates as
// day/month/year, texts as they are.
QString textoParaBuscar(QStringView celda, int clase) {
    QString texto = celda.toString();
    if (clase == 1 || clase == 3 || clase == 4) {
        texto.replace(QLatin1Char('.'), QLatin1Char(','));
    } else if (clase == 2) {
        const QDate fecha = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
        if (fecha.isValid() && texto.size() == 10) texto = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return texto;
}
} // namespace

// Looks for the text in one column of every record of the list, in the list's
// order: from the first record, or for the next match from the record after
// the selected one (which is the last match while the dialog is open). The
// record found is selected and shown at the top of the page; nothing found
// changes nothing.
void ctrlLista::Buscar(const QString& p_strTexto, const QString& p_strCampo, int p_intCoincidir,
                       bool p_booSiguiente) {
    try {
        if (!m_snapshot || !completarLectura()) return;
        const int campo = m_snapshot->fieldIndex(p_strCampo);
        if (campo < 0) throw RuntimeError(QStringLiteral("Elemento no encontrado en esta colección"), 3265);
        const int clase = booTipo(p_strCampo);
        const int total = m_snapshot->recordCount();
        int desde = p_booSiguiente ? std::max(m_lngFilaSeleccionada, 0) : 0;
        for (int r = desde; r < total; ++r) {
            QString buscada = p_strTexto;
            QString valor =
                m_snapshot->isNull(r, campo) ? QString() : textoParaBuscar(m_snapshot->text(r, campo), clase);
            if (intBuscarCadena(buscada, valor, p_intCoincidir).toInt() <= 0) continue;
            const int registro = r + 1;
            m_lngPosicionEncontrada = r;
            m_window.placeFor(registro, 0);
            mostrarVentana(m_window.first());
            seleccionarRegistro(registro);
            return;
        }
    } catch (...) {
        MostrarError(QStringLiteral("Buscar"), describeException(std::current_exception()));
    }
}
