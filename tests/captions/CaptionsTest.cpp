// Every screen of the program, built in Spanish and in Basque with its real
// texts from the generated reference database: no caption, button text,
// title, combo-box item, header text or text the program writes into a box
// is cut; no two controls of a window share an access key; every amount box
// shows the largest amount whole; and, on the screens of 1280x800 and
// 1366x768, every window lies on the screen with every control within
// reach. A new screen adds one entry to kPantallas.
#include "Encaje.h"

#include "../declarants/Entorno.h"
#include "../declarations/DatosDeclaracion.h"
#include "../startup/EntornoArranque.h"
#include "components/impl/escritos/DialogoEscrito.h"
#include "components/impl/presentaciones/GestorPresentacionesImpl.h"
#include "declarants/F_DECLARANTE.h"
#include "declarants/F_DECLARANTE_LISTA.h"
#include "declarants/F_NIF.h"
#include "declarants/clsDeclarante.h"
#include "declarations/F_DECLARACION.h"
#include "declarations/F_DECLARACION_LISTA.h"
#include "declarations/F_PERIODO.h"
#include "declarations/F_PRORRATA.h"
#include "declarations/F_PRORRATA_LISTA.h"
#include "filing/ClsPresentacion.h"
#include "filing/F_DATOS_BANCARIOS.h"
#include "filing/F_PARAMETROS_IMPRESION.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "installation/F_ACTUALIZADOR.h"
#include "installation/F_BUSCAR_BD.h"
#include "installation/F_IMPORTAR.h"
#include "installation/F_RED.h"
#include "installation/F_RUTA_BD.h"
#include "installation/F_SELECDIRECT.h"
#include "library/ctlTextBox.h"
#include "listcontrol/ctrlLista.h"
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
#include "pages_simplified/F_ACT1.h"
#include "pages_simplified/F_ACT2.h"
#include "pages_simplified/F_ACT_RG.h"
#include "pages_simplified/F_ACT_RG1.h"
#include "pages_simplified/F_MOD.h"
#include "pages_simplified/F_REGU4.h"
#include "pages_simplified/F_REGU5.h"
#include "pages_simplified/F_REGU6.h"
#include "pages_simplified/F_RESUL4.h"
#include "pages_simplified/F_RESUL5.h"
#include "startup/F_ATTCON.h"
#include "startup/F_ESCUDO.h"
#include "startup/F_INFOR.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Medir = std::function<void(QWidget*)>;

// The screen component alone, for the screens that need nothing more.
struct SoloPantallas {
    SoloPantallas() {
        globales.objGestorPantallas = pantallasDeReferencia();
        globales.booModelo310 = true;
    }
    VarGlobal globales;
    FakePrompts prompts;
};

// Shows a modal dialog, measures it and closes it.
template <class F> void mostrar(F& frm, const Medir& medir) {
    frm.show();
    QApplication::processEvents();
    medir(&frm);
    frm.hide();
}

// A dialog the screen under test opens itself: measured while it is open, then closed.
void alAbrirse(DialogDriver& d, const QString& nombre, const Medir& medir) {
    d.then(nombre, [medir](QWidget* w) {
        medir(w);
        if (auto* dlg = qobject_cast<QDialog*>(w)) dlg->done(QDialog::Rejected);
    });
}

// A return page of a new quarterly return whose territory's quota is
// positive, measured as it opens and, where it has one, with its help line
// shown (the focus in box ayuda).
class RegistroSinGuardar : public RegistroDeclaracion {
public:
    explicit RegistroSinGuardar(const QString& modelo = QStringLiteral("300")) : m_modelo(modelo) {}
    QString strModelo() const override { return m_modelo; }
    bool booMEM_BAS(const DataSetPtr&, bool, const QString&) override { return false; }
    // The stored return is the one the page was given.
    bool booRecargar(const DataSetPtr& destino, const DataSetPtr& conClave) override {
        destino->restoreFrom(*conClave->copy());
        return true;
    }

private:
    QString m_modelo;
};

// What a page test puts into the return before the page opens.
using Preparar = std::function<void(DataSet& datos, const QString& idioma)>;

// The page opened in the program already started, on a return of that model.
template <class Pagina>
void abrirPagina(const QString& idioma, const Medir& medir, int ayuda = -1, const Preparar& preparar = {},
                 const QString& modelo = QStringLiteral("300")) {
    Pagina frm;
    frm.strIdioma = idioma;
    frm.objDeclaracion = std::make_shared<RegistroSinGuardar>(modelo);
    frm.colDatos = DataSet::create();
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    for (const char* o : {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_331", "DEC_390", "DEC_310", "DEC_391",
                          "CABECERA", "FACTURAS"})
        frm.colDatos->addObject(objetos.objNuevoObjeto(QLatin1String(o)));
    // The simplified regime's totals: its result pages have something to pay too.
    objetos.AsignarValor(QStringLiteral("DEC_310"), QStringLiteral("RES_REG_SIMPL"), Value("1234567.89"),
                         *frm.colDatos->object(QStringLiteral("DEC_310")));
    objetos.AsignarValor(QStringLiteral("DEC_391"), QStringLiteral("IVA_DEV_ADQ_INT"), Value("1234567.89"),
                         *frm.colDatos->object(QStringLiteral("DEC_391")));
    objetos.AsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("CUOTA_VNZ"), Value("1234567.89"),
                         *frm.colDatos->object(QStringLiteral("DECLARACION")));
    // A credit on the annual result page: its list button, title and legend show.
    objetos.AsignarValor(QStringLiteral("DEC_390"), QStringLiteral("CTA_DIF"), Value("-1234567.89"),
                         *frm.colDatos->object(QStringLiteral("DEC_390")));
    if (preparar) preparar(*frm.colDatos, idioma);
    frm.show();
    QApplication::processEvents();
    medir(&frm);
    if (ayuda >= 0) {
        frm.txt(ayuda)->Enfocar();
        QApplication::processEvents();
        medir(&frm);
    }
    frm.hide();
}

template <class Pagina>
void paginaTrimestral(const QString& idioma, const Medir& medir, int ayuda = -1,
                      const Preparar& preparar = {}) {
    Programa p(idioma);
    FakePrompts prompts;
    abrirPagina<Pagina>(idioma, medir, ayuda, preparar);
}

// The activities of a simplified-regime page, each with an epigraph of the
// year and a seasonal type: every type's description shows in a season box.
Preparar temporadas(const char* objeto, const char* epigrafe) {
    return [objeto, epigrafe](DataSet& datos, const QString&) {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        auto poner = [&](const char* o, const QString& campo, const QString& valor) {
            objetos.AsignarValor(QLatin1String(o), campo, Value(valor), *datos.object(QLatin1String(o)));
        };
        poner("DECLARACION", QStringLiteral("EJERCICIO"), QStringLiteral("2007"));
        for (int i = 1; i <= 5; ++i) {
            poner(objeto, QStringLiteral("EPI_COD_%1").arg(i), QLatin1String(epigrafe));
            poner(objeto, QStringLiteral("ACT_TEMP_%1").arg(i), QString::number((i - 1) % 3 + 1));
        }
    };
}

// The widest text of a list in the application's font.
QString masAncho(const QStringList& textos) {
    const QFontMetrics m(QApplication::font());
    QString r;
    for (const QString& t : textos)
        if (m.horizontalAdvance(t) > m.horizontalAdvance(r)) r = t;
    return r;
}

// Each agricultural activity's description box with the widest description
// it can show: on the quarterly return, a description of the agricultural
// list or of an epigraph with the extension chosen for it; on the annual
// return, one of the annual list's epigraphs (which takes no extensions).
Preparar descripcionesAgricolas(bool anual) {
    return [anual](DataSet& datos, const QString& idioma) {
        const GestorIVA& iva = *varGlobal().objGestorIVA;
        QStringList textos;
        CollectionPtr lista;
        EXPECT_TRUE(
            iva.booListaEpigrafes(anual ? QStringLiteral("EG") : QStringLiteral("SA"), lista, false, false));
        for (int i = 1; lista && i <= lista->count(); ++i) {
            const CollectionPtr item = lista->objectAt<Collection>(i);
            textos << textFor(idioma, item->text(QStringLiteral("DES_CAS")),
                              item->text(QStringLiteral("DES_EUS")));
            if (anual) continue;
            const QString codigo = item->text(QStringLiteral("CODIGO"));
            const CollectionPtr extensiones = iva.ListaExtensiones(codigo);
            for (int e = 1; extensiones && e <= extensiones->count(); ++e)
                textos << iva.strDescripcionEpigrafe(
                    QLatin1Char('1') + codigo,
                    extensiones->objectAt<Collection>(e)->text(QStringLiteral("CODIGO")), idioma);
        }
        const QString mas = masAncho(textos);
        EXPECT_FALSE(mas.isEmpty());
        for (int n = 1; n <= 3; ++n)
            varGlobal().objGestorObjetos->AsignarValor(QStringLiteral("DECLARACION"),
                                                       QStringLiteral("ACTIVIDAD_%1").arg(n), Value(mas),
                                                       *datos.object(QStringLiteral("DECLARACION")));
    };
}

// The header's data labels and the no-activity mark show data, not captions.
const QStringList kDatosPagina = {"LblDat_1", "LblDat_2", "LblDat_3", "LblDat_4", "LblDat_5", "Lbl_20"};
const QStringList kDatosSimplificada = {"lblDat_0", "lblDat_1", "lblDat_2", "lblDat_3",
                                        "lblDat_4", "lblDat_5", "lblDat_6", "Lbl_20"};

// The return editor's record while its captions are measured: the stored
// return is not read back, nothing is stored.
class RegistroMedida : public RegistroEditor,
                       public RegistroDeclaracion,
                       public std::enable_shared_from_this<RegistroMedida> {
public:
    ClaveDeclaracion clave() const override { return m_clave; }
    void fijarClave(const ClaveDeclaracion& c) override { m_clave = c; }
    bool booBAS_MEM(DataSetPtr&, const DataObjectPtr&, const DataObjectPtr&) override { return false; }
    bool booMEM_BAS(const DataSetPtr&, bool, const QString&) override { return false; }
    bool booGuardarYLeer(const DataSetPtr&, bool, const QString&, const std::function<void()>&) override {
        return false;
    }
    bool VaciarProrratas() override { return true; }
    RegistroDeclaracionPtr paraPaginas() override { return shared_from_this(); }
    QString strModelo() const override { return m_clave.strModelo; }

private:
    ClaveDeclaracion m_clave;
};

// A return of that model whose summary shows every amount.
DataSetPtr declaracionConImportes(const QString& modelo,
                                  const QString& nombre = QStringLiteral("GARCIA LOPEZ, JUAN")) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    auto d = DataSet::create();
    for (const QString& o :
         {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION"), QStringLiteral("CABECERA"),
          varGlobal().objGestorIVA->strObjetoModelo(modelo), QStringLiteral("FACTURAS")})
        d->addObject(objetos.objNuevoObjeto(o), o);
    auto poner = [&](const char* objeto, const char* campo, const QString& valor) {
        objetos.AsignarValor(QLatin1String(objeto), QLatin1String(campo), Value(valor),
                             *d->object(QLatin1String(objeto)));
    };
    poner("DECLARANTE", "NOMBRE", nombre);
    poner("DECLARACION", "MODELO", modelo);
    poner(modelo == QLatin1String("391")   ? "DEC_391"
          : modelo == QLatin1String("390") ? "DEC_390"
                                           : "DEC_300",
          "AUT_COMP", QStringLiteral("S"));
    // The largest amount the program takes or computes, with its sign.
    const QString mayor = QStringLiteral("-99999999999.99");
    for (const char* campo : {"DEVENGADO", "DEDUCIBLE", "PORC", "CUOTA", "COMPENSAR", "DEVOLVER", "INGRESAR"})
        poner("CABECERA", campo, mayor);
    for (const char* campo : {"IA_TBI_PAN", "IA_TCT_PAN", "VOL_OPER_PAN"})
        poner("DECLARACION", campo, mayor);
    return d;
}

// The presentation component opened on a program folder of its own, with
// one return in the filing list.
struct Presentaciones {
    explicit Presentaciones(const QString& idioma,
                            const QString& nombre = QStringLiteral("ARRIETA LASA, MIREN")) {
        carpeta.copyFromBuild(QStringLiteral("QARNOR06.MDB"));
        carpeta.copyFromBuild(QStringLiteral("QARNOW06.MDB"));
        Database bd;
        bd.open(carpeta.file(QStringLiteral("QARNOW06.MDB")), Database::OpenMode::ReadWrite);
        bd.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', ?)"),
                {Value(nombre)});
        bd.exec(QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                               "VALUES ('12345678Z', '300', '2007', '1', 1)"));
        gp.strIdioma = idioma;
        gp.strBDEscritura = carpeta.file(QStringLiteral("QARNOW06.MDB"));
        gp.strLista = QStringLiteral("LST03");
        EXPECT_TRUE(gp.booAbrir(carpeta.file(QStringLiteral("QARNOR06.MDB"))));
    }
    TempProgramFolder carpeta;
    GestorPresentacionesImpl gp;
};

// A module grid of the first activity of a return with nothing stored, in
// the program already started; the declarant's name where one is given.
void mostrarRejilla(const DefinicionRejillaModulos& d, const QString& idioma, const Medir& medir,
                    const QString& nombre = {}) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    auto datos = DataSet::create();
    for (const char* o : {"DECLARANTE", "DECLARACION", d.objetoModelo})
        datos->addObject(objetos.objNuevoObjeto(QLatin1String(o)), QLatin1String(o));
    if (!nombre.isEmpty())
        objetos.AsignarValor(QStringLiteral("DECLARANTE"), QStringLiteral("NOMBRE"), Value(nombre),
                             *datos->object(QStringLiteral("DECLARANTE")));
    F_MOD frm(d);
    frm.strIdioma = idioma;
    frm.intEpigrafe = 1;
    frm.colDatos = datos;
    mostrar(frm, medir);
}

void abrirRejilla(const DefinicionRejillaModulos& d, const QString& idioma, const Medir& medir) {
    Programa p(idioma);
    FakePrompts prompts;
    mostrarRejilla(d, idioma, medir);
}

QStringList datosRejilla() {
    QStringList r;
    for (int i = 0; i <= 12; ++i)
        r << QStringLiteral("LblDat_%1").arg(i);
    return r;
}

struct Pantalla {
    const char* nombre;
    std::function<void(const QString& idioma, const Medir& medir)> abrir;
    QStringList datos = {}; // controls that show data, not captions
};

const Pantalla kPantallas[] = {
    {"F_ESCUDO",
     [](const QString&, const Medir& medir) {
         F_ESCUDO frm;
         mostrar(frm, medir);
     }},
    {"F_INFOR",
     [](const QString& idioma, const Medir& medir) {
         SoloPantallas p;
         for (bool modelo310 : {true, false}) {
             p.globales.booModelo310 = modelo310;
             F_INFOR frm;
             frm.strIdioma = idioma;
             mostrar(frm, medir);
         }
     }},
    {"F_ATTCON",
     [](const QString& idioma, const Medir& medir) {
         SoloPantallas p;
         F_ATTCON frm;
         frm.strIdioma = idioma;
         mostrar(frm, medir);
     }},
    {"F_RED",
     [](const QString&, const Medir& medir) {
         F_RED frm;
         mostrar(frm, medir);
     }},
    {"F_RUTA_BD",
     [](const QString&, const Medir& medir) {
         F_RUTA_BD frm;
         mostrar(frm, medir);
     }},
    {"F_SELECDIRECT",
     [](const QString& idioma, const Medir& medir) {
         F_SELECDIRECT frm;
         frm.strIdioma = idioma;
         mostrar(frm, medir);
     },
     {QStringLiteral("DriveListBox"), QStringLiteral("Dir"), QStringLiteral("Lbl_1")}},
    {"F_PRORRATA",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         F_PRORRATA frm;
         frm.strIdioma = idioma;
         frm.objDeclaracion = std::make_shared<clsDeclaracion>();
         mostrar(frm, medir);
     }},
    // Nine lines with the widest amounts, percentage and remarks.
    {"F_PRORRATA_LISTA",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         FakePrompts prompts;
         for (int orden = 1; orden <= 9; ++orden)
             p.usuario().exec(QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, "
                                             "CNAE, IMP_TOT, IMP_DED, TIPO, PORC, OBS) VALUES ('12345678Z', "
                                             "'2007', 1, ?, '7499999', '99999999999.99', "
                                             "'99999999999.99', 'G', '100', ?)"),
                              {Value(orden), Value(QString(30, QLatin1Char('W')))});
         F_PRORRATA_LISTA frm;
         frm.strIdioma = idioma;
         frm.objDeclaracion = std::make_shared<clsDeclaracion>();
         frm.objDeclaracion->strNif = QStringLiteral("12345678Z");
         frm.objDeclaracion->lngEjercicio = 2007;
         frm.objDeclaracion->lngSecuencia = 1;
         mostrar(frm, medir);
     },
     {QStringLiteral("LblDat_0")}},
    // The module grids: their captions and the grid's column titles; the
    // labels hold the return's data.
    {"F_MOD_310",
     [](const QString& idioma, const Medir& medir) {
         abrirRejilla(DefinicionRejillaModulos::kMod310, idioma, medir);
     },
     datosRejilla()},
    {"F_MOD_391",
     [](const QString& idioma, const Medir& medir) {
         abrirRejilla(DefinicionRejillaModulos::kMod391, idioma, medir);
     },
     datosRejilla()},
    {"F_IMPORTAR",
     [](const QString& idioma, const Medir& medir) {
         SoloPantallas p;
         F_IMPORTAR frm;
         frm.strIdioma = idioma;
         mostrar(frm, medir);
     }},
    // Its texts are the same in both languages; the longest file name it shows.
    {"F_BUSCAR_BD",
     [](const QString&, const Medir& medir) {
         F_BUSCAR_BD frm;
         frm.strAplicacion = QStringLiteral("Razavi ZED");
         frm.strBDE = QStringLiteral("C:\\ORV\\ZID_AVU\\2006\\QARNOW05.MDB");
         mostrar(frm, medir);
     },
     {QStringLiteral("Txt_0")}},
    {"F_ACTUALIZADOR",
     [](const QString& idioma, const Medir& medir) {
         SoloPantallas p;
         F_ACTUALIZADOR frm;
         frm.strIdioma = idioma;
         mostrar(frm, medir);
     }},
    {"F_NIF",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         F_NIF frm;
         frm.strIdioma = idioma;
         frm.strNif = QStringLiteral("12345678Z");
         mostrar(frm, medir);
     }},
    {"F_DECLARANTE",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         FakePrompts prompts; // the screen watches the boxes it asks, as in the program
         F_DECLARANTE frm;
         frm.strIdioma = idioma;
         mostrar(frm, medir);
     }},
    // The declarant list with every situation in its filter and in its
    // rows, and its search and sort dialogs.
    {"F_DECLARANTE_LISTA",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         p.Alta(QStringLiteral("12345678Z"), QStringLiteral("PRIMERO"));
         p.Alta(QStringLiteral("00000000T"), QStringLiteral("SEGUNDO"),
                QStringLiteral("EXPORTADOR Y OTROS OPERADORES ECONÓMICOS"),
                QStringLiteral("ESPORTATZAILEA ETA BESTE OPERADORE EKONOMIKOAK"));
         p.Alta(QStringLiteral("11111111H"), QStringLiteral("TERCERO"),
                QStringLiteral("RÉGIMEN SIMPLIFICADO"), QStringLiteral("ARAUBIDE ERRAZTUA"));
         p.Alta(QStringLiteral("22222222J"), QStringLiteral("CUARTO"), QStringLiteral("GRAN EMPRESA"),
                QStringLiteral("ENPRESA HANDIA"));
         F_DECLARANTE_LISTA* lista = p.Abrir();
         ASSERT_NE(lista, nullptr);
         QApplication::processEvents();
         medir(lista);
         DialogDriver d;
         alAbrirse(d, QStringLiteral("frmListaOrdenar"), medir);
         lista->lstDeclarantes->findChild<QToolButton*>(QStringLiteral("cmdOrden"))->click();
         EXPECT_TRUE(Esperar([&] { return d.finished() && !QApplication::activeModalWidget(); }));
         DialogDriver b;
         alAbrirse(b, QStringLiteral("frmListaBuscar"), medir);
         lista->lstDeclarantes->findChild<QToolButton*>(QStringLiteral("cmdBuscar"))->click();
         EXPECT_TRUE(Esperar([&] { return b.finished() && !QApplication::activeModalWidget(); }));
     }},
    // The period dialog of a new return of a monthly filer, with the months of 2007.
    {"F_PERIODO",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         FakePrompts prompts;
         F_PERIODO frm;
         frm.strIdioma = idioma;
         frm.booALTA = true;
         frm.colDatos = NuevoConjunto(Declarante(QStringLiteral("12345678Z"), QStringLiteral("EXP")));
         frm.show();
         QApplication::processEvents();
         frm.cbo[1]->setCurrentIndex(2);
         medir(&frm);
         frm.hide();
     },
     {QStringLiteral("lblDat_0")}},
    // The returns list of a monthly filer with a return in it.
    {"F_DECLARACION_LISTA",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         FakePrompts prompts;
         const QString nif = QStringLiteral("12345678Z");
         p.Alta(nif, QStringLiteral("ARRIZABALAGA MENDI, JONE"));
         for (const char* tabla : {"DECLARACIONES", "DEC_300"})
             p.usuario().exec(
                 QStringLiteral("INSERT INTO %1 (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                                "VALUES (?, '320', '2007', 'S', 1)")
                     .arg(QLatin1String(tabla)),
                 {Value(nif)});
         auto* lista = new F_DECLARACION_LISTA();
         lista->strIdioma = idioma;
         lista->colDatos->addObject(Declarante(nif, QStringLiteral("EXP")), QStringLiteral("DECLARANTE"));
         lista->Mostrar();
         QApplication::processEvents();
         medir(lista);
         delete lista->parentWidget();
     },
     {QStringLiteral("lblDat_0"), QStringLiteral("lblDat_1")}},
    {"F_DEVEN", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_DEVEN>(idioma, medir); },
     kDatosPagina},
    {"F_DEDU", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_DEDU>(idioma, medir); },
     kDatosPagina},
    {"F_REGU2",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_REGU2>(idioma, medir, 4); },
     kDatosPagina},
    {"F_REGU1",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_REGU1>(idioma, medir, 7); },
     kDatosPagina},
    {"F_RESUL2",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_RESUL2>(idioma, medir, 5); },
     kDatosPagina},
    {"F_RESUL3", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_RESUL3>(idioma, medir); },
     kDatosPagina},
    {"F_RESUL1", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_RESUL1>(idioma, medir); },
     kDatosPagina},
    {"F_OPERESP",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_OPERESP>(idioma, medir); },
     kDatosPagina},
    // Shown with the main activity, as on model 391.
    {"F_LIBFAC", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_LIBFAC>(idioma, medir); },
     kDatosPagina + QStringList{"LblDat_0", "LblDat_7"}},
    {"F_ACT_RG1",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_ACT_RG1>(idioma, medir); },
     kDatosSimplificada},
    {"F_REGU4", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_REGU4>(idioma, medir); },
     kDatosSimplificada},
    {"F_RESUL4",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_RESUL4>(idioma, medir, 5); },
     kDatosSimplificada},
    {"F_INFA", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_INFA>(idioma, medir); },
     kDatosPagina},
    // The activities pages of both models with a season in every activity,
    // and the agricultural pages with the widest description in every row.
    {"F_ACT1",
     [](const QString& idioma, const Medir& medir) {
         paginaTrimestral<F_ACT1>(idioma, medir, -1, temporadas("DEC_310", "64110"));
     },
     kDatosSimplificada},
    {"F_ACT3",
     [](const QString& idioma, const Medir& medir) {
         paginaTrimestral<F_ACT3>(idioma, medir, -1, temporadas("DEC_391", "67320"));
     },
     kDatosSimplificada},
    {"F_ACT2",
     [](const QString& idioma, const Medir& medir) {
         paginaTrimestral<F_ACT2>(idioma, medir, -1, descripcionesAgricolas(false));
     },
     kDatosSimplificada},
    {"F_ACT4",
     [](const QString& idioma, const Medir& medir) {
         paginaTrimestral<F_ACT4>(idioma, medir, -1, descripcionesAgricolas(true));
     },
     kDatosSimplificada},
    {"F_REGU5", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_REGU5>(idioma, medir); },
     kDatosSimplificada},
    {"F_ACT_RG", [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_ACT_RG>(idioma, medir); },
     kDatosSimplificada},
    {"F_REGU6",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_REGU6>(idioma, medir, 10); },
     kDatosSimplificada},
    {"F_RESUL5",
     [](const QString& idioma, const Medir& medir) { paginaTrimestral<F_RESUL5>(idioma, medir, 6); },
     kDatosSimplificada},
    // The return editor of a general, an annual and a simplified-regime
    // return; the refund caption carries its longest text.
    {"F_DECLARACION",
     [](const QString& idioma, const Medir& medir) {
         Programa p(idioma);
         FakePrompts prompts;
         prompts.allowUnexpected(true); // the parts of the tax component not written yet say so
         for (const char* modelo : {"300", "390", "391"}) {
             auto* f = new F_DECLARACION(std::make_shared<RegistroMedida>());
             f->colDatos = declaracionConImportes(QLatin1String(modelo));
             f->booSimplificado = QLatin1String(modelo) == QLatin1String("391");
             f->strIdioma = idioma;
             f->Mostrar();
             QApplication::processEvents();
             f->lbl(16)->setText(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 60, idioma));
             medir(f);
             f->Descargar();
             QApplication::processEvents();
         }
     }},
    // Printing, then an Internet filing.
    {"F_PARAMETROS_IMPRESION",
     [](const QString& idioma, const Medir& medir) {
         SoloPantallas p;
         F_PARAMETROS_IMPRESION frm;
         frm.strIdioma = idioma;
         frm.boohabildeudaaplaza = true;
         frm.booHabilPrevisualizacion = true;
         frm.Preparar();
         mostrar(frm, medir);
         frm.booImpresion = false;
         frm.STRVALORPARAMETRO(QStringLiteral("FIN"), QStringLiteral("300_2007T01_12345678Z.txt"));
         frm.Preparar();
         mostrar(frm, medir);
     }},
    {"F_DATOS_BANCARIOS",
     [](const QString& idioma, const Medir& medir) {
         SoloPantallas p;
         FormularioDatosBancarios f{"2095", "0001", "16", "1234567890", "12345678Z", true};
         F_DATOS_BANCARIOS frm(f, QStringLiteral("F_DATOS_BANCARIOS"), idioma);
         mostrar(frm, medir);
     },
     {QStringLiteral("Lbl_1")}},
    {"F_FORMA_PAGO",
     [](const QString& idioma, const Medir& medir) {
         SoloPantallas p;
         FormularioDatosBancarios f{"2095", "0001", "16", "1234567890", "12345678Z", true};
         F_DATOS_BANCARIOS frm(f, QStringLiteral("F_FORMA_PAGO"), idioma);
         mostrar(frm, medir);
     },
     {QStringLiteral("Lbl_1")}},
    {"F_PRESENTACIONES",
     [](const QString& idioma, const Medir& medir) {
         Presentaciones p(idioma);
         FrmListaPresentaciones frm(p.gp, nullptr);
         frm.Cargar();
         mostrar(frm, medir);
     }},
    {"F_PROGRESO",
     [](const QString& idioma, const Medir& medir) {
         Presentaciones p(idioma);
         VentanaProgresoImpl frm(p.gp.textos(), nullptr);
         mostrar(frm, medir);
     }},
    // The error file's viewer, with the file and without it.
    {"F_FICHERO_ERRORES",
     [](const QString& idioma, const Medir& medir) {
         Presentaciones p(idioma);
         p.carpeta.writeFile(QStringLiteral("ORVERR.TXT"), "GRV0001\r\n");
         for (const char* fichero : {"ORVERR.TXT", "NOESTA.TXT"}) {
             VisorFicheroErrores frm(p.gp.textos(), p.carpeta.file(QString::fromLatin1(fichero)), nullptr);
             mostrar(frm, medir);
         }
     },
     {QStringLiteral("txtErrores")}},
    // The messages of a run as it shows them: a return refused because
    // another workstation changed it, under a heading with the longest name,
    // every line whole in the window's own size.
    {"F_LISTA_MENSAJES",
     [](const QString& idioma, const Medir& medir) {
         Presentaciones p(idioma);
         ListaMensajes* l = p.gp.objListaMensajes();
         l->strModelo = QStringLiteral("300");
         ClsPresentacion presentacion;
         presentacion.strIdioma = idioma;
         const QString clave = QStringLiteral("K_1");
         l->AgregarGrupo(QStringLiteral("12345678Z ") + QString(40, QLatin1Char('M')) +
                             textFor(idioma, " (2007 300 1er trimestre, secuencia 2)",
                                     " (2007 300 1. hiruhilekoa, sekuentzia 2)"),
                         clave, QString(), true, QStringLiteral("INFORMATIVO"));
         Collection textos;
         textos.add(Value(presentacion.strDeclaracionCambiada()));
         l->AgregarMensajes(clave, textos);
         l->Mostrar(nullptr, false);
         auto* frm = static_cast<ListaMensajesImpl*>(l)->frmVentana();
         QApplication::processEvents();
         medir(frm);
         frm->close();
     }},
};

// One screen in one language; printed as such in the test's name.
struct CasoPantalla {
    int pantalla;
    const char* idioma;
};
void PrintTo(const CasoPantalla& c, std::ostream* os) {
    *os << kPantallas[c.pantalla].nombre << ' ' << c.idioma;
}

// Each screen opened in one language, every window it shows measured.
class Pantallas : public ::testing::TestWithParam<CasoPantalla> {
protected:
    QStringList medir(const std::function<QStringList(QWidget* ventana, const QStringList& datos)>& medida) {
        const Pantalla& pantalla = kPantallas[GetParam().pantalla];
        const QString idioma = QString::fromLatin1(GetParam().idioma);
        QStringList faltas;
        int medidas = 0;
        pantalla.abrir(idioma, [&](QWidget* w) {
            ++medidas;
            faltas << medida(w, pantalla.datos);
        });
        EXPECT_GT(medidas, 0);
        return faltas;
    }
};

using Captions = Pantallas;
TEST_P(Captions, EveryCaptionFitsItsControl) {
    const QStringList cortes = medir(captionsCortados);
    EXPECT_TRUE(cortes.isEmpty()) << cortes.join(QLatin1Char('\n')).toStdString();
}

// No two controls of a window answer to the same Alt key.
using TeclasDeAcceso = Pantallas;
TEST_P(TeclasDeAcceso, CadaTeclaAbreUnSoloControl) {
    const QStringList repetidas = medir([](QWidget* w, const QStringList&) { return teclasRepetidas(w); });
    EXPECT_TRUE(repetidas.isEmpty()) << repetidas.join(QLatin1Char('\n')).toStdString();
}

// Every amount box shows the largest amount whole.
using Importes = Pantallas;
TEST_P(Importes, ElMayorImporteCabeEnCadaCasilla) {
    const QStringList cortes = medir([](QWidget* w, const QStringList&) { return importesCortados(w); });
    EXPECT_TRUE(cortes.isEmpty()) << cortes.join(QLatin1Char('\n')).toStdString();
}

// On the screen the test runs on (1280x800 and 1366x768, the smallest
// served): the window inside its available area, every control within
// reach. Registered once per screen size.
using Alcance = Pantallas;
TEST_P(Alcance, LaVentanaCabeYCadaControlSeAlcanza) {
    const QStringList faltas = medir([](QWidget* w, const QStringList&) { return fueraDeAlcance(w); });
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
}

std::string nombrePrueba(const ::testing::TestParamInfo<Pantallas::ParamType>& info) {
    return std::string(kPantallas[info.param.pantalla].nombre) + "_" + info.param.idioma;
}
std::vector<CasoPantalla> casosPantallas() {
    std::vector<CasoPantalla> casos;
    for (int i = 0; i < int(std::size(kPantallas)); ++i)
        for (const char* idioma : {"C", "E"})
            casos.push_back({i, idioma});
    return casos;
}
const auto kCasos = ::testing::ValuesIn(casosPantallas());
INSTANTIATE_TEST_SUITE_P(Pantallas, Captions, kCasos, nombrePrueba);
INSTANTIATE_TEST_SUITE_P(Pantallas, TeclasDeAcceso, kCasos, nombrePrueba);
INSTANTIATE_TEST_SUITE_P(Pantallas, Importes, kCasos, nombrePrueba);
INSTANTIATE_TEST_SUITE_P(Pantallas, Alcance, kCasos, nombrePrueba);

// ---- The declarant screen's captions

// On the screens of 1280x800 and 1366x768, in either language: the
// declarant screen, new and showing a stored declarant with the longest
// name, shows every caption whole and apart from what stands beside it.
class EtiquetasApartadas : public ::testing::TestWithParam<const char*> {};

TEST_P(EtiquetasApartadas, EnLaPantallaDelDeclarante) {
    const QString idioma = QString::fromLatin1(GetParam());
    Programa p(idioma);
    FakePrompts prompts;
    const QString nif = QStringLiteral("12345678Z");
    p.Alta(nif, QString(varGlobal().objGestorObjetos->intLongitudCampo(QStringLiteral("DECLARANTE"),
                                                                       QStringLiteral("NOMBRE")),
                        QLatin1Char('W')));
    for (const bool guardado : {false, true}) {
        SCOPED_TRACE(guardado ? "stored" : "new");
        F_DECLARANTE frm;
        frm.strIdioma = idioma;
        if (guardado) {
            auto registro = std::make_shared<DataObject>();
            ASSERT_TRUE(clsDeclarante().booBAS_MEM(registro, nif));
            frm.colDatos->addObject(registro, QStringLiteral("DECLARANTE"));
        }
        int medidas = 0;
        mostrar(frm, [&](QWidget* w) {
            ++medidas;
            const QStringList faltas = captionsCortados(w) + etiquetasJuntas(w) + fueraDeAlcance(w);
            EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
        });
        EXPECT_EQ(medidas, 1);
    }
}

// ---- The longest names

// The names of the longest length the declarant's name box takes, of its
// widest letters: all W, W and M mixed, and a long business name filled
// out with them.
QStringList nombresMasLargos() {
    const int longitud = varGlobal().objGestorObjetos->intLongitudCampo(QStringLiteral("DECLARANTE"),
                                                                        QStringLiteral("NOMBRE"));
    QString mezcla, alterna;
    for (int i = 0; i < longitud; ++i) {
        mezcla += QLatin1Char(i % 2 ? 'M' : 'W');
        alterna += QLatin1Char(i % 5 < 3 ? 'W' : 'M');
    }
    const QString asociacion = QStringLiteral("ASOCIACION DE COMERCIANTES Y HOSTELEROS DEL CASCO VIEJO WWMM");
    EXPECT_EQ(asociacion.size(), longitud);
    return {QString(longitud, QLatin1Char('W')), mezcla, alterna, asociacion};
}

// What hides part of the rectangle r of w (in w's coordinates): an ancestor
// up to the window that does not hold it whole, or the screen's available
// area that does not hold the window.
QStringList recortes(const QWidget* w, const QRect& r) {
    QStringList faltas;
    for (const QWidget* p = w; p; p = p->isWindow() ? nullptr : p->parentWidget()) {
        const QRect enP(w->mapTo(p, r.topLeft()), r.size());
        if (!p->rect().contains(enP))
            faltas << QStringLiteral("%1: %2,%3 %4x%5 outside %6 (%7x%8)")
                          .arg(w->objectName())
                          .arg(enP.x())
                          .arg(enP.y())
                          .arg(enP.width())
                          .arg(enP.height())
                          .arg(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                         : p->objectName())
                          .arg(p->width())
                          .arg(p->height());
    }
    const QWidget* v = w->window();
    if (v->screen() && !v->screen()->availableGeometry().contains(v->frameGeometry()))
        faltas << QStringLiteral("%1: the window lies outside the screen").arg(v->objectName());
    return faltas;
}

// The label shows the name as it is, on one line within its own width and
// within everything around it.
QStringList etiquetaEntera(QLabel* l, const QString& nombre) {
    QStringList faltas;
    if (!l || !l->isVisible()) return {QStringLiteral("the name's label is not shown")};
    if (l->text() != nombre) faltas << QStringLiteral("%1 shows '%2'").arg(l->objectName(), l->text());
    const QRect sitio = l->contentsRect().adjusted(l->margin() + qMax(0, l->indent()), 0, -l->margin(), 0);
    const int necesita = l->fontMetrics().horizontalAdvance(nombre);
    if (necesita > sitio.width())
        faltas << QStringLiteral("%1: needs %2 px, has %3")
                      .arg(l->objectName())
                      .arg(necesita)
                      .arg(sitio.width());
    const QRect texto(sitio.topLeft(), QSize(necesita, sitio.height()));
    return faltas + recortes(l, texto);
}

// The grid's cell shows the name as it is, whole within its column and in
// sight within the grid and everything around it.
QStringList celdaEntera(const QTableView* t, const QModelIndex& i, const QString& nombre) {
    QStringList faltas;
    const QString texto = t->model()->data(i, Qt::DisplayRole).toString();
    if (texto != nombre) faltas << QStringLiteral("the cell shows '%1'").arg(texto);
    const int margen = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
    const int necesita = t->fontMetrics().horizontalAdvance(nombre) + margen;
    const int tiene = t->columnWidth(i.column()) - (t->showGrid() ? 1 : 0);
    if (necesita > tiene) faltas << QStringLiteral("the cell needs %1 px, has %2").arg(necesita).arg(tiene);
    return faltas + recortes(t->viewport(), t->visualRect(i));
}

// The entry box shows the name as it is, whole within its text area and
// within everything around it.
QStringList cajaEntera(const QLineEdit* e, const QString& nombre) {
    if (!e->isVisible()) return {QStringLiteral("the name's box is not shown")};
    QStringList faltas;
    if (e->text() != nombre) faltas << QStringLiteral("%1 shows '%2'").arg(e->objectName(), e->text());
    // The cursor's pixel beside the text.
    const int necesita = e->fontMetrics().horizontalAdvance(nombre) + 1;
    if (necesita > anchoTextoCaja(e))
        faltas << QStringLiteral("the name's box needs %1 px, has %2").arg(necesita).arg(anchoTextoCaja(e));
    return faltas + recortes(e, e->rect());
}

// The control the screen binds to the declarant's name shows it whole: a
// data label, or the declarant screen's own entry box.
QStringList nombreEntero(QWidget* ventana, const QString& pantalla, const QString& nombre) {
    QWidget* control = nullptr;
    if (!varGlobal().objGestorPantallas->booObtenerControl(ventana, pantalla, QStringLiteral("DECLARANTE"),
                                                           QStringLiteral("NOMBRE"), control) ||
        !control)
        return {QStringLiteral("no control of the screen shows the name")};
    if (auto* l = qobject_cast<QLabel*>(control)) return etiquetaEntera(l, nombre);
    if (auto* c = qobject_cast<ctlTextBox*>(control)) return cajaEntera(c->txt(), nombre);
    return {QStringLiteral("%1 is neither a label nor a box").arg(control->objectName())};
}

// The return pages, each opened on a return with the declarant's name: the
// accrued and deductible pages also as the annual return shows them, the
// adjustments page of models 330 and 331 on a return of its own.
struct PaginaConNombre {
    const char* modelo;
    void (*abrir)(const QString& idioma, const Medir& medir, int ayuda, const Preparar& preparar,
                  const QString& modelo);
};
const PaginaConNombre kPaginasConNombre[] = {
    {"300", abrirPagina<F_DEVEN>},  {"390", abrirPagina<F_DEVEN>},   {"300", abrirPagina<F_DEDU>},
    {"390", abrirPagina<F_DEDU>},   {"300", abrirPagina<F_REGU1>},   {"300", abrirPagina<F_REGU2>},
    {"330", abrirPagina<F_REGU3>},  {"300", abrirPagina<F_RESUL1>},  {"300", abrirPagina<F_RESUL2>},
    {"300", abrirPagina<F_RESUL3>}, {"300", abrirPagina<F_OPERESP>}, {"300", abrirPagina<F_LIBFAC>},
    {"300", abrirPagina<F_INFA>},   {"300", abrirPagina<F_ACT1>},    {"300", abrirPagina<F_ACT2>},
    {"300", abrirPagina<F_ACT3>},   {"300", abrirPagina<F_ACT4>},    {"300", abrirPagina<F_ACT_RG1>},
    {"300", abrirPagina<F_REGU4>},  {"300", abrirPagina<F_RESUL4>},  {"300", abrirPagina<F_ACT_RG>},
    {"300", abrirPagina<F_REGU5>},  {"300", abrirPagina<F_REGU6>},   {"300", abrirPagina<F_RESUL5>},
};

// On the screens of 1280x800 and 1366x768, in either language, with the
// longest names the declarant's name box takes: every screen that shows the
// declarant's name shows it whole, neither cut nor elided nor hidden by
// what holds it, and each window keeps within its screen with every
// control in reach. The screens are the declarant list, the declarant
// screen, the returns list, the period dialog of a new and of a stored
// return, the return editor, every return page, the module grids, the
// letters opened from the declarant list, the filing list, and a filing's
// progress window and messages, which name the declarant's return; the
// screens whose definition binds a control to the name are all among them.
class NombreEntero : public ::testing::TestWithParam<const char*> {};

TEST_P(NombreEntero, EnCadaPantallaQueLoMuestra) {
    const QString idioma = QString::fromLatin1(GetParam());
    const QString nif = QStringLiteral("12345678Z");
    QStringList vistas, ligadas, nombres;
    auto informe = [](const QStringList& faltas) { return faltas.join(QLatin1Char('\n')).toStdString(); };
    // The screen's bound control shows the name, the window is in reach.
    auto comprobar = [&](QWidget* ventana, const QString& pantalla, const QString& nombre) {
        // The name measured first, before the reach scrolls a page.
        QStringList faltas = nombreEntero(ventana, pantalla, nombre);
        faltas += fueraDeAlcance(ventana);
        EXPECT_TRUE(faltas.isEmpty()) << pantalla.toStdString() << '\n' << informe(faltas);
        if (!vistas.contains(pantalla)) vistas << pantalla;
    };
    {
        Programa p(idioma);
        FakePrompts prompts;
        prompts.allowUnexpected(true); // the parts of the tax component not written yet say so
        nombres = nombresMasLargos();
        for (const QString& nombre : nombres) {
            SCOPED_TRACE(nombre.toStdString());
            p.usuario().exec(QStringLiteral("DELETE FROM PERSONAS"));
            p.Alta(nif, nombre);
            {
                F_DECLARANTE_LISTA* lista = p.Abrir(nif);
                ASSERT_NE(lista, nullptr);
                QApplication::processEvents();
                const QTableView* t = lista->lstDeclarantes->grdLista();
                QModelIndex celda;
                for (int r = 0; r < t->model()->rowCount() && !celda.isValid(); ++r)
                    for (int c = 0; c < t->model()->columnCount(); ++c)
                        if (t->model()->data(t->model()->index(r, c), Qt::DisplayRole).toString() == nombre)
                            celda = t->model()->index(r, c);
                ASSERT_TRUE(celda.isValid()) << "the name is not in the declarant list";
                const QStringList faltas = celdaEntera(t, celda, nombre) + fueraDeAlcance(lista);
                EXPECT_TRUE(faltas.isEmpty()) << informe(faltas);
                lista->close();
                QApplication::processEvents();
            }
            {
                // As Modificar opens it, with the stored record.
                F_DECLARANTE frm;
                frm.strIdioma = idioma;
                auto registro = std::make_shared<DataObject>();
                EXPECT_TRUE(clsDeclarante().booBAS_MEM(registro, nif));
                frm.colDatos->addObject(registro, QStringLiteral("DECLARANTE"));
                mostrar(frm, [&](QWidget* w) { comprobar(w, QStringLiteral("F_DECLARANTE"), nombre); });
            }
            {
                auto* lista = new F_DECLARACION_LISTA();
                lista->strIdioma = idioma;
                lista->colDatos->addObject(Declarante(nif, QStringLiteral("EXP"), nombre),
                                           QStringLiteral("DECLARANTE"));
                lista->Mostrar();
                QApplication::processEvents();
                comprobar(lista, QStringLiteral("F_DECLARACION_LISTA"), nombre);
                delete lista->parentWidget();
                QApplication::processEvents();
            }
            // A new return, then a stored one (its tax situation hidden).
            for (const bool alta : {true, false}) {
                F_PERIODO frm;
                frm.strIdioma = idioma;
                frm.booALTA = alta;
                const DataObjectPtr declarante = Declarante(nif, QStringLiteral("EXP"), nombre);
                frm.colDatos =
                    alta ? NuevoConjunto(declarante)
                         : ConjuntoGuardado(declarante, 2007, QStringLiteral("F"), QStringLiteral("EXP"));
                mostrar(frm, [&](QWidget* w) { comprobar(w, QStringLiteral("F_PERIODO"), nombre); });
            }
            for (const char* modelo : {"300", "390", "391"}) {
                SCOPED_TRACE(modelo);
                auto* f = new F_DECLARACION(std::make_shared<RegistroMedida>());
                f->colDatos = declaracionConImportes(QLatin1String(modelo), nombre);
                f->booSimplificado = QLatin1String(modelo) == QLatin1String("391");
                f->strIdioma = idioma;
                f->Mostrar();
                QApplication::processEvents();
                comprobar(f, QStringLiteral("F_DECLARACION"), nombre);
                f->Descargar();
                QApplication::processEvents();
            }
            const Preparar conNombre = [&](DataSet& datos, const QString&) {
                for (const auto& [campo, valor] :
                     {std::pair{QStringLiteral("NIF"), nif}, std::pair{QStringLiteral("NOMBRE"), nombre}})
                    varGlobal().objGestorObjetos->AsignarValor(QStringLiteral("DECLARANTE"), campo,
                                                               Value(valor),
                                                               *datos.object(QStringLiteral("DECLARANTE")));
            };
            for (const PaginaConNombre& pagina : kPaginasConNombre)
                pagina.abrir(
                    idioma,
                    [&](QWidget* w) {
                        comprobar(w, static_cast<DataScreen*>(w)->strNombrePantalla(), nombre);
                    },
                    -1, conNombre, QLatin1String(pagina.modelo));
            for (const DefinicionRejillaModulos* d :
                 {&DefinicionRejillaModulos::kMod310, &DefinicionRejillaModulos::kMod391})
                mostrarRejilla(
                    *d, idioma, [&](QWidget* w) { comprobar(w, QLatin1String(d->pantalla), nombre); },
                    nombre);
            {
                // A letter opened from the declarant list, with the declarant's data.
                DatosEscrito datos;
                datos.nif = nif;
                datos.nombre = nombre;
                DialogoEscrito frm(TipoEscrito::Requerimiento, datos, idioma, QStringLiteral("300"), false);
                mostrar(frm, [&](QWidget* w) {
                    const QStringList faltas = cajaEntera(frm.txtNombre, nombre) + fueraDeAlcance(w);
                    EXPECT_TRUE(faltas.isEmpty()) << "letter\n" << informe(faltas);
                });
            }
        }
        Database referencia;
        referencia.open(p.carpeta.file(QStringLiteral("QARNOR06.MDB")), Database::OpenMode::ReadOnly);
        for (const auto& fila :
             referencia
                 .query(QStringLiteral("SELECT DISTINCT PANTALLA FROM PANTALLA_CAMPOS WHERE OBJETO = "
                                       "'DECLARANTE' AND CAMPO = 'NOMBRE'"))
                 .rows)
            ligadas << fila[0].toText();
    }
    vistas.sort();
    ligadas.sort();
    EXPECT_EQ(vistas.join(QLatin1Char(' ')).toStdString(), ligadas.join(QLatin1Char(' ')).toStdString())
        << "every screen that binds a control to the name is checked";

    // The filing list, and a filing's progress window and messages, which
    // name each declarant as the run goes.
    for (const QString& nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        Presentaciones pr(idioma, nombre);
        {
            FrmListaPresentaciones frm(pr.gp, nullptr);
            frm.Cargar();
            frm.show();
            QApplication::processEvents();
            const QTableView* t = frm.grdLista();
            QModelIndex celda;
            for (int c = 0; c < t->model()->columnCount() && !celda.isValid(); ++c)
                if (t->model()->data(t->model()->index(0, c), Qt::DisplayRole).toString() == nombre)
                    celda = t->model()->index(0, c);
            ASSERT_TRUE(celda.isValid()) << "the name is not in the filing list";
            const QStringList faltas = celdaEntera(t, celda, nombre) + fueraDeAlcance(&frm);
            EXPECT_TRUE(faltas.isEmpty()) << informe(faltas);
        }
        {
            VentanaProgresoImpl frm(pr.gp.textos(), nullptr);
            frm.Mostrar();
            QApplication::processEvents();
            // As a run advances: no events are processed meanwhile.
            frm.Avanzar(nombre);
            const QStringList faltas =
                etiquetaEntera(frm.findChild<QLabel*>(QStringLiteral("lblTexto")), nombre) +
                fueraDeAlcance(&frm);
            EXPECT_TRUE(faltas.isEmpty()) << informe(faltas);
            frm.Descargar(true);
        }
        {
            // A run's messages under the heading of the declarant's return.
            ListaMensajes* l = pr.gp.objListaMensajes();
            l->strModelo = QStringLiteral("300");
            ClsPresentacion presentacion;
            presentacion.strIdioma = idioma;
            l->AgregarGrupo(nif + QLatin1Char(' ') + nombre +
                                textFor(idioma, " (2007 300 1er trimestre, secuencia 2)",
                                        " (2007 300 1. hiruhilekoa, sekuentzia 2)"),
                            QStringLiteral("K_1"), QString(), true, QStringLiteral("INFORMATIVO"));
            Collection textos;
            textos.add(Value(presentacion.strDeclaracionCambiada()));
            l->AgregarMensajes(QStringLiteral("K_1"), textos);
            l->Mostrar(nullptr, false);
            auto* frm = static_cast<ListaMensajesImpl*>(l)->frmVentana();
            QApplication::processEvents();
            const QStringList faltas = captionsCortados(frm) + fueraDeAlcance(frm);
            EXPECT_TRUE(faltas.isEmpty()) << informe(faltas);
            frm->close();
        }
    }
}

std::string nombreIdioma(const ::testing::TestParamInfo<const char*>& info) {
    return info.param;
}
INSTANTIATE_TEST_SUITE_P(NombresLargos, NombreEntero, ::testing::Values("C", "E"), nombreIdioma);
INSTANTIATE_TEST_SUITE_P(EtiquetasDeclarante, EtiquetasApartadas, ::testing::Values("C", "E"), nombreIdioma);

} // namespace
