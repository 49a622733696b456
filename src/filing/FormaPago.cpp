/*
 * Parses bank-account fields and checks their control digits, then runs the payment-form steps of
 * a filing through a PresentacionPago. Each form step fills the form from the data, puts a fresh
 * ClsObjGrabarDatosBanco in objGrabarDatosBanco, shows the form modally and reads the answer back
 * from that same form. Both form steps run inside trappedVoid, so an error thrown there becomes a
 * cancellation or a False result.
 */
#include "FormaPago.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "declarants/ClsObjGrabarDatosBanco.h"

#include <array>

// Only a leading run of digits is read and it stops at the first other character, so " 12ab" gives
// 12 and "-0007" gives -7; blanks after a sign are not skipped, so "- 5" gives 0.
qint64 lngValorNumerico(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto[i] == QLatin1Char(' '))
        ++i;
    bool negativo = false;
    if (i < texto.size() && (texto[i] == QLatin1Char('-') || texto[i] == QLatin1Char('+')))
        negativo = texto[i++] == QLatin1Char('-');
    qint64 n = 0;
    // Once n reaches 10^17, further digits are still passed over but no longer added, so n*10+9
    // always stays inside the qint64 range.
    for (; i < texto.size() && texto[i] >= QLatin1Char('0') && texto[i] <= QLatin1Char('9'); ++i)
        if (n < 100000000000000000LL) n = n * 10 + (texto[i].unicode() - '0');
    return negativo ? -n : n;
}

bool booHayEntidad(const QString& strEntidad) {
    // Any text whose leading number is 0 counts as no entity, for example "0000", "", "abc" or
    // "-0".
    return lngValorNumerico(strEntidad) != 0;
}

namespace {
bool cifras(const QString& t, qsizetype largo) {
    if (t.size() != largo) return false;
    for (QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) return false;
    return true;
}
// One control digit over ten digits, weights 1, 2, 4, 8, 5, 10, 9, 7, 3, 6.
int digitoControl(const QString& diez) {
    static constexpr std::array<int, 10> pesos{1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += (diez[i].unicode() - '0') * pesos[static_cast<size_t>(i)];
    // Example: "0000000001" gives suma 1*6 = 6, 6 % 11 = 6, d = 5. A remainder of 0 gives 11,
    // which maps to 0, and a remainder of 1 gives 10, which maps to 1, so the result is always 0
    // to 9.
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}
} // namespace

bool booCuentaCorrecta(const QString& strEntidad, const QString& strSucursal, const QString& strDC,
                       const QString& strCuenta) {
    // The lengths are checked first, so digitoControl always gets ten decimal digits and strDC
    // always has two characters to index.
    if (!cifras(strEntidad, 4) || !cifras(strSucursal, 4) || !cifras(strDC, 2) || !cifras(strCuenta, 10))
        return false;
    // The first control digit covers entity and branch, padded on the left with "00" to ten
    // digits; the second covers the account alone.
    return digitoControl(QStringLiteral("00") + strEntidad + strSucursal) == strDC[0].unicode() - '0' &&
           digitoControl(strCuenta) == strDC[1].unicode() - '0';
}

void MostrarAvisoInternetDBancarios(PresentacionPago& componente, DataSet& colDatos,
                                    const std::function<bool(const QString&, const DataSet&)>& booAIngresar,
                                    bool& cancelar, bool& refrescar, qint64* p_selloCuenta) {
    // Cleared first, so a return with no payment due (the lambda returns early) leaves cancelar
    // false and the filing goes on.
    cancelar = false;
    const bool ok = trappedVoid(QStringLiteral("MostrarAvisoInternetDBancarios"), [&] {
        const QString modelo = colDatos.object(QStringLiteral("DECLARACION"))->text(QStringLiteral("MODELO"));
        if (!booAIngresar(modelo, colDatos)) return;
        const DataObjectPtr declarante = colDatos.object(QStringLiteral("DECLARANTE"));
        const auto banco = std::make_shared<ClsObjGrabarDatosBanco>();
        // The caller's stamp is put into the new store object before the form can write, and the
        // object is handed to the component before the form is shown.
        if (p_selloCuenta) banco->selloCuenta = *p_selloCuenta;
        componente.objGrabarDatosBanco = banco;
        FormularioDatosBancarios& f = componente.frmDatosBancarios();
        f.strEntidad = declarante->text(QStringLiteral("CODENT"));
        f.strSucursal = declarante->text(QStringLiteral("CODSUC"));
        f.strDC = declarante->text(QStringLiteral("DIGCON"));
        f.strCuenta = declarante->text(QStringLiteral("NUMCTA"));
        f.strNif = declarante->text(QStringLiteral("NIF"));
        f.booDomiciliacion = booHayEntidad(f.strEntidad);
        f.booAceptar = false;
        f.booModificado = false;
        componente.MostrarDatosBancarios();
        // The stamp goes back to the caller only when the store object holds one; otherwise the
        // caller's value stays as it was.
        if (p_selloCuenta && banco->selloCuenta) *p_selloCuenta = *banco->selloCuenta;
        cancelar = !f.booAceptar;
        refrescar = refrescar || f.booModificado;
        // Only data that were both accepted and modified are written back; the NIF is shown but
        // never written.
        if (!cancelar && f.booModificado) {
            declarante->set(QStringLiteral("CODENT"), Value(f.strEntidad));
            declarante->set(QStringLiteral("CODSUC"), Value(f.strSucursal));
            declarante->set(QStringLiteral("DIGCON"), Value(f.strDC));
            declarante->set(QStringLiteral("NUMCTA"), Value(f.strCuenta));
        }
    });
    // Bank data that were never confirmed do not go on to be filed.
    if (!ok) cancelar = true;
}

// Each row runs in its own trappedVoid, so a row that throws counts in neither total and the
// remaining rows are still counted.
void voidCalculoFormaPago(int& intConEntidad, int& intSinEntidad, const Collection& filas) {
    intConEntidad = 0;
    intSinEntidad = 0;
    for (int i = 1; i <= filas.count(); ++i)
        trappedVoid(QStringLiteral("Calculo Forma Pago"), [&] {
            const auto fila = filas.objectAt<Collection>(i);
            if (fila->text(QStringLiteral("TIPO_RDO")) != QLatin1String("I")) return;
            if (booHayEntidad(fila->text(QStringLiteral("ENTIDAD"))))
                ++intConEntidad;
            else
                ++intSinEntidad;
        });
}

bool booModificarFormaPago(PresentacionPago& componente, const Collection& fila, const QString& strIdioma) {
    bool resultado = true;
    const bool ok = trappedVoid(QStringLiteral("Modificar Forma  Pago"), [&] {
        const QString tipo = fila.text(QStringLiteral("TIPO_RDO"));
        const QString modelo = fila.text(QStringLiteral("MODELO"));
        // Only type "I" opens a form and can make the result False; the other listed types only
        // get a message, and any other type shows nothing and returns True.
        if (tipo == QLatin1String("I")) {
            FormularioDatosBancarios& f = componente.frmFormaPago();
            f.booDomiciliacion = booHayEntidad(fila.text(QStringLiteral("ENTIDAD")));
            f.strCuenta = fila.text(QStringLiteral("CUENTA"));
            f.strEntidad = fila.text(QStringLiteral("ENTIDAD"));
            f.strDC = fila.text(QStringLiteral("DC"));
            f.strSucursal = fila.text(QStringLiteral("SUCURSAL"));
            f.strNif = fila.text(QStringLiteral("NIF"));
            f.booAceptar = false;
            componente.objGrabarDatosBanco = std::make_shared<ClsObjGrabarDatosBanco>();
            componente.MostrarFormaPago();
            resultado = f.booAceptar;
        } else if (tipo == QLatin1String("C") || tipo == QLatin1String("S") || tipo == QLatin1String("Z")) {
            componente.MostrarMensaje(QStringLiteral("M_MENSAJE3"));
        } else if (tipo == QLatin1String("D") &&
                   (modelo == QLatin1String("390") || modelo == QLatin1String("391"))) {
            // A blank payment-form text in the run's language chooses M_MENSAJE5; any other text
            // chooses M_MENSAJE4.
            const QString forma = fila.text(basqueWhenE(strIdioma) ? QStringLiteral("FORMA_PAGO_EUS")
                                                                   : QStringLiteral("FORMA_PAGO_CAS"));
            componente.MostrarMensaje(trimBlanks(forma).isEmpty() ? QStringLiteral("M_MENSAJE5")
                                                                  : QStringLiteral("M_MENSAJE4"));
        } else if (tipo == QLatin1String("D") && modelo == QLatin1String("331")) {
            componente.MostrarMensaje(QStringLiteral("M_MENSAJE6"));
        }
    });
    return ok && resultado;
}
