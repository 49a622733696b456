// The editor's header and summary: the record's key brought in line with
// the data set, the complementary-return mark, the recalculation, the
// stored summary read back, the data set on the screen, and the captions
// and visibility of every summary amount.
#include "F_DECLARACION.h"
#include "RecalculoDeclaracion.h"

#include "components/GestorObjetos.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/Diseno.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/FuncConversionYColecciones.h"

#include <QLabel>

namespace {

const QString kPantalla = QStringLiteral("F_DECLARACION");
const QString kCabecera = QStringLiteral("CABECERA");
const QString kDeclaracion = QStringLiteral("DECLARACION");
// The fields of the header that tell the return's result: its amounts and its type.
const char* const kResultado[] = {"DEVENGADO", "DEDUCIBLE", "RESULTADO", "COMPENSAR", "INGRESAR", "DES_CAS",
                                  "DES_EUS",   "TIPO_RDO",  "DEVOLVER",  "TOT_DEUDA", "PORC",     "CUOTA"};

QString texto(const DataSet& colDatos, const QString& objeto, const char* campo) {
    return varGlobal()
        .objGestorObjetos->vntValor(objeto, QLatin1String(campo), *colDatos.object(objeto))
        .toText();
}

// Visibility as the window's design holds it, also while the window is not on screen.
bool visible(const QWidget* w) {
    return w && !w->isHidden();
}

} // namespace

QString F_DECLARACION::strMensaje(int numero) const {
    return QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), numero, strIdioma);
}

ClaveDeclaracion F_DECLARACION::claveDeDatos() const {
    ClaveDeclaracion c;
    c.strModelo = trimBlanks(texto(*colDatos, kDeclaracion, "MODELO"));
    c.lngEjercicio = texto(*colDatos, kDeclaracion, "EJERCICIO").toInt();
    c.strPeriodo = trimBlanks(texto(*colDatos, kDeclaracion, "PERIODO"));
    c.lngSecuencia = texto(*colDatos, kDeclaracion, "SECUENCIA").toInt();
    c.strNif = trimBlanks(texto(*colDatos, QStringLiteral("DECLARANTE"), "NIF"));
    return c;
}

void F_DECLARACION::MEM_PAN() {
    StepRunner pasos(QStringLiteral("MEM->PAN"));
    VarGlobal& g = varGlobal();
    QString modelo;
    pasos.step([&] {
        const ClaveDeclaracion c = claveDeDatos();
        objDeclaracion->fijarClave(c);
        modelo = c.strModelo;
    });
    pasos.step([&] {
        const QString objeto = g.objGestorIVA->strObjetoModelo(modelo);
        const bool complementaria =
            !objeto.isEmpty() && trimBlanks(texto(*colDatos, objeto, "AUT_COMP")) == QLatin1String("S");
        lblDat(29)->setText(complementaria ? strMensaje(67) : QString());
        lblDat(29)->setVisible(complementaria);
    });
    // A return whose stored figures are not its computation (restored from
    // outside the program) shows the computed ones until a page stores
    // them: its summary is the one they give.
    bool calculada = false;
    pasos.step([&] { calculada = booRecalculoCambiaLoGuardado(*colDatos); });
    pasos.step([&] { ActualizarCabecera(calculada); });
    pasos.step([&] {
        DataSetPtr datos = colDatos;
        g.objGestorPantallas->colPantallas(kPantalla)->boomem_pan(this, datos, g.objGestorObjetos.ref(),
                                                                  strIdioma);
        if (datos) colDatos = datos;
    });
    // The header names the period, not its code.
    pasos.step([&] {
        lblDat(3)->setText(
            QARNO_MAIN::strDescripcionPeriodo(texto(*colDatos, kDeclaracion, "PERIODO"), strIdioma));
    });
    pasos.step([&] { AlmacenarEtiquetas(modelo); });
}

// The summary amounts are those stored for the return, read back through
// its record (the stored summary alone, not the whole return); a return not
// found keeps the ones shown. The result type read is the one the return
// has as stored. Where the recalculation changed the stored figures, the
// summary (amounts and result type) is the one those computed figures give,
// as the pages show them; where that cannot be read, the header shows no
// result at all rather than the stored one beside other figures.
void F_DECLARACION::ActualizarCabecera(bool booCalculada) {
    trappedVoid(QStringLiteral("Actualizar Cabecera"), [&] {
        objDeclaracion->booLeerCabecera(*colDatos);
        m_strTipoGuardado = trimBlanks(texto(*colDatos, kCabecera, "TIPO_RDO"));
        if (!booCalculada || objDeclaracion->booLeerCabeceraCalculada(*colDatos)) return;
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        DataObject& cabecera = *colDatos->object(kCabecera);
        for (const char* campo : kResultado)
            objetos.AsignarValor(kCabecera, QLatin1String(campo), Value(QString()), cabecera);
    });
}

QWidget* F_DECLARACION::control(const QString& strObjeto, const QString& strCampo) {
    QWidget* c = nullptr;
    if (!varGlobal().objGestorPantallas->booObtenerControl(this, kPantalla, strObjeto, strCampo, c))
        return nullptr;
    return c;
}

// The caption of a summary amount: the message when its value label shows
// something, else nothing and the value hidden. With a mirror, the label of
// the simplified panel copies the value and decides its line.
QString F_DECLARACION::strMsgDato(const QString& strObjeto, const QString& strCampo, int intMensaje,
                                  bool& booMostrado, int indice) {
    return trapped(QStringLiteral("strMsgDato"), QString(), [&] {
        booMostrado = false;
        auto* valor = qobject_cast<QLabel*>(control(strObjeto, strCampo));
        QLabel* espejo = indice >= 0 ? lblDat(indice) : nullptr;
        QString r;
        if (valor && !valor->text().isEmpty()) {
            r = strMensaje(intMensaje);
            booMostrado = true;
        }
        if (valor) valor->setVisible(booMostrado);
        if (espejo) {
            espejo->setText(valor ? valor->text() : QString());
            espejo->setVisible(booMostrado);
            if (valor) Diseno::Top(valor, Diseno::intTop(espejo));
        }
        return r;
    });
}

void F_DECLARACION::AlmacenarEtiquetas(const QString& strModelo) {
    StepRunner pasos(QStringLiteral("Almacenar etiquetas"));
    VarGlobal& g = varGlobal();
    bool mostrado = false;
    bool devolucion = false;
    bool deuda = false;
    QString rotuloDevolucion;
    int lineaResultado = 0;
    auto rotulo = [&](int etiqueta, const QString& objeto, const char* campo, int mensaje, int espejo = -1) {
        lbl(etiqueta)->setText(strMsgDato(objeto, QLatin1String(campo), mensaje, mostrado, espejo));
        lbl(etiqueta)->setVisible(mostrado);
    };
    auto copiar = [&](int copia, int original, bool ver) {
        lbl(copia)->setText(lbl(original)->text());
        lbl(copia)->setVisible(ver);
    };
    auto aLaLinea = [&](std::initializer_list<QWidget*> controles) {
        for (QWidget* w : controles)
            Diseno::Top(w, lineaResultado);
    };
    // The refund shown under another caption: the compensation caption takes
    // the refund's, the refund caption takes the message.
    auto devolucionComo = [&](int mensaje) {
        if (!trimBlanks(rotuloDevolucion).isEmpty()) {
            for (int i : {15, 30}) {
                lbl(i)->setText(rotuloDevolucion);
                lbl(i)->setVisible(true);
            }
        }
        lbl(16)->setText(strMensaje(mensaje));
        devolucion = true;
    };

    pasos.step([&] {
        rotulo(8, kCabecera, "DEVENGADO", 23);
        rotulo(10, kCabecera, "DEDUCIBLE", 23);
        rotulo(12, kCabecera, "PORC", 24);
        rotulo(13, kCabecera, "CUOTA", 25);
    });
    pasos.step([&] {
        rotulo(15, kCabecera, "COMPENSAR", 26, 19);
        copiar(30, 15, mostrado);
        lineaResultado = Diseno::intTop(lbl(15));
    });
    pasos.step([&] {
        lbl(16)->setText(strMsgDato(kCabecera, QStringLiteral("DEVOLVER"), 27, mostrado, 20));
        rotuloDevolucion = mostrado ? lbl(16)->text() : QString();
        devolucion = mostrado;
    });
    pasos.step([&] {
        if (trimBlanks(texto(*colDatos, kCabecera, "TIPO_RDO")) == QLatin1String("Z")) devolucionComo(61);
    });
    pasos.step([&] {
        bool comoCompensar = false;
        g.objGestorIVA->booMostrarComoCompensar(objDeclaracion->clave().strModelo, *colDatos, comoCompensar);
        if (comoCompensar) devolucionComo(60);
    });
    pasos.step([&] {
        // On an annual summary a total debt takes the refund out of the
        // summary: the complementary return pays back.
        if ((strModelo != QLatin1String("390") && strModelo != QLatin1String("391")) || !devolucion) return;
        bool conDeuda = false;
        strMsgDato(kCabecera, QStringLiteral("TOT_DEUDA"), 29, conDeuda);
        if (!conDeuda) return;
        devolucion = false;
        if (QWidget* c = control(kCabecera, QStringLiteral("DEVOLVER"))) c->setVisible(false);
    });
    pasos.step([&] {
        lbl(16)->setVisible(devolucion);
        copiar(31, 16, devolucion);
    });
    pasos.step([&] {
        if (!booSimplificado) return;
        const QString modelo = objDeclaracion->clave().strModelo;
        if (modelo == QLatin1String("310"))
            EtiquetaSimplificado(QStringLiteral("RES_REG_SIMPL"), QStringLiteral("CUOTA_RES_REG_GEN"),
                                 QStringLiteral("DEC_310"));
        else if (modelo == QLatin1String("391"))
            EtiquetaSimplificado(QStringLiteral("RESULTADO_REG_SIMPL"), QStringLiteral("RESULTADO_REG_GEN"),
                                 QStringLiteral("DEC_391"));
    });
    // The amount to pay and the total debt share the line of the result.
    pasos.step([&] {
        aLaLinea({lbl(28), lblDat(22), lbl(36)});
        rotulo(28, kCabecera, "INGRESAR", 28, 22);
        copiar(36, 28, mostrado);
    });
    pasos.step([&] {
        aLaLinea({lbl(29), lblDat(21), lbl(32)});
        lbl(29)->setText(strMsgDato(kCabecera, QStringLiteral("TOT_DEUDA"), 29, deuda, 21));
    });
    pasos.step([&] {
        QWidget* valorDeuda = control(kCabecera, QStringLiteral("TOT_DEUDA"));
        if (visible(lbl(28)) || deuda) {
            lbl(29)->setVisible(true);
            lbl(29)->setText(strMensaje(29));
            if (valorDeuda) valorDeuda->setVisible(true);
        } else {
            lbl(29)->setVisible(false);
        }
    });
    pasos.step([&] {
        lbl(32)->setText(lbl(29)->text());
        if (visible(lbl(36)) || deuda) {
            lbl(32)->setVisible(true);
            if (QWidget* valorDeuda = control(kCabecera, QStringLiteral("TOT_DEUDA")))
                valorDeuda->setVisible(true);
        } else {
            lbl(32)->setVisible(false);
        }
    });
    pasos.step([&] {
        rotulo(19, kDeclaracion, "IA_TBI_PAN", 30);
        rotulo(20, kDeclaracion, "IA_TCT_PAN", 23);
        rotulo(22, kDeclaracion, "VOL_OPER_PAN", 31);
    });
    pasos.step([&] {
        for (const char* campo : {"EX_SUB_PAN", "FACT_PAN"})
            if (auto* c = qobject_cast<QLabel*>(control(kDeclaracion, QLatin1String(campo))))
                c->setVisible(!c->text().isEmpty());
    });
}

void F_DECLARACION::EtiquetaSimplificado(const QString& strSimplificado, const QString& strGeneral,
                                         const QString& strObjeto) {
    StepRunner pasos(QStringLiteral("Etiqueta simplificado"));
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    Currency simplificado, general;
    auto mostrar = [](QLabel* l, const Currency& importe) {
        const QString t = FuncConversionYColecciones::strCurrencyMEM_PAN(importe, true, 2, false);
        const bool ver = !trimBlanks(t).isEmpty();
        l->setText(t);
        l->setVisible(ver);
        return ver;
    };
    pasos.step([&] {
        simplificado =
            objetos.vntValor(strObjeto, strSimplificado, *colDatos->object(strObjeto)).toCurrency();
        mostrar(lblDat(26), simplificado);
    });
    pasos.step([&] {
        general = objetos.vntValor(strObjeto, strGeneral, *colDatos->object(strObjeto)).toCurrency();
        mostrar(lblDat(27), general);
    });
    pasos.step([&] { lbl(37)->setVisible(mostrar(lblDat(28), simplificado + general)); });
}
