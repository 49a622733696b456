#include "F_LIBFAC.h"

#include "components/GrupoControles.h"
#include "core/Text.h"
#include "library/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

const QString kObjeto = QStringLiteral("FACTURAS");
constexpr int kAnchoSerie = 2400;  // twenty characters
constexpr int kAnchoNumero = 1500; // ten digits

// One table: the column heads Lbl(cabecera..cabecera+2), then twelve rows of
// the row number lblNum and the boxes series, first and last number, the
// first row's boxes from txt(primera).
std::vector<FilaDiseno> tabla(const char* marco, int cabecera, int numero, int primera) {
    std::vector<FilaDiseno> f = {{"Lbl", cabecera, Tipo::Etiqueta, marco, celda(0, 1)},
                                 {"Lbl", cabecera + 1, Tipo::Etiqueta, marco, celda(0, 2)},
                                 {"Lbl", cabecera + 2, Tipo::Etiqueta, marco, celda(0, 3)}};
    const FilaDiseno num[] = {{"lblNum", numero, Tipo::Etiqueta, marco, celda(1, 0)}};
    const FilaDiseno cajas[] = {{"txt", primera, Tipo::Caja, marco, celda(1, 1, 1, 1, kAnchoSerie)},
                                {"txt", primera + 1, Tipo::Caja, marco, celda(1, 2, 1, 1, kAnchoNumero)},
                                {"txt", primera + 2, Tipo::Caja, marco, celda(1, 3, 1, 1, kAnchoNumero)}};
    const std::vector<FilaDiseno> numeros = Diseno::repetir(num, 12, 1, 1),
                                  filas = Diseno::repetir(cajas, 12, 1, 3);
    for (size_t i = 0; i < filas.size(); ++i) {
        if (i % 3 == 0) f.push_back(numeros[i / 3]);
        f.push_back(filas[i]);
    }
    return f;
}

// The issued invoices in the frame's fra(0), the received ones in fra(1)
// beside it; below them the "no invoices" box and the RESTOFAC notice.
const std::vector<FilaDiseno> kDiseno = [] {
    std::vector<FilaDiseno> f = tabla("fra_0", 20, 1, 1);
    f.push_back({"fra", 1, Tipo::Marco, nullptr, celda(1, 1)});
    for (const FilaDiseno& r : tabla("fra_1", 23, 13, 50))
        f.push_back(r);
    f.insert(f.end(), {{"chk", 0, Tipo::Casilla, nullptr, celda(2, 0, 1, 2)},
                       {"pnlAviso", -1, Tipo::Panel, nullptr, celda(3, 0, 1, 2)},
                       {"imgAviso", -1, Tipo::Etiqueta, "pnlAviso", celda(0, 0)},
                       {"lblAviso", 0, Tipo::Etiqueta, "pnlAviso", celda(0, 1)}});
    return f;
}();

// The boxes of both tables, in the order the "no invoices" box empties them.
std::vector<int> cajasDeLasTablas() {
    std::vector<int> c;
    for (int i = 1; i <= 36; ++i)
        c.push_back(i);
    for (int i = 50; i <= 85; ++i)
        c.push_back(i);
    return c;
}
} // namespace

F_LIBFAC::F_LIBFAC(QWidget* parent)
    : PaginaDeclaracion(QStringLiteral("F_LIBFAC"), kDiseno, {.actividadPrincipal = true}, parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("PAN_FACT");
    // The last page of its chain: no Siguiente.
    ajustes.botones = {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {4, Rol::Ayuda}};
    ajustes.botonesOcultos = {3};
    ajustes.booPreguntarAviso = true;
    ajustes.booCalcular = false;
    ajustes.booSalida = false;
    pagina.strNombreObjeto = kObjeto;
    pagina.modelosSinActividad = {QStringLiteral("390")};
    pagina.booReutilizable = true;

    auto* img = control<QLabel>(QStringLiteral("imgAviso"));
    img->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    control<QLabel>(QStringLiteral("lblAviso"), 0)->setWordWrap(true);
    // The notice's text takes the room beside its icon.
    if (auto* g = qobject_cast<QGridLayout*>(control<QFrame>(QStringLiteral("pnlAviso"))->layout()))
        g->setColumnStretch(1, 1);
    for (int i : cajasDeLasTablas()) {
        connect(txt(i), &ctlTextBox::Change, this, [this, i] { txt_Change(i); });
        // An invoice number that does not fit is refused with a message,
        // never cut to the digits that do.
        if ((i < 50 ? i - 1 : i - 50) % 3 != 0) txt(i)->booAvisarSiNoCabe = true;
    }
    connect(chk(), &QCheckBox::toggled, this, [this](bool m) { chk_Click(m); });
}

QCheckBox* F_LIBFAC::chk() const {
    return control<QCheckBox>(QStringLiteral("chk"), 0);
}

QGroupBox* F_LIBFAC::fra(int i) const {
    return control<QGroupBox>(QStringLiteral("fra"), i);
}

void F_LIBFAC::reopenPage() {
    {
        const QSignalBlocker silencio(chk());
        chk()->setChecked(false);
    }
    fra(0)->setEnabled(true);
    fra(1)->setEnabled(true);
    for (const char* lado : {"EMI", "REC"})
        Desbloquear(kObjeto, QLatin1String(lado) + QStringLiteral("_INICIO_12"));
}

void F_LIBFAC::txt_Change(int indice) {
    for (const char* lado : {"EMI", "REC"}) {
        // A help to typing: a step that fails is skipped without a word.
        try {
            ctlTextBox* serie = caja(kObjeto, QLatin1String(lado) + QStringLiteral("_SERIE_12"));
            if (!serie || GrupoControles::intIndice(serie) != indice) continue;
            const QString inicio = QLatin1String(lado) + QStringLiteral("_INICIO_12");
            if (trimBlanks(serie->Text()).toUpper() == QLatin1String("RESTOFAC")) {
                if (ctlTextBox* c = caja(kObjeto, inicio)) c->Text(QStringLiteral("1"));
                Bloquear(kObjeto, inicio);
            } else {
                Desbloquear(kObjeto, inicio);
            }
        } catch (...) {
        }
    }
}

void F_LIBFAC::chk_Click(bool marcada) {
    try {
        if (marcada)
            for (int i : cajasDeLasTablas())
                txt(i)->Text(QString());
        fra(0)->setEnabled(!marcada);
        fra(1)->setEnabled(!marcada);
    } catch (...) {
    }
}
