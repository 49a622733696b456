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
#include <set>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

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
int cajaTemporada310(int i) {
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
        f.push_back({"txt", cajaTemporada310(i), Tipo::Caja, "fra_0", celda(11, c + 1, 1, 3, kAnchoModulo)});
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

// Model 391: activity i (1 to 5) in grid columns 1 + 5(i - 1) on, one line
// per field; module m of activity i is txt(5m + i - 1). The labels lblCte
// carry the box numbers of the form (16 per activity), Lbl(30) to Lbl(52)
// name the lines and Lbl(61) to Lbl(65) the activities.
int cajaTemporada391(int i) {
    return 94 + i;
}
const std::vector<FilaDiseno> kDiseno391 = [] {
    std::vector<FilaDiseno> f, botones;
    for (int l = 30; l <= 52; ++l)
        f.push_back({"Lbl", l, Tipo::Etiqueta, "fra_0", celda(l - 29, 0)});
    for (int i = 1; i <= 5; ++i) {
        const int c = 1 + (i - 1) * 5, b = 16 * (i - 1);
        f.push_back({"Lbl", 60 + i, Tipo::Etiqueta, "fra_0", celda(0, c, 1, 5)});
        f.push_back({"lblCte", b + 1, Tipo::Etiqueta, "fra_0", celda(1, c)});
        f.push_back({"txt", i - 1, Tipo::Caja, "fra_0", celda(1, c + 1, 1, 1, 800)});
        f.push_back({"txtAux", i - 1, Tipo::Caja, "fra_0", celda(1, c + 2, 1, 1, 300)});
        botones.push_back({"cmdL", i - 1, Tipo::Boton, "fra_0", celda(1, c + 3)});
        botones.push_back({"cmdL", i + 4, Tipo::Boton, "fra_0", celda(1, c + 4)});
        // Line, box number (0: none) and box of each field below the code.
        const int lineas[][2] = {
            {b + 2, 5 + i - 1},
            {b + 3, 10 + i - 1},
            {b + 4, 15 + i - 1},
            {b + 5, 20 + i - 1},
            {b + 6, 25 + i - 1},
            {b + 7, 30 + i - 1},
            {b + 8, 35 + i - 1}, // modules 1 to 7
            {b + 9, 39 + i},     // correction index
            {b + 10, 44 + i},    // accrued quota
            {b + 12, 49 + i},
            {0, 74 + i},
            {b + 11, 79 + i}, // supported: calculated, user's,
                              // total
            {b + 13, 54 + i}, // result
            {b + 14, 59 + i}, // minimum-quota percentage
            {0, 84 + i},
            {0, 89 + i},
            {b + 15, 64 + i}, // minimum: calculated, user's, total
            {0, 69 + i},      // derived quota, calculated
        };
        int fila = 2;
        for (const auto& [cte, caja] : lineas) {
            if (cte > 0) f.push_back({"lblCte", cte, Tipo::Etiqueta, "fra_0", celda(fila, c)});
            f.push_back({"txt", caja, Tipo::Caja, "fra_0", celda(fila++, c + 1, 1, 4, kAnchoModulo)});
        }
        f.push_back(
            {"txt", cajaTemporada391(i), Tipo::Caja, "fra_0", celda(fila, c + 1, 1, 3, kAnchoModulo)});
        botones.push_back({"cmdL", 9 + i, Tipo::Boton, "fra_0", celda(fila++, c + 4)});
        f.push_back({"txt", 99 + i, Tipo::Caja, "fra_0", celda(fila++, c + 1, 1, 4, kAnchoModulo)});
        f.push_back({"txt", 104 + i, Tipo::Caja, "fra_0", celda(fila++, c + 1, 1, 4, kAnchoModulo)});
        f.push_back({"lblCte", b + 16, Tipo::Etiqueta, "fra_0", celda(fila, c)});
        f.push_back({"txt", 109 + i, Tipo::Caja, "fra_0", celda(fila++, c + 1, 1, 4, kAnchoModulo)});
        botones.push_back({"Cmd", i + 1, Tipo::Boton, "fra_0", celda(fila, c + 1, 1, 4)});
    }
    f.insert(f.end(), botones.begin(), botones.end());
    f.push_back({"lbl", 20, Tipo::Etiqueta, "fra_0", celda(25, 0, 1, 26)});
    f.push_back({"chk", 0, Tipo::Casilla, nullptr, celda(2, 0)});
    f.push_back({"lbl", 14, Tipo::Etiqueta, nullptr, celda(4, 0)});
    return f;
}();

MarcoPagina marco(const ConfiguracionActividades& c) {
    MarcoPagina m;
    m.cabecera = MarcoPagina::Cabecera::Simplificada;
    m.barra = c.barra;
    return m;
}

using Rol = DataScreen::Rol;
} // namespace

const ConfiguracionActividades ConfiguracionActividades::kModelo310{
    .pantalla = "F_ACT1",
    .politica = PoliticaEpigrafe::kModelo310,
    .filas = std::span(kFilas310),
    .diseno = kDiseno,
    .barra = {9, 2, 0, 1},
    .botones = {{0, Rol::Aceptar},
                {1, Rol::Cancelar},
                {2, Rol::Siguiente},
                {9, Rol::Ayuda},
                {3, Rol::Detalle},
                {4, Rol::Detalle},
                {5, Rol::Detalle},
                {6, Rol::Detalle},
                {7, Rol::Detalle},
                {8, Rol::Detalle}},
    .intCajas = 69,
    .intBotonesL = 16,
    .intListas = 6,
    .intPrimeraExtension = 6,
    .intPrimeraTemporada = 11,
    .cajaTemporada = cajaTemporada310,
    .listaTemporada = "TEMP_310",
    .tablaTemporada = "LISTA_TEMPORADA_310",
    .bloqueados = {"IND_CORR_%1", "PORCEN_EPI_%1", "INGR_EPI_%1", "INGR_CAL_%1", "DES_TEMP_%1",
                   "IMP_TEMP_%1"},
    .bloqueadosUnaVez = {"IMP_TRIM_COM", "PORCEN_EPI_6", "INGR_EPI_6"},
    .intCajaComision = 50,
    .rejilla = DefinicionRejillaModulos::kMod310,
    .intCajaSinCambiosAlCargar = -1,
    .pantallasRecalculadas = {"F_REGU4", "F_RESUL4"},
    .booFocoEnTemporada = true,
    .tituloGuardar = "booGuardadoCorrectamente",
};

const ConfiguracionActividades ConfiguracionActividades::kModelo391{
    .pantalla = "F_ACT3",
    .politica = PoliticaEpigrafe::kModelo391,
    .filas = std::span(kFilas391),
    .diseno = kDiseno391,
    .barra = {8, 7, 0, 1},
    .botones = {{0, Rol::Aceptar},
                {1, Rol::Cancelar},
                {7, Rol::Siguiente},
                {8, Rol::Ayuda},
                {2, Rol::Detalle},
                {3, Rol::Detalle},
                {4, Rol::Detalle},
                {5, Rol::Detalle},
                {6, Rol::Detalle}},
    .intCajas = 115,
    .intBotonesL = 15,
    .intListas = 5,
    .intPrimeraExtension = 5,
    .intPrimeraTemporada = 10,
    .cajaTemporada = cajaTemporada391,
    .listaTemporada = "TEMP_391",
    .tablaTemporada = "LISTA_TEMPORADA_391",
    .bloqueados = {"IND_CORR_%1", "USU_CTA_SOP_RS_%1", "USU_CTA_MIN_RS_%1", "CUOTA_CAL_%1", "DES_TEMP_%1",
                   "IND_TEMP_%1", "IMP_TEMP_%1", "CUOTA_DEVENG_RS_%1", "CAL_CTA_SOP_RS_%1",
                   "CAL_CTA_MIN_RS_%1", "CUOTA_SOPORT_RS_%1", "RESULTADO_%1", "PORCENT_CUOTA_MIN_%1",
                   "CUOTA_MINIMA_%1", "CUOTA_DERIV_REG_SIMP_%1"},
    .bloqueadosUnaVez = {},
    .intCajaComision = -1,
    .rejilla = DefinicionRejillaModulos::kMod391,
    .intCajaSinCambiosAlCargar = 5,
    .pantallasRecalculadas = {"F_REGU5", "F_REGU6", "F_RESUL5"},
    .booFocoEnTemporada = false,
    .tituloGuardar = "Guardado correctamente",
};

F_ACT1::F_ACT1(QWidget* parent) : F_ACT1(ConfiguracionActividades::kModelo310, parent) {}

F_ACT1::F_ACT1(const ConfiguracionActividades& configuracion, QWidget* parent)
    : PaginaActividades(QLatin1String(configuracion.pantalla), configuracion.diseno, marco(configuracion),
                        configuracion.politica, configuracion.filas, parent),
      m_cfg(configuracion) {
    ajustes.botones = m_cfg.botones;
    ajustes.pantallasRecalculadas = m_cfg.pantallasRecalculadas;
    ajustes.strTituloGuardar = QLatin1String(m_cfg.tituloGuardar);
    // Five activities side by side: each box as wide as the largest amount,
    // not as its field's length; a season box as its longest description
    // (set at load, in the page's language).
    std::set<int> temporadas;
    for (int i = 1; i <= 5; ++i)
        temporadas.insert(m_cfg.cajaTemporada(i));
    for (int i = 0; i < m_cfg.intCajas; ++i)
        if (auto* c = qobject_cast<ctlTextBox*>(GrupoControles::buscar(this, QStringLiteral("txt"), i));
            c && !temporadas.contains(i))
            c->setMaximumWidth(c->intAnchoPara(ctlTextBox::strImporteMayor()));
    for (int i = 0; i <= 4; ++i)
        control<ctlTextBox>(QStringLiteral("txtAux"), i)
            ->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("99")) + 12);
    for (int i = 0; i < m_cfg.intBotonesL; ++i)
        if (auto* b = qobject_cast<QPushButton*>(GrupoControles::buscar(this, QStringLiteral("cmdL"), i))) {
            b->setMaximumWidth(
                fontMetrics().horizontalAdvance(b->text().isEmpty() ? QStringLiteral("Luz.") : b->text()) +
                16);
            connect(b, &QPushButton::clicked, this, [this, i] { cmdL_Click(i); });
        }
    connect(control<QCheckBox>(QStringLiteral("chk"), 0), &QCheckBox::toggled, this,
            [this](bool marcada) { trappedVoid(QStringLiteral("chk_click"), [&] { chk_Click(marcada); }); });
}

F_ACT1::~F_ACT1() = default;

// ---------------------------------------------------------------- load

void F_ACT1::loadPage() {
    const QString M = m_cfg.politica.strObjeto;
    // Each season box shows every seasonal type's description whole.
    QStringList descripciones;
    if (const CollectionPtr lista =
            varGlobal().colListas->object<Collection>(QLatin1String(m_cfg.listaTemporada)))
        for (int k = 1; k <= lista->count(); ++k)
            descripciones << varGlobal().objGestorIVA->strDescripcionTemporada(
                lista->objectAt<Collection>(k)->text(QStringLiteral("CODIGO")).toInt(),
                QLatin1String(m_cfg.tablaTemporada), strIdioma);
    for (int i = 1; i <= 5; ++i)
        txt(m_cfg.cajaTemporada(i))->AnchoParaTextos(descripciones);
    for (int i = 1; i <= 5; ++i)
        for (int m = 1; m <= m_cfg.politica.intModulos; ++m)
            Bloquear(M, QStringLiteral("MODULO_%1_%2").arg(m).arg(i));
    for (int i = 1; i <= 5; ++i) {
        for (const QString& c : m_cfg.bloqueados)
            Bloquear(M, c.arg(i));
        control<QPushButton>(QStringLiteral("cmdL"), m_cfg.intPrimeraExtension + i - 1)->setVisible(false);
    }
    for (const QString& c : m_cfg.bloqueadosUnaVez)
        Bloquear(M, c);
    for (const FilaEpigrafe& f : m_cfg.filas) {
        if (f.botonDetalle >= 0)
            control<QPushButton>(QStringLiteral("Cmd"), f.botonDetalle)->setEnabled(false);
        if (f.botonTemporada >= 0)
            control<QPushButton>(QStringLiteral("cmdL"), f.botonTemporada)->setEnabled(false);
    }
    for (int i = 0; i <= 4; ++i)
        control<ctlTextBox>(QStringLiteral("txtAux"), i)->Enabled(false);
}

void F_ACT1::afterLoadPage() {
    const QString M = m_cfg.politica.strObjeto;
    // A stored return whose first module holds a value recalculates only on a change.
    if (m_cfg.intCajaSinCambiosAlCargar >= 0 && !txt(m_cfg.intCajaSinCambiosAlCargar)->Text().isEmpty())
        DataScreen::marcarCambios(false);
    // A return whose main activity was not carried out in the period opens
    // without it in activity 1.
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    const QString noActividad = valor(M, QStringLiteral("NO_ACT_PPAL"));
    const QString codigo1 = valor(M, QStringLiteral("EPI_COD_1"));
    const int caja1 = m_cfg.filas.front().cajaCodigo;
    if (!principal.isEmpty() && txt(caja1)->Text() == principal && noActividad == QLatin1String("S"))
        escribirCodigo(caja1, QString());
    const bool mostrar = varGlobal().objGestorIVA->booMostrarNoActividadPrincipal(
        *colDatos, false, true, codigo1, Value(noActividad));
    control<QCheckBox>(QStringLiteral("chk"), 0)->setVisible(mostrar);
}

// ---------------------------------------------------------------- leave and transfers

void F_ACT1::panMemExtra() {
    PaginaActividades::panMemExtra();
    const QString M = m_cfg.politica.strObjeto;
    GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    DataObject& o = *colDatos->object(M);
    for (int i = 1; i <= 5; ++i) {
        ctlTextBox* caja = txt(m_cfg.cajaTemporada(i));
        // An activity without epigraph has no season either: it goes before
        // the recalculation, so that no payment of it is left behind.
        if (valor(M, QStringLiteral("EPI_COD_%1").arg(i)).isEmpty()) {
            caja->strCodigo(QString());
            ponerTemporada(i, QString());
            objetos.AsignarValor(M, QStringLiteral("DES_TEMP_%1").arg(i), Value(QString()), o);
            objetos.AsignarValor(M, QStringLiteral("IMP_TEMP_%1").arg(i), Value(Currency()), o);
            continue;
        }
        ponerTemporada(i, caja->strCodigo());
    }
}

void F_ACT1::ponerTemporada(int i, const QString& codigo) {
    const QString M = m_cfg.politica.strObjeto;
    const QString campo = QStringLiteral("ACT_TEMP_%1").arg(i);
    // The type memory holds already, in whatever form it was stored ("" and
    // "0" are both no season), stays as it is: an activity left as it was
    // is stored as it was.
    if (valor(M, campo).toInt() == trimBlanks(codigo).toInt()) return;
    varGlobal().objGestorObjetos->AsignarValor(M, campo, Value(codigo), *colDatos->object(M));
}

void F_ACT1::beforeMemPan() {
    PaginaActividades::beforeMemPan();
    const QString M = m_cfg.politica.strObjeto;
    VarGlobal& g = varGlobal();
    DataObject& o = *colDatos->object(M);
    for (int i = 1; i <= 5; ++i) {
        ctlTextBox* caja = txt(m_cfg.cajaTemporada(i));
        // An activity without epigraph has no season either.
        if (valor(M, QStringLiteral("EPI_COD_%1").arg(i)).isEmpty()) {
            ponerTemporada(i, QString());
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("DES_TEMP_%1").arg(i), Value(QString()), o);
        }
        const int tipo = valor(M, QStringLiteral("ACT_TEMP_%1").arg(i)).toInt();
        if (tipo == 0) {
            // No season (none chosen, or cleared with the list's blank entry).
            caja->strCodigo(QString());
            caja->strToolTipText(QString());
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("DES_TEMP_%1").arg(i), Value(QString()), o);
            g.objGestorObjetos->AsignarValor(M, QStringLiteral("IMP_TEMP_%1").arg(i), Value(Currency()), o);
            bloquear(QStringLiteral("IMP_TEMP_%1").arg(i), true);
            continue;
        }
        caja->strCodigo(QString::number(tipo));
        const QLatin1String tabla(m_cfg.tablaTemporada);
        const QString descripcion = g.objGestorIVA->strDescripcionTemporada(tipo, tabla, strIdioma);
        // The type's description stored in either language is kept as it
        // was stored, as the data it is; another one is the type's, in the
        // page's language.
        const QString campo = QStringLiteral("DES_TEMP_%1").arg(i);
        const QString guardada = valor(M, campo);
        if (guardada != g.objGestorIVA->strDescripcionTemporada(tipo, tabla, QStringLiteral("C")) &&
            guardada != g.objGestorIVA->strDescripcionTemporada(tipo, tabla, QStringLiteral("E")))
            g.objGestorObjetos->AsignarValor(M, campo, Value(descripcion), o);
        caja->strToolTipText(descripcion);
        // The seasonal amount is the user's while a season type is set.
        bloquear(QStringLiteral("IMP_TEMP_%1").arg(i), false);
        // A seasonal activity takes the seasonal index instead of the correction index.
        if (!trimBlanks(descripcion).isEmpty()) bloquear(QStringLiteral("IND_CORR_%1").arg(i), true);
    }
}

// ---------------------------------------------------------------- buttons

void F_ACT1::closeAccepted(Rol rol) {
    PaginaDeclaracion::closeAccepted(rol);
    // The first page of the chain: Accept goes on to the next page, as Next does.
    if (rol == Rol::Aceptar) booSiguiente = true;
}

void F_ACT1::afterDetail(int boton) {
    for (const FilaEpigrafe& f : m_cfg.filas)
        if (f.botonDetalle == boton)
            MostrarCalculos(this, m_cfg.rejilla, strIdioma, f.fila, colDatosGuardados);
}

void F_ACT1::cmdL_Click(int index) {
    trappedVoid(m_cfg.politica.titulos.lista, [&] {
        if (index >= 0 && index < m_cfg.intListas)
            filas().alElegir(index + 1);
        else if (index >= m_cfg.intPrimeraExtension && index < m_cfg.intPrimeraExtension + 5)
            filas().alExtension(index - m_cfg.intPrimeraExtension + 1);
        else if (index >= m_cfg.intPrimeraTemporada && index < m_cfg.intPrimeraTemporada + 5)
            Temporada(index - m_cfg.intPrimeraTemporada + 1);
    });
}

void F_ACT1::Temporada(int fila) {
    const CollectionPtr tipos =
        varGlobal().colListas->object<Collection>(QLatin1String(m_cfg.listaTemporada));
    if (!tipos) return;
    // A blank entry at the head: choosing it clears the activity's season.
    Collection lista;
    auto blanca = std::make_shared<Collection>();
    for (const char* clave : {"CODIGO", "DES_CAS", "DES_EUS"})
        blanca->add(Value(QString()), QLatin1String(clave));
    lista.add(Value(blanca));
    tipos->copyItemsTo(lista);
    QString codigo, descripcion;
    const bool elegida = booElegir(
        lista, textFor(strIdioma, "Actividad de temporada", "Denboraldiko jarduera"), codigo, descripcion);
    const int cajaTemporada = m_cfg.cajaTemporada(fila);
    if (elegida) {
        ctlTextBox* caja = txt(cajaTemporada);
        caja->Text(descripcion);
        caja->strCodigo(codigo);
        DataScreen::marcarCambios(true);
        // Carried at once: the amount it opens or locks, and the payments, follow now.
        txt_LostFocus(cajaTemporada);
    }
    if (!m_cfg.booFocoEnTemporada)
        enfocar(filas().fila(fila).cajaFoco);
    else if (elegida)
        enfocar(cajaTemporada);
}

void F_ACT1::chk_Click(bool marcada) {
    if (DataScreen::booCargando()) return;
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    if (principal.isEmpty()) return;
    const int uno = m_cfg.filas.front().cajaCodigo;
    // The commission row takes the main activity where activity 1 does not.
    const int otra = m_cfg.intCajaComision;
    if (marcada) {
        if (txt(uno)->Text() == principal)
            escribirCodigo(uno, QString());
        else if (otra >= 0 && txt(otra)->Text() == principal)
            escribirCodigo(otra, QString());
    } else {
        if (txt(uno)->Text().isEmpty())
            escribirCodigo(uno, principal);
        else if (otra >= 0 && txt(otra)->Text().isEmpty())
            escribirCodigo(otra, principal);
    }
}
