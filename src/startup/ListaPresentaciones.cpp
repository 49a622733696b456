#include "ListaPresentaciones.h"

#include "Mdi.h"
#include "components/GestorPresentaciones.h"
#include "components/impl/iva/NoImplementada.h"
#include "core/Database.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "forms/QARNO_MAIN.h"
#include "forms/ServiciosPresentacion.h"
#include "forms/ServiciosPrograma.h"
#include "forms/VarGlobal.h"

#include <QWidget>

namespace QARNO_MAIN {

void AbrirListaPresentaciones(QWidget& ventana, const QString& strIdioma, GestorPresentaciones& componente,
                              IPresentacionCallbacks& objeto) {
    StepRunner pasos(QStringLiteral("Menu Impresión/Internet"));
    pasos.step([&] { componente.booIndicador = true; });
    pasos.step([&] { componente.strIdioma = strIdioma; });
    pasos.step([&] {
        componente.strBDEscritura =
            ProgramPaths::join(varGlobal().strRutaTrabajo(), QStringLiteral("QARNOW06.MDB"));
    });
    pasos.step([&] { componente.strTitulo = strObtenerMensaje(QStringLiteral("PAN"), 37, strIdioma); });
    pasos.step([&] { componente.strLista = QStringLiteral("LST03"); });
    pasos.step([&] { componente.strFicheroIni = ProgramPaths::iniPath(); });
    pasos.step([&] { componente.lngModo = 0; });
    pasos.step([&] { componente.objPresentacion = &objeto; });
    bool abierto = false;
    pasos.step([&] {
        abierto = componente.booAbrir(
            ProgramPaths::join(ProgramPaths::programFolder(), QStringLiteral("QARNOR06.MDB")));
    });
    if (abierto) {
        ventana.setEnabled(false);
        pasos.step([&] { componente.MostrarLista(); });
        ventana.setEnabled(true);
        ventana.activateWindow();
        ventana.setFocus();
    }
    pasos.step([&] { componente.Cerrar(); });
}

void RegistrarPresentaciones(ServiciosPrograma& servicios) {
    servicios.ListaPresentaciones = [](Mdi& mdi) {
        const QString idioma = mdi.strIdioma();
        auto& nuevoObjeto = serviciosGestorPresentaciones().NuevoObjetoPresentacion;
        if (!nuevoObjeto) noImplementada(QStringLiteral("ClsPresentacion"), idioma);
        std::unique_ptr<IPresentacionCallbacks> objeto = nuevoObjeto(idioma);
        std::unique_ptr<GestorPresentaciones> componente = nuevoGestorPresentaciones();
        componente->servicios = serviciosGestorPresentaciones();
        AbrirListaPresentaciones(mdi, idioma, *componente, *objeto);
    };
}

QStringList colVistasAnticuadas(Database& bd) {
    struct Vista {
        const char* nombre;
        const char* marca; // in the schema's definition: present, or absent
        bool presente;
    };
    // (an annual summary's complementary refund that pays back is to pay;
    // one that leaves nothing is a zero result, and a complementary refund
    // that pays back or leaves nothing refunds nothing; a complementary
    // return's amount to pay is what it pays itself, of its own box; an
    // annual summary with activity and a zero result is a zero result; a
    // complementary return that leaves nothing to pay is a zero result, and
    // a return with operations is never one without activity; a return to
    // pay with nothing in its own box names its total debt, and a 391's
    // activity pages' figures are operations)
    static const Vista kVistas[] = {
        {"LST03", "RDO_CAS", true},
        {"LST03", "AS DEVOLVER", true},
        {"V_RESULTADO_DECLARACIONES", "WHEN R.TIPO_RES = 'D'", true},
        {"V_RESULTADO_DECLARACIONES", "WHEN R.MODELO = '331' THEN 'D'", false},
        {"V_RESULTADO_DECLARACIONES", "R.COMPLEMENTARIA = 'S'", true},
        {"V_RESULTADO_DECLARACIONES", "THEN V.TOT_DEUDA", true},
        {"V_RESULTADO_DECLARACIONES", "WHEN R.TIPO_RES = 'S'", true},
        {"V_RESULTADO_DECLARACIONES", "CAST(COALESCE(R.TOT_DEUDA, '0') AS REAL) <= 0", true},
        {"V_RESULTADO_DECLARACIONES", "R.OPERACIONES", true},
        {"V_RESUMEN_DECLARACIONES", "AS OPERACIONES", true},
        {"V_RESUMEN_DECLARACIONES", "CAST(SA.MODULO_1_1 AS REAL)", true},
        {"V_RESUMEN_DECLARACIONES", "AS A_INGRESAR", true},
        {"V_RESUMEN_DECLARACIONES", "S.TOTAL_DEVENGADO", true},
        {"V_RESUMEN_DECLARACIONES", "UPPER(A.AUT_COMP)", true}};
    QStringList anticuadas;
    for (const Vista& v : kVistas) {
        const QueryResult r =
            bd.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = ?"),
                     {Value(QLatin1String(v.nombre))});
        if (!r.rows.empty() && r.rows[0][0].toText().contains(QLatin1String(v.marca)) != v.presente &&
            !anticuadas.contains(QLatin1String(v.nombre)))
            anticuadas << QLatin1String(v.nombre);
    }
    // The views the schema no longer holds: the module grids' (the grids'
    // rows are the tax component's), and the one through which the first
    // build of the change stamps gave them (its trigger goes with it; the
    // stamps' own triggers write their table directly now).
    const QueryResult retiradas = bd.query(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view' AND (name IN ('V_FILAS_310', "
                       "'V_FILAS_391', 'V_MODULOS_310', 'V_MODULOS_391', 'V_SELLAR_DECLARACION') OR name "
                       "GLOB 'LST_MOD_310_[1-6]' OR name GLOB 'LST_MOD_391_[1-5]') ORDER BY name"));
    for (const auto& fila : retiradas.rows)
        anticuadas << fila[0].toText();
    return anticuadas;
}

} // namespace QARNO_MAIN
