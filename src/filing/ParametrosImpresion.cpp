/*
 * Asks the print parameters in the component's dialog and writes them to the INI parameter file
 * that the print module reads. booElegirParametrosImpresion fills the dialog's flags, shows it,
 * checks that it came back with the same destination, and parses each answer in its own trapped
 * step. booActualizarFicheroParametros writes each key in its own trapped write. In both functions
 * a failed step makes the result False, but the later steps still run.
 */
#include "ParametrosImpresion.h"

#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "library/IniFile.h"

#include <QDate>
#include <utility>
#include <vector>

namespace {
// Copies: decimal digits, 0 to 99.
int intCopias(const QString& idioma, const QString& texto) {
    // The text is trimmed first and must then be one or two decimal digits: " 7 " gives 7 and "99"
    // gives 99, while "", "100", "-1" and "+5" throw, quoting the untrimmed text.
    const QString v = trimBlanks(texto);
    bool ok = !v.isEmpty() && v.size() <= 2;
    for (QChar ch : v)
        ok = ok && ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    if (!ok)
        throw RuntimeError(textFor(idioma, "El número de copias '%1' no es válido (de 0 a 99)",
                                   "'%1' kopia kopurua ez da zuzena (0tik 99ra)")
                               .arg(texto));
    return v.toInt();
}

// The date of signature, exchanged as "dd/MM/yyyy" and read strictly.
QDate fecha(const QString& idioma, const QString& texto) {
    // Any text that does not form a real date in this format throws, for example "31/02/2007".
    const QDate d = QDate::fromString(trimBlanks(texto), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw RuntimeError(
            textFor(idioma, "La fecha '%1' no es válida (dd/mm/aaaa)", "'%1' data ez da zuzena (ee/hh/uuuu)")
                .arg(texto));
    return d;
}
} // namespace

bool booElegirParametrosImpresion(DialogoParametros& d, const QString& strIdioma, const QString& p_strTipo,
                                  QString& strNombreInternet, bool booAIngresar,
                                  bool booPrevisualizacionPermitida, const Collection& meses,
                                  ParametrosImpresion& p) {
    const QString titulo = QString::fromUtf8("Elegir Parámetros Impresión");
    const bool impresion = p_strTipo == QLatin1String("P");
    bool ok = trappedVoid(titulo, [&] {
        d.strIdioma = strIdioma;
        d.booImpresion = impresion;
        d.booHabilPrevisualizacion = booPrevisualizacionPermitida;
        d.STRVALORPARAMETRO(QStringLiteral("FIN"), strNombreInternet);
        d.boohabildeudaaplaza = booAIngresar;
        d.MostrarDialogoParametros();
    });
    // A failure while filling or showing the dialog counts as not accepted; p is left untouched on
    // every False return.
    if (!ok || !d.booAceptarPulsado) return false;
    // A dialog that came back with the other destination would file for one
    // destination with the answers of the other: taken as a cancellation.
    if (d.booImpresion != impresion) return false;
    ParametrosImpresion r;
    // The step runs before ok is read, so one failed step does not keep the later ones from
    // running and reporting their own errors; ok only records that some step failed.
    auto paso = [&](auto&& cuerpo) { ok = trappedVoid(titulo, cuerpo) && ok; };
    auto valor = [&](const char* clave) { return d.STRVALORPARAMETRO(QLatin1String(clave)); };
    if (impresion) {
        r.strLugar = valor("LOC");
        paso([&] {
            const QDate f = fecha(strIdioma, valor("FEC"));
            r.intDia = f.day();
            r.intAno = f.year();
            // The month number, 1 to 12, is the 1-based item index into meses, and the description
            // column is chosen by the run's language.
            r.strMes = meses.objectAt<Collection>(f.month())->text(
                basqueWhenE(strIdioma) ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS"));
        });
        r.strImpresora = valor("IMP");
        paso([&] { r.intCopiasInteresado = intCopias(strIdioma, valor("INT")); });
        paso([&] { r.intCopiasAdministracion = intCopias(strIdioma, valor("ADM")); });
        r.strDeuda = valor("DEU");
        r.strAplazamiento = valor("APL");
        // A print run hands back no Internet name.
        strNombreInternet.clear();
    } else {
        r.strImpresora = valor("IMP");
        strNombreInternet = valor("FIN");
    }
    // Preview is on only for the exact answer "X".
    r.booPrevisualizar = valor("PREV") == QLatin1String("X");
    // r is copied into p only when every step succeeded, so the caller never gets a partly read
    // set.
    if (!ok) return false;
    p = r;
    return true;
}

bool booActualizarFicheroParametros(const QString& strFichero, const QString& strFicheroDatos,
                                    const QString& strFicheroErrores, const QString& strFicheroInternet,
                                    const QString& strCopiasInteresado,
                                    const QString& strCopiasAdministracion, const QString& strImpresora,
                                    bool booPrevisualizar, const QString& strIdioma,
                                    const QString& strCarpetaPrograma, const QString& strFicheroPdf) {
    const QString instal = ProgramPaths::join(strCarpetaPrograma, QStringLiteral("Instal.ini"));
    std::vector<std::pair<const char*, QString>> claves{
        {"FICHERODATOS", strFicheroDatos},
        {"FICHEROERRORES", strFicheroErrores},
        {"FICHEROINTERNET", strFicheroInternet},
        {"COPIASINTERESADO", strCopiasInteresado},
        {"COPIASADMINISTRACION", strCopiasAdministracion},
        {"IMPRESORA", strImpresora},
        {"ORV", QStringLiteral("S")},
        {"IDIOMA", strIdioma},
        {"TIPO_ORIGEN", QString()},
        {"PREVISUALIZAR", booPrevisualizar ? QStringLiteral("X") : QString()}};
    // FICHEROPDF comes after the ten fixed keys and is added only for a non-empty name.
    if (!strFicheroPdf.isEmpty()) claves.emplace_back("FICHEROPDF", strFicheroPdf);
    bool ok = true;
    for (const auto& [clave, valor] : claves) {
        // The value listed for TIPO_ORIGEN is not written; its text is read here from section
        // Opciones of Instal.ini, with "I" when that key is absent.
        const QString k = QLatin1String(clave);
        // Read just before it is written, as the other keys are.
        const QString v = k == QLatin1String("TIPO_ORIGEN")
                              ? IniFile::read(instal, QStringLiteral("Opciones"), k, QStringLiteral("I"))
                              : valor;
        // The write happens before ok is read, so a key that fails does not keep the later keys
        // from being written.
        ok = trappedVoid(QStringLiteral("Actualizar Fichero Parametros"),
                         [&] {
                             if (!IniFile::write(strFichero, QStringLiteral("Parametros"), k, v))
                                 throw RuntimeError(textFor(strIdioma,
                                                            "No se puede escribir la clave %1 en %2",
                                                            "Ezin da %1 gakoa %2 fitxategian idatzi")
                                                        .arg(k, strFichero));
                         }) &&
             ok;
    }
    return ok;
}
