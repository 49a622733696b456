/*
 * Serves the declarant list's document actions: writing the invoice program's parameter file and
 * running that program for one declarant, and filling one of three letters with the selected
 * declarant's address and contact fields. Each action runs its work as named StepRunner steps.
 * RegistrarDocumentosDeclarante puts these actions, and the dialog that changes a NIF, into the
 * shared declarant services, through which the list reaches them.
 */
#include "DocumentosDeclarante.h"

#include "F_DECLARANTE_LISTA.h"
#include "F_NIF.h"
#include "forms/ServiciosDeclarantes.h"

#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/Text.h"
#include "forms/Escritos.h"
#include "forms/VarGlobal.h"
#include "library/BFG_FIC.h"
#include "library/B_Utilidades_Comun.h"
#include "listcontrol/ctrlLista.h"

#include <QFrame>

namespace DocumentosDeclarante {

namespace {

const QString kDeclarante = QStringLiteral("DECLARANTE");

} // namespace

// The parameter file and the program it feeds both sit in the FACTURAS folder under the program
// folder.
QString strRutaParametrosFacturas() {
    return BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), QStringLiteral("FACTURAS\\ZUNO06.INI"));
}

QString strRutaProgramaFacturas() {
    return BFG_FIC::strComponerRuta(ProgramPaths::programFolder(), QStringLiteral("FACTURAS\\ZUNO06.EXE"));
}

// Writes language, working database and NIF into the parameter file, runs the program and waits,
// then reloads the list, puts it back on the same NIF and repaints it.
void ActualizarParametrosFacturas(F_DECLARANTE_LISTA& lista, const QString& strNif, const Lanzador& lanzar) {
    StepRunner pasos(QStringLiteral("Actualizar Parametros Facturas"));
    VarGlobal& g = varGlobal();
    QString ini;
    pasos.step([&] { ini = strRutaParametrosFacturas(); });
    pasos.step([&] {
        B_Utilidades_Comun::EscribirValorINIFichero(ini, QStringLiteral("Opciones"), QStringLiteral("IDIOMA"),
                                                    lista.strIdioma);
    });
    pasos.step([&] {
        // The database given to the program is the one in the working folder, not in the program
        // folder.
        B_Utilidades_Comun::EscribirValorINIFichero(
            ini, QStringLiteral("Opciones"), QStringLiteral("BASEDATOSESCRITURA"),
            BFG_FIC::strComponerRuta(g.strRutaTrabajo(), QStringLiteral("QARNOW06.MDB")));
    });
    pasos.step([&] {
        B_Utilidades_Comun::EscribirValorINIFichero(ini, QStringLiteral("Parametros"), QStringLiteral("NIF"),
                                                    strNif);
    });
    // The program and its parameter file as an argument list, never one
    // command text: a folder with blanks stays one argument. The wait blocks
    // the whole interface until the program ends; a program that cannot be
    // started is reported by the launcher.
    pasos.step([&] {
        const QString programa = strRutaProgramaFacturas();
        // A launcher passed by the caller takes the place of the common process start; both
        // receive the same program, argument list and wait flag.
        if (lanzar)
            lanzar(programa, QStringList{ini}, true);
        else
            B_Utilidades_Comun::booLanzarProceso(programa, QStringList{ini}, true);
    });
    // These come after the wait, so the reloaded list shows what was stored while the program ran.
    pasos.step([&] { lista.lstDeclarantes->CargarDatos(); });
    pasos.step([&] { lista.PosicionarNif(strNif); });
    pasos.step([&] { lista.Fra[0]->update(); });
}

// Each member makes a new letter through the shared constructors; a caller may build a factory
// with other makers instead.
FabricaEscritos FabricaEscritos::Predeterminada() {
    FabricaEscritos f;
    f.rectificacion = [] { return nuevoImpresoRectificacion(); };
    f.requerimiento = [] { return nuevoImpresoRequerimiento(); };
    f.recurso = [] { return nuevoImpresoRecurso(); };
    return f;
}

// Joins street type and name with one blank, then trims blanks: "C" and "MAYOR" give "C MAYOR", an
// empty type gives "MAYOR" rather than " MAYOR", both empty give "".
QString strDomicilio(const QString& strSiglas, const QString& strVia) {
    return trimBlanks(strSiglas + QLatin1Char(' ') + strVia);
}

void mnuDocAdjuntos_Click(F_DECLARANTE_LISTA& lista, int index, const FabricaEscritos& fabrica) {
    // Index 1 uses the rectificacion maker, 2 requerimiento, 3 recurso; any other index does
    // nothing.
    if (index < 1 || index > 3) return;
    StepRunner pasos(QStringLiteral("mnuDocAdjuntos"));
    VarGlobal& g = varGlobal();
    QString nif;
    pasos.step([&] {
        // With no selection the NIF stays empty and the later steps still run with it.
        const CollectionPtr seleccion = lista.lstDeclarantes->colElementoSeleccionado();
        if (seleccion) nif = seleccion->text(QStringLiteral("NIF"));
    });

    // The twelve fields of the declarant, as texts.
    QString nombre, cp, siglas, via, municipio, numero, piso, provincia, telefono, email, escalera, puerta;
    pasos.step([&] {
        // A new record on each call, so no field of a declarant loaded earlier carries over.
        auto registro = std::make_shared<DataObject>(kDeclarante);
        lista.objDeclarante().booBAS_MEM(registro, nif);
        // Each field is looked up by name through the object manager and turned to text; a field
        // holding an object would throw from toText.
        auto campo = [&](const char* nombreCampo) {
            return g.objGestorObjetos->vntValor(kDeclarante, QString::fromLatin1(nombreCampo), *registro)
                .toText();
        };
        nombre = campo("NOMBRE");
        cp = campo("COD_POS");
        siglas = campo("SIGLAS");
        via = campo("VIA");
        municipio = campo("MUNICIPIO");
        numero = campo("NUM");
        piso = campo("PISO");
        provincia = campo("PROVINCIA");
        telefono = campo("TFNO");
        email = campo("EMAIL");
        escalera = campo("ESC");
        puerta = campo("MANO");
    });
    const QString domicilio = strDomicilio(siglas, via);

    auto rellenar = [&](ImpresoEscrito& escrito) {
        bool booFlag = false;
        QARNO_MAIN::AsignarDatosDA(escrito, nif, nombre, domicilio, numero, piso, municipio, cp, provincia,
                                   telefono, email, escalera, puerta, booFlag);
    };
    // Each component lives for this one letter.
    switch (index) {
    case 1: {
        std::unique_ptr<ImpresoRectificacion> escrito;
        pasos.step([&] { escrito = fabrica.rectificacion(); });
        // When the maker returned nothing, or its step ended before assigning, the letter is
        // neither filled nor printed.
        if (!escrito) return;
        rellenar(*escrito);
        QARNO_MAIN::EscritoRectificacion(lista.strIdioma, *escrito);
        return;
    }
    case 2: {
        std::unique_ptr<ImpresoRequerimiento> escrito;
        pasos.step([&] { escrito = fabrica.requerimiento(); });
        if (!escrito) return;
        rellenar(*escrito);
        QARNO_MAIN::ContestacionRequerimiento(lista.strIdioma, *escrito);
        return;
    }
    default: {
        std::unique_ptr<ImpresoRecurso> escrito;
        pasos.step([&] { escrito = fabrica.recurso(); });
        if (!escrito) return;
        rellenar(*escrito);
        QARNO_MAIN::RecursoReposicion(lista.strIdioma, *escrito);
        return;
    }
    }
}

void RegistrarDocumentosDeclarante() {
    ServiciosDeclarantes& s = serviciosDeclarantes();
    // The dialog runs modally; the NIF is copied back only when it reports a change, so otherwise
    // the caller's NIF stays as it was.
    s.ModificarNif = [](QWidget* propietario, ServiciosDeclarantes::CambioNif& datos) {
        F_NIF frm(propietario);
        frm.strNif = datos.strNif;
        frm.booSimplificado = datos.booSimplificado;
        frm.strIdioma = datos.strIdioma;
        frm.exec();
        datos.booModificado = frm.booModificado;
        if (frm.booModificado) datos.strNif = frm.strNif;
    };
    // Called without a launcher or factory, so the defaults declared with these functions apply.
    s.ActualizarParametrosFacturas = [](F_DECLARANTE_LISTA& lista, const QString& strNif) {
        ActualizarParametrosFacturas(lista, strNif);
    };
    s.DocumentoAdjunto = [](F_DECLARANTE_LISTA& lista, int index) { mnuDocAdjuntos_Click(lista, index); };
}

} // namespace DocumentosDeclarante
