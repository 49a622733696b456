/*
 * Test fixtures for the returns tests: an IVA engine that counts and can be made to fail, a write
 * connection that records and can refuse statements, and helpers that create, store and read back
 * returns. The fixture's constructor installs both fakes in the program's globals before
 * registering declarant A1, so every return made afterwards goes through them. Claves and
 * Contenido turn tables into sorted strings, so tests can compare the database before and after an
 * action whatever the row order.
 */
#include "EntornoDeclaraciones.h"

#include "components/GestorErrores.h"
#include "components/ValidadorNif.h"
#include "core/Database.h"
#include "declarants/clsDeclarante.h"
#include "declarations/F_PRORRATA.h"
#include "library/ctlTextBox.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

IVAContado::IVAContado() : GestorIVAMotor(&nuevoValidadorNif) {}

// Counts each recalculation, then can wait intDuracionMs or throw, so tests can see whether a
// recalculation ran, make it slow, or make it fail.
void IVAContado::RecalcularDeclaracion(DataSet&) {
    ++intRecalculos;
    if (intDuracionMs > 0) QThread::msleep(static_cast<unsigned long>(intDuracionMs));
    if (booFallar) throw RuntimeError(QStringLiteral("Cálculo fallido"));
}

void IVAContado::CalcularPantalla(DataSet& colDatos, const QString& strPantalla) {
    pantallasCalculadas << strPantalla;
    GestorIVAMotor::CalcularPantalla(colDatos, strPantalla);
}

// A set sinDevolucion replaces the engine's answer; sinDevolucionFalla makes the call throw before
// either is consulted.
bool IVAContado::booSinDevolucion(DataSet& colDatos) {
    if (sinDevolucionFalla) throw RuntimeError(QStringLiteral("Fallo provocado"));
    return sinDevolucion ? *sinDevolucion : GestorIVAMotor::booSinDevolucion(colDatos);
}

bool IVAContado::booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                                    const Collection* extra) {
    // Each code in avisos is added as an error after the real validation, but the returned verdict
    // is still the engine's.
    const bool valida = GestorIVAMotor::booValidarPantalla(colDatos, errores, strPantalla, extra);
    for (int codigo : avisos)
        errores.AgregarError(codigo, QStringLiteral("DECLARACION"), 2, QStringLiteral("EXPOR"));
    return valida;
}

// The flag is kept for the last statement only: each call overwrites it.
bool ConexionGrabada::provocar(const QString& sql) {
    m_provocado = fallo && fallo(sql);
    return m_provocado;
}

bool ConexionGrabada::booEjecutar(const SentenciaSQL& s, bool notificable, bool exigirFilas, int& estado) {
    static const QRegularExpression verboTabla(
        QStringLiteral("^(INSERT INTO|UPDATE|DELETE FROM)\\s+([A-Za-z0-9_]+)"));
    const auto m = verboTabla.match(s.strSQL);
    // Logs the verb's first word and the table, so "DELETE FROM DEC_390 WHERE ..." becomes "DELETE
    // DEC_390". Statements of any other shape are logged whole.
    ejecutadas << (m.hasMatch()
                       ? m.captured(1).section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ') + m.captured(2)
                       : s.strSQL);
    // The failure predicate sees the full SQL, not the logged form. A refused statement never
    // reaches the real connection and reports estado -1.
    if (provocar(s.strSQL)) {
        estado = -1;
        return false;
    }
    return m_real->booEjecutar(s, notificable, exigirFilas, estado);
}

bool ConexionGrabada::booConsultar(const SentenciaSQL& consulta, Collection& filas, int& estado) {
    ++intConsultas;
    if (provocar(consulta.strSQL)) {
        estado = -1;
        return false;
    }
    return m_real->booConsultar(consulta, filas, estado);
}

std::shared_ptr<IVAContado> InstalarIVAContado(VarGlobal& g) {
    auto iva = std::make_shared<IVAContado>();
    // Only these objects are defined, so returns built in tests can hold only them.
    iva->booDefinirObjetos(QStringLiteral("Titulo"),
                           {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                            "DEC_391", "FACTURAS", "CABECERA"},
                           false);
    iva->booInicializar(g.objGestorObjetos.ref(), g.objBDLectura.ref(), g.objGestorMensajes.ref(),
                        GestorIVA::Listas::deListasCargadas(*g.colListas));
    // Replacing the global manager makes code that reads objGestorIVA use this counter.
    g.objGestorIVA = iva;
    return iva;
}

DataSetPtr NuevaDeclaracion(clsDeclaracion& d, const DataObjectPtr& declarante, const QString& modelo,
                            int ejercicio, const QString& periodo) {
    d.strModelo = modelo;
    d.lngEjercicio = ejercicio;
    d.strPeriodo = periodo;
    // Sequence 0 leaves the number to be assigned when the return is stored.
    d.lngSecuencia = 0;
    d.strNif = declarante->field(QStringLiteral("NIF")).toText();
    auto datos = DataSet::create();
    datos->addObject(declarante, QStringLiteral("DECLARANTE"));
    d.booNUEVA(datos);
    // The key fields are set after booNUEVA through the object manager, so the set carries the
    // model, year and period asked for.
    asignar(*datos, QStringLiteral("DECLARACION"), QStringLiteral("MODELO"), Value(modelo));
    asignar(*datos, QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO"), Value(ejercicio));
    asignar(*datos, QStringLiteral("DECLARACION"), QStringLiteral("PERIODO"), Value(periodo));
    return datos;
}

EntornoDeclaraciones::EntornoDeclaraciones(const QString& idioma) : programa(idioma) {
    VarGlobal& g = *programa.globales;
    iva = InstalarIVAContado(g);
    // The recording connection wraps the current write connection and then replaces it, so later
    // writes are logged and can be refused.
    bd = std::make_shared<ConexionGrabada>(g.objBDEscritura.ref());
    g.objBDEscritura = bd;
    programa.Alta(QStringLiteral("A1"), QStringLiteral("PRIMERO"));
    declarante = std::make_shared<DataObject>();
    EXPECT_TRUE(clsDeclarante().booBAS_MEM(declarante, QStringLiteral("A1")));
}

DataSetPtr EntornoDeclaraciones::Nueva(clsDeclaracion& d, const QString& modelo, int ejercicio,
                                       const QString& periodo) {
    return NuevaDeclaracion(d, declarante, modelo, ejercicio, periodo);
}

DataSetPtr EntornoDeclaraciones::Guardada(clsDeclaracion& d, const QString& modelo, int ejercicio,
                                          const QString& periodo) {
    DataSetPtr datos = Nueva(d, modelo, ejercicio, periodo);
    // Stores the new return under a fresh sequence in language "C"; a failed store fails the test
    // but still returns the set.
    EXPECT_TRUE(d.booALTA_SECUENCIA(datos, QStringLiteral("C")));
    return datos;
}

QStringList EntornoDeclaraciones::Claves(const QString& tabla) {
    const bool prorrata = tabla == QLatin1String("PRORRATA");
    // Prorate lines have no period, so their key is year/sequence/order, for example "2005/1/9";
    // the other tables use year/period/sequence.
    const QString columnas = prorrata ? QStringLiteral("EJERCICIO, SECUENCIA, ORDEN")
                                      : QStringLiteral("EJERCICIO, PERIODO, SECUENCIA");
    QStringList claves;
    for (const auto& fila : usuario().query(QStringLiteral("SELECT %1 FROM %2").arg(columnas, tabla)).rows)
        claves << fila[0].toText() + QLatin1Char('/') + fila[1].toText() + QLatin1Char('/') +
                      fila[2].toText();
    claves.sort();
    return claves;
}

void EntornoDeclaraciones::Linea(int ejercicio, int secuencia, int orden, const QString& porc) {
    // Each line belongs to declarant A1, with activity "C" followed by its order and fixed
    // amounts, so only year, sequence, order and percentage vary.
    usuario().exec(QStringLiteral("INSERT INTO PRORRATA (DEC_NIF, EJERCICIO, SECUENCIA, ORDEN, CNAE, PORC, "
                                  "IMP_TOT, IMP_DED) VALUES ('A1', ?, ?, ?, ?, ?, '1000.5', '500.25')"),
                   {Value(QString::number(ejercicio)), Value(secuencia), Value(orden),
                    Value(QStringLiteral("C%1").arg(orden)), Value(porc)});
}

QStringList EntornoDeclaraciones::Contenido() {
    QStringList filas;
    for (const char* tabla : {"DECLARACIONES", "DEC_300", "DEC_310", "DEC_331", "DEC_390", "DEC_391",
                              "LIBROS_FACTURAS", "PRORRATA"}) {
        for (const auto& fila :
             usuario().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabla))).rows) {
            QStringList valores{QLatin1String(tabla)};
            for (const Value& v : fila)
                valores << v.toText();
            // Each row becomes "TABLE|value|value...", and the sorted list serves as a snapshot of
            // the database.
            filas << valores.join(QLatin1Char('|'));
        }
    }
    filas.sort();
    return filas;
}

QString valor(const DataSet& datos, const QString& objeto, const QString& campo) {
    return datos.object(objeto)->field(campo).toText();
}

void asignar(const DataSet& datos, const QString& objeto, const QString& campo, const Value& v) {
    // Goes through the global object manager rather than setting the field directly, so its
    // handling of assigned values also applies.
    varGlobal().objGestorObjetos->AsignarValor(objeto, campo, v, *datos.object(objeto));
}

void escribir(F_PRORRATA& w, int caja, const QString& texto) {
    // Clears the box, types the text key by key, then runs the lost-focus handler, as if the user
    // had typed and left the box.
    w.txt[caja]->Text(QString());
    QTest::keyClicks(w.txt[caja]->txt(), texto);
    w.txt_LostFocus(caja);
}
