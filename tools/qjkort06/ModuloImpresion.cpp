#include "ModuloImpresion.h"

#include "FicheroErrores.h"
#include "ImpresoDeclaracion.h"

#include "components/impl/GestorFicherosBD.h"
#include "core/Codec.h"
#include "core/Collection.h"
#include "core/Database.h"
#include "core/ProgramPaths.h"
#include "core/RuntimeError.h"
#include "core/StandardTexts.h"
#include "core/Text.h"
#include "library/IniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {
QString t(const QString& idioma, const char* cas, const char* eus) {
    return textFor(idioma, QString::fromUtf8(cas), QString::fromUtf8(eus));
}

const QString kSeccion = QStringLiteral("Parametros");

// Writes a file whole through a temporary file and a rename, so a reader
// never sees half of it and a failed write leaves no file behind.
bool booEscribirEntero(const QString& ruta, const QByteArray& bytes, bool privado) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (privado) f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

// Copies for one addressee: decimal digits, 0 to 99; "" is 0.
bool booCopias(const QString& texto, int& copias) {
    const QString v = trimBlanks(texto);
    copias = 0;
    if (v.isEmpty()) return true;
    if (v.size() > 2) return false;
    for (QChar ch : v)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    copias = v.toInt();
    return true;
}

// A PDF is whole when it ends with its end-of-file mark: a write that ran
// out of disk leaves it cut short.
bool booPdfCompleto(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0) return false;
    f.seek(std::max<qint64>(0, f.size() - 1024));
    return f.readAll().contains("%%EOF");
}

// Gives the whole file at origen the name destino, never over another
// file: the empty file that holds the name for this run gives way to it;
// elsewhere a link fails where the name is taken, and a file system without
// links gets a rename once the name is seen free. The temporary name itself
// goes with its owner. ocupado: the name was taken.
bool booNombrarSinReemplazar(const QString& origen, const QString& destino, bool& ocupado) {
    const QByteArray de = QFile::encodeName(origen), a = QFile::encodeName(destino);
    ocupado = false;
    if (booFicheroPdfReservado(destino)) return ::rename(de.constData(), a.constData()) == 0;
    if (::link(de.constData(), a.constData()) == 0) return true;
    if (errno == EEXIST || QFileInfo::exists(destino)) {
        ocupado = true;
        return false;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) return false;
    return ::rename(de.constData(), a.constData()) == 0;
}

void avisar(const QString& texto) {
    std::fputs(texto.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
}

class Ejecucion {
public:
    explicit Ejecucion(const QString& carpetaPrograma) : m_carpeta(carpetaPrograma) {}

    int ejecutar(const QStringList& args) {
        if (args.size() != 1) {
            avisar(t(m_p.strIdioma, "Uso: QJKORT06.EXE fichero_de_parametros",
                     "Erabilera: QJKORT06.EXE parametro_fitxategia"));
            return 2;
        }
        QString motivo;
        if (!booLeerParametros(args.first(), m_p, motivo)) {
            avisar(motivo);
            return 3;
        }
        if (!booCargarFormatos(motivo)) {
            avisar(motivo);
            return 4;
        }
        try {
            procesar();
        } catch (...) {
            // A fault of the module itself still ends in the error file.
            grave(t(m_p.strIdioma, "Error interno del módulo: %1", "Moduluaren barne-errorea: %1")
                      .arg(describeException(std::current_exception())));
        }
        if (!booEscribirEntero(m_p.strFicheroErrores, ficheroErrores(m_log, m_lectura.hallazgos), false)) {
            avisar(t(m_p.strIdioma, "No se puede escribir el fichero de errores %1",
                     "Ezin da %1 errore-fitxategia idatzi")
                       .arg(m_p.strFicheroErrores));
            return 5;
        }
        return 0;
    }

private:
    bool booCargarFormatos(QString& motivo) {
        const QString ruta = ProgramPaths::join(m_carpeta, QStringLiteral("QARNOR06.MDB"));
        try {
            Database bd;
            bd.open(ruta, Database::OpenMode::ReadOnly);
            if (m_entrada.booCargarFormato(bd, QStringLiteral("MI_FORMATO_ENTRADA")) &&
                m_log.booCargarFormato(bd, QStringLiteral("MI_FORMATO_LOG"))) {
                cargarPeriodos(bd);
                return true;
            }
            motivo = t(m_p.strIdioma, "La base de datos %1 no tiene los formatos de registro",
                       "%1 datu-baseak ez ditu erregistro-formatuak")
                         .arg(ruta);
        } catch (const RuntimeError& e) {
            motivo = t(m_p.strIdioma, "No se pueden cargar los formatos de registro de %1: %2",
                       "Ezin dira %1(e)ko erregistro-formatuak kargatu: %2")
                         .arg(ruta, e.description());
        }
        return false;
    }

    // The periods' descriptions of the reference lists (without them the
    // form shows the code), and the text boxes that explain an amount box
    // with the texts of their codes.
    void cargarPeriodos(Database& bd) {
        try {
            const bool eus = basqueWhenE(m_p.strIdioma);
            for (const auto& f :
                 bd.query(QStringLiteral("SELECT VALOR, TXTCAS, TXTEUS FROM LISTA_PERIODOS")).rows)
                m_descripciones.periodos.insert(trimBlanks(f[0].toText()),
                                                eus ? f[2].toText() : f[1].toText());
        } catch (const RuntimeError&) {
            m_descripciones.periodos.clear();
        }
        try {
            const bool eus = basqueWhenE(m_p.strIdioma);
            for (const auto& f :
                 bd.query(QStringLiteral(
                              "SELECT MODELO, CASILLA_TEXTO, CASILLA_IMPORTE, LISTA FROM TEXTOS_CASILLAS"))
                     .rows) {
                DescripcionesImpreso::TextoCasilla t;
                t.casillaImporte = static_cast<int>(f[2].toInt());
                for (const auto& l : bd.query(QStringLiteral("SELECT CODIGO, TXTCAS, TXTEUS FROM %1")
                                                  .arg(Database::checkedIdentifier(f[3].toText())))
                                         .rows)
                    t.textos.insert(trimBlanks(l[0].toText()), eus ? l[2].toText() : l[1].toText());
                m_descripciones.textosCasilla.insert(
                    DescripcionesImpreso::clave(trimBlanks(f[0].toText()), static_cast<int>(f[1].toInt())),
                    t);
            }
        } catch (const RuntimeError&) {
            m_descripciones.textosCasilla.clear();
        }
    }

    void grave(const QString& texto) { m_lectura.hallazgos.push_back({kGrave, 0, QString(), texto}); }

    void procesar() {
        QFile datos(m_p.strFicheroDatos);
        if (!datos.open(QIODevice::ReadOnly)) {
            grave(t(m_p.strIdioma, "No se puede leer el fichero de datos %1",
                    "Ezin da %1 datu-fitxategia irakurri")
                      .arg(m_p.strFicheroDatos));
            return;
        }
        const QByteArray bytes = datos.readAll();
        m_lectura = leerFicheroDatos(m_entrada, bytes, m_p.strIdioma);
        int interesado = 0, administracion = 0;
        const bool internet = !m_p.strFicheroInternet.isEmpty();
        if (!internet && (!booCopias(m_p.strCopiasInteresado, interesado) ||
                          !booCopias(m_p.strCopiasAdministracion, administracion)))
            grave(
                t(m_p.strIdioma, "Número de copias no válido: %1 y %2", "Kopia kopuru baliogabea: %1 eta %2")
                    .arg(m_p.strCopiasInteresado, m_p.strCopiasAdministracion));
        // Nothing is produced from a file with a grave fault.
        if (m_lectura.booHayGrave()) return;
        if (internet)
            escribirInternet(bytes);
        else if (interesado + administracion == 0)
            // Nothing printed is nothing filed.
            grave(t(m_p.strIdioma, "No se ha pedido ninguna copia: no se ha impreso nada",
                    "Ez da kopiarik eskatu: ez da ezer inprimatu"));
        else
            imprimir(interesado, administracion);
    }

    // The Internet file carries the checked records themselves; it holds
    // the taxpayer's bank account, so only its owner may read it.
    void escribirInternet(const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(m_p.strFicheroInternet).absolutePath());
        if (!booEscribirEntero(m_p.strFicheroInternet, bytes, true))
            grave(t(m_p.strIdioma, "No se puede escribir el fichero Internet %1",
                    "Ezin da %1 Interneteko fitxategia idatzi")
                      .arg(m_p.strFicheroInternet));
    }

    void imprimir(int interesado, int administracion) {
        QPrinter impresora(QPrinter::HighResolution);
        const bool enPdf = booImpresionEnPdf(m_p.strImpresora);
        // The name the run took for the PDF, held while the module works on
        // it (the run may end meanwhile), or one the module takes now and
        // gives back when it produces nothing.
        const bool nombrePropio = enPdf && m_p.strFicheroPdf.isEmpty();
        const FicheroRetenido propio =
            nombrePropio ? reservarPdfImpresion(m_carpeta, QDateTime::currentDateTime()) : FicheroRetenido();
        const QString pdf = !enPdf ? QString() : nombrePropio ? propio.ruta() : m_p.strFicheroPdf;
        const LockedFile delRun = nombrePropio ? LockedFile() : retenerPdfAjeno(pdf);
        const QString idioma = m_p.strIdioma;
        // A PDF is written under a name of its own and takes the PDF's name
        // only once it is whole: an earlier PDF is never half replaced, and
        // a failed one leaves nothing behind.
        FicheroRetenido temporal;
        if (enPdf && QFileInfo::exists(pdf) && !booFicheroPdfReservado(pdf)) {
            grave(
                t(idioma, "Ya existe el fichero %1: no se reemplaza", "%1 fitxategia badago: ez da ordezten")
                    .arg(pdf));
            return;
        }
        if (pdf.isEmpty()) {
            impresora.setPrinterName(QPrinterInfo::printerInfo(m_p.strImpresora).printerName());
        } else {
            temporal = tomarTemporalImpresion(QFileInfo(pdf).absolutePath());
            if (temporal.ruta().isEmpty()) {
                grave(
                    t(idioma, "No se puede escribir el fichero %1", "Ezin da %1 fitxategia idatzi").arg(pdf));
                return;
            }
            impresora.setOutputFormat(QPrinter::PdfFormat);
            impresora.setOutputFileName(temporal.ruta());
        }
        impresora.setPageSize(QPageSize(QPageSize::A4));
        impresora.setDocName(t(idioma, "Declaraciones de IVA", "BEZ aitorpenak"));
        const auto& declaraciones = m_lectura.declaraciones;
        bool impreso = false;
        QStringList noColocados;
        if (m_p.booPrevisualizar) {
            setStandardTextsLanguage(idioma);
            QPrintPreviewDialog vista(&impresora);
            vista.setWindowTitle(t(idioma, "Vista previa", "Aurrebista"));
            QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, [&](QPrinter* p) {
                noColocados.clear();
                dibujarImpresos(*p, declaraciones, interesado, administracion, idioma, m_descripciones,
                                noColocados);
            });
            // The preview prints only when the user asks it to.
            if (vista.exec() != QDialog::Accepted) {
                grave(t(idioma, "Se ha cerrado la vista previa sin imprimir",
                        "Aurrebista inprimatu gabe itxi da"));
                return;
            }
            impreso = true;
        } else {
            impreso = dibujarImpresos(impresora, declaraciones, interesado, administracion, idioma,
                                      m_descripciones, noColocados);
        }
        // A form with a part left out is no printed form (each part told
        // once, whatever the copies).
        noColocados.removeDuplicates();
        for (const QString& parte : noColocados)
            grave(t(idioma, "No cabe en la página del impreso: %1", "Ez da inprimakiaren orrian sartzen: %1")
                      .arg(parte));
        if (!noColocados.isEmpty()) return;
        if (pdf.isEmpty()) {
            if (!impreso)
                grave(t(idioma, "No se ha podido imprimir en %1", "Ezin izan da %1 inprimagailuan inprimatu")
                          .arg(m_p.strImpresora));
            return;
        }
        if (!impreso || !booPdfCompleto(temporal.ruta())) {
            grave(t(idioma, "No se ha podido escribir entero el fichero %1 (¿disco lleno?)",
                    "Ezin izan da %1 fitxategia osorik idatzi (diskoa beteta?)")
                      .arg(pdf));
            return;
        }
        bool ocupado = false;
        if (!booNombrarSinReemplazar(temporal.ruta(), pdf, ocupado))
            grave(ocupado ? t(idioma, "Ya existe el fichero %1: no se reemplaza",
                              "%1 fitxategia badago: ez da ordezten")
                                .arg(pdf)
                          : t(idioma, "No se ha podido escribir entero el fichero %1 (¿disco lleno?)",
                              "Ezin izan da %1 fitxategia osorik idatzi (diskoa beteta?)")
                                .arg(pdf));
    }

    QString m_carpeta;
    ParametrosModulo m_p;
    GestorFicherosBD m_entrada;
    GestorFicherosBD m_log;
    LecturaDatos m_lectura;
    DescripcionesImpreso m_descripciones;
};
} // namespace

bool booLeerParametros(const QString& ruta, ParametrosModulo& p, QString& motivo) {
    const QFileInfo info(ruta);
    if (!info.isFile() || !info.isReadable()) {
        motivo = t(QString(), "No se puede leer el fichero de parámetros %1",
                   "Ezin da %1 parametro-fitxategia irakurri")
                     .arg(ruta);
        return false;
    }
    auto leer = [&](const char* clave) { return IniFile::read(ruta, kSeccion, QLatin1String(clave)); };
    p.strIdioma = leer("IDIOMA");
    p.strFicheroDatos = leer("FICHERODATOS");
    p.strFicheroErrores = leer("FICHEROERRORES");
    p.strFicheroInternet = leer("FICHEROINTERNET");
    p.strCopiasInteresado = leer("COPIASINTERESADO");
    p.strCopiasAdministracion = leer("COPIASADMINISTRACION");
    p.strImpresora = leer("IMPRESORA");
    p.strFicheroPdf = leer("FICHEROPDF");
    p.strOrv = leer("ORV");
    p.strTipoOrigen = leer("TIPO_ORIGEN");
    p.booPrevisualizar = leer("PREVISUALIZAR") == QLatin1String("X");
    for (const auto& [clave, valor] :
         {std::pair{"FICHERODATOS", p.strFicheroDatos}, std::pair{"FICHEROERRORES", p.strFicheroErrores}})
        if (valor.isEmpty()) {
            motivo = t(p.strIdioma, "Falta la clave %1 en el fichero de parámetros %2",
                       "%2 parametro-fitxategian %1 gakoa falta da")
                         .arg(QLatin1String(clave), ruta);
            return false;
        }
    return true;
}

int intEjecutarModulo(const QStringList& args, const QString& carpetaPrograma) {
    return Ejecucion(carpetaPrograma).ejecutar(args);
}
