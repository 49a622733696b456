#include "RegistroPaginasSimplificadas.h"

#include "F_ACT1.h"
#include "F_ACT2.h"
#include "F_ACT_RG.h"
#include "F_ACT_RG1.h"
#include "F_MOD.h"
#include "F_REGU4.h"
#include "F_REGU5.h"
#include "F_REGU6.h"
#include "F_RESUL4.h"
#include "F_RESUL5.h"

#include "core/RuntimeError.h"
#include "forms/ServiciosPaginas.h"

// Fills the run's page registry with one factory per page name, each building its page with the
// parent it is given. It also installs the opener that module grids go through. Registering the
// same name twice is left to the registry's own rules. Pages are requested by these names
// afterwards, so this must run before any of them is opened.
void RegistrarPaginasSimplificadas() {
    serviciosPaginas().registrar(QStringLiteral("F_ACT1"),
                                 [](QWidget* parent) { return new F_ACT1(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_ACT2"),
                                 [](QWidget* parent) { return new F_ACT2(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_ACT_RG1"),
                                 [](QWidget* parent) { return new F_ACT_RG1(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_REGU4"),
                                 [](QWidget* parent) { return new F_REGU4(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_RESUL4"),
                                 [](QWidget* parent) { return new F_RESUL4(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_ACT3"),
                                 [](QWidget* parent) { return new F_ACT3(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_ACT4"),
                                 [](QWidget* parent) { return new F_ACT4(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_REGU5"),
                                 [](QWidget* parent) { return new F_REGU5(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_ACT_RG"),
                                 [](QWidget* parent) { return new F_ACT_RG(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_REGU6"),
                                 [](QWidget* parent) { return new F_REGU6(parent); });
    serviciosPaginas().registrar(QStringLiteral("F_RESUL5"),
                                 [](QWidget* parent) { return new F_RESUL5(parent); });
    // The grid opener gets the screen name, the data set, the epigraph number and the language
    // from its caller. It chooses its layout only by the screen name.
    serviciosPaginas().rejillaModulos = [](QWidget* parent, const QString& strPantalla,
                                           const DataSetPtr& colDatos, int intEpigrafe,
                                           const QString& strIdioma) {
        // The lookup gives null for a screen with no grid definition.
        const DefinicionRejillaModulos* definicion = DefinicionRejillaModulos::porPantalla(strPantalla);
        // An unknown screen raises a RuntimeError that names it, before any window is opened.
        if (!definicion)
            throw RuntimeError(QStringLiteral("La rejilla de módulos '%1' no existe").arg(strPantalla));
        // The found definition, language, epigraph and data set are handed on unchanged to open
        // the grid under the parent.
        AbrirRejillaModulos(parent, *definicion, strIdioma, intEpigrafe, colDatos);
    };
}
