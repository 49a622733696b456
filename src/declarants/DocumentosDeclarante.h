#pragma once

// What the declarant list hands over to software outside it: the
// invoice-book program for the selected declarant (button Facturas) and the
// three letters to the authority filled with the declarant's data (menu
// Otras opciones), and the change of a declarant's NIF.

#include "components/ImpresoRectificacion.h"
#include "components/ImpresoRecurso.h"
#include "components/ImpresoRequerimiento.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class F_DECLARANTE_LISTA;

namespace DocumentosDeclarante {

// Starts a program with its arguments and waits for it (the library's
// booLanzarProceso, replaced in tests).
using Lanzador = std::function<bool(const QString& programa, const QStringList& argumentos, bool esperar)>;

// The parameter file FACTURAS/ZUNO06.INI and the program FACTURAS/ZUNO06.EXE
// of the program folder.
QString strRutaParametrosFacturas();
QString strRutaProgramaFacturas();

// Writes the language, the user database and the NIF into the parameter
// file (its other contents kept), runs the invoice-book program with the
// file's path as its one argument and waits for it, then reloads the list
// on the NIF. Each failed step is reported and the next one runs.
void ActualizarParametrosFacturas(F_DECLARANTE_LISTA& lista, const QString& strNif,
                                  const Lanzador& lanzar = Lanzador());

// The letter components, one new instance per letter (replaced in tests).
struct FabricaEscritos {
    std::function<std::unique_ptr<ImpresoRectificacion>()> rectificacion;
    std::function<std::unique_ptr<ImpresoRequerimiento>()> requerimiento;
    std::function<std::unique_ptr<ImpresoRecurso>()> recurso;
    static FabricaEscritos Predeterminada();
};

// The address line of a letter: the abbreviation and the street joined by one
// blank, without leading or trailing blanks.
QString strDomicilio(const QString& strSiglas, const QString& strVia);

// Letter n (1 rectification, 2 reply to a requirement, 3 appeal) for the
// declarant selected in the list, with its name and address.
void mnuDocAdjuntos_Click(F_DECLARANTE_LISTA& lista, int index,
                          const FabricaEscritos& fabrica = FabricaEscritos::Predeterminada());

// Plugs the change of NIF, the invoice book and the letters into the
// declarant list's actions.
void RegistrarDocumentosDeclarante();

} // namespace DocumentosDeclarante
