/*
 * Runs the checks a new return makes against the declarant's earlier returns in
 * LISTA_DECLARACIONES. CompensarPeriodoAnterior asks DatosAnteriores which model, year and period
 * came before and where a carried amount goes. It then asks booImporteACompensar for that return's
 * positive COMPENSAR and, on the user's Yes, writes it into the new return's data set. For periods
 * inside a year, DatosAnteriores uses strMesAnterior, which walks the INI_PER reference list by
 * month number. AvisoAutoliquidacionComplementaria acts only for model 390: it finds the year's
 * latest filed return and shows its result type and settled amount. Every step runs under a trap
 * with a default result.
 */
#include "AvisosNuevaDeclaracion.h"

#include "ReglasPeriodo.h"

#include "components/ConexionBD.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FOR.h"
#include "library/FuncConversionYColecciones.h"

namespace AvisosNuevaDeclaracion {

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");

// An amount of the database, 0 when empty, null or not a number.
Currency importe(const Value& v) {
    Currency c;
    // Text that does not parse, blank included, gives a zero amount rather than a partial one.
    if (!Currency::tryFromPlainText(trimBlanks(v.toText()), c)) return Currency();
    return c;
}

// Message text of group PAN by number, in the caller's language.
QString mensaje(int numero, const QString& strIdioma) {
    return varGlobal().objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), numero, strIdioma);
}

// The object and field that receive the carried amount, by model.
void Destino(const QString& strModelo, Anterior& a) {
    // The destination depends on the new return's model only: 310, 390 and 391 have their own
    // field, and every other model, such as 300, 320, 330 and 331, carries into
    // DECLARACION.CUOTA_COMP.
    if (strModelo == QLatin1String("310")) {
        a.strObjetoDestino = QStringLiteral("DEC_310");
        a.strCampoDestino = QStringLiteral("CUOTA_COMPENSAR");
    } else if (strModelo == QLatin1String("390")) {
        a.strObjetoDestino = QStringLiteral("DEC_390");
        a.strCampoDestino = QStringLiteral("CTA_COMP");
    } else if (strModelo == QLatin1String("391")) {
        a.strObjetoDestino = QStringLiteral("DEC_391");
        a.strCampoDestino = QStringLiteral("CUOTA_COMP_EJ_AN_ANT");
    } else {
        a.strObjetoDestino = kDeclaracion;
        a.strCampoDestino = QStringLiteral("CUOTA_COMP");
    }
}

} // namespace

QString strMesAnterior(const QString& strPeriodo, const Collection& colIniPer) {
    return trapped(QStringLiteral("Mes anterior"), QString(), [&] {
        // The period's own item is found under the key "K_" plus its code, and its DES_EUS holds
        // the month number as text; a period missing from the list gives "".
        const Value* item = colIniPer.find(QStringLiteral("K_") + strPeriodo);
        if (!item) return QString();
        const int mes = trimBlanks(item->as<Collection>()->text(QStringLiteral("DES_EUS"))).toInt();
        // Returns the first item, in list order, one month earlier whose code
        // ReglasPeriodo::booNumerico does not call numeric. For example, a period whose DES_EUS is
        // "3" gives the first such code whose DES_EUS is "2".
        for (int i = 1; i <= colIniPer.count(); ++i) {
            const auto it = colIniPer.objectAt<Collection>(i);
            const QString codigo = it->text(QStringLiteral("CODIGO"));
            if (trimBlanks(it->text(QStringLiteral("DES_EUS"))).toInt() == mes - 1 &&
                !ReglasPeriodo::booNumerico(codigo))
                return codigo;
        }
        return QString();
    });
}

Anterior DatosAnteriores(const QString& strModelo, int lngEjercicio, const QString& strPeriodo,
                         const QString& strModeloAnterior, const Collection& colIniPer) {
    Anterior a;
    trappedVoid(QStringLiteral("Datos anteriores"), [&] {
        const QString& m = strModelo;
        const QString& p = strPeriodo;
        // Destino gets the new return's model m, not the looked-for one. A 300 in period 1
        // therefore looks at the 390 of year y - 1 but still carries into DECLARACION.CUOTA_COMP.
        auto fijar = [&](const QString& modelo, int ejercicio, const QString& periodo) {
            a.strModeloAnterior = modelo;
            a.lngEjercicioAnterior = ejercicio;
            a.strPeriodoAnterior = periodo;
            Destino(m, a);
        };
        // The period code given to the 390 or 391 of the year before.
        const QString anual = QStringLiteral("0");
        // Period 1 looks at last year's annual 390 (for 300) or 391 (for 310). Periods 2 to 4 look
        // at the same model one period number lower, so 310 with "3" gives 310 with "2". Any other
        // period leaves no rule.
        if (m == QLatin1String("300") || m == QLatin1String("310")) {
            if (p == QLatin1String("1"))
                fijar(m == QLatin1String("300") ? QStringLiteral("390") : QStringLiteral("391"),
                      lngEjercicio - 1, anual);
            else if (p == QLatin1String("2") || p == QLatin1String("3") || p == QLatin1String("4"))
                fijar(m, lngEjercicio, QString::number(p.toInt() - 1));
        } else if (m == QLatin1String("320") || m == QLatin1String("330") || m == QLatin1String("331")) {
            // Period "E" of 320, 330 and 331 looks at last year's annual 390.
            if (p == QLatin1String("E")) {
                fijar(QStringLiteral("390"), lngEjercicio - 1, anual);
            } else if (m == QLatin1String("320")) {
                fijar(m, lngEjercicio, strMesAnterior(p, colIniPer));
            } else if (strModeloAnterior.isEmpty()) {
                // On the first lookup of 330 or 331, the rule is the same model's previous month,
                // and booSeguir tells the caller to call again. The second call passes that model
                // back and takes the next branch, which looks at the sibling model for the same
                // month.
                fijar(m, lngEjercicio, strMesAnterior(p, colIniPer));
                a.booSeguir = true;
            } else {
                fijar(m == QLatin1String("330") ? QStringLiteral("331") : QStringLiteral("330"), lngEjercicio,
                      strMesAnterior(p, colIniPer));
            }
        } else if (m == QLatin1String("390") || m == QLatin1String("391")) {
            // 390 and 391 look at the same model and period of the year before.
            fijar(m, lngEjercicio - 1, p);
        }
    });
    // A model with no rule returns a default Anterior, whose empty strModeloAnterior tells the
    // caller to stop.
    return a;
}

bool booImporteACompensar(ConexionBD& bd, const QString& strNif, const QString& strModelo, int lngEjercicio,
                          const QString& strPeriodo, Currency& curImporte) {
    return trapped(QStringLiteral("Importe a compensar"), false, [&] {
        Collection filas;
        const SentenciaSQL consulta(
            QStringLiteral(
                "SELECT SECUENCIA, COMPENSAR FROM LISTA_DECLARACIONES "
                "WHERE NIF = ? AND MODELO = ? AND EJERCICIO = ? AND PERIODO = ? ORDER BY SECUENCIA"),
            {Value(strNif), Value(strModelo), Value(QString::number(lngEjercicio)), Value(strPeriodo)});
        // The year is bound as text and rows come in sequence order; a failed query and no row
        // both give False.
        if (!bd.booConsultar(consulta, filas) || filas.count() == 0) return false;
        // The latest return of the key decides, whatever the earlier ones left.
        const Currency c = importe(filas.objectAt<Collection>(filas.count())->item(2));
        // A zero or negative amount counts as nothing to carry and leaves curImporte as it was.
        if (c <= Currency()) return false;
        curImporte = c;
        return true;
    });
}

void CompensarPeriodoAnterior(DataSet& colDatos, const QString& strModelo, int lngEjercicio,
                              const QString& strPeriodo, const QString& strIdioma) {
    trappedVoid(QStringLiteral("Compensar Periodo anterior"), [&] {
        VarGlobal& g = varGlobal();
        // The NIF comes from the DECLARANTE object of the new return's data set.
        const QString nif = g.objGestorObjetos
                                ->vntValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"),
                                           *colDatos.object(QStringLiteral("DECLARANTE")))
                                .toText();
        const Collection& iniPer = *g.colListas->object<Collection>(QStringLiteral("INI_PER"));
        QString modeloAnterior;
        bool seguir = true;
        // At most two passes: only a first lookup of 330 or 331 sets booSeguir, and the second
        // call gets that model back in modeloAnterior, so its rule never sets it again.
        while (seguir) {
            const Anterior a = DatosAnteriores(strModelo, lngEjercicio, strPeriodo, modeloAnterior, iniPer);
            seguir = a.booSeguir;
            modeloAnterior = a.strModeloAnterior;
            // No rule for this return: nothing to look for.
            if (a.strModeloAnterior.isEmpty() || a.strPeriodoAnterior.isEmpty()) return;
            Currency c;
            if (!booImporteACompensar(*g.objBDEscritura, nif, a.strModeloAnterior, a.lngEjercicioAnterior,
                                      a.strPeriodoAnterior, c))
                continue;
            // Message 57 introduces an amount from period "0", and message 52 one from any other
            // period; the formatted amount sits between it and message 53.
            const QString texto = mensaje(a.strPeriodoAnterior == QLatin1String("0") ? 57 : 52, strIdioma) +
                                  QLatin1Char(' ') + BFG_FOR::strCurrencyVAL_PAN(c, QStringLiteral("E")) +
                                  QLatin1Char(' ') + mensaje(53, strIdioma);
            // A warning's default answer is No.
            if (msgBox(texto, Msg::YesNo | Msg::Question | Msg::DefaultButton2, mensaje(54, strIdioma)) ==
                Msg::Yes)
                g.objGestorObjetos->AsignarValor(a.strObjetoDestino, a.strCampoDestino, Value(c),
                                                 *colDatos.object(a.strObjetoDestino));
            // Once one amount has been offered, whether the answer is Yes or No, the sibling model
            // is not looked at.
            return;
        }
    });
}

void AvisoAutoliquidacionComplementaria(const QString& strNif, const QString& strModelo, int lngEjercicio,
                                        const QString& strIdioma) {
    trappedVoid(QStringLiteral("Aviso autoliquidación complementaria"), [&] {
        // Only new model-390 returns get the notice.
        if (strModelo != QLatin1String("390")) return;
        VarGlobal& g = varGlobal();
        Collection filas;
        const SentenciaSQL consulta(
            QStringLiteral(
                "SELECT SECUENCIA, DESTINO, TIPO_RDO, RESULTADO, INGRESAR FROM LISTA_DECLARACIONES "
                "WHERE NIF = ? AND MODELO = ? AND EJERCICIO = ? ORDER BY SECUENCIA"),
            {Value(strNif), Value(strModelo), Value(QString::number(lngEjercicio))});
        if (!g.objBDEscritura->booConsultar(consulta, filas)) return;
        // The latest filed return of the year.
        CollectionPtr presentada;
        // Walks back from the highest sequence, skipping rows whose trimmed DESTINO is "-"; if no
        // other row exists, there is no notice.
        for (int i = filas.count(); i >= 1 && !presentada; --i)
            if (trimBlanks(filas.objectAt<Collection>(i)->item(2).toText()) != QLatin1String("-"))
                presentada = filas.objectAt<Collection>(i);
        if (!presentada) return;
        const QString tipo = presentada->item(3).toText();
        QString textoTipo = tipo;
        const Collection& resDec = *g.colListas->object<Collection>(QStringLiteral("RES_DEC"));
        // The type code becomes its RES_DEC description in the column chosen by
        // basqueWhenE(strIdioma); a code not in the list is shown as it is.
        for (int i = 1; i <= resDec.count(); ++i) {
            const auto it = resDec.objectAt<Collection>(i);
            if (it->text(QStringLiteral("CODIGO")) == tipo) {
                textoTipo =
                    it->text(basqueWhenE(strIdioma) ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS"));
                break;
            }
        }
        // What the return settles, as a screen amount ("1.234,50", "0,00"
        // when empty): its result, but for a return to pay its amount to pay
        // (a complementary return's, what it pays itself) and for a zero
        // result nothing, as the list shows them. A complementary return
        // after a refund, listed to pay of what it pays back or as a zero
        // result, keeps the year's negative result.
        const Currency liquidado = tipo == QLatin1String("I")   ? importe(presentada->item(5))
                                   : tipo == QLatin1String("Z") ? Currency()
                                                                : importe(presentada->item(4));
        const QString resultado = FuncConversionYColecciones::strCurrencyMEM_PAN(liquidado, true, 2, true);
        // The notice reads message 68, then "(type,(amount)). ", then messages 69 and 70, with
        // message 71 as its title.
        const QString texto = mensaje(68, strIdioma) + QStringLiteral("(") + textoTipo +
                              QStringLiteral(",(") + resultado + QStringLiteral(")). ") +
                              mensaje(69, strIdioma) + QLatin1Char(' ') + mensaje(70, strIdioma);
        msgBox(texto, Msg::Information, mensaje(71, strIdioma));
    });
}

} // namespace AvisosNuevaDeclaracion
