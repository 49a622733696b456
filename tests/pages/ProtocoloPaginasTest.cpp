// The page frame's protocol, run over every registered data screen: the
// declarant screen and the scripted test page. A later page is covered by
// adding it to kPaginas. Also the focus that the user sees after a message
// box or a pick list opened by a leave check.
#include "EntornoPaginas.h"

#include "components/GrupoControles.h"
#include "declarants/F_DECLARANTE.h"
#include "forms/ServiciosPaginas.h"
#include "library/ctlTextBox.h"
#include "pages_general/F_DEDU.h"
#include "pages_general/F_DEVEN.h"
#include "pages_general/F_INFA.h"
#include "pages_general/F_LIBFAC.h"
#include "pages_general/F_OPERESP.h"
#include "pages_general/F_REGU1.h"
#include "pages_general/F_REGU2.h"
#include "pages_general/F_REGU3.h"
#include "pages_general/F_RESUL1.h"
#include "pages_general/F_RESUL2.h"
#include "pages_general/F_RESUL3.h"
#include "pages_general/RegistroPaginasGenerales.h"
#include "pages_simplified/F_ACT1.h"
#include "pages_simplified/F_ACT2.h"
#include "pages_simplified/F_ACT_RG.h"
#include "pages_simplified/F_ACT_RG1.h"
#include "pages_simplified/F_REGU4.h"
#include "pages_simplified/F_REGU5.h"
#include "pages_simplified/F_REGU6.h"
#include "pages_simplified/F_RESUL4.h"
#include "pages_simplified/F_RESUL5.h"
#include "pages_simplified/RegistroPaginasSimplificadas.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

using Rol = DataScreen::Rol;

struct PaginaRegistrada {
    const char* nombre;
    std::function<std::unique_ptr<DataScreen>(EntornoPaginas&)> crear;
    // Types what the screen needs to be stored.
    std::function<void(DataScreen&)> rellenar;
    QString objeto;
    QString campoConControl; // a field bound to a box
    QString campoSinControl; // a field of the object that the screen does not show
    int caja, siguiente;     // a plain box and the one the focus moves to from it
    QString texto;           // typed into it
    // What the store has written so far, and how to make the next store fail.
    std::function<int(EntornoPaginas&, DataScreen&)> guardados;
    std::function<void(EntornoPaginas&, DataScreen&)> fallarGuardado;
    bool booPreguntaAviso;
    QString marcador;
    // The flags after Accept: the first page of a chain goes on as Next does.
    const char* aceptar = "100";
    // Leaving a changed box moves it to memory and recalculates; false: the
    // page has no leave step (what is typed reaches memory at an accept).
    bool booSalida = true;
    // The later screens of the chain that a change recalculates too, in order.
    QStringList recalculadas = {};
    // The objects the tax component recomputes whole before each memory-to-screen step.
    QStringList objetosAntesDeMostrar = {};
    // The titles of the failure boxes of the load, of the buttons and of the
    // accept sequence (""; the caption, the caption, the buttons' title).
    QString tituloCarga = {};
    QString tituloBotones = QStringLiteral("Cmd_Click");
    QString tituloGuardar = {};
};
void PrintTo(const PaginaRegistrada& c, std::ostream* os) {
    *os << c.nombre;
}

ctlTextBox* txt(const DataScreen& p, int i) {
    return GrupoControles::control<ctlTextBox>(&p, QStringLiteral("txt"), i);
}

RegistroPrueba& registro(DataScreen& p) {
    return static_cast<RegistroPrueba&>(*static_cast<PaginaPrueba&>(p).objDeclaracion);
}

// The record of a return page of the scripted test record.
RegistroPrueba& registroDe(DataScreen& p) {
    return static_cast<RegistroPrueba&>(*dynamic_cast<PaginaDeclaracion&>(p).objDeclaracion);
}

// A return page of model 300 on a new return whose territory's quota is 100
// (the result page then has a result to pay).
template <class Pagina> std::unique_ptr<DataScreen> paginaDel300(EntornoPaginas& e) {
    auto p = std::make_unique<Pagina>();
    p->objDeclaracion = std::make_shared<RegistroPrueba>();
    p->colDatos = e.datosNuevos();
    p->colDatos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QStringLiteral("DEC_300")));
    e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("CUOTA_VNZ"),
                                               Value("100"),
                                               *p->colDatos->object(QStringLiteral("DECLARACION")));
    return p;
}

// A page of the annual return 390 on a new return whose difference after
// the adjustments (box 53) is 100 (the result page then has a result to pay).
template <class Pagina> std::unique_ptr<DataScreen> paginaDel390(EntornoPaginas& e) {
    auto p = std::make_unique<Pagina>();
    auto registro = std::make_shared<RegistroPrueba>();
    registro->modelo = QStringLiteral("390");
    p->objDeclaracion = registro;
    p->colDatos = e.datosNuevos();
    for (const char* o : {"DEC_390", "FACTURAS"})
        p->colDatos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)));
    e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("MODELO"),
                                               Value("390"),
                                               *p->colDatos->object(QStringLiteral("DECLARACION")));
    e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DEC_390"), QStringLiteral("CTA_DIF"),
                                               Value("100"), *p->colDatos->object(QStringLiteral("DEC_390")));
    return p;
}

// The annual result page on such a return: the difference of 100 comes
// from an accrued quota of 100 at 16 % (625,00 x 16 %), since the page
// recomputes the whole return before it shows it.
std::unique_ptr<DataScreen> resultadoDel390(EntornoPaginas& e) {
    auto p = paginaDel390<F_RESUL1>(e);
    e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DEC_390"), QStringLiteral("RG_BI16"),
                                               Value("625"), *p->colDatos->object(QStringLiteral("DEC_390")));
    return p;
}

// Types a value into a box of the page and leaves it.
std::function<void(DataScreen&)> teclear(int caja, const char* texto) {
    return [caja, texto](DataScreen& p) {
        Manos::escribir(txt(p, caja), QLatin1String(texto));
        Manos::tab();
    };
}

// A page of model 310 or 391 on a new return of 2007 whose first activity
// by modules is 164110 (modules 1 to 4 open) and whose first agricultural
// activity is 01100.
template <class Pagina>
std::function<std::unique_ptr<DataScreen>(EntornoPaginas&)> paginaSimplificada(const char* modelo) {
    return [modelo](EntornoPaginas& e) -> std::unique_ptr<DataScreen> {
        auto p = std::make_unique<Pagina>();
        auto registro = std::make_shared<RegistroPrueba>();
        registro->modelo = QLatin1String(modelo);
        p->objDeclaracion = registro;
        p->colDatos = e.datosNuevos();
        const QString m = QStringLiteral("DEC_") + QLatin1String(modelo);
        p->colDatos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(m), m);
        auto poner = [&](const QString& o, const char* c, const Value& v) {
            e.globales->objGestorObjetos->AsignarValor(o, QLatin1String(c), v, *p->colDatos->object(o));
        };
        poner(QStringLiteral("DECLARACION"), "EJERCICIO", Value(2007));
        poner(m, "EPI_COD_1", Value(QStringLiteral("64110")));
        poner(m, "EPI_SEC_1", Value(QStringLiteral("1")));
        poner(m, "EPIGRAFE_1", Value(QStringLiteral("164110")));
        poner(m, "EPI_ACT_1", Value(QStringLiteral("01100")));
        return p;
    };
}

int guardadosDe(EntornoPaginas&, DataScreen& p) {
    return registroDe(p).intGuardados;
}
void fallarDe(EntornoPaginas&, DataScreen& p) {
    registroDe(p).booFallar = true;
}

const PaginaRegistrada kPaginas[] = {
    {.nombre = "F_DECLARANTE",
     .crear = [](EntornoPaginas&) { return std::make_unique<F_DECLARANTE>(); },
     .rellenar =
         [](DataScreen& p) {
             Manos::escribir(txt(p, 0), QStringLiteral("12345678Z"));
             Manos::escribir(txt(p, 1), QStringLiteral("GARCIA LOPEZ, JUAN"));
             Manos::tab();
         },
     .objeto = QStringLiteral("DECLARANTE"),
     .campoConControl = QStringLiteral("NOMBRE"),
     .campoSinControl = QStringLiteral("SIT_TRIB_CAS"),
     .caja = 3,
     .siguiente = 4,
     .texto = QStringLiteral("MAYOR"),
     .guardados = [](EntornoPaginas& e, DataScreen&) { return e.intDeclarantes(); },
     .fallarGuardado =
         [](EntornoPaginas& e, DataScreen&) {
             // Stored meanwhile by another copy of the program.
             e.usuario->exec(
                 QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'OTRA')"));
         },
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("DATDEC"),
     .tituloCarga = QStringLiteral("Carga de Pantalla"),
     .tituloBotones = QStringLiteral("Acción")},
    {.nombre = "F_PAGINA_PRUEBA",
     .crear =
         [](EntornoPaginas& e) {
             auto p = std::make_unique<PaginaPrueba>();
             p->objDeclaracion = std::make_shared<RegistroPrueba>();
             p->colDatos = e.datosNuevos();
             return std::unique_ptr<DataScreen>(std::move(p));
         },
     .rellenar =
         [](DataScreen& p) {
             Manos::escribir(txt(p, 1), QStringLiteral("100"));
             Manos::tab();
         },
     .objeto = QStringLiteral("DECLARACION"),
     .campoConControl = QStringLiteral("RG_BI7"),
     .campoSinControl = QStringLiteral("SIT_TRIB_CAS"),
     .caja = 1,
     .siguiente = 2,
     .texto = QStringLiteral("250"),
     .guardados = [](EntornoPaginas&, DataScreen& p) { return registro(p).intGuardados; },
     .fallarGuardado = [](EntornoPaginas&, DataScreen& p) { registro(p).booFallar = true; },
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("PRUEBA")},
    {.nombre = "F_DEVEN",
     .crear = paginaDel300<F_DEVEN>,
     .rellenar = teclear(1, "100"),
     .objeto = QStringLiteral("DECLARACION"),
     .campoConControl = QStringLiteral("RG_BI7"),
     .campoSinControl = QStringLiteral("SIT_TRIB_CAS"),
     .caja = 1,
     .siguiente = 3,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("DEVENGADO"),
     .tituloBotones = QString()},
    {.nombre = "F_DEDU",
     .crear = paginaDel300<F_DEDU>,
     .rellenar = teclear(1, "100"),
     .objeto = QStringLiteral("DECLARACION"),
     .campoConControl = QStringLiteral("ID_INT"),
     .campoSinControl = QStringLiteral("SIT_TRIB_CAS"),
     .caja = 1,
     .siguiente = 2,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("DEDUCIBLE")},
    {.nombre = "F_REGU2",
     .crear = paginaDel300<F_REGU2>,
     .rellenar = teclear(2, "100"),
     .objeto = QStringLiteral("DECLARACION"),
     .campoConControl = QStringLiteral("CUOTA_COMP"),
     .campoSinControl = QStringLiteral("SIT_TRIB_CAS"),
     .caja = 2,
     .siguiente = 4,
     .texto = QStringLiteral("50"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("AJUSTES")},
    {.nombre = "F_REGU1",
     .crear = paginaDel390<F_REGU1>,
     .rellenar = teclear(7, "100"),
     .objeto = QStringLiteral("DEC_390"),
     .campoConControl = QStringLiteral("CTA_COMP"),
     .campoSinControl = QStringLiteral("RES"),
     .caja = 7,
     .siguiente = 9,
     .texto = QStringLiteral("50"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("AJUSTES")},
    {.nombre = "F_RESUL2",
     .crear = paginaDel300<F_RESUL2>,
     .rellenar = teclear(5, "1"),
     .objeto = QStringLiteral("DEC_300"),
     .campoConControl = QStringLiteral("INT_DEM"),
     .campoSinControl = QStringLiteral("SIN_ACTIVIDAD"),
     .caja = 6,
     .siguiente = 5,
     .texto = QStringLiteral("12"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("RESULTADO")},
    {.nombre = "F_DEVEN_390",
     .crear = paginaDel390<F_DEVEN>,
     .rellenar = teclear(1, "100"),
     .objeto = QStringLiteral("DEC_390"),
     .campoConControl = QStringLiteral("RG_BI7"),
     .campoSinControl = QStringLiteral("CTA_DIF"),
     .caja = 1,
     .siguiente = 3,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("DEVENGADO"),
     .tituloBotones = QString()},
    {.nombre = "F_DEDU_390",
     .crear = paginaDel390<F_DEDU>,
     .rellenar = teclear(1, "100"),
     .objeto = QStringLiteral("DEC_390"),
     .campoConControl = QStringLiteral("ID_INT"),
     .campoSinControl = QStringLiteral("CTA_DIF"),
     .caja = 1,
     .siguiente = 2,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("DEDUCIBLE")},
    {.nombre = "F_RESUL1",
     .crear = resultadoDel390,
     .rellenar = teclear(5, "1"),
     .objeto = QStringLiteral("DEC_390"),
     .campoConControl = QStringLiteral("INTDEM"),
     .campoSinControl = QStringLiteral("SIN_ACTIVIDAD"),
     .caja = 6,
     .siguiente = 5,
     .texto = QStringLiteral("12"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("RESULTADO"),
     .objetosAntesDeMostrar = {QStringLiteral("DEC_390")}},
    {.nombre = "F_OPERESP",
     .crear = paginaDel390<F_OPERESP>,
     .rellenar = teclear(1, "100"),
     .objeto = QStringLiteral("DEC_390"),
     .campoConControl = QStringLiteral("OE_ENT_INT"),
     .campoSinControl = QStringLiteral("CTA_DIF"),
     .caja = 1,
     .siguiente = 2,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("PAN_OPER")},
    {.nombre = "F_LIBFAC",
     .crear = paginaDel390<F_LIBFAC>,
     .rellenar = teclear(1, "A"),
     .objeto = QStringLiteral("FACTURAS"),
     .campoConControl = QStringLiteral("EMI_FIN_01"),
     // Every field of FACTURAS has its box: one of the return's own.
     .campoSinControl = QStringLiteral("DECLARACION.SIT_TRIB_CAS"),
     .caja = 1,
     .siguiente = 2,
     .texto = QStringLiteral("B"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("PAN_FACT"),
     .booSalida = false},
    {.nombre = "F_INFA",
     .crear = paginaDel390<F_INFA>,
     .rellenar = teclear(3, "100"),
     .objeto = QStringLiteral("DEC_390"),
     .campoConControl = QStringLiteral("IA_BC_BI4"),
     .campoSinControl = QStringLiteral("RES"),
     .caja = 3,
     .siguiente = 5,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("PAN_INFA")},
    {.nombre = "F_ACT1",
     .crear = paginaSimplificada<F_ACT1>("310"),
     .rellenar = teclear(1, "2"),
     .objeto = QStringLiteral("DEC_310"),
     .campoConControl = QStringLiteral("MODULO_1_1"),
     .campoSinControl = QStringLiteral("TOT_INGR_CTA"),
     .caja = 1,
     .siguiente = 2,
     .texto = QStringLiteral("3"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("ACT3"),
     .aceptar = "110",
     .recalculadas = {QStringLiteral("F_REGU4"), QStringLiteral("F_RESUL4")},
     .tituloCarga = QStringLiteral("Load"),
     .tituloBotones = QStringLiteral("cmd_click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_ACT2",
     .crear = paginaSimplificada<F_ACT2>("310"),
     .rellenar = teclear(1, "1000"),
     .objeto = QStringLiteral("DEC_310"),
     .campoConControl = QStringLiteral("INGR_TRIM_1"),
     .campoSinControl = QStringLiteral("TOT_INGR_CTA"),
     .caja = 1,
     .siguiente = 16,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("ACT3"),
     .recalculadas = {QStringLiteral("F_REGU4"), QStringLiteral("F_RESUL4")},
     .tituloCarga = QStringLiteral("Load"),
     .tituloBotones = QStringLiteral("cmd_click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_ACT_RG1",
     .crear = paginaSimplificada<F_ACT_RG1>("310"),
     .rellenar = teclear(7, "1000"),
     .objeto = QStringLiteral("DEC_310"),
     .campoConControl = QStringLiteral("BASE_IMP"),
     .campoSinControl = QStringLiteral("TOT_INGR_CTA"),
     .caja = 7,
     .siguiente = 10,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("ACT3"),
     .tituloBotones = QStringLiteral("cmd_Click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_REGU4",
     .crear = paginaSimplificada<F_REGU4>("310"),
     .rellenar = teclear(1, "100"),
     .objeto = QStringLiteral("DEC_310"),
     .campoConControl = QStringLiteral("IVA_DEV_ADQ_INT"),
     .campoSinControl = QStringLiteral("BASE_IMP"),
     .caja = 1,
     .siguiente = 2,
     .texto = QStringLiteral("50"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("AJUSTES"),
     .tituloBotones = QStringLiteral("cmd_Click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_RESUL4",
     .crear =
         [](EntornoPaginas& e) {
             // A result to pay: the simplified regime's result of the totals page.
             auto p = paginaSimplificada<F_RESUL4>("310")(e);
             e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DEC_310"),
                                                        QStringLiteral("RES_REG_SIMPL"), Value("100"),
                                                        *p->colDatos->object(QStringLiteral("DEC_310")));
             return p;
         },
     .rellenar = teclear(5, "1"),
     .objeto = QStringLiteral("DEC_310"),
     .campoConControl = QStringLiteral("INT_DEMORA_1"),
     .campoSinControl = QStringLiteral("SIN_ACTIVIDAD"),
     .caja = 6,
     .siguiente = 5,
     .texto = QStringLiteral("12"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("RESULTADO"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_ACT3",
     .crear = paginaSimplificada<F_ACT3>("391"),
     .rellenar = teclear(5, "2"),
     .objeto = QStringLiteral("DEC_391"),
     .campoConControl = QStringLiteral("MODULO_1_1"),
     .campoSinControl = QStringLiteral("SUM_REG_SIMPL_NO_AGR"),
     .caja = 5,
     .siguiente = 10,
     .texto = QStringLiteral("3"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("ACT3"),
     .aceptar = "110",
     .recalculadas = {QStringLiteral("F_REGU5"), QStringLiteral("F_REGU6"), QStringLiteral("F_RESUL5")},
     .tituloCarga = QStringLiteral("Load"),
     .tituloBotones = QStringLiteral("cmd_click"),
     .tituloGuardar = QStringLiteral("Guardado correctamente")},
    {.nombre = "F_ACT4",
     .crear = paginaSimplificada<F_ACT4>("391"),
     .rellenar = teclear(3, "1000"),
     .objeto = QStringLiteral("DEC_391"),
     .campoConControl = QStringLiteral("VOL_INGR_AG_1"),
     .campoSinControl = QStringLiteral("SUM_REG_SIMPL_AGRIC"),
     .caja = 3,
     .siguiente = 21,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("ACT3"),
     .recalculadas = {QStringLiteral("F_REGU5"), QStringLiteral("F_REGU6"), QStringLiteral("F_RESUL5")},
     .tituloCarga = QStringLiteral("Load"),
     .tituloBotones = QStringLiteral("cmd_click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_REGU5",
     .crear = paginaSimplificada<F_REGU5>("391"),
     .rellenar = teclear(2, "100"),
     .objeto = QStringLiteral("DEC_391"),
     .campoConControl = QStringLiteral("IVA_DEV_ADQ_INT"),
     .campoSinControl = QStringLiteral("BASE_IVA_DEVENGADO"),
     .caja = 2,
     .siguiente = 3,
     .texto = QStringLiteral("50"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("AJUSTES"),
     .tituloBotones = QStringLiteral("cmd_Click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_ACT_RG",
     .crear = paginaSimplificada<F_ACT_RG>("391"),
     .rellenar = teclear(0, "1000"),
     .objeto = QStringLiteral("DEC_391"),
     .campoConControl = QStringLiteral("BASE_IVA_DEVENGADO"),
     .campoSinControl = QStringLiteral("SUM_REG_SIMPL_NO_AGR"),
     .caja = 0,
     .siguiente = 3,
     .texto = QStringLiteral("250"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("ACT3"),
     .tituloBotones = QStringLiteral("cmd_Click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_REGU6",
     .crear = paginaSimplificada<F_REGU6>("391"),
     .rellenar = teclear(8, "100"),
     .objeto = QStringLiteral("DEC_391"),
     .campoConControl = QStringLiteral("ENT_INTRA"),
     .campoSinControl = QStringLiteral("BASE_IVA_DEVENGADO"),
     .caja = 8,
     .siguiente = 10,
     .texto = QStringLiteral("50"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = false,
     .marcador = QStringLiteral("AJUSTES"),
     .tituloBotones = QStringLiteral("cmd_Click"),
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
    {.nombre = "F_RESUL5",
     .crear =
         [](EntornoPaginas& e) {
             // A result to pay: 100 accrued on the first totals page, which
             // the whole return's recalculation brings to the result.
             auto p = paginaSimplificada<F_RESUL5>("391")(e);
             e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DECLARACION"),
                                                        QStringLiteral("MODELO"), Value("391"),
                                                        *p->colDatos->object(QStringLiteral("DECLARACION")));
             e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DEC_391"),
                                                        QStringLiteral("IVA_DEV_ADQ_INT"), Value("100"),
                                                        *p->colDatos->object(QStringLiteral("DEC_391")));
             return p;
         },
     .rellenar = teclear(6, "1"),
     .objeto = QStringLiteral("DEC_391"),
     .campoConControl = QStringLiteral("INTERESES_DEMORA_1"),
     .campoSinControl = QStringLiteral("ENT_INTRA"),
     .caja = 6,
     .siguiente = 5,
     .texto = QStringLiteral("12"),
     .guardados = guardadosDe,
     .fallarGuardado = fallarDe,
     .booPreguntaAviso = true,
     .marcador = QStringLiteral("RESULTADO"),
     .objetosAntesDeMostrar = {QStringLiteral("DEC_391")},
     .tituloGuardar = QStringLiteral("booGuardadoCorrectamente")},
};

class ProtocoloPagina : public ::testing::TestWithParam<PaginaRegistrada> {
protected:
    // The page opened as its opener does, shown and active, its load's calls forgotten.
    std::unique_ptr<DataScreen> abrir() {
        auto p = GetParam().crear(e);
        p->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        e.llamadas.lista.clear();
        return p;
    }
    QPushButton* boton(DataScreen& p, Rol rol) {
        return GrupoControles::control<QPushButton>(&p, QStringLiteral("Cmd"), p.intBoton(rol));
    }
    // The flags of a return page; "-" for another data screen.
    static QString banderas(DataScreen& p) {
        auto* pagina = dynamic_cast<PaginaDeclaracion*>(&p);
        if (!pagina) return QStringLiteral("-");
        return QString::number(pagina->booAceptar) + QString::number(pagina->booSiguiente) +
               QString::number(pagina->booAnterior);
    }
    ctlTextBox* cajaDe(DataScreen& p, const QString& campo) {
        QWidget* c = nullptr;
        e.pantallas->booObtenerControl(&p, p.strNombrePantalla(), GetParam().objeto, campo, c);
        return qobject_cast<ctlTextBox*>(c);
    }
    // A finding on a field of the page's object, or on "OBJETO.CAMPO".
    IVAGrabado::Hallazgo hallazgo(int codigo, const QString& campo, int gravedad) {
        if (campo.contains(QLatin1Char('.')))
            return {codigo, campo.section(QLatin1Char('.'), 0, 0), campo.section(QLatin1Char('.'), 1),
                    gravedad};
        return {codigo, GetParam().objeto, campo, gravedad};
    }

    FakePrompts prompts;
    EntornoPaginas e;
};

TEST_P(ProtocoloPagina, CancelarLaCasillaDeCierreYEscNoGuardanNada) {
    const PaginaRegistrada& pr = GetParam();
    for (int forma = 0; forma < 3; ++forma) {
        SCOPED_TRACE(forma);
        auto p = abrir();
        pr.rellenar(*p);
        const int antes = pr.guardados(e, *p);
        if (forma == 0) Manos::clic(boton(*p, Rol::Cancelar));
        if (forma == 1) p->close();
        if (forma == 2) QTest::keyClick(p.get(), Qt::Key_Escape);
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->rolCierre(), Rol::Ninguno);
        EXPECT_EQ(pr.guardados(e, *p), antes);
        EXPECT_TRUE(banderas(*p) == QLatin1String("-") || banderas(*p) == QLatin1String("000"));
    }
}

TEST_P(ProtocoloPagina, AceptarAnteriorYSiguienteGuardanYCierran) {
    const PaginaRegistrada& pr = GetParam();
    const std::pair<Rol, const char*> casos[] = {
        {Rol::Aceptar, pr.aceptar}, {Rol::Anterior, "101"}, {Rol::Siguiente, "110"}};
    for (const auto& [rol, esperadas] : casos) {
        auto p = abrir();
        if (p->intBoton(rol) < 0) continue; // the declarant screen has no Anterior and Siguiente
        SCOPED_TRACE(esperadas);
        pr.rellenar(*p);
        e.iva->guion = IVAGrabado::Guion{};
        const int antes = pr.guardados(e, *p);
        Manos::clic(boton(*p, rol));
        EXPECT_FALSE(p->isVisible());
        EXPECT_EQ(p->rolCierre(), rol);
        EXPECT_EQ(pr.guardados(e, *p), antes + 1);
        if (auto* pagina = dynamic_cast<PaginaDeclaracion*>(p.get())) {
            EXPECT_EQ(banderas(*p), QLatin1String(esperadas));
            EXPECT_EQ(pagina->colDatosGuardados, pagina->colDatos);
        }
    }
}

TEST_P(ProtocoloPagina, SoloElPrimerAvisoSePreguntaYSoloDondeLaPaginaLoPide) {
    const PaginaRegistrada& pr = GetParam();
    auto p = abrir();
    pr.rellenar(*p);
    e.iva->guion =
        IVAGrabado::Guion{{hallazgo(4, pr.campoConControl, 2), hallazgo(5, pr.campoConControl, 2)}};
    const int antes = pr.guardados(e, *p);
    if (pr.booPreguntaAviso) {
        prompts.expectMessage(QStringLiteral("La sigla de la vía"), Msg::No);
        Manos::clic(boton(*p, Rol::Aceptar));
        EXPECT_EQ(prompts.last().style, Msg::YesNo | Msg::Question);
        EXPECT_EQ(prompts.last().title, p->windowTitle());
        EXPECT_TRUE(p->isVisible());
        EXPECT_EQ(pr.guardados(e, *p), antes);
        prompts.expectMessage(QStringLiteral("La sigla de la vía"), Msg::Yes);
    }
    Manos::clic(boton(*p, Rol::Aceptar));
    EXPECT_EQ(prompts.messageCount(), pr.booPreguntaAviso ? 2 : 0);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(pr.guardados(e, *p), antes + 1);
}

TEST_P(ProtocoloPagina, ElPrimerErrorSeMuestraYSuCajaTomaElFoco) {
    const PaginaRegistrada& pr = GetParam();
    auto p = abrir();
    const int antes = pr.guardados(e, *p);
    e.iva->guion =
        IVAGrabado::Guion{{hallazgo(3, pr.campoConControl, 1), hallazgo(2, pr.campoConControl, 1)}};
    prompts.expectMessage(QStringLiteral("Los apellidos y nombre"));
    Manos::clic(boton(*p, Rol::Aceptar));
    ASSERT_EQ(prompts.messageCount(), 1);
    EXPECT_EQ(prompts.last().style, Msg::Exclamation);
    EXPECT_EQ(prompts.last().title, p->windowTitle());
    EXPECT_TRUE(Manos::foco(cajaDe(*p, pr.campoConControl)));

    // A field without a box: the error is shown and the focus stays.
    Manos::escribir(txt(*p, pr.caja), pr.texto);
    e.iva->guion = IVAGrabado::Guion{{hallazgo(3, pr.campoSinControl, 1)}};
    prompts.expectMessage(QStringLiteral("Los apellidos y nombre"));
    p->Cmd_Click(p->intBoton(Rol::Aceptar));
    EXPECT_TRUE(Manos::foco(txt(*p, pr.caja)));

    // Refused without any finding: the user is told all the same.
    e.iva->guion = IVAGrabado::Guion{{}, true};
    prompts.expectMessage(QStringLiteral("Los datos de la pantalla no son válidos."));
    p->Cmd_Click(p->intBoton(Rol::Aceptar));
    EXPECT_EQ(prompts.messageCount(), 3);
    // Its text is a message row of the screens, in the screen's language.
    p->strIdioma = QStringLiteral("E");
    prompts.expectMessage(QStringLiteral("Pantailako datuak ez dira baliozkoak."));
    p->Cmd_Click(p->intBoton(Rol::Aceptar));
    EXPECT_EQ(prompts.messageCount(), 4);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->rolCierre(), Rol::Ninguno);
    EXPECT_EQ(pr.guardados(e, *p), antes);
    EXPECT_TRUE(banderas(*p) == QLatin1String("-") || banderas(*p) == QLatin1String("000"));
}

TEST_P(ProtocoloPagina, UnaGrabacionFallidaDejaLaPaginaAbiertaSinBanderas) {
    const PaginaRegistrada& pr = GetParam();
    auto p = abrir();
    pr.rellenar(*p);
    e.iva->guion = IVAGrabado::Guion{};
    pr.fallarGuardado(e, *p);
    const int antes = pr.guardados(e, *p);
    prompts.expectMessage(QStringLiteral("No se han podido grabar los datos."));
    Manos::clic(boton(*p, Rol::Aceptar));
    EXPECT_EQ(prompts.messageCount(), 1);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->rolCierre(), Rol::Ninguno);
    EXPECT_EQ(pr.guardados(e, *p), antes);
    if (auto* pagina = dynamic_cast<PaginaDeclaracion*>(p.get())) {
        EXPECT_EQ(banderas(*p), QLatin1String("000"));
        EXPECT_NE(pagina->colDatosGuardados, pagina->colDatos);
    }

    // A screen that did not reach memory is neither validated nor stored.
    e.pantallas->booFalloPanMem = true;
    e.llamadas.lista.clear();
    prompts.expectMessage(QStringLiteral("Fallo provocado"));
    p->Cmd_Click(p->intBoton(Rol::Aceptar));
    EXPECT_EQ(prompts.last().title, QStringLiteral("PAN->MEM"));
    EXPECT_EQ(e.llamadas.cuantas(QStringLiteral("VALIDAR ") + p->strNombrePantalla()), 0);
    EXPECT_TRUE(p->isVisible());
}

TEST_P(ProtocoloPagina, IntroPasaALaCajaSiguienteYNuncaPulsaUnBoton) {
    const PaginaRegistrada& pr = GetParam();
    auto p = abrir();
    e.iva->guion = IVAGrabado::Guion{};
    const int antes = pr.guardados(e, *p);
    Manos::escribir(txt(*p, pr.caja), pr.texto);
    Manos::tab();
    for (auto tecla : {Qt::Key_Return, Qt::Key_Enter}) {
        txt(*p, pr.caja)->Enfocar();
        const QString texto = txt(*p, pr.caja)->Text();
        QTest::keyClick(txt(*p, pr.caja)->txt(), tecla);
        QTest::qWait(20);
        EXPECT_TRUE(Manos::foco(txt(*p, pr.siguiente)));
        EXPECT_EQ(txt(*p, pr.caja)->Text(), texto);
    }
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(pr.guardados(e, *p), antes);
    for (QPushButton* b : p->findChildren<QPushButton*>())
        EXPECT_FALSE(b->autoDefault() || b->isDefault()) << b->objectName().toStdString();
}

TEST_P(ProtocoloPagina, SalirDeUnaCajaRecalculaSoloTrasUnCambio) {
    const PaginaRegistrada& pr = GetParam();
    auto p = abrir();
    const QString pantalla = p->strNombrePantalla();
    // Whatever the load left pending is recalculated on the first leave.
    txt(*p, pr.caja)->Enfocar();
    Manos::tab();
    txt(*p, pr.caja)->Enfocar();
    e.llamadas.lista.clear();
    Manos::tab();
    EXPECT_TRUE(Manos::foco(txt(*p, pr.siguiente)));
    EXPECT_EQ(e.llamadas.lista, QStringList());

    Manos::escribir(txt(*p, pr.caja), pr.texto);
    e.llamadas.lista.clear();
    Manos::tab();
    QStringList esperadas;
    if (pr.booSalida) {
        esperadas = {QStringLiteral("PAN_MEM ") + pantalla, QStringLiteral("CALC ") + pantalla};
        for (const QString& r : pr.recalculadas)
            esperadas << QStringLiteral("CALC ") + r;
        for (const QString& o : pr.objetosAntesDeMostrar)
            esperadas << QStringLiteral("OBJ ") + o;
        esperadas << QStringLiteral("MEM_PAN ") + pantalla;
    }
    EXPECT_EQ(e.llamadas.lista, esperadas);
    EXPECT_FALSE(p->booCambios());
}

TEST_P(ProtocoloPagina, LaAyudaSeAbreSinCerrarNiCambiarNada) {
    const PaginaRegistrada& pr = GetParam();
    auto p = abrir();
    Manos::clic(boton(*p, Rol::Ayuda));
    EXPECT_EQ(e.principal.ayudas, QStringList{QStringLiteral("IVA#") + pr.marcador});
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->rolCierre(), Rol::Ninguno);
    EXPECT_TRUE(banderas(*p) == QLatin1String("-") || banderas(*p) == QLatin1String("000"));
}

// The titles of the boxes shown since the last clear, in order.
QStringList titulos(const FakePrompts& prompts) {
    QStringList t;
    for (const FakePrompts::Call& c : prompts.calls())
        if (c.kind == QLatin1String("message")) t << c.title;
    return t;
}

// A failure in a step of the page's cycle is shown under that step's title:
// the load (the boxes' configuration fails), a button (the help fails) and
// the accept sequence (the validation fails), which keeps the page open.
TEST_P(ProtocoloPagina, CadaPasoAtrapadoMuestraSuTitulo) {
    const PaginaRegistrada& pr = GetParam();
    prompts.allowUnexpected(true);
    auto titulo = [](const DataScreen& p, const QString& t) { return t.isEmpty() ? p.windowTitle() : t; };
    {
        e.pantallas->booFalloConfigurar = true;
        auto p = abrir();
        e.pantallas->booFalloConfigurar = false;
        ASSERT_FALSE(titulos(prompts).isEmpty());
        EXPECT_EQ(titulos(prompts).first(), titulo(*p, pr.tituloCarga));
        EXPECT_EQ(prompts.calls().front().text, QStringLiteral("Fallo provocado"));
    }
    auto p = abrir();
    prompts.clear();
    e.principal.booFallarAyuda = true;
    p->Cmd_Click(p->intBoton(Rol::Ayuda));
    e.principal.booFallarAyuda = false;
    EXPECT_EQ(titulos(prompts), QStringList{titulo(*p, pr.tituloBotones)});

    prompts.clear();
    const int antes = pr.guardados(e, *p);
    e.iva->strFallo = QStringLiteral("booValidarPantalla");
    p->Cmd_Click(p->intBoton(Rol::Aceptar));
    e.iva->strFallo.clear();
    EXPECT_EQ(titulos(prompts),
              QStringList{titulo(*p, pr.tituloGuardar.isEmpty() ? pr.tituloBotones : pr.tituloGuardar)});
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(pr.guardados(e, *p), antes);
}

INSTANTIATE_TEST_SUITE_P(Paginas, ProtocoloPagina, ::testing::ValuesIn(kPaginas),
                         [](const auto& info) { return std::string(info.param.nombre).substr(2); });

// ---- The pages' own steps

// A failure in a step that a page adds to the cycle is shown under that
// step's title, by what the user does that runs the step: the treatment of
// an epigraph code and the routines of the activity rows, the update of a
// result page's boxes after memory to screen.
TEST(PasosPropios, CadaPasoAtrapadoMuestraSuTitulo) {
    using Crear = std::function<std::unique_ptr<DataScreen>(EntornoPaginas&)>;
    struct Caso {
        const char* nombre;
        Crear crear;
        const char* falloIVA;     // the tax component's operation that fails
        const char* falloBloqueo; // locking or unlocking this field's box fails
        const char* falloControl; // finding this field's box fails
        int caja;                 // typed into, then left
        const char* texto;
        const char* titulo; // of the first box shown
    };
    const Crear act1 = paginaSimplificada<F_ACT1>("310"), act2 = paginaSimplificada<F_ACT2>("310"),
                act3 = paginaSimplificada<F_ACT3>("391"), act4 = paginaSimplificada<F_ACT4>("391");
    const Crear resul4 = [](EntornoPaginas& e) {
        auto p = paginaSimplificada<F_RESUL4>("310")(e);
        e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DEC_310"), QStringLiteral("RES_REG_SIMPL"),
                                                   Value("100"),
                                                   *p->colDatos->object(QStringLiteral("DEC_310")));
        return p;
    };
    const Crear resul5 = [](EntornoPaginas& e) {
        auto p = paginaSimplificada<F_RESUL5>("391")(e);
        auto& objetos = *e.globales->objGestorObjetos;
        objetos.AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("MODELO"), Value("391"),
                             *p->colDatos->object(QStringLiteral("DECLARACION")));
        objetos.AsignarValor(QStringLiteral("DEC_391"), QStringLiteral("IVA_DEV_ADQ_INT"), Value("100"),
                             *p->colDatos->object(QStringLiteral("DEC_391")));
        return p;
    };
    const Caso casos[] = {
        // An epigraph typed into a row of each activity page (row 1 holds 64110 / 01100).
        {"F_ACT1 tratamiento", act1, "booValidarEpigrafe", "", "", 19, "64110", "TratamientoEpigrafe"},
        {"F_ACT3 tratamiento", act3, "booValidarEpigrafe", "", "", 1, "64110", "TratamientoEpigrafe"},
        {"F_ACT2 tratamiento", act2, "booValidarEpigrafe", "", "", 16, "01100", "Tratamiento Epígrafe"},
        {"F_ACT4 tratamiento", act4, "booValidarEpigrafe", "", "", 19, "01100", "txt_LostFocus"},
        {"F_ACT1 modulos", act1, "booModuloEpigrafe", "", "", 19, "64110", "DeshabilitarModulo"},
        {"F_ACT3 modulos", act3, "booModuloEpigrafe", "", "", 1, "64110", "DeshabilitarModulo"},
        {"F_ACT1 ayuda", act1, "strDescripcionModulo", "", "", 19, "64110", "Poner ToolTipText"},
        {"F_ACT3 ayuda", act3, "strDescripcionModulo", "", "", 1, "64110", "Poner ToolTipText"},
        {"F_ACT1 extension", act1, "ListaExtensiones", "", "", 19, "45300", "strExtensiónElegida"},
        {"F_ACT3 extension", act3, "ListaExtensiones", "", "", 1, "45300", "strExtensiónElegida"},
        {"F_ACT2 extension", act2, "ListaExtensiones", "", "", 16, "91100", "strExtensiónElegida"},
        // Another epigraph in row 1 empties its open modules first.
        {"F_ACT1 vaciar", act1, "", "MODULO_1_1", "", 0, "67320", "Vaciar datos epígrafe pantalla"},
        {"F_ACT3 vaciar", act3, "", "MODULO_1_1", "", 0, "67320", "Vaciar datos epígrafe pantalla"},
        {"F_ACT1 actualizar", act1, "", "", "EPIG_EXT_2", 19, "64110", "Actualizar Epigrafe"},
        {"F_ACT3 actualizar", act3, "", "", "EPIG_EXT_2", 1, "64110", "Actualizar epígrafe"},
        // A result to pay opens the late-payment boxes after every memory to screen.
        {"F_RESUL2", paginaDel300<F_RESUL2>, "", "INT_DEM", "", 5, "1", "Actualizar pantalla"},
        {"F_RESUL1", resultadoDel390, "", "INTDEM", "", 5, "1", "ActualizarPantalla"},
        {"F_RESUL4", resul4, "", "INT_DEMORA_1", "", 5, "1", "ActualizarPantalla"},
        {"F_RESUL5", resul5, "", "INTERESES_DEMORA_1", "", 6, "1", "ActualizarPantalla"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FakePrompts prompts;
        prompts.allowUnexpected(true);
        EntornoPaginas e;
        auto p = c.crear(e);
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        ASSERT_EQ(titulos(prompts), QStringList());
        e.iva->strFallo = QLatin1String(c.falloIVA);
        e.pantallas->strFalloBloqueo = QLatin1String(c.falloBloqueo);
        e.pantallas->strFalloControl = QLatin1String(c.falloControl);
        Manos::escribir(txt(*p, c.caja), QLatin1String(c.texto));
        Manos::tab();
        QTest::qWait(20);
        const QStringList t = titulos(prompts);
        ASSERT_FALSE(t.isEmpty());
        EXPECT_EQ(t.first(), QString::fromUtf8(c.titulo)) << t.join(QLatin1String(" | ")).toStdString();
        e.iva->strFallo.clear();
        e.pantallas->strFalloBloqueo.clear();
        e.pantallas->strFalloControl.clear();
        p->close();
    }
}

// ---- The focus on the activity pages

// The focus moves by itself only where the activity pages say so: after a
// code the user changed in a row of the activities by modules (on to the
// row's first module, also when the user clicked elsewhere), never at the
// first leave after the load, which recalculates all the same, and never
// after a typed code on the agricultural pages.
TEST(FocoDeLasActividades, SoloTrasUnCodigoCambiadoPorElUsuario) {
    struct Caso {
        const char* nombre;
        std::function<std::unique_ptr<DataScreen>(EntornoPaginas&)> crear;
        int codigo1; // row 1's code box, which holds an epigraph
        int otra;    // another open box, clicked
        int codigo2; // row 2's code box, typed into
        const char* texto;
        int foco; // the box with the focus after the click; -1: the one clicked
    };
    const Caso casos[] = {
        {"F_ACT1", paginaSimplificada<F_ACT1>("310"), 0, 2, 19, "64110", 10},
        {"F_ACT3", paginaSimplificada<F_ACT3>("391"), 0, 10, 1, "64110", 6},
        {"F_ACT2", paginaSimplificada<F_ACT2>("310"), 15, 5, 16, "01100", -1},
        {"F_ACT4", paginaSimplificada<F_ACT4>("391"), 18, 4, 19, "01100", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        FakePrompts prompts;
        EntornoPaginas e;
        auto p = c.crear(e);
        p->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
        QTest::qWait(20);
        const QString pantalla = p->strNombrePantalla();
        txt(*p, c.codigo1)->Enfocar();
        e.llamadas.lista.clear();
        Manos::clic(txt(*p, c.otra)->txt());
        EXPECT_EQ(e.llamadas.cuantas(QStringLiteral("CALC ") + pantalla), 1);
        EXPECT_TRUE(Manos::foco(txt(*p, c.otra)));

        Manos::escribir(txt(*p, c.codigo2), QLatin1String(c.texto));
        Manos::clic(txt(*p, c.otra)->txt());
        EXPECT_TRUE(Manos::foco(txt(*p, c.foco >= 0 ? c.foco : c.otra)));
        // Leaving that box without a change moves nothing.
        txt(*p, c.otra)->Enfocar();
        Manos::clic(txt(*p, c.codigo1)->txt());
        EXPECT_TRUE(Manos::foco(txt(*p, c.codigo1)));
        EXPECT_EQ(prompts.messageCount(), 0);
    }
}

// ---- Every registered page

// Every box bound to a field that a rule of the page's screen computes is
// locked once the page has loaded, on the periodic and the annual return
// (the quotas of the accrual page are computed while typed by hand is off,
// as on a new return).
TEST(PaginasRegistradas, LasCasillasCalculadasQuedanBloqueadas) {
    FakePrompts prompts;
    EntornoPaginas e;
    RegistrarPaginasGenerales();
    RegistrarPaginasSimplificadas();
    QStringList vistas;
    for (const QString& pantalla : e.iva->registro().pantallas()) {
        if (!serviciosPaginas().booRegistrada(pantalla)) continue;
        for (const char* modelo : {"300", "390"}) {
            SCOPED_TRACE((pantalla + QLatin1Char(' ') + QLatin1String(modelo)).toStdString());
            std::unique_ptr<PaginaDeclaracion> p(serviciosPaginas().crear(pantalla, nullptr));
            auto registro = std::make_shared<RegistroPrueba>();
            registro->modelo = QLatin1String(modelo);
            p->objDeclaracion = registro;
            p->colDatos = e.datosNuevos();
            for (const char* o : {"DEC_300", "DEC_331", "DEC_390", "DEC_310", "DEC_391", "FACTURAS"})
                p->colDatos->addObject(e.globales->objGestorObjetos->objNuevoObjeto(QLatin1String(o)));
            p->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(p.get()));
            const QString nombre = p->strNombrePantalla();
            const ModuloPantalla* modulo = e.iva->registro().buscar(nombre);
            ASSERT_NE(modulo, nullptr);
            for (const ReglaCalculo& r : modulo->calculos) {
                QWidget* c = nullptr;
                e.pantallas->booObtenerControl(p.get(), nombre, r.strObjeto, r.strCampo, c);
                auto* caja = qobject_cast<ctlTextBox*>(c);
                if (!caja) continue;
                EXPECT_TRUE(caja->booBloqueado())
                    << r.strObjeto.toStdString() << '.' << r.strCampo.toStdString();
                vistas << nombre + QLatin1Char('.') + r.strCampo;
            }
        }
    }
    for (const char* campo :
         {"F_DEVEN.TOT_CT", "F_DEVEN_390.RG_CT16", "F_DEDU.ID_TOT", "F_REGU2.CUOTA_VNZ", "F_RESUL2.TOTAL",
          "F_REGU3.RES_DIF", "F_RESUL3.RES_DEV", "F_ACT1.INGR_CAL_5", "F_ACT1.INGR_EPI_6",
          "F_ACT2.INGR_ACT_3", "F_OPERESP.OE_TOT", "F_ACT_RG1.CUOTA_IVA_DEV", "F_ACT_RG1.CUOTA_RES_REG_GEN",
          "F_REGU4.RES_REG_SIMPL", "F_RESUL4.TOTAL_DEUDA", "F_ACT3.CUOTA_DERIV_REG_SIMP_5",
          "F_ACT3.IND_TEMP_1", "F_ACT4.CUOTA_AGF_REG_SIMPL_3"})
        EXPECT_TRUE(vistas.contains(QLatin1String(campo))) << campo;
}

// ---- The load of a return page

TEST(CargaDePagina, BloqueosSituacionRecalculoYPantallaDel390) {
    FakePrompts prompts;
    EntornoPaginas e;
    for (bool recalcular : {false, true})
        for (const char* modelo : {"300", "390"}) {
            SCOPED_TRACE(std::string(modelo) + (recalcular ? " recalculating" : ""));
            PaginaPrueba p(recalcular);
            auto registro = std::make_shared<RegistroPrueba>();
            registro->modelo = QLatin1String(modelo);
            p.objDeclaracion = registro;
            p.colDatos = e.datosNuevos();
            auto& declaracion = *p.colDatos->object(QStringLiteral("DECLARACION"));
            for (const auto& [campo, valor] :
                 {std::pair{"SIT_TRIB_CAS", "RÉGIMEN GENERAL"}, std::pair{"RG_BI4", "100"}})
                e.globales->objGestorObjetos->AsignarValor(QStringLiteral("DECLARACION"),
                                                           QLatin1String(campo),
                                                           Value(QString::fromUtf8(valor)), declaracion);
            e.llamadas.lista.clear();
            p.show();
            const QString pantalla =
                QStringLiteral("F_PAGINA_PRUEBA") +
                (QLatin1String(modelo) == QLatin1String("390") ? QStringLiteral("_390") : QString());
            EXPECT_EQ(p.strNombrePantalla(), pantalla);
            QStringList esperadas{QStringLiteral("MEM_PAN ") + pantalla};
            if (recalcular)
                esperadas << QStringLiteral("PAN_MEM ") + pantalla << QStringLiteral("CALC ") + pantalla
                          << QStringLiteral("MEM_PAN ") + pantalla;
            EXPECT_EQ(e.llamadas.lista, esperadas);
            EXPECT_EQ(p.booCambios(), !recalcular); // the load's own transfer counts as a change
            EXPECT_TRUE(p.txt(3)->booBloqueado());
            EXPECT_FALSE(p.txt(1)->booBloqueado());
            EXPECT_EQ(GrupoControles::control<QLabel>(&p, QStringLiteral("LblDat"), 3)->text(),
                      QStringLiteral("RÉGIMEN GENERAL"));
            EXPECT_EQ(p.windowTitle(), QLatin1String(modelo) == QLatin1String("390")
                                           ? QStringLiteral("Página de prueba (390)")
                                           : QStringLiteral("Página de prueba"));
        }
}

// Hidden buttons, screens recalculated after the page's own, the help line.
TEST(CargaDePagina, BotonesOcultosPantallasRecalculadasYLineaDeAyuda) {
    FakePrompts prompts;
    EntornoPaginas e;
    PaginaPrueba p;
    p.ajustesPrueba().botonesOcultos = {3};
    p.ajustesPrueba().pantallasRecalculadas = {QStringLiteral("F_PAGINA_PRUEBA_A"),
                                               QStringLiteral("F_PAGINA_PRUEBA_B")};
    p.paginaPrueba().camposLineaAyuda = {{QStringLiteral("DECLARACION"), QStringLiteral("RG_BI7")}};
    p.objDeclaracion = std::make_shared<RegistroPrueba>();
    p.colDatos = e.datosNuevos();
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    auto* linea = GrupoControles::control<QLabel>(&p, QStringLiteral("LblInformativa"), 0);
    EXPECT_EQ(linea->text(), QString()); // emptied at the end of the load
    EXPECT_FALSE(GrupoControles::control<QPushButton>(&p, QStringLiteral("Cmd"), 3)->isVisible());
    EXPECT_TRUE(GrupoControles::control<QPushButton>(&p, QStringLiteral("Cmd"), 2)->isVisible());

    Manos::escribir(p.txt(1), QStringLiteral("250"));
    e.llamadas.lista.clear();
    Manos::tab();
    EXPECT_EQ(e.llamadas.lista,
              QStringList({"PAN_MEM F_PAGINA_PRUEBA", "CALC F_PAGINA_PRUEBA", "CALC F_PAGINA_PRUEBA_A",
                           "CALC F_PAGINA_PRUEBA_B", "MEM_PAN F_PAGINA_PRUEBA"}));
    EXPECT_TRUE(Manos::foco(p.txt(2)));
    EXPECT_EQ(linea->text(),
              QStringLiteral("Pulse F1 o el botón de ayuda para ver la explicación de esta casilla."));
    p.txt(1)->Enfocar();
    EXPECT_EQ(linea->text(), QString());
}

// After an accepted close the page hands back its own data set, or, where the
// page says so, a copy of the set as stored: a later change does not show.
TEST(GrabacionDePagina, ElConjuntoDevueltoEsElMismoOUnaCopiaDeLoGrabado) {
    FakePrompts prompts;
    EntornoPaginas e;
    for (bool copia : {false, true}) {
        SCOPED_TRACE(copia);
        PaginaPrueba p;
        p.paginaPrueba().booCopiaGuardada = copia;
        p.objDeclaracion = std::make_shared<RegistroPrueba>();
        p.colDatos = e.datosNuevos();
        p.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
        Manos::escribir(p.txt(1), QStringLiteral("100"));
        Manos::tab();
        p.Cmd_Click(0);
        ASSERT_TRUE(p.booAceptar);
        EXPECT_EQ(p.colDatosGuardados == p.colDatos, !copia);
        auto& objetos = *e.globales->objGestorObjetos;
        objetos.AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("RG_BI4"), Value("5"),
                             *p.colDatos->object(QStringLiteral("DECLARACION")));
        EXPECT_EQ(objetos
                      .vntValor(QStringLiteral("DECLARACION"), QStringLiteral("RG_BI4"),
                                *p.colDatosGuardados->object(QStringLiteral("DECLARACION")))
                      .toCurrency(),
                  Currency::fromUnits(copia ? 100 : 5));
    }
}

// The focus coming back from another window is no leave of the user's: the
// change waits for the next real leave.
TEST(SalidaDeCaja, ElFocoQueVuelveDeOtraVentanaNoEsSalirDeLaCaja) {
    FakePrompts prompts;
    EntornoPaginas e;
    PaginaPrueba p;
    p.objDeclaracion = std::make_shared<RegistroPrueba>();
    p.colDatos = e.datosNuevos();
    p.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    Manos::escribir(p.txt(1), QStringLiteral("250"));
    e.llamadas.lista.clear();
    // The screen's focus is on box 2 when it comes back.
    ASSERT_TRUE(Manos::otraVentana(&p, [&] { p.txt(2)->txt()->setFocus(); }));
    QTest::qWait(20);
    EXPECT_TRUE(Manos::foco(p.txt(2)));
    EXPECT_EQ(e.llamadas.lista, QStringList());
    EXPECT_TRUE(p.booCambios());
    EXPECT_EQ(Manos::resaltadas(&p), QList<ctlTextBox*>{p.txt(2)});
    Manos::tab();
    EXPECT_EQ(e.llamadas.cuantas(QStringLiteral("PAN_MEM F_PAGINA_PRUEBA")), 1);
}

// ---- The focus the user sees

// A pick list that is a real window: the focus leaves the screen while it is
// open and comes back when it closes.
class ListasEnVentana : public FakePrompts {
public:
    int chooseFromList(const QString& title, const QStringList& rows, int current) override {
        QWidget* pantalla = QApplication::activeWindow();
        QDialog lista;
        auto* filas = new QLineEdit(&lista);
        filas->setFocus();
        QTimer::singleShot(50, &lista, &QDialog::accept);
        lista.exec();
        // The window manager gives the screen back its activation.
        if (pantalla) {
            pantalla->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(pantalla));
        }
        return FakePrompts::chooseFromList(title, rows, current);
    }
};

struct Declarante {
    ListasEnVentana prompts;
    EntornoPaginas e;
    std::unique_ptr<F_DECLARANTE> frm = std::make_unique<F_DECLARANTE>();
    Declarante() {
        frm->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(frm.get()));
        QTest::qWait(20);
    }
    // Exactly the box with the focus is painted as having it.
    void resaltadaSolo(int i) {
        EXPECT_TRUE(Manos::foco(frm->txt(i)));
        EXPECT_EQ(Manos::resaltadas(frm.get()), QList<ctlTextBox*>{frm->txt(i)});
    }
};

TEST(FocoVisible, TrasElAvisoDeUnNifYaGuardadoSeResaltaLaCajaDelNif) {
    Declarante d;
    d.e.usuario->exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('87654321X', 'GUARDADO')"));
    Manos::escribir(d.frm->txt(0), QStringLiteral("87654321X"));
    d.prompts.expectMessage(QStringLiteral("Ya existe un declarante con ese NIF."));
    Manos::tab();
    d.resaltadaSolo(0);
    // Typing goes where the highlight is.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    EXPECT_EQ(d.frm->txt(0)->Text(), QStringLiteral("1"));
}

TEST(FocoVisible, TrasLaListaDeSiglasSeResaltaLaCajaDelFoco) {
    Declarante d;
    const Collection& siglas = *varGlobal().colListas->object<Collection>(QStringLiteral("SIGLAS"));
    for (int fila : {siglas.positionOf(QStringLiteral("K_CL")) - 1, -1}) {
        SCOPED_TRACE(fila);
        Manos::escribir(d.frm->txt(2), QStringLiteral("XX"));
        d.prompts.expectChoice(QStringLiteral("Siglas"), fila);
        Manos::tab();
        QTest::qWait(20);
        // A choice goes into the box, which takes the focus; without one the focus stays on the next box.
        d.resaltadaSolo(fila >= 0 ? 2 : 3);
        EXPECT_EQ(d.frm->txt(2)->Text(), fila >= 0 ? QStringLiteral("CL") : QString());
    }
}

} // namespace

namespace {

// A page with its settings in view.
template <class P> struct PaginaAbierta : P {
    using P::ajustes;
    using P::pagina;
};

// The part of a help document that its bookmark opens: from the bookmark to
// the next heading.
QString seccionAyuda(const char* idioma, const QString& marcador) {
    QFile f(sourcePath(QStringLiteral("data/help/IVA_%1.HTML").arg(QLatin1String(idioma))));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString html = QString::fromUtf8(f.readAll());
    const int desde = html.indexOf(QStringLiteral("id=\"%1\"").arg(marcador));
    if (desde < 0) return {};
    const int hasta = html.indexOf(QStringLiteral("<h2"), desde);
    return html.mid(desde, hasta < 0 ? -1 : hasta - desde);
}

// Every box of the page that shows the help line, by its number on the form.
template <class P>
void casillasDeLaLinea(const GestorObjetos& objetos,
                       std::vector<std::tuple<QString, QString, int>>& casillas) {
    PaginaAbierta<P> p;
    for (const auto& [objeto, campo] : p.pagina.camposLineaAyuda)
        casillas.emplace_back(p.strNombrePantalla(), p.ajustes.strMarcadorAyuda,
                              objetos.lngCasillaCampo(objeto, campo) % 1000);
}

} // namespace

// The help line says "Pulse F1 o el botón de ayuda para ver la explicación
// de esta casilla": the help that F1 opens, at the page's bookmark, explains
// each box that shows it by its number, in both languages.
TEST(LineaDeAyuda, LaAyudaDeLaPaginaExplicaCadaCasillaQueLaMuestra) {
    EntornoPaginas e;
    const GestorObjetos& objetos = *e.globales->objGestorObjetos;
    std::vector<std::tuple<QString, QString, int>> casillas; // page, bookmark, box
    casillasDeLaLinea<F_REGU1>(objetos, casillas);
    casillasDeLaLinea<F_REGU2>(objetos, casillas);
    casillasDeLaLinea<F_REGU3>(objetos, casillas);
    casillasDeLaLinea<F_RESUL1>(objetos, casillas);
    casillasDeLaLinea<F_RESUL2>(objetos, casillas);
    casillasDeLaLinea<F_RESUL3>(objetos, casillas);
    casillasDeLaLinea<F_REGU4>(objetos, casillas);
    casillasDeLaLinea<F_RESUL4>(objetos, casillas);
    casillasDeLaLinea<F_REGU5>(objetos, casillas);
    casillasDeLaLinea<F_REGU6>(objetos, casillas);
    casillasDeLaLinea<F_RESUL5>(objetos, casillas);
    // The boxes of the 331 result and of the 390 adjustments among them.
    EXPECT_GE(casillas.size(), 12u);
    for (const auto& [pantalla, marcador, casilla] : casillas)
        for (const char* idioma : {"C", "E"}) {
            const QString seccion = seccionAyuda(idioma, marcador);
            EXPECT_TRUE(seccion.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(casilla))))
                << pantalla.toStdString() << " " << marcador.toStdString() << " " << casilla << " " << idioma;
        }
}
