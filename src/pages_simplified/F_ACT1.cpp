#include "F_ACT1.h"

#include "F_MOD.h"

#include "components/GestorIVA.h"
#include "components/GestorMensajes.h"
#include "components/GestorPantallas.h"
#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

const QString M = QStringLiteral("DEC_310");
constexpr int kAnchoModulo = 1000;

// The boxes of activity i (1 to 5): its code, module m, correction index,
// percentage and calculated payment; then the seasonal type, the user's
// amount and the payment on account.
int cajaCodigo(int i) {
    return i == 1 ? 0 : 10 * (i - 1) + 9;
}
int cajaModulo(int i, int m) {
    return i == 1 ? m : 10 * (i - 1) + m - 1;
}
int cajaIndice(int i) {
    return i == 1 ? 7 : 10 * (i - 1) + 6;
}
int cajaTemporada(int i) {
    return 53 + i;
}

// The activities side by side in fra_0, five grid columns each (box number,
// box, extension box, list button, extension button); row 6 in fra_2. The
// focus goes down each activity's boxes, then to the next activity.
const std::vector<FilaDiseno> kDiseno = [] {
    std::vector<FilaDiseno> f, botones;
    for (int l = 30; l <= 42; ++l)
        f.push_back({"Lbl", l, Tipo::Etiqueta, "fra_0", celda(l - 29, 0)});
    for (int i = 1; i <= 5; ++i) {
        const int c = 1 + (i - 1) * 5, b = 10 * (i - 1);
        f.push_back({"Lbl", 50 + i, Tipo::Etiqueta, "fra_0", celda(0, c, 1, 5)});
        f.push_back({"lblCte", b + 2, Tipo::Etiqueta, "fra_0", celda(1, c)});
        f.push_back({"txt", cajaCodigo(i), Tipo::Caja, "fra_0", celda(1, c + 1, 1, 1, 800)});
        f.push_back({"txtAux", i - 1, Tipo::Caja, "fra_0", celda(1, c + 2, 1, 1, 300)});
        botones.push_back({"cmdL", i - 1, Tipo::Boton, "fra_0", celda(1, c + 3)});
        botones.push_back({"cmdL", i + 5, Tipo::Boton, "fra_0", celda(1, c + 4)});
        auto linea = [&](int fila, int cte, int caja) {
            if (cte > 0) f.push_back({"lblCte", cte, Tipo::Etiqueta, "fra_0", celda(fila, c)});
            f.push_back({"txt", caja, Tipo::Caja, "fra_0", celda(fila, c + 1, 1, 4, kAnchoModulo)});
        };
        for (int m = 1; m <= 6; ++m)
            linea(1 + m, b + 2 + m, cajaModulo(i, m));
        linea(8, b + 9, cajaIndice(i));
        linea(9, b + 10, cajaIndice(i) + 1);
        linea(10, 0, cajaIndice(i) + 2);
        f.push_back({"txt", cajaTemporada(i), Tipo::Caja, "fra_0", celda(11, c + 1, 1, 3, kAnchoModulo)});
        botones.push_back({"cmdL", i + 10, Tipo::Boton, "fra_0", celda(11, c + 4)});
        linea(12, 0, 58 + i);
        linea(13, b + 11, 63 + i);
        botones.push_back({"Cmd", i + 2, Tipo::Boton, "fra_0", celda(14, c + 1, 1, 4)});
    }
    // The buttons after the boxes: Tab goes from box to box.
    f.insert(f.end(), botones.begin(), botones.end());
    f.push_back({"lbl", 20, Tipo::Etiqueta, "fra_0", celda(15, 0, 1, 26)});
    f.push_back({"chk", 0, Tipo::Casilla, nullptr, celda(2, 0)});
    f.push_back({"fra", 2, Tipo::Marco, nullptr, celda(3, 0)});
    const int fila6[][3] = {{43, 52, 50}, {44, 53, 51}, {45, 54, 52}, {46, 55, 53}};
    for (int k = 0; k < 4; ++k) {
        f.push_back({"Lbl", fila6[k][0], Tipo::Etiqueta, "fra_2", celda(0, 3 * k)});
        f.push_back({"lblCte", fila6[k][1], Tipo::Etiqueta, "fra_2", celda(1, 3 * k)});
        f.push_back({"txt", fila6[k][2], Tipo::Caja, "fra_2", celda(1, 3 * k + 1, 1, 1, kAnchoModulo)});
        if (k == 0) f.push_back({"cmdL", 5, Tipo::Boton, "fra_2", celda(1, 2)});
    }
    f.push_back({"Cmd", 8, Tipo::Boton, "fra_2", celda(1, 12)});
    f.push_back({"lbl", 14, Tipo::Etiqueta, nullptr, celda(4, 0)});
    return f;
}();

MarcoPagina marco() {
    MarcoPagina m;
    m.cabecera = MarcoPagina::Cabecera::Simplificada;
    m.barra = {9, 2, 0, 1};
    return m;
}
} // namespace

F_ACT1::F_ACT1(QWidget* parent)
    : PaginaActividades(QStringLiteral("F_ACT1"), kDiseno, marco(), PoliticaEpigrafe::kModelo310,
                        std::span(kFilas310), parent) {
    ajustes.botones = {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Siguiente}, {9, Rol::Ayuda}};
    ajustes.pantallasRecalculadas = {QStringLiteral("F_REGU4"), QStringLiteral("F_RESUL4")};
    for (int b = 3; b <= 8; ++b)
        ajustes.botones[b] = Rol::Detalle;
    // Five activities side by side: each box as wide as an amount of the
    // page, not as its field's length (a season's description is read in
    // its tool tip).
    const int ancho = fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 12;
    for (int i = 0; i <= 68; ++i)
        if (auto* c = qobject_cast<ctlTextBox*>(GrupoControles::buscar(this, QStringLiteral("txt"), i)))
            c->setMaximumWidth(ancho);
    for (int i = 0; i <= 4; ++i)
        control<ctlTextBox>(QStringLiteral("txtAux"), i)
            ->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("99")) + 12);
    for (int i = 0; i <= 15; ++i)
        if (auto* b = qobject_cast<QPushButton*>(GrupoControles::buscar(this, QStringLiteral("cmdL"), i)))
            b->setMaximumWidth(
                fontMetrics().horizontalAdvance(b->text().isEmpty() ? QStringLiteral("Luz.") : b->text()) +
                16);
    for (int i = 0; i <= 15; ++i)
        if (auto* b = qobject_cast<QPushButton*>(GrupoControles::buscar(this, QStringLiteral("cmdL"), i)))
            connect(b, &QPushButton::clicked, this, [this, i] { cmdL_Click(i); });
    connect(control<QCheckBox>(QStringLiteral("chk"), 0), &QCheckBox::toggled, this,
            [this](bool marcada) { trappedVoid(QStringLiteral("chk_click"), [&] { chk_Click(marcada); }); });
}

F_ACT1::~F_ACT1() = default;

// ---------------------------------------------------------------- load

void F_ACT1::loadPage() {
    for (int i = 1; i <= 5; ++i) {
        for (int m = 1; m <= 6; ++m)
            Bloquear(M, QStringLiteral("MODULO_%1_%2").arg(m).arg(i));
        Bloquear(M, QStringLiteral("IND_CORR_%1").arg(i));
    }
    Bloquear(M, QStringLiteral("IMP_TRIM_COM"));
    Bloquear(M, QStringLiteral("PORCEN_EPI_6"));
    for (int i = 1; i <= 5; ++i) {
        for (const char* c : {"PORCEN_EPI_%1", "INGR_EPI_%1", "INGR_CAL_%1", "DES_TEMP_%1", "IMP_TEMP_%1"})
            Bloquear(M, QString::fromLatin1(c).arg(i));
        control<QPushButton>(QStringLiteral("cmdL"), i + 5)->setVisible(false);
    }
    Bloquear(M, QStringLiteral("INGR_EPI_6"));
    for (int b = 3; b <= 8; ++b)
        control<QPushButton>(QStringLiteral("Cmd"), b)->setEnabled(false);
    for (int b = 11; b <= 15; ++b)
        control<QPushButton>(QStringLiteral("cmdL"), b)->setEnabled(false);
    for (int i = 0; i <= 4; ++i)
        control<ctlTextBox>(QStringLiteral("txtAux"), i)->Enabled(false);
}

void F_ACT1::afterLoadPage() {
    // A return whose main activity was not carried out in the period opens
    // without it in activity 1.
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    const QString noActividad = valor(M, QStringLiteral("NO_ACT_PPAL"));
    const QString codigo1 = valor(M, QStringLiteral("EPI_COD_1"));
    ctlTextBox* caja1 = txt(cajaCodigo(1));
    if (!principal.isEmpty() && caja1->Text() == principal && noActividad == QLatin1String("S"))
        escribirCodigo(cajaCodigo(1), QString());
    const bool mostrar = varGlobal().objGestorIVA->booMostrarNoActividadPrincipal(
        *colDatos, false, true, codigo1, Value(noActividad));
    control<QCheckBox>(QStringLiteral("chk"), 0)->setVisible(mostrar);
}

// ---------------------------------------------------------------- leave and transfers

void F_ACT1::panMemExtra() {
    PaginaActividades::panMemExtra();
    for (int i = 1; i <= 5; ++i) {
        const QString codigo = txt(cajaTemporada(i))->strCodigo();
        varGlobal().objGestorObjetos->AsignarValor(M, QStringLiteral("ACT_TEMP_%1").arg(i), Value(codigo),
                                                   *colDatos->object(M));
    }
}

void F_ACT1::beforeMemPan() {
    PaginaActividades::beforeMemPan();
    VarGlobal& g = varGlobal();
    DataObject& o = *colDatos->object(M);
    for (int i = 1; i <= 5; ++i) {
        ctlTextBox* caja = txt(cajaTemporada(i));
        // An activity without epigraph has no season either.
        if (valor(M, QStringLiteral("EPI_COD_%1").arg(i)).isEmpty()) {
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("ACT_TEMP_%1").arg(i),
                                             Value(QStringLiteral("0")), o);
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("DES_TEMP_%1").arg(i), Value(QString()), o);
        }
        const int tipo = valor(M, QStringLiteral("ACT_TEMP_%1").arg(i)).toInt();
        if (tipo == 0) {
            caja->strCodigo(QString());
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("IMP_TEMP_%1").arg(i), Value(Currency()), o);
            Bloquear(M, QStringLiteral("IMP_TEMP_%1").arg(i));
            continue;
        }
        caja->strCodigo(QString::number(tipo));
        const QString descripcion =
            g.objGestorIVA->strDescripcionTemporada(tipo, QStringLiteral("LISTA_TEMPORADA_310"), strIdioma);
        g.objGestorObjetos->AsignarValor(M, QStringLiteral("DES_TEMP_%1").arg(i), Value(descripcion), o);
        caja->strToolTipText(descripcion);
        Desbloquear(M, QStringLiteral("IMP_TEMP_%1").arg(i));
        // A seasonal activity takes the seasonal index instead of the correction index.
        if (!trimBlanks(descripcion).isEmpty()) Bloquear(M, QStringLiteral("IND_CORR_%1").arg(i));
    }
}

// ---------------------------------------------------------------- buttons

void F_ACT1::closeAccepted(Rol rol) {
    PaginaDeclaracion::closeAccepted(rol);
    // The first page of the chain: Accept goes on to the next page, as Next does.
    if (rol == Rol::Aceptar) booSiguiente = true;
}

void F_ACT1::afterDetail(int boton) {
    MostrarCalculos(this, DefinicionRejillaModulos::kMod310, strIdioma, boton - 2, colDatosGuardados);
}

void F_ACT1::cmdL_Click(int index) {
    trappedVoid(QStringLiteral("cmdL_Click"), [&] {
        if (index >= 0 && index <= 5)
            filas().alElegir(index + 1);
        else if (index >= 6 && index <= 10)
            filas().alExtension(index - 5);
        else if (index >= 11 && index <= 15)
            Temporada(index - 10);
    });
}

void F_ACT1::Temporada(int fila) {
    const CollectionPtr lista = varGlobal().colListas->object<Collection>(QStringLiteral("TEMP_310"));
    if (!lista) return;
    QString codigo, descripcion;
    if (!booElegir(*lista, textFor(strIdioma, "Actividad de temporada", "Denboraldiko jarduera"), codigo,
                   descripcion))
        return;
    ctlTextBox* caja = txt(cajaTemporada(fila));
    caja->Text(descripcion);
    caja->strCodigo(codigo);
    DataScreen::marcarCambios(true);
    caja->SetFocus();
}

void F_ACT1::chk_Click(bool marcada) {
    if (DataScreen::booCargando()) return;
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    ctlTextBox* uno = txt(cajaCodigo(1));
    ctlTextBox* seis = txt(50);
    if (principal.isEmpty()) return;
    if (marcada) {
        if (uno->Text() == principal)
            escribirCodigo(cajaCodigo(1), QString());
        else if (seis->Text() == principal)
            escribirCodigo(50, QString());
    } else {
        if (uno->Text().isEmpty())
            escribirCodigo(cajaCodigo(1), principal);
        else if (seis->Text().isEmpty())
            escribirCodigo(50, principal);
    }
}
