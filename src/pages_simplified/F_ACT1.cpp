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

F_ACT1::F_ACT1(QWidget* parent) : PaginaDeclaracion(QStringLiteral("F_ACT1"), kDiseno, marco(), parent) {
    ajustes.botones = {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Siguiente}, {9, Rol::Ayuda}};
    for (int b = 3; b <= 8; ++b)
        ajustes.botones[b] = Rol::Detalle;
    ajustes.strMarcadorAyuda = QStringLiteral("ACT3");
    ajustes.strTituloBotones = QStringLiteral("cmd_click");
    pagina.strNombreObjeto = M;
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

FilasEpigrafe& F_ACT1::filas() {
    if (!m_filas) {
        VarGlobal& g = varGlobal();
        const CollectionPtr errores = g.colListas->object<Collection>(QStringLiteral("ERRORES"));
        const Value* k71 = errores ? errores->find(QStringLiteral("K_71")) : nullptr;
        const CollectionPtr item = k71 ? k71->as<Collection>() : nullptr;
        FilasEpigrafe::Textos textos{
            item ? textFor(strIdioma, item->text(QStringLiteral("DES_CAS")),
                           item->text(QStringLiteral("DES_EUS")))
                 : QString(),
            g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 42, strIdioma)};
        m_filas = std::make_unique<FilasEpigrafe>(PoliticaEpigrafe::kModelo310, std::span(kFilas310), vista(),
                                                  *g.objGestorIVA, strIdioma,
                                                  valor("DECLARACION", QStringLiteral("EJERCICIO")), textos);
    }
    return *m_filas;
}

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
    const QString principal = valor("DECLARANTE", QStringLiteral("ACT_EPI"));
    const QString noActividad = valor("DEC_310", QStringLiteral("NO_ACT_PPAL"));
    const QString codigo1 = valor("DEC_310", QStringLiteral("EPI_COD_1"));
    ctlTextBox* caja1 = txt(cajaCodigo(1));
    if (!principal.isEmpty() && caja1->Text() == principal && noActividad == QLatin1String("S")) {
        caja1->strValorGotFocus = caja1->Text();
        caja1->Text(QString());
        marcarCambios(true);
        txt_LostFocus(cajaCodigo(1));
    }
    const bool mostrar = varGlobal().objGestorIVA->booMostrarNoActividadPrincipal(
        *colDatos, false, true, codigo1, Value(noActividad));
    control<QCheckBox>(QStringLiteral("chk"), 0)->setVisible(mostrar);
}

// ---------------------------------------------------------------- leave and transfers

bool F_ACT1::beforeLeave(int box) {
    PaginaDeclaracion::beforeLeave(box);
    const FilaEpigrafe* f = filas().filaDeCaja(box);
    if (!f || !booCambios()) return true;
    switch (filas().alSalir(f->fila)) {
    case FilasEpigrafe::TrasSalida::Vetar:
        return false;
    case FilasEpigrafe::TrasSalida::RecalcularYElegir: {
        const int fila = f->fila;
        despues([this, fila] { trappedVoid(QStringLiteral("cmdL_Click"), [&] { filas().alElegir(fila); }); });
        break;
    }
    case FilasEpigrafe::TrasSalida::Recalcular: {
        // After an epigraph the focus goes to the row's first box.
        const int foco = f->cajaFoco;
        despues([this, foco] { enfocar(foco); });
        break;
    }
    }
    return true;
}

void F_ACT1::panMemExtra() {
    for (int i = 1; i <= 5; ++i) {
        const QString codigo = txt(cajaTemporada(i))->strCodigo();
        varGlobal().objGestorObjetos->AsignarValor(M, QStringLiteral("ACT_TEMP_%1").arg(i), Value(codigo),
                                                   *colDatos->object(M));
    }
}

void F_ACT1::beforeMemPan() {
    filas().antesDeMemPan();
    VarGlobal& g = varGlobal();
    DataObject& o = *colDatos->object(M);
    for (int i = 1; i <= 5; ++i) {
        ctlTextBox* caja = txt(cajaTemporada(i));
        // An activity without epigraph has no season either.
        if (valor("DEC_310", QStringLiteral("EPI_COD_%1").arg(i)).isEmpty()) {
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("ACT_TEMP_%1").arg(i),
                                             Value(QStringLiteral("0")), o);
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("DES_TEMP_%1").arg(i), Value(QString()), o);
        }
        const int tipo = valor("DEC_310", QStringLiteral("ACT_TEMP_%1").arg(i)).toInt();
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
    marcarCambios(true);
    caja->SetFocus();
}

void F_ACT1::chk_Click(bool marcada) {
    if (booCargando()) return;
    const QString principal = valor("DECLARANTE", QStringLiteral("ACT_EPI"));
    ctlTextBox* uno = txt(cajaCodigo(1));
    ctlTextBox* seis = txt(50);
    auto poner = [&](ctlTextBox* caja, int indice, const QString& texto) {
        caja->strValorGotFocus = caja->Text();
        caja->Text(texto);
        marcarCambios(true);
        txt_LostFocus(indice);
    };
    if (principal.isEmpty()) return;
    if (marcada) {
        if (uno->Text() == principal)
            poner(uno, cajaCodigo(1), QString());
        else if (seis->Text() == principal)
            poner(seis, 50, QString());
    } else {
        if (uno->Text().isEmpty())
            poner(uno, cajaCodigo(1), principal);
        else if (seis->Text().isEmpty())
            poner(seis, 50, principal);
    }
}

// ---------------------------------------------------------------- what the rows see

VistaEpigrafes& F_ACT1::vista() {
    return *this;
}

DataSet& F_ACT1::datos() {
    return *colDatos;
}

ctlTextBox* F_ACT1::cajaCampo(const QString& campo) const {
    QWidget* c = nullptr;
    varGlobal().objGestorPantallas->booObtenerControl(const_cast<F_ACT1*>(this), strNombrePantalla(), M,
                                                      campo, c);
    return qobject_cast<ctlTextBox*>(c);
}

QString F_ACT1::valor(const char* objeto, const QString& campo) const {
    const QString o = QLatin1String(objeto);
    if (!colDatos || !colDatos->hasObject(o)) return QString();
    return trimBlanks(varGlobal().objGestorObjetos->vntValor(o, campo, *colDatos->object(o)).toText());
}

QString F_ACT1::texto(const QString& campo) const {
    ctlTextBox* c = cajaCampo(campo);
    return c ? c->Text() : QString();
}

QString F_ACT1::textoAlEntrar(const QString& campo) const {
    ctlTextBox* c = cajaCampo(campo);
    return c ? trimBlanks(c->strValorGotFocus) : QString();
}

void F_ACT1::ponerTexto(const QString& campo, const QString& texto) {
    if (ctlTextBox* c = cajaCampo(campo)) c->Text(texto);
}

void F_ACT1::bloquear(const QString& campo, bool bloqueado) {
    if (bloqueado)
        Bloquear(M, campo);
    else
        Desbloquear(M, campo);
}

void F_ACT1::ponerAyuda(const QString& campo, const QString& ayuda) {
    if (ctlTextBox* c = cajaCampo(campo)) c->strToolTipText(ayuda);
}

void F_ACT1::mostrarExtension(const FilaEpigrafe& f, bool visible) {
    if (f.botonExtension >= 0)
        control<QPushButton>(QStringLiteral("cmdL"), f.botonExtension)->setVisible(visible);
}

void F_ACT1::habilitarBotones(const FilaEpigrafe& f, bool habilitados) {
    if (f.botonDetalle >= 0)
        control<QPushButton>(QStringLiteral("Cmd"), f.botonDetalle)->setEnabled(habilitados);
    if (!f.booComision) control<QPushButton>(QStringLiteral("cmdL"), f.fila + 10)->setEnabled(habilitados);
}

void F_ACT1::enfocar(int cajaTxt) {
    // A locked box passes the focus on to the next one that takes it.
    txt(cajaTxt)->SetFocus();
}

bool F_ACT1::booElegir(const Collection& lista, const QString& strTitulo, QString& strCodigo,
                       QString& strDescripcion) {
    return varGlobal().objGestorPantallas->booSeleccionarDeLista(lista, strIdioma, strCodigo, strDescripcion,
                                                                 strTitulo, 0, 0, true, QString(), QString());
}

void F_ACT1::avisar(const QString& strTexto) {
    prompts().message(strTexto, Msg::Information, windowTitle());
}

void F_ACT1::recalcular() {
    PAN_MEM();
    MEM_PAN();
}
