#include "F_RESUL3.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {
using Diseno::celda;
using Diseno::LineaCasilla;
using Diseno::Tipo;

const QString kObjeto = QStringLiteral("DEC_331");
// The field of each variable amount, by the index of its list, and the
// field that keeps the code of the text chosen for it.
const QString kVariables[] = {QStringLiteral("VAR1_VAL"), QStringLiteral("VAR2_VAL")};
const QString kTextos[] = {QStringLiteral("VAR1_TXT"), QStringLiteral("VAR2_TXT")};

const Collection& textosVariables() {
    return *varGlobal().colListas->object<Collection>(QStringLiteral("TEXTO_VARIABLE"));
}

// Boxes 39 to 41 and 44 on amount lines; boxes 42 and 43 with the list of
// texts in the caption's place; then the complementary-return tick.
const std::vector<Diseno::FilaDiseno> kDiseno = [] {
    const LineaCasilla arriba[] = {{0, 11, 1, 1}, {1, 12, 2, 2}, {2, 13, 3, 3}}, abajo[] = {{5, 16, 6, 7}};
    auto f = Diseno::lineas(arriba, "fra_0");
    for (int i = 0; i < 2; ++i)
        f.insert(f.end(), {{"cbo", i, Tipo::Combo, "fra_0", celda(3 + i, 0)},
                           {"lblCte", 4 + i, Tipo::Etiqueta, "fra_0", celda(3 + i, 1)},
                           {"txt", 5 + i, Tipo::Caja, "fra_0", celdaImporte(3 + i, 2)}});
    for (const auto& r : Diseno::lineas(abajo, "fra_0"))
        f.push_back(r);
    f.insert(f.end(), {{"Lbl", 21, Tipo::Etiqueta, "fra_0", celda(6, 0, 1, 3)},
                       {"chkAuto", 0, Tipo::Casilla, "fra_0", celda(7, 0, 1, 3)}});
    return f;
}();

using H = EstadosPagina::Hacer;
bool sinDevolucion(const EstadosPagina& e) {
    return e.importe(kObjeto, QStringLiteral("DEV_VNZ")).isZero();
}
} // namespace

F_RESUL3::F_RESUL3(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_RESUL3"), kDiseno, {.lineaAyuda = true}, parent),
      // Without a refund the lists are closed with no text chosen (which
      // empties and locks their amounts); with one, they are open.
      m_estados(*this, {{sinDevolucion,
                         {{H::Deshabilitar, EstadosPagina::control(QStringLiteral("cbo"), 0)},
                          {H::Desmarcar, EstadosPagina::control(QStringLiteral("cbo"), 0)},
                          {H::Deshabilitar, EstadosPagina::control(QStringLiteral("cbo"), 1)},
                          {H::Desmarcar, EstadosPagina::control(QStringLiteral("cbo"), 1)}}},
                        {[](const EstadosPagina& e) { return !sinDevolucion(e); },
                         {{H::Habilitar, EstadosPagina::control(QStringLiteral("cbo"), 0)},
                          {H::Habilitar, EstadosPagina::control(QStringLiteral("cbo"), 1)}}}}) {
    ajustes.strMarcadorAyuda = QStringLiteral("RESULTADO");
    ajustes.botonesOcultos = {3};
    ajustes.botones.erase(3); // the last page: Siguiente is never reachable
    ajustes.booPreguntarAviso = true;
    for (const char* campo : {"RES_DIF", "DEV_VNZ", "RES_COMP", "RES_DEV", "VAR1_VAL", "VAR2_VAL"})
        ajustes.bloqueados.push_back({kObjeto, QLatin1String(campo)});
    pagina.strNombreObjeto = kObjeto;
    pagina.camposLineaAyuda = {{kObjeto, kVariables[0]}, {kObjeto, kVariables[1]}};
    pagina.estados = &m_estados;
    for (int i = 0; i < 2; ++i) {
        QComboBox* lista = cbo(i);
        lista->setEditable(false);
        // Wide enough for its longest text in the page's language, once filled.
        lista->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(lista, &QComboBox::currentIndexChanged, this,
                [this, i] { trappedVoid(QStringLiteral("cbo_Click"), [&] { cbo_Click(i); }); });
        // Leaving a list is the leave step of a box, without the help line.
        conectarSalida(lista,
                       [this] { trappedVoid(QStringLiteral("cbo_LostFocus"), [&] { TrasladarCambios(); }); });
    }
}

QComboBox* F_RESUL3::cbo(int i) const {
    return control<QComboBox>(QStringLiteral("cbo"), i);
}

void F_RESUL3::loadPage() {
    // Both lists: the blank entry (no text), then every text of the list
    // but its first and fourth rows, with the row's position as item data.
    const Collection& textos = textosVariables();
    const QString columna = spanishWhenC(strIdioma) ? QStringLiteral("DES_CAS") : QStringLiteral("DES_EUS");
    for (int i = 0; i < 2; ++i) {
        QComboBox* lista = cbo(i);
        // Filling a list is no choice: it starts with none.
        const QSignalBlocker bloqueo(lista);
        lista->clear();
        lista->addItem(QStringLiteral(" "), -1);
        for (int fila = 1; fila <= textos.count(); ++fila) {
            if (fila == 1 || fila == 4) continue;
            lista->addItem(textos.objectAt<Collection>(fila)->text(columna), fila);
        }
        lista->setCurrentIndex(-1);
        lista->setEnabled(true);
    }
}

void F_RESUL3::afterLoadPage() {
    // Nothing is recalculated at load: the first box or list left does it.
    marcarCambios(true);
}

void F_RESUL3::cbo_Click(int i) {
    marcarCambios(true);
    const QString& campo = kVariables[i];
    ctlTextBox* importe = caja(kObjeto, campo);
    if (!importe) return;
    const QString texto = cbo(i)->currentText();
    if (trimBlanks(texto).isEmpty()) {
        importe->Text(QString());
        Bloquear(kObjeto, campo);
        return;
    }
    Desbloquear(kObjeto, campo);
    importe->strToolTipText(texto);
}

void F_RESUL3::panMemExtra() {
    // The text chosen for each amount is stored with the return, as the
    // code of its row of the list ("" for none); the printed form carries it.
    const Collection& textos = textosVariables();
    DataObject& objeto = *colDatos->object(kObjeto);
    for (int i = 0; i < 2; ++i) {
        const int fila = cbo(i)->currentIndex() >= 0 ? cbo(i)->currentData().toInt() : -1;
        const QString codigo = fila >= 1 && fila <= textos.count()
                                   ? textos.objectAt<Collection>(fila)->text(QStringLiteral("CODIGO"))
                                   : QString();
        varGlobal().objGestorObjetos->AsignarValor(kObjeto, kTextos[i], Value(codigo), objeto);
    }
}

void F_RESUL3::afterMemPan() {
    // The stored choice is shown (and opens its amount); a code the lists do
    // not offer shows none.
    const Collection& textos = textosVariables();
    const DataObject& objeto = *colDatos->object(kObjeto);
    for (int i = 0; i < 2; ++i) {
        const QString codigo =
            trimBlanks(varGlobal().objGestorObjetos->vntValor(kObjeto, kTextos[i], objeto).toText());
        int indice = -1;
        for (int j = 0; j < cbo(i)->count() && !codigo.isEmpty(); ++j) {
            const int fila = cbo(i)->itemData(j).toInt();
            if (fila >= 1 && fila <= textos.count() &&
                textos.objectAt<Collection>(fila)->text(QStringLiteral("CODIGO")) == codigo)
                indice = j;
        }
        if (indice >= 0 && cbo(i)->currentIndex() != indice) cbo(i)->setCurrentIndex(indice);
    }
}
