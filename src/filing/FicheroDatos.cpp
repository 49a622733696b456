// The print module's data file: one block of records per return, appended
// as a whole. The record layouts are the record-format component's; this
// file decides which records a return gets and the values they carry.
#include "ClsPresentacion.h"

#include "components/ConexionBD.h"
#include "components/GestorFicheros.h"
#include "components/GestorIVA.h"
#include "components/GestorObjetos.h"
#include "core/Codec.h"
#include "core/ErrorTrap.h"
#include "core/LockedFile.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "declarants/clsDeclarante.h"
#include "declarations/clsDeclaracion.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FOR.h"

#include <QFile>
#include <cerrno>

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDeclarante = QStringLiteral("DECLARANTE");
// The rows of a set that hold a 390's pro-rata lines as read for its block.
const QString kLineasProrrata = QStringLiteral("LINEAS_PRORRATA");
// Their columns, in the order of the line's record.
const char* const kColumnasProrrata[] = {"CNAE", "IMP_TOT", "IMP_DED", "TIPO", "PORC", "OBS"};

CollectionPtr valores(std::initializer_list<Value> items) {
    auto c = std::make_shared<Collection>();
    for (const Value& v : items)
        c->add(v);
    return c;
}

// The thousands offset of an object's box numbers.
int desplazamiento(const QString& strObjeto) {
    static const QHash<QString, int> offsets = {{QStringLiteral("DEC_300"), 1000},
                                                {QStringLiteral("DEC_310"), 2000},
                                                {QStringLiteral("DEC_331"), 3000},
                                                {QStringLiteral("DEC_390"), 4000},
                                                {QStringLiteral("DEC_391"), 5000}};
    return offsets.value(strObjeto, 0);
}

QString signo(bool negativo) {
    return negativo ? QStringLiteral("-") : QStringLiteral("+");
}

// Digits with implied decimals from a routine that drops the sign: only for
// a value that cannot be negative.
QString digitosSinSigno(Currency importe, const QString& strCampo) {
    Q_ASSERT(!importe.isNegative());
    if (importe.isNegative())
        throw RuntimeError(QStringLiteral("Importe negativo en un campo sin signo: %1").arg(strCampo));
    return BFG_FOR::strCurrencyVAL_FIC(importe, QStringLiteral("E"));
}

// A value split at its decimal point after rounding to the record's
// decimals: integer part (with "-" when negative) and decimal digits.
void partes(Currency valor, int decimales, QString& entero, QString& decimal) {
    const QString texto = valor.toFixedText(decimales);
    const int punto = texto.indexOf(QLatin1Char('.'));
    entero = texto.left(punto);
    decimal = texto.mid(punto + 1);
}

// An amount of a pro-rata row as digits with n implied decimals; a
// pro-rata amount cannot be negative, and one that is fails the return.
QString digitosProrrata(const Value& valor, int decimales, const QString& strCampo, const QString& idioma) {
    const Currency importe = Currency::fromPlainText(valor.toText());
    if (importe.isNegative())
        throw RuntimeError(textFor(idioma, "Importe negativo en la prorrata (%1): %2",
                                   "Zenbateko negatiboa prorratan (%1): %2")
                               .arg(strCampo, importe.toPlainText()));
    return importe.toFixedText(decimales).remove(QLatin1Char('.'));
}

// The declarant of the row's NIF and the stored return of the row's key;
// either missing, or a part of the return unreadable, is a failed load.
bool cargarConRegistros(const Collection& fila, const DataSetPtr& colDatos) {
    clsDeclarante declarante;
    auto registro = std::make_shared<DataObject>(kDeclarante);
    if (!declarante.booNuevo(*registro)) return false;
    if (!declarante.booBAS_MEM(registro, fila.text(QStringLiteral("NIF")))) return false;
    clsDeclaracion declaracion;
    return declaracion.booBAS_MEM(colDatos, registro, fila);
}

ClsPresentacion::CargadorDeclaracion& cargador() {
    static ClsPresentacion::CargadorDeclaracion c = cargarConRegistros;
    return c;
}

} // namespace

void ClsPresentacion::FijarCargadorDeclaracion(CargadorDeclaracion c) {
    cargador() = c ? std::move(c) : CargadorDeclaracion(cargarConRegistros);
}

bool ClsPresentacion::booRecuperarDeclaracion(const Collection& fila, const DataSetPtr& colDatos) {
    return trapped(QStringLiteral("Recuperar Declaracion"), false, [&] {
        if (!cargador()(fila, colDatos)) return false;
        // What its block writes of its pro-rata lines, in the same reads.
        LeerLineasProrrata(*colDatos);
        return true;
    });
}

void ClsPresentacion::LeerLineasProrrata(DataSet& colDatos) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const DataObject& declaracion = *colDatos.object(kDeclaracion);
    if (objetos.vntValor(kDeclaracion, QStringLiteral("MODELO"), declaracion).toText() !=
        QLatin1String("390"))
        return;
    const int ejercicio = objetos.vntValor(kDeclaracion, QStringLiteral("EJERCICIO"), declaracion).toInt();
    const int secuencia = objetos.vntValor(kDeclaracion, QStringLiteral("SECUENCIA"), declaracion).toInt();
    const QString nif =
        objetos.vntValor(kDeclarante, QStringLiteral("NIF"), *colDatos.object(kDeclarante)).toText();
    // The amounts come back as stored ("." decimals) and are read as values
    // when the block is written; the rows in the order the user entered them.
    const SentenciaSQL consulta(
        QStringLiteral("SELECT CNAE, IMP_TOT, IMP_DED, TIPO, PORC, OBS FROM PRORRATA "
                       "WHERE DEC_NIF = ? AND EJERCICIO = ? AND SECUENCIA = ? ORDER BY ORDEN"),
        {Value(nif), Value(QString::number(ejercicio)), Value(secuencia)});
    Collection filas;
    ConexionBD& bd = *varGlobal().objBDEscritura;
    if (!bd.booConsultar(consulta, filas)) throw RuntimeError(bd.strUltimoError());
    DataRows lineas;
    for (int i = 1; i <= filas.count(); ++i) {
        const Collection& fila = *filas.objectAt<Collection>(i);
        auto linea = std::make_shared<DataObject>(kLineasProrrata);
        int n = 0;
        for (const char* columna : kColumnasProrrata)
            linea->setField(QLatin1String(columna), fila.item(++n));
        lineas.push_back(std::move(linea));
    }
    colDatos.rows(kLineasProrrata) = std::move(lineas);
}

bool ClsPresentacion::booCrearFichero(DataSet& colDatos, const QString& strFichero,
                                      const QString& strDestino) {
    return trapped(QStringLiteral("Crear Fichero"), false, [&] {
        GestorIVA& iva = *varGlobal().objGestorIVA;
        const GestorFicheros& ficheros = *varGlobal().objGestorFicheros;
        QStringList lineas;
        bool booCuenta = false;
        const bool booIncluir = iva.booIncluirCuenta(colDatos, strDestino, booCuenta);
        m_booCuentaIncluida = booIncluir;
        if (booCuenta) iva.PrepararCuenta(colDatos);

        // Every part of the block must load: a block without its header or
        // with some of its records would be read as another return's.
        Collection claves;
        if (!booCargarMAC(colDatos, claves, booCuenta)) return false;
        // A text the file's code page cannot hold (a name typed with a
        // character outside it) is told in the user's language.
        for (int i = 1; i <= claves.count(); ++i) {
            // Amounts and numbers write as digits, signs and a point: only a
            // text can hold a character the code page lacks.
            const Value& valor = claves.item(i);
            if (valor.isEmpty() || valor.isCurrency() || valor.isInteger()) continue;
            const QString texto = valor.toText();
            if (Cp1252::canEncode(texto)) continue;
            for (QChar c : texto)
                if (!Cp1252::canEncode(QString(c)))
                    throw RuntimeError(
                        textFor(strIdioma,
                                "El car\u00e1cter '%1' de \"%2\" no se puede escribir en el fichero.",
                                "\"%2\" testuko '%1' karakterea ezin da fitxategian idatzi.")
                            .arg(c)
                            .arg(texto));
        }
        lineas << ficheros.strRegistroClaves(QStringLiteral("R01"), claves);
        const QString r02 = ficheros.strRegistroClaves(QStringLiteral("R02"), claves);
        if (trimBlanks(r02).size() > 3) lineas << r02;
        if (booIncluir && booCuenta) lineas << ficheros.strRegistroClaves(QStringLiteral("R03"), claves);
        lineas << ficheros.strRegistroClaves(QStringLiteral("R04"), claves);
        lineas << ficheros.strRegistroClaves(QStringLiteral("R05"), claves);
        QString r06 = ficheros.strRegistroClaves(QStringLiteral("R06"), claves);
        const QString actividad = trimBlanks(claves.item(QStringLiteral("K_26")).toText() +
                                             claves.item(QStringLiteral("K_27")).toText());
        ficheros.strInsertarCampo(r06, Value(actividad), QStringLiteral("ACT_EPI"));
        lineas << r06;

        if (!booCargarPartidas(colDatos, lineas)) return false;
        if (!booCargarFacturas(colDatos, lineas, QStringLiteral("E"))) return false;
        if (!booCargarFacturas(colDatos, lineas, QStringLiteral("R"))) return false;
        if (!booCargarProrratas(colDatos, lineas)) return false;
        return booGuardarRegistros(lineas, strFichero);
    });
}

bool ClsPresentacion::booCargarMAC(DataSet& colDatos, Collection& colClaves, bool booCuenta) {
    return trapped(QStringLiteral("Cargar MAC"), false, [&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        const QString strModelo = varGlobal().objGestorIVA->strObjetoModelo(strModeloPresentacion);
        if (strModelo.isEmpty())
            throw RuntimeError(textFor(strIdioma, "Modelo desconocido: %1", "Eredu ezezaguna: %1")
                                   .arg(strModeloPresentacion));
        auto agregar = [&](const QString& strObjeto) {
            if (!objetos.booAgregarValoresCodigo(*colDatos.object(strObjeto), strObjeto, colClaves, false))
                throw RuntimeError(textFor(strIdioma,
                                           "No se han podido reunir los datos de %1 para el fichero.",
                                           "Ezin izan dira %1 objektuaren datuak bildu fitxategirako.")
                                       .arg(strObjeto));
        };
        agregar(kDeclaracion);
        agregar(kDeclarante);
        if (!booCuenta) {
            for (const char* campo : {"CODENT", "CODSUC", "DIGCON", "NUMCTA"}) {
                const int codigo = objetos.lngCodigoCampo(kDeclarante, QLatin1String(campo));
                colClaves.set(QStringLiteral("K_") + QString::number(codigo), Value(QString()));
            }
        }
        agregar(strModelo);
        return true;
    });
}

bool ClsPresentacion::booGuardarRegistros(QStringList& colLineas, const QString& strFichero) {
    return trapped(QStringLiteral("Guardar Registros"), false, [&] {
        // The block is encoded whole before the file is touched, then
        // appended with one write; a failed write is cut off again.
        QByteArray bloque;
        for (const QString& linea : colLineas) {
            bloque += Cp1252::encode(linea);
            bloque += "\r\n";
        }
        QFile f(strFichero);
        // The system's reason in the program's language, not Qt's own words.
        auto razon = [&](int error) {
            return error != 0 ? describeSystemError(error, strIdioma) : f.errorString();
        };
        errno = 0;
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
            const int error = errno;
            throw RuntimeError(
                textFor(strIdioma, "No se puede abrir el fichero %1: %2", "Ezin da %1 fitxategia ireki: %2")
                    .arg(strFichero, razon(error)));
        }
        const qint64 antes = f.size();
        errno = 0;
        if (f.write(bloque) != bloque.size() || !f.flush()) {
            const QString error = razon(errno);
            f.resize(antes);
            throw RuntimeError(textFor(strIdioma, "No se puede escribir en el fichero %1: %2",
                                       "Ezin da %1 fitxategian idatzi: %2")
                                   .arg(strFichero, error));
        }
        f.close();
        colLineas.clear();
        return true;
    });
}

bool ClsPresentacion::booCargarPartidas(DataSet& colDatos, QStringList& colLineas) {
    return trapped(QStringLiteral("Cargar Partidas"), false, [&] {
        const QString strModelo = varGlobal().objGestorIVA->strObjetoModelo(strModeloPresentacion);
        QStringList temporal;
        if (!booRecuperarPartidas(kDeclaracion, colDatos, temporal)) return false;
        if (!booRecuperarPartidas(strModelo, colDatos, temporal)) return false;
        colLineas << temporal;
        return true;
    });
}

const std::vector<ClsPresentacion::CampoPartida>& ClsPresentacion::camposPartida(const QString& strObjeto) {
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    if (m_diccionarioPartidas != &objetos) {
        m_camposPartida.clear();
        m_diccionarioPartidas = &objetos;
    }
    auto it = m_camposPartida.constFind(strObjeto);
    if (it != m_camposPartida.constEnd()) return *it;
    const int offset = desplazamiento(strObjeto);
    std::vector<CampoPartida> campos;
    for (const QString& campo : objetos.lstNombresCampos(strObjeto)) {
        const int casilla = objetos.lngCasillaCampo(strObjeto, campo) - offset;
        if (casilla < 1) continue;
        campos.push_back({campo, casilla, objetos.strAtributoCampo(strObjeto, campo),
                          objetos.strTipoCampo(strObjeto, campo),
                          objetos.intDecimalesCampo(strObjeto, campo)});
    }
    return *m_camposPartida.insert(strObjeto, std::move(campos));
}

bool ClsPresentacion::booRecuperarPartidas(const QString& strObjeto, DataSet& colDatos,
                                           QStringList& colLineas) {
    return trapped(QStringLiteral("Recuperar partidas"), false, [&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        const GestorFicheros& ficheros = *varGlobal().objGestorFicheros;
        const DataObject& declaracion = *colDatos.object(kDeclaracion);
        const QString strModelo =
            objetos.vntValor(kDeclaracion, QStringLiteral("MODELO"), declaracion).toText();
        const DataObject& objeto = *colDatos.object(strObjeto);
        // A surcharge or interest left from a time when the result was to
        // pay is not filed with a result that is not (nor with an annual
        // summary's complementary refund that pays back).
        const bool booIngresar = varGlobal().objGestorIVA->booRecargosCuentan(strModelo, colDatos);
        for (const CampoPartida& definicion : camposPartida(strObjeto)) {
            const QString& campo = definicion.campo;
            const int casilla = definicion.casilla;
            const QString& atributo = definicion.atributo;
            if (strObjeto == kDeclaracion && strModelo == QLatin1String("390") &&
                atributo == QLatin1String("NO390"))
                continue;
            if (!booIngresar && atributo == QLatin1String("INGRESO")) continue;
            const QString& tipo = definicion.tipo;
            const int decimales = definicion.decimales;
            const Value valor = objetos.vntValor(strObjeto, campo, objeto);
            const Value box(static_cast<std::int32_t>(casilla));
            CollectionPtr registro;
            if (tipo == QLatin1String("IMPORTE")) {
                const Currency v = valor.toCurrency();
                if (v.isZero()) continue;
                registro = valores(
                    {"P00IM", box, signo(v.isNegative()), digitosSinSigno(v.isNegative() ? -v : v, campo)});
            } else if (tipo == QLatin1String("TEXTO") || tipo == QLatin1String("MARCA")) {
                const QString t = valor.toText();
                if (trimBlanks(t).isEmpty()) continue;
                registro = valores({tipo == QLatin1String("TEXTO") ? "P00TX" : "P00MR", box, t});
            } else if (tipo == QLatin1String("EPIGRAFE")) {
                QString t = trimBlanks(valor.toText());
                if (t.isEmpty()) continue;
                if (t.size() == 7) t.truncate(6);
                registro = valores({"P00EP", box, t});
            } else if (tipo == QLatin1String("PORCENTAJE") ||
                       (tipo == QLatin1String("REAL") && decimales == 3)) {
                // Signed, with the decimals of the record type ("P00P2" 2,
                // "P00P3" 3): a percentage without decimals keeps its digits.
                const Currency v = valor.toCurrency();
                if (v.isZero()) continue;
                const bool dos = tipo == QLatin1String("PORCENTAJE") && decimales == 2;
                QString entero, decimal;
                partes(v, dos ? 2 : 3, entero, decimal);
                registro = valores({dos ? "P00P2" : "P00P3", box, entero, ".", decimal});
            } else if (tipo == QLatin1String("REAL") && decimales == 2) {
                const Currency v = valor.toCurrency();
                if (v.isZero()) continue;
                QString entero, decimal;
                partes(v.isNegative() ? -v : v, 2, entero, decimal);
                registro = valores({"P00D2", box, signo(v.isNegative()), entero, ".", decimal});
            } else if (tipo == QLatin1String("ENTERO")) {
                const qint64 n = valor.toInt();
                if (n == 0) continue;
                registro = valores({"P00N0", box, signo(n < 0), QString::number(n < 0 ? -n : n)});
            } else {
                continue;
            }
            colLineas << ficheros.strRegistro(registro->item(1).toText(), *registro);
        }
        return true;
    });
}

bool ClsPresentacion::booCargarFacturas(DataSet& colDatos, QStringList& colLineas, const QString& strTipo) {
    return trapped(QStringLiteral("Cargar facturas"), false, [&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        const QString strModelo =
            objetos.vntValor(kDeclaracion, QStringLiteral("MODELO"), *colDatos.object(kDeclaracion)).toText();
        if (strModelo != QLatin1String("390") && strModelo != QLatin1String("391")) return true;
        const GestorFicheros& ficheros = *varGlobal().objGestorFicheros;
        for (int n = 1; n <= 12; ++n) {
            QString serie;
            int inicio = 0, fin = 0;
            // A series that cannot be read is told under its own title and
            // fails the return: it is not filed without it.
            bool leida = false;
            const bool hay = trapped(QStringLiteral("Recuperar facturas"), false, [&] {
                const bool r = booRecuperarFacturas(colDatos, n, strTipo, serie, inicio, fin);
                leida = true;
                return r;
            });
            if (!leida) return false;
            if (!hay) continue;
            colLineas << ficheros.strRegistro(QStringLiteral("F01"),
                                              *valores({"F01", strTipo, serie, Value(inicio), Value(fin)}));
        }
        return true;
    });
}

bool ClsPresentacion::booRecuperarFacturas(DataSet& colDatos, int intSerie, const QString& strTipo,
                                           QString& strSerie, int& lngInicio, int& lngFin) {
    strSerie.clear();
    lngInicio = lngFin = 0;
    // A series that cannot be read fails the whole return (it is not left
    // out): the failure goes up to the loader's call, which tells it.
    const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    const DataObject& facturas = *colDatos.object(QStringLiteral("FACTURAS"));
    const QString prefijo = strTipo == QLatin1String("E") ? QStringLiteral("EMI") : QStringLiteral("REC");
    const QString n = QStringLiteral("%1").arg(intSerie, 2, 10, QLatin1Char('0'));
    const QString serie =
        objetos.vntValor(QStringLiteral("FACTURAS"), prefijo + "_SERIE_" + n, facturas).toText();
    if (trimBlanks(serie).isEmpty()) return false;
    strSerie = serie;
    lngInicio = objetos.vntValor(QStringLiteral("FACTURAS"), prefijo + "_INICIO_" + n, facturas).toInt();
    lngFin = objetos.vntValor(QStringLiteral("FACTURAS"), prefijo + "_FIN_" + n, facturas).toInt();
    return true;
}

bool ClsPresentacion::booCargarProrratas(DataSet& colDatos, QStringList& colLineas) {
    return trapped(QStringLiteral("Cargar prorratas"), false, [&] {
        const GestorObjetos& objetos = *varGlobal().objGestorObjetos;
        const QString strModelo =
            objetos.vntValor(kDeclaracion, QStringLiteral("MODELO"), *colDatos.object(kDeclaracion)).toText();
        if (strModelo != QLatin1String("390")) return true;
        // The lines read with the return: a block is never written with
        // lines read at another time than its boxes.
        if (!colDatos.hasRows(kLineasProrrata))
            throw RuntimeError(textFor(strIdioma,
                                       "Las líneas de prorrata no se han leído con la declaración.",
                                       "Prorrata-lerroak ez dira aitorpenarekin batera irakurri."));
        const GestorFicheros& ficheros = *varGlobal().objGestorFicheros;
        for (const DataObjectPtr& linea : colDatos.rows(kLineasProrrata)) {
            auto campo = [&](const char* columna) { return linea->field(QLatin1String(columna)); };
            colLineas << ficheros.strRegistro(
                QStringLiteral("T01"),
                *valores({"T01", campo("CNAE").toText(),
                          digitosProrrata(campo("IMP_TOT"), 2, QStringLiteral("IMP_TOT"), strIdioma),
                          digitosProrrata(campo("IMP_DED"), 2, QStringLiteral("IMP_DED"), strIdioma),
                          campo("TIPO").toText(),
                          digitosProrrata(campo("PORC"), 3, QStringLiteral("PORC"), strIdioma),
                          campo("OBS").toText()}));
        }
        return true;
    });
}
