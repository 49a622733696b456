// Validation of one return and of a selection of listed returns for filing,
// and the texts of the model validations of the tax component.
#include "ClsPresentacion.h"

#include "declarations/clsDeclaracion.h"

#include "components/ConexionBD.h"
#include "components/GestorIVA.h"
#include "components/GestorObjetos.h"
#include "core/ErrorTrap.h"
#include "core/MessageTitles.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "library/FuncConversionYColecciones.h"

#include <QSet>
#include <optional>
#include <sqlite3.h>

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kCRLF = QStringLiteral("\r\n");

// Numbers of the "VAL" messages.
enum : int {
    ValNoComun = 9,
    ValNadaSeleccionado = 10,
    ValMasDeCien = 11,
    ValIntDemVarVal = 12,
    ValNoImprimible = 14,
    ValNoInternet = 15,
    ValDuplicada = 22,
    ValNoEncontrada = 23,
    ValNoSuperaValidacion = 24,
};
constexpr int kMaximoInternet = 100;

QString identificado(const QString& texto, const QString& identificacion) {
    return texto + kCRLF + QLatin1Char('(') + identificacion + QLatin1Char(')');
}

bool periodoFinal(const QString& periodo) {
    return periodo == QLatin1String("D") || periodo == QLatin1String("4");
}

QString fila(const Collection& f, const char* columna) {
    const Value* v = f.find(QLatin1String(columna));
    return v ? v->toText() : QString();
}

// Every row holds the same value in the column (texts compared after trimming).
bool booValorComun(const QString& columna, const Collection& filas) {
    QString primero;
    for (int i = 1; i <= filas.count(); ++i) {
        const QString valor =
            trimBlanks(fila(*filas.objectAt<Collection>(i), columna.toLatin1().constData()));
        if (i == 1)
            primero = valor;
        else if (valor != primero)
            return false;
    }
    return true;
}

// The identification of a listed row in the texts of its checks:
// NIF-year-model-period, the period in the language.
QString identificacionFila(const Collection& f, const QString& idioma) {
    return fila(f, "NIF") + '-' + fila(f, "EJERCICIO") + '-' + fila(f, "MODELO") + '-' +
           fila(f, idioma == QLatin1String("E") ? "DES_EUS" : "DES_CAS");
}

// The texts of a collection after its first `antes`.
QStringList textosDesde(const Collection& textos, int antes) {
    QStringList r;
    for (int i = antes + 1; i <= textos.count(); ++i)
        r << textos.item(i).toText();
    return r;
}

// The rows are those, the very same, in the same order.
bool mismasFilas(const std::vector<CollectionPtr>& filas, const Collection& colFilas) {
    bool mismas = static_cast<int>(filas.size()) == colFilas.count();
    for (int i = 1; mismas && i <= colFilas.count(); ++i)
        mismas = filas[static_cast<std::size_t>(i - 1)] == colFilas.objectAt<Collection>(i);
    return mismas;
}

} // namespace

bool ClsPresentacion::booValidarPresentacion(DataSet& p_colDatos, QString p_strTipo,
                                             Collection& p_colErrores) {
    bool booCorrecto = true;
    StepRunner pasos(QStringLiteral("Validar presentación"));
    QString strModelo, strPeriodo;
    pasos.step([&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        const DataObject& declaracion = *p_colDatos.object(kDeclaracion);
        strModelo = objetos.vntValor(kDeclaracion, QStringLiteral("MODELO"), declaracion).toText();
        strPeriodo = objetos.vntValor(kDeclaracion, QStringLiteral("PERIODO"), declaracion).toText();
    });
    if (pasos.failed()) return false;
    if (!booValidarModelos(strModelo, p_colDatos, p_colErrores, false)) booCorrecto = false;
    const bool booInternet = p_strTipo == QLatin1String("I");
    if (strModelo != QLatin1String("331")) {
        pasos.step([&] {
            if (periodoFinal(strPeriodo)) {
                p_colErrores.add(Value(strMensaje(booInternet ? ValNoInternet : ValNoImprimible)));
                booCorrecto = false;
            }
        });
        if (booInternet) {
            pasos.step([&] {
                Currency intDem, varVal;
                bool ok = false;
                varGlobal().objGestorIVA->CalcularIntDemVarVal(p_colDatos, intDem, varVal, ok);
                if (ok && (!intDem.isZero() || !varVal.isZero())) {
                    p_colErrores.add(Value(strMensaje(ValIntDemVarVal)));
                    booCorrecto = false;
                }
            });
        }
    }
    return booCorrecto && !pasos.failed();
}

std::pair<qint64, qint64> ClsPresentacion::versionDatos() {
    Database& db = *varGlobal().objBDEscritura->dbBaseDatos();
    return {sqlite3_total_changes64(db.handle()), db.scalar(QStringLiteral("PRAGMA data_version")).toInt()};
}

ClsPresentacion::Cargadas ClsPresentacion::tomarCargadas(const Collection& colFilas, bool booConDatos) {
    Cargadas c = std::move(m_cargadas);
    m_cargadas = Cargadas();
    if (!mismasFilas(c.filas, colFilas)) return {};
    // Returns that may have changed since are read again (and checked
    // again); what the check found holds for them all the same.
    bool vigentes = false;
    try {
        vigentes = booConDatos && c.version == versionDatos();
    } catch (...) {
        vigentes = false;
    }
    if (!vigentes) c.datos.clear();
    return c;
}

// The checks of one loaded return of a selection: its model's validation,
// and for all but a 331 the Internet amounts and the period.
bool ClsPresentacion::booValidarFila(const Collection& f, DataSet& datos, bool booInternet,
                                     Collection& p_colErrores) {
    const QString strModelo = fila(f, "MODELO");
    if (!booValidarModelos(strModelo, datos, p_colErrores, true)) return false;
    if (strModelo == QLatin1String("331")) return true;
    const QString identificacion = identificacionFila(f, strIdioma);
    if (booInternet) {
        // Interest left from a time when the result was to pay does
        // not keep the return from the Internet while it is not.
        const Currency intDem = varGlobal().objGestorIVA->booResultadoAIngresar(strModelo, datos)
                                    ? FuncConversionYColecciones::curPAN_MEM(fila(f, "INT_DEM"), 2)
                                    : Currency();
        const Currency varVal = FuncConversionYColecciones::curPAN_MEM(fila(f, "VAR_VAL"), 2);
        if (!intDem.isZero() || !varVal.isZero()) {
            p_colErrores.add(Value(identificado(strMensaje(ValIntDemVarVal), identificacion)));
            return false;
        }
    }
    if (periodoFinal(fila(f, "PERIODO"))) {
        p_colErrores.add(
            Value(identificado(strMensaje(booInternet ? ValNoInternet : ValNoImprimible), identificacion)));
        return false;
    }
    return true;
}

bool ClsPresentacion::booValidarSeleccion(const Collection& p_colDatos, QString p_strTipo,
                                          Collection& p_colErrores) {
    m_cargadas = Cargadas();
    Cargadas cargadas;
    // The returns are read in one unit of reads: the file's lock is taken once.
    std::optional<Database::ReadTransaction> lectura;
    trappedVoid(QStringLiteral("Validar selección"),
                [&] { lectura.emplace(*varGlobal().objBDEscritura->dbBaseDatos()); });
    return trapped(QStringLiteral("Validar selección"), false, [&] {
        if (p_colDatos.isEmpty()) {
            p_colErrores.add(Value(strMensaje(ValNadaSeleccionado)));
            return false;
        }
        const bool booInternet = p_strTipo == QLatin1String("I");
        if (booInternet && p_colDatos.count() >= 2) {
            QString repetida;
            if (!booComprobarDuplicados(p_colDatos, repetida)) {
                p_colErrores.add(Value(identificado(strMensaje(ValDuplicada), repetida)));
                return false;
            }
        }
        LectorSellos lector;
        for (int i = 1; i <= p_colDatos.count(); ++i) {
            const Collection& f = *p_colDatos.objectAt<Collection>(i);
            const QString strModelo = fila(f, "MODELO");
            // A return that is not there, or cannot be read, is refused
            // with its reason rather than validated empty.
            auto datos = DataSet::create();
            if (!booRecuperarDeclaracion(f, datos)) {
                p_colErrores.add(
                    Value(identificado(strMensaje(ValNoEncontrada), identificacionFila(f, strIdioma))));
                return false;
            }
            cargadas.filas.push_back(p_colDatos.objectAt<Collection>(i));
            // What the run's recording compares the return with, read with it.
            cargadas.sellos.push_back(lector.leer(f));
            // The checks only read the set, but the annual summary's loads
            // its pro-rata lines into it: the run gets that one as it was
            // read, and every other the very set the check read.
            cargadas.datos.push_back(strModelo == QLatin1String("390") ? datos->copy() : datos);
            const int antes = p_colErrores.count();
            if (!booValidarFila(f, *datos, booInternet, p_colErrores)) return false;
            // What the user answers for it before the run, read with these stamps.
            cargadas.avisos.push_back(textosDesde(p_colErrores, antes));
        }
        // What the run that follows needs not read again.
        lectura.reset();
        cargadas.version = versionDatos();
        m_cargadas = std::move(cargadas);
        if (!booInternet) return true;
        bool booCorrecto = true;
        if (!booValorComun(QStringLiteral("EJERCICIO"), p_colDatos) ||
            !booValorComun(QStringLiteral("PERIODO"), p_colDatos) ||
            !booValorComun(QStringLiteral("MODELO"), p_colDatos)) {
            p_colErrores.add(Value(strMensaje(ValNoComun)));
            booCorrecto = false;
        }
        if (p_colDatos.count() > kMaximoInternet) {
            p_colErrores.add(Value(strMensaje(ValMasDeCien)));
            booCorrecto = false;
        }
        return booCorrecto;
    });
}

bool ClsPresentacion::booComprobarDuplicados(const Collection& p_colDatos, QString& strIdentificacion) {
    const bool booVasco = strIdioma == QLatin1String("E");
    QSet<QString> claves;
    for (int i = 1; i <= p_colDatos.count(); ++i) {
        const Collection& f = *p_colDatos.objectAt<Collection>(i);
        const QString clave =
            QStringList({trimBlanks(fila(f, "NIF")).toUpper(), trimBlanks(fila(f, "EJERCICIO")).toUpper(),
                         trimBlanks(fila(f, "MODELO")).toUpper(), trimBlanks(fila(f, "PERIODO")).toUpper()})
                .join(QLatin1Char(' '));
        if (claves.contains(clave)) {
            strIdentificacion = clave.left(clave.size() - 1) +
                                trimBlanks(fila(f, booVasco ? "DES_EUS" : "DES_CAS")).toUpper();
            return false;
        }
        claves.insert(clave);
    }
    return true;
}

namespace {
// The stored pro-rata lines of the return of the set's key, as its rows
// "PRORRATA".
void CargarLineasProrrata(DataSet& colDatos) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const DataObject& declaracion = *colDatos.object(QStringLiteral("DECLARACION"));
    clsDeclaracion d;
    d.strNif = objetos
                   .vntValor(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"),
                             *colDatos.object(QStringLiteral("DECLARANTE")))
                   .toText();
    d.lngEjercicio =
        objetos.vntValor(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), declaracion).toInt();
    d.lngSecuencia =
        objetos.vntValor(QStringLiteral("DECLARACION"), QStringLiteral("SECUENCIA"), declaracion).toInt();
    colDatos.rows(QStringLiteral("PRORRATA")) = d.filasProrrata();
}
} // namespace

bool ClsPresentacion::booValidarModelos(const QString& strModelo, DataSet& colDatos, Collection& colErrores,
                                        bool booIdentificacion) {
    bool booFallo = false;
    bool booGrave = false;
    QString identificacion;
    if (booIdentificacion) {
        booFallo = !trappedVoid(QStringLiteral("Validar Modelos"), [&] {
            const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
            const DataObject& cabecera = *colDatos.object(QStringLiteral("CABECERA"));
            auto v = [&](const char* campo) {
                return objetos.vntValor(QStringLiteral("CABECERA"), QLatin1String(campo), cabecera).toText();
            };
            identificacion = v("NIF") + '-' + v("EJERCICIO") + '-' + strModelo + '-' +
                             v(strIdioma == QLatin1String("E") ? "PER_EUS" : "PER_CAS");
        });
    }
    GestorIVA& iva = *varGlobal().objGestorIVA;
    using Validador = bool (GestorIVA::*)(DataSet&, CollectionPtr&);
    Validador validador = nullptr;
    if (strModelo == QLatin1String("390"))
        validador = &GestorIVA::booValidar390;
    else if (strModelo == QLatin1String("391"))
        validador = &GestorIVA::booValidar391;
    else if (strModelo == QLatin1String("310"))
        validador = &GestorIVA::booValidar310;
    else if (QSet<QString>({"300", "320", "330", "331"}).contains(strModelo))
        validador = &GestorIVA::booValidar300;
    if (!validador) return !booFallo;

    // The annual summary's check reads the return's stored pro-rata lines.
    if (strModelo == QLatin1String("390"))
        booFallo = !trappedVoid(QStringLiteral("Validar Modelos"), [&] { CargarLineasProrrata(colDatos); }) ||
                   booFallo;
    auto hallazgos = std::make_shared<Collection>();
    bool booPasa = false;
    if (!trappedVoid(QStringLiteral("Validar Modelos"),
                     [&] { booPasa = (iva.*validador)(colDatos, hallazgos); }))
        booFallo = true;
    if (booPasa) return !booFallo;
    const int antes = colErrores.count();
    if (hallazgos)
        voidTransformarErrores(*hallazgos, colErrores, booIdentificacion, identificacion, booGrave);
    // A refusal by the tax component stays a refusal even when none of its
    // findings carries a known severity.
    if (!booGrave && !booFallo && colErrores.count() == antes) {
        QString texto = strMensaje(ValNoSuperaValidacion);
        if (booIdentificacion) texto = identificado(texto, identificacion);
        colErrores.add(Value(texto));
        booGrave = true;
    }
    return !booGrave && !booFallo;
}

void ClsPresentacion::voidTransformarErrores(const Collection& colHallazgos, Collection& colErrores,
                                             bool booIdentificacion, const QString& strIdentificacion,
                                             bool& booGrave) {
    booGrave = false;
    trappedVoid(QStringLiteral("Transformar errores"), [&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        const CollectionPtr errores = varGlobal().colListas->object<Collection>(QStringLiteral("ERRORES"));
        const bool booVasco = strIdioma == QLatin1String("E");
        QStringList avisos;
        for (int i = 1; i <= colHallazgos.count(); ++i) {
            const Collection& h = *colHallazgos.objectAt<Collection>(i);
            auto campo = [&](const char* clave) {
                const Value* v = h.find(QLatin1String(clave));
                return v ? trimBlanks(v->toText()) : QString();
            };
            const QString tipo = campo("TIP").toUpper();
            const bool grave = tipo == QLatin1String("GRAVE");
            if (!grave && tipo != QLatin1String("AVISO")) continue;
            const QString codigo = campo("COD");
            const Value* item = errores->find(QStringLiteral("K_") + codigo);
            QString texto = item
                                ? item->as<Collection>()->text(booVasco ? QStringLiteral("DES_EUS")
                                                                        : QStringLiteral("DES_CAS"))
                                : (booVasco ? QStringLiteral("Errorea ") : QStringLiteral("Error ")) + codigo;
            texto = QARNO_MAIN::strSustituirTextos(texto, h);
            const QString cmp = campo("CMP2");
            if (!cmp.isEmpty())
                texto =
                    QARNO_MAIN::strConCampo(texto, objetos.strEtiquetaCampo(campo("OBJ"), cmp, strIdioma));
            if (booIdentificacion) texto = identificado(texto, strIdentificacion);
            if (grave) {
                booGrave = true;
                colErrores.add(Value(texto));
            } else {
                avisos << texto;
            }
        }
        if (!booGrave) {
            for (const QString& a : avisos)
                colErrores.add(Value(a));
        }
    });
}

bool ClsPresentacion::booSeleccionAdmisible(const Collection& p_colDatos, const QString& p_strTipo) {
    // The run does not trust its caller to have validated the selection:
    // the cheap checks again, told with the validation's own texts.
    QStringList textos;
    if (p_colDatos.isEmpty()) {
        textos << strMensaje(ValNadaSeleccionado);
    } else if (p_strTipo == QLatin1String("I")) {
        if (!booValorComun(QStringLiteral("EJERCICIO"), p_colDatos) ||
            !booValorComun(QStringLiteral("PERIODO"), p_colDatos) ||
            !booValorComun(QStringLiteral("MODELO"), p_colDatos))
            textos << strMensaje(ValNoComun);
        if (p_colDatos.count() > kMaximoInternet) textos << strMensaje(ValMasDeCien);
    }
    if (textos.isEmpty()) return true;
    prompts().message(textos.join(kCRLF), Msg::Information, QStringLiteral("Declaración Conjunta"));
    return false;
}

// ---- The run's guard of a listed row

namespace {
// What a listed row shows of its return and the guard compares with the
// return stored under the row's key: the result and the amounts behind it.
const char* const kColumnasComparadas[] = {"TIPO_RDO",  "INT_DEM",  "VAR_VAL",   "DEVENGADO", "DEDUCIBLE",
                                           "RESULTADO", "INGRESAR", "COMPENSAR", "DEVOLVER"};
} // namespace

CollectionPtr ClsPresentacion::colFilaActual(const Collection& fila) {
    QStringList columnas;
    for (const char* c : kColumnasComparadas)
        columnas << QLatin1String(c);
    for (const char* c : {"ENTIDAD", "SUCURSAL", "DC", "CUENTA", "FORMA_PAGO_CAS", "FORMA_PAGO_EUS"})
        columnas << QLatin1String(c);
    Collection filas;
    ConexionBD& bd = *varGlobal().objBDEscritura;
    if (!bd.booConsultar(
            SentenciaSQL(
                QStringLiteral("SELECT %1 FROM LST03 WHERE NIF = ? AND EJERCICIO = ? AND "
                               "MODELO = ? AND PERIODO = ? AND SECUENCIA = ?")
                    .arg(columnas.join(QStringLiteral(", "))),
                {Value(fila.text(QStringLiteral("NIF"))), Value(fila.text(QStringLiteral("EJERCICIO"))),
                 Value(fila.text(QStringLiteral("MODELO"))), Value(fila.text(QStringLiteral("PERIODO"))),
                 Value(trimBlanks(fila.text(QStringLiteral("SECUENCIA"))).toInt())}),
            filas))
        throw RuntimeError(bd.strUltimoError());
    if (filas.isEmpty()) return nullptr;
    const Collection& leida = *filas.objectAt<Collection>(1);
    auto actual = std::make_shared<Collection>();
    fila.copyItemsTo(*actual);
    for (int i = 0; i < columnas.size(); ++i)
        actual->set(columnas[i], Value(leida.item(i + 1).toText()));
    return actual;
}

bool ClsPresentacion::booFilaVigente(const Collection& fila) {
    const CollectionPtr actual = colFilaActual(fila);
    if (!actual) return false;
    for (const char* c : kColumnasComparadas) {
        const QString columna = QLatin1String(c);
        if (fila.contains(columna) && trimBlanks(fila.text(columna)) != trimBlanks(actual->text(columna)))
            return false;
    }
    return true;
}

// ---- What a run files that its check did not read

ClsPresentacion::Recomprobacion ClsPresentacion::recomprobar(const Collection& f, const DataSetPtr& datos,
                                                             const Sellos& sellos, const QString& strTipo,
                                                             const Cargadas& cargadas, std::size_t n) {
    Recomprobacion r;
    // Stored as the check read it: what the check found, and the user
    // answered, holds for this read. A run no check of its rows came before
    // is its caller's (the filing list checks first): it is not checked
    // here, as the run does not repeat the check's costly steps for it.
    if (n >= cargadas.sellos.size() || n >= cargadas.avisos.size() || cargadas.sellos[n] == sellos) return r;
    r.hecha = true;
    // The check's own way: the annual summary's is made on a copy, since
    // it loads the pro-rata lines into the set it checks.
    const DataSetPtr comprobada = fila(f, "MODELO") == QLatin1String("390") ? datos->copy() : datos;
    Collection textos;
    r.valida = booValidarFila(f, *comprobada, strTipo == QLatin1String("I"), textos);
    r.textos = textosDesde(textos, 0);
    for (const QString& t : r.textos)
        if (!cargadas.avisos[n].contains(t)) r.preguntar = true;
    return r;
}

bool ClsPresentacion::booRecomprobacionAceptada(const Recomprobacion& r, const QString& strCabecera,
                                                std::optional<Database::ReadTransaction>& lectura,
                                                const std::function<void(const QString&)>& rechazar) {
    if (!r.hecha) return true;
    const QString textos = r.textos.join(QLatin1Char('\n'));
    if (!r.valida) {
        rechazar(textFor(strIdioma,
                         "Esta declaración ha cambiado desde que se comprobó y no se presenta:\n%1",
                         "Aitorpen hau aldatu egin da egiaztatu zenetik, eta ez da aurkezten:\n%1")
                     .arg(textos));
        return false;
    }
    if (!r.preguntar) return true;
    // No question is up while the run holds the file's reads: the other
    // workstations may store meanwhile.
    const bool leyendo = lectura.has_value();
    lectura.reset();
    const bool si =
        msgBox(textFor(strIdioma,
                       "La declaración %1 ha cambiado desde que se comprobó y tiene estos avisos:\n\n%2\n\n"
                       "¿Desea presentarla?",
                       "%1 aitorpena aldatu egin da egiaztatu zenetik, eta ohar hauek ditu:\n\n%2\n\n"
                       "Aurkeztu nahi duzu?")
                   .arg(strCabecera, textos),
               Msg::YesNo + Msg::Question + Msg::DefaultButton2, warningListTitle(strIdioma)) == Msg::Yes;
    if (leyendo) lectura.emplace(*varGlobal().objBDEscritura->dbBaseDatos());
    if (!si)
        rechazar(textFor(strIdioma,
                         "Esta declaración ha cambiado desde que se comprobó y no se presenta: no se han "
                         "aceptado sus avisos.",
                         "Aitorpen hau aldatu egin da egiaztatu zenetik, eta ez da aurkezten: ez dira haren "
                         "oharrak onartu."));
    return si;
}
