// The filing run: the print parameters asked, the returns prepared into the
// data file, the parameter file written, the print module run, its error
// file checked and the filing recorded; the working files of a recorded run
// end as ORVDAT.TXT, ORVERR.TXT and ORVPAR.TXT in the program folder.
#include "ClsPresentacion.h"
#include "FormaPago.h"
#include "ParametrosImpresion.h"
#include "RecalculoPresentacion.h"
#include "TrabajoPresentacion.h"

#include "components/ConexionBD.h"
#include "components/FicherosTemporales.h"
#include "components/GestorErrores.h"
#include "components/GestorIVA.h"
#include "components/GestorObjetos.h"
#include "core/ErrorTrap.h"
#include "core/ProgramPaths.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/ServiciosPresentacion.h"
#include "forms/VarGlobal.h"
#include "library/SalidaImpresion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <optional>

namespace {

const QString kDeclaracion = QStringLiteral("DECLARACION");
const QString kDeclarante = QStringLiteral("DECLARANTE");
const QString kTituloRun = QStringLiteral("Declaración Conjunta");

// The parameter dialog of the component, as the choice of the parameters
// drives it: the values go to the component's dialog and come back.
class DialogoDelComponente : public DialogoParametros {
public:
    explicit DialogoDelComponente(GestorPresentaciones& componente) : m_componente(componente) {}
    void MostrarDialogoParametros() override {
        DialogoParametrosImpresion& d = m_componente.objDialogoParametros();
        d = static_cast<const DialogoParametrosImpresion&>(*this);
        m_componente.MostrarDialogoParametros();
        static_cast<DialogoParametrosImpresion&>(*this) = d;
    }

private:
    GestorPresentaciones& m_componente;
};

// The payment steps over the component; the bank form hands back the
// progress window to go on with.
class PagoDelComponente : public PresentacionPago {
public:
    PagoDelComponente(GestorPresentaciones& componente, VentanaProgreso*& progreso)
        : m_componente(componente), m_progreso(progreso) {}
    FormularioDatosBancarios& frmDatosBancarios() override { return m_componente.frmDatosBancarios(); }
    FormularioDatosBancarios& frmFormaPago() override { return m_componente.frmFormaPago(); }
    void MostrarDatosBancarios() override {
        m_componente.objGrabarDatosBanco = objGrabarDatosBanco;
        m_componente.MostrarDatosBancarios(m_progreso);
    }
    void MostrarFormaPago() override {
        m_componente.objGrabarDatosBanco = objGrabarDatosBanco;
        m_componente.MostrarFormaPago();
    }
    void MostrarMensaje(const QString& strClave) override { m_componente.MostrarMensaje(strClave); }

private:
    GestorPresentaciones& m_componente;
    VentanaProgreso*& m_progreso;
};

// The bank step of one return filed over the Internet with a payment due;
// True when the user did not confirm the bank data. The account it stores
// is the run's own: the return's stamps (when the run read them) take the
// account's new stamp, unless another workstation changed the account
// before that store.
bool booPasoBancarioCancelado(GestorPresentaciones& componente, DataSet& colDatos, VentanaProgreso*& progreso,
                              bool& refrescar, std::optional<ClsPresentacion::Sellos>& sellos) {
    bool cancelar = false;
    PagoDelComponente pago(componente, progreso);
    qint64 cuenta = sellos ? sellos->cuenta : 0;
    MostrarAvisoInternetDBancarios(
        pago, colDatos,
        [](const QString& m, const DataSet& d) {
            return varGlobal().objGestorIVA->booResultadoAIngresar(m, d);
        },
        cancelar, refrescar, sellos ? &cuenta : nullptr);
    if (sellos) sellos->cuenta = cuenta;
    return cancelar;
}

ClsPresentacion::Reloj& reloj() {
    static ClsPresentacion::Reloj r;
    return r;
}

QString texto(const DataSet& d, const QString& objeto, const char* campo) {
    return varGlobal().objGestorObjetos->vntValor(objeto, QLatin1String(campo), *d.object(objeto)).toText();
}

// "S" from the dialog marks the field; anything else leaves it empty.
QString marca(const QString& respuesta) {
    return respuesta == QLatin1String("S") ? QStringLiteral("X") : QString();
}

// A decimal year of the list ("2007"); -1 when it is not one.
int intEjercicio(const QString& texto) {
    bool ok = false;
    const int n = trimBlanks(texto).toInt(&ok);
    return ok ? n : -1;
}

// The texts of the blocking errors of a finding list, one line each.
void textosErrores(const ListaErroresPtr& errores, const QString& idioma, Collection& textos) {
    Collection filas;
    QARNO_MAIN::booObtenerColeccion(errores, idioma, filas);
    for (int i = 1; i <= filas.count(); ++i) {
        QStringList partes;
        for (const auto& e : filas.objectAt<Collection>(i)->entries())
            partes << e->value.toText();
        textos.add(Value(partes.join(QStringLiteral(" - "))));
    }
}

// The heading of a return's group in the run's message list: whose return
// it is and which one, down to its sequence number, so that two returns of
// one period are told apart.
QString strCabeceraMensajes(const QString& nif, const QString& nombre, const QString& ejercicio,
                            const QString& modelo, const QString& periodo, const QString& secuencia,
                            const QString& idioma) {
    return nif + QLatin1Char(' ') + nombre + QStringLiteral(" (") + ejercicio + QLatin1Char(' ') + modelo +
           QLatin1Char(' ') + periodo + QStringLiteral(", ") + textFor(idioma, "secuencia", "sekuentzia") +
           QLatin1Char(' ') + trimBlanks(secuencia) + QLatin1Char(')');
}

// The title of what a run tells or asks the user.
QString strTituloAviso(const QString& idioma) {
    return textFor(idioma, "Presentación", "Aurkezpena");
}

} // namespace

void ClsPresentacion::FijarReloj(Reloj r) {
    reloj() = std::move(r);
}

QDateTime ClsPresentacion::ahora() {
    return reloj() ? reloj()() : QDateTime::currentDateTime();
}

// ---- The run

bool ClsPresentacion::booRealizarPresentacion(Collection& p_colDatos, QString p_strTipo, bool& p_booRefrescar,
                                              GestorPresentaciones*& p_objPresentacion) {
    booVenzaNetMostrado = false;
    const bool booLista = p_objPresentacion != nullptr;
    // A run of the rows just checked takes what the check found; a print
    // run the returns it read too, while they are as read; any other run
    // reads its own (a payment step may change a declarant).
    Cargadas cargadas;
    if (booLista)
        trappedVoid(kTituloRun,
                    [&] { cargadas = tomarCargadas(p_colDatos, p_strTipo == QLatin1String("P")); });
    m_cargadas = Cargadas();
    DataSet* colDatos = booLista ? nullptr : dynamic_cast<DataSet*>(&p_colDatos);
    if (!booLista && !colDatos)
        return trapped(kTituloRun, false, [&]() -> bool {
            throw RuntimeError(
                QStringLiteral("La presentación individual necesita los datos de la declaración."));
        });
    if (booLista && !booSeleccionAdmisible(p_colDatos, p_strTipo)) {
        bool fin = false;
        trappedVoid(kTituloRun, [&] { p_objPresentacion->FinalizarLista(fin); });
        return false;
    }
    // Single mode: the editor's return stored, and what the run files read with it.
    CollectionPtr colClaveIndividual;
    if (!booLista && !booGuardarIndividual(*colDatos, colClaveIndividual)) return false;

    bool booFallo = false;
    auto paso = [&](const auto& cuerpo) {
        if (!trappedVoid(kTituloRun, cuerpo)) booFallo = true;
    };
    const QString carpeta = ProgramPaths::programFolder();

    // Single mode: a component of the run's own.
    std::unique_ptr<GestorPresentaciones> propio;
    if (!booLista) {
        paso([&] {
            propio = nuevoGestorPresentaciones();
            propio->servicios = serviciosGestorPresentaciones();
            propio->strIdioma = strIdioma;
            propio->strBDEscritura =
                ProgramPaths::join(varGlobal().strRutaTrabajo(), QStringLiteral("QARNOW06.MDB"));
            propio->strTitulo = QString();
            propio->strLista = QStringLiteral("LST03");
            propio->strFicheroIni = ProgramPaths::iniPath();
            propio->lngModo = 0;
            if (!propio->booAbrir(ProgramPaths::join(carpeta, QStringLiteral("QARNOR06.MDB"))))
                throw RuntimeError(textFor(strIdioma, "No se ha podido abrir el componente de presentación.",
                                           "Ezin izan da aurkezpen osagaia ireki."));
            p_objPresentacion = propio.get();
        });
    }

    // The run's values: kind, count, model, year, period, NIF, payment due.
    const int lngNumero = booLista ? p_colDatos.count() : 1;
    const QString strTipoPresentacion = lngNumero == 1 ? QStringLiteral("I") : QStringLiteral("C");
    int intAno = -1;
    QString strPeriodo, strNif;
    bool booAIngresar = false;
    int intConEntidad = 0, intSinEntidad = 0;
    if (!booFallo)
        paso([&] {
            if (booLista) {
                const Collection& primera = *p_colDatos.objectAt<Collection>(1);
                strModeloPresentacion = primera.text(QStringLiteral("MODELO"));
                intAno = intEjercicio(primera.text(QStringLiteral("EJERCICIO")));
                strPeriodo = primera.text(QStringLiteral("PERIODO"));
                if (lngNumero == 1) {
                    strNif = primera.text(QStringLiteral("NIF"));
                    booAIngresar = primera.text(QStringLiteral("TIPO_RDO")) == QLatin1String("I");
                }
                if (lngNumero > 1 && p_strTipo == QLatin1String("I"))
                    voidCalculoFormaPago(intConEntidad, intSinEntidad, p_colDatos);
            } else {
                strModeloPresentacion = texto(*colDatos, kDeclaracion, "MODELO");
                intAno = intEjercicio(texto(*colDatos, kDeclaracion, "EJERCICIO"));
                strPeriodo = texto(*colDatos, kDeclaracion, "PERIODO");
                strNif = texto(*colDatos, kDeclarante, "NIF");
                booAIngresar =
                    varGlobal().objGestorIVA->booResultadoAIngresar(strModeloPresentacion, *colDatos);
            }
        });

    // The three working files, private to the user: data, parameters, errors.
    QString strDatos, strParametros, strErrores;
    if (!booFallo)
        paso([&] {
            // In this program's working folder: a folder the parameter file
            // can name, emptied at the next start when the run is killed.
            const QString carpetaTrabajo = strCarpetaTrabajoPresentacion(strIdioma);
            const auto temporales = nuevoFicherosTemporales();
            strDatos = temporales->strNuevoFicheroTemporal(carpetaTrabajo, QStringLiteral("ORV"), 0);
            strParametros = temporales->strNuevoFicheroTemporal(carpetaTrabajo, QStringLiteral("ORV"), 0);
            strErrores = temporales->strNuevoFicheroTemporal(carpetaTrabajo, QStringLiteral("ORV"), 0);
        });
    // The module writes the error file afresh: one left from before the
    // module ran must not pass for its findings.
    if (!strErrores.isEmpty()) QFile::remove(strErrores);

    GestorPresentaciones* componente = p_objPresentacion;
    // The module ran and the completion recorded the run's filings.
    bool booAnotada = false;
    // The module produced the forms or the file, recorded or not.
    bool booProducida = false;
    // A return of the run changed while it waited and was not recorded.
    bool booIncompleta = false;
    ParametrosImpresion parametros;
    VentanaProgreso* progreso = nullptr;
    if (!booFallo && componente) {
        QString strInternet = strNombreFicheroInternet(*componente, intAno, strPeriodo, lngNumero,
                                                       strModeloPresentacion, strNif);
        const bool booPrevisualizar = strTipoPresentacion == QLatin1String("I");
        const Collection& meses = *varGlobal().colListas->object<Collection>(QStringLiteral("MESES"));
        DialogoDelComponente dialogo(*componente);
        if (!booElegirParametrosImpresion(dialogo, strIdioma, p_strTipo, strInternet, booAIngresar,
                                          booPrevisualizar, meses, parametros))
            booFallo = true;
        // Where the forms go: a PDF of this run's own, named by its date and
        // time, never an earlier run's, and held while the run lasts.
        FicheroRetenido reservaPdf;
        if (!booFallo && p_strTipo == QLatin1String("P"))
            reservaPdf = reservarPdfImpresion(carpeta, parametros.strImpresora, ahora());
        const QString strPdf = reservaPdf.ruta();

        paso([&] {
            progreso = componente->objProgreso();
            progreso->lngIncremento = 1;
            progreso->lngmaximo = booLista ? lngNumero : 2;
            progreso->lngMinimo = 1;
            progreso->booAutoReverse = true;
            progreso->booAutoIncremento = true;
            componente->MostrarProgreso();
        });

        Collection colClaves;
        if (!booFallo) {
            if (booLista) {
                if (!booPresentacionConjunta(*componente, p_colDatos, p_strTipo, parametros, strDatos,
                                             progreso, p_booRefrescar, intConEntidad, intSinEntidad,
                                             colClaves, cargadas))
                    booFallo = true;
            } else if (!booPresentacionIndividual(*componente, *colDatos, p_strTipo, parametros, strDatos,
                                                  progreso, p_booRefrescar, *colClaveIndividual)) {
                booFallo = true;
            } else {
                colClaves.add(Value(colClaveIndividual));
            }
        }
        // A print selection files what could be prepared: nothing, no run.
        if (colClaves.isEmpty()) booFallo = true;

        if (!booFallo) {
            const bool booImpresion = p_strTipo == QLatin1String("P");
            if (!booActualizarFicheroParametros(
                    strParametros, strDatos, strErrores, booImpresion ? QString() : strInternet,
                    QString::number(parametros.intCopiasInteresado),
                    QString::number(parametros.intCopiasAdministracion), parametros.strImpresora,
                    parametros.booPrevisualizar, strIdioma, carpeta, strPdf))
                booFallo = true;
        }
        if (!booFallo)
            paso([&] {
                bool booEjecutado = false;
                const QString modulo = ProgramPaths::join(
                    ProgramPaths::join(carpeta, QStringLiteral("MODIMP")), QStringLiteral("QJKORT06.EXE"));
                componente->EjecutarModulo(modulo, {strParametros}, booEjecutado);
                if (!booEjecutado)
                    throw RuntimeError(
                        textFor(strIdioma,
                                "El módulo de impresión no ha terminado correctamente. La "
                                "presentación no queda registrada.",
                                "Inprimatzeko modulua ez da behar bezala amaitu. Aurkezpena ez da "
                                "erregistratu."));
            });
        // The window showed the preparation and the module at work.
        paso([&] {
            if (progreso) {
                progreso->Descargar(true);
                progreso->Refresh();
            }
        });
        // Where the run's forms or file are.
        const QString destino = p_strTipo == QLatin1String("I") ? strInternet : strPdf;
        if (!booFallo) {
            booAnotada = booFinalizarImpresion(p_strTipo, *componente, strErrores, colClaves, booLista,
                                               destino, p_booRefrescar, booIncompleta, booProducida);
            if (!booAnotada || booIncompleta) booFallo = true;
        }
        // The user is told where the file of a finished run is, whether its
        // filing was recorded or not.
        if (booProducida)
            paso([&] {
                if (destino.isEmpty()) return;
                msgBox(
                    (p_strTipo == QLatin1String("I")
                         ? textFor(strIdioma, "El fichero para presentar por Internet se ha guardado en:\n%1",
                                   "Interneten aurkezteko fitxategia hemen gorde da:\n%1")
                         : textFor(strIdioma, "Los impresos se han guardado en el fichero:\n%1",
                                   "Inprimakiak fitxategi honetan gorde dira:\n%1"))
                        .arg(QDir::toNativeSeparators(destino)),
                    Msg::Information, strTituloAviso(strIdioma));
            });
        // A selection with returns left out was not filed whole.
        if (booLista && colClaves.count() != lngNumero) booFallo = true;
        // The run gives back the PDF name it took: the name goes when no
        // forms were put there.
        reservaPdf.soltar();
    }

    // The working files of a run whose filings were recorded take the place
    // of the last run's in the program folder; a run cancelled or failed
    // leaves those as they were, and its own working files go.
    if (!strDatos.isEmpty()) {
        const std::pair<QString, const char*> ficheros[] = {
            {strDatos, "ORVDAT.TXT"}, {strErrores, "ORVERR.TXT"}, {strParametros, "ORVPAR.TXT"}};
        for (const auto& [trabajo, copia] : ficheros) {
            if (booAnotada)
                voidMoverFichero(trabajo, ProgramPaths::join(carpeta, QLatin1String(copia)));
            else
                QFile::remove(trabajo);
        }
    }

    if (booLista) {
        bool fin = false;
        trappedVoid(kTituloRun, [&] { p_objPresentacion->FinalizarLista(fin); });
    } else {
        if (propio) trappedVoid(kTituloRun, [&] { propio->Cerrar(); });
        p_objPresentacion = nullptr;
    }
    return !booFallo;
}

// ---- Preparation of the returns

void ClsPresentacion::voidAsignarCamposPresentacion(DataSet& colDatos, const QString& strTipo,
                                                    const ParametrosImpresion& p) {
    GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    DataObject& declaracion = *colDatos.object(kDeclaracion);
    auto poner = [&](const char* campo, const Value& v) {
        objetos.AsignarValor(kDeclaracion, QLatin1String(campo), v, declaracion);
    };
    const QString nif = texto(colDatos, kDeclarante, "NIF");
    const int ano = intEjercicio(texto(colDatos, kDeclaracion, "EJERCICIO"));
    poner("IDIOMA", Value(strIdioma));
    poner("MARCA_FACT", Value(booFacturasUtilizadas(nif, ano) ? QStringLiteral("T") : QStringLiteral("P")));
    if (strTipo == QLatin1String("P")) {
        poner("FIRMA_LOC", Value(p.strLugar));
        poner("FIRMA_DIA", Value(p.intDia));
        poner("FIRMA_MES", Value(p.strMes));
        poner("FIRMA_ANO", Value(p.intAno));
    }
    poner("REC_DEUDA", Value(marca(p.strDeuda)));
    poner("SOL_APLAZ", Value(marca(p.strAplazamiento)));
}

bool ClsPresentacion::booComprobarDeclarante(DataSet& colDatos, ListaMensajes& mensajes,
                                             const QString& strClave, const QString& strCabecera) {
    // A list of its own for each return: what the declarant check found in
    // an earlier return is not this one's reason.
    const ListaErroresPtr errores = varGlobal().objGestorErrores->objNuevaListaErrores();
    if (varGlobal().objGestorIVA->booValidarPantalla(colDatos, *errores, QStringLiteral("F_DECLARANTE"),
                                                     nullptr))
        return true;
    mensajes.AgregarGrupo(strCabecera, strClave, QString(), true, QStringLiteral("INFORMATIVO"));
    Collection textos;
    textosErrores(errores, strIdioma, textos);
    mensajes.AgregarMensajes(strClave, textos);
    return false;
}

bool ClsPresentacion::booPresentacionIndividual(GestorPresentaciones& componente, DataSet& colDatos,
                                                const QString& strTipo, const ParametrosImpresion& parametros,
                                                const QString& strFicheroDatos, VentanaProgreso*& objProgreso,
                                                bool& p_booRefrescar, Collection& colClave) {
    return trapped(QStringLiteral("Presentacion Individual"), false, [&] {
        ListaMensajes& mensajes = *componente.objListaMensajes();
        mensajes.Limpiar();
        mensajes.strModelo = strModeloPresentacion;
        const QString nombre = texto(colDatos, kDeclarante, "NOMBRE");
        if (objProgreso) objProgreso->Avanzar(nombre);
        voidAsignarCamposPresentacion(colDatos, strTipo, parametros);
        const QString cabecera = strCabeceraMensajes(
            texto(colDatos, kDeclarante, "NIF"), nombre, texto(colDatos, kDeclaracion, "EJERCICIO"),
            strModeloPresentacion,
            colDatos.hasObject(QStringLiteral("CABECERA"))
                ? texto(colDatos, QStringLiteral("CABECERA"), basqueWhenE(strIdioma) ? "PER_EUS" : "PER_CAS")
                : texto(colDatos, kDeclaracion, "PERIODO"),
            texto(colDatos, kDeclaracion, "SECUENCIA"), strIdioma);
        if (!booComprobarDeclarante(colDatos, mensajes, QStringLiteral("K_1"), cabecera)) {
            mensajes.Mostrar(componente.frmPropietario(), true);
            return false;
        }
        if (strTipo == QLatin1String("I")) {
            std::optional<Sellos> sellos = sellosAnotados(colClave);
            const bool cancelado =
                booPasoBancarioCancelado(componente, colDatos, objProgreso, p_booRefrescar, sellos);
            if (sellos) AnotarSellos(colClave, *sellos);
            if (cancelado) return false;
        }
        if (!booCrearFichero(colDatos, strFicheroDatos, strTipo)) return false;
        if (std::optional<Sellos> sellos = sellosAnotados(colClave)) {
            PesarSellos(*sellos, strTipo, m_booCuentaIncluida);
            AnotarSellos(colClave, *sellos);
        }
        return true;
    });
}

bool ClsPresentacion::booPresentacionConjunta(GestorPresentaciones& componente, const Collection& colFilas,
                                              const QString& strTipo, const ParametrosImpresion& parametros,
                                              const QString& strFicheroDatos, VentanaProgreso*& objProgreso,
                                              bool& p_booRefrescar, int intConEntidad, int intSinEntidad,
                                              Collection& colPreparadas, const Cargadas& cargadas) {
    const bool booInternet = strTipo == QLatin1String("I");
    bool booFallo = false;
    // A print run only reads until its returns are prepared: one unit of reads.
    std::optional<Database::ReadTransaction> lectura;
    if (!booInternet)
        trappedVoid(QStringLiteral("Presentacion Conjunta"),
                    [&] { lectura.emplace(*varGlobal().objBDEscritura->dbBaseDatos()); });
    bool ok = trappedVoid(QStringLiteral("Presentacion Conjunta"), [&] {
        ListaMensajes& mensajes = *componente.objListaMensajes();
        mensajes.Limpiar();
        mensajes.strModelo = strModeloPresentacion;
        const bool booVasco = basqueWhenE(strIdioma);
        LectorSellos lector;
        for (int i = 1; i <= colFilas.count(); ++i) {
            // An Internet file holds the whole selection or nothing: after a
            // refusal the others are still checked, but not written.
            if (booFallo && !booInternet) booFallo = false;
            const CollectionPtr fila = colFilas.objectAt<Collection>(i);
            const QString nombre = fila->text(QStringLiteral("NOMBRE"));
            const QString clave = QStringLiteral("K_%1").arg(i);
            const QString cabecera = strCabeceraMensajes(
                fila->text(QStringLiteral("NIF")), nombre, fila->text(QStringLiteral("EJERCICIO")),
                fila->text(QStringLiteral("MODELO")),
                fila->text(booVasco ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS")),
                fila->text(QStringLiteral("SECUENCIA")), strIdioma);
            if (objProgreso) objProgreso->Avanzar(nombre);
            auto rechazar = [&](const QString& motivo) {
                mensajes.AgregarGrupo(cabecera, clave, QString(), true, QStringLiteral("INFORMATIVO"));
                Collection textos;
                textos.add(Value(motivo));
                mensajes.AgregarMensajes(clave, textos);
            };
            // A return that cannot be prepared is told in its own group and
            // the others go on: its failure is not the selection's.
            bool booPreparada = false;
            std::optional<Sellos> sellosPreparada;
            try {
                // The row shows a return as the list read it: one that another
                // workstation changed, deleted or replaced since is not filed,
                // and the list is read again.
                if (!booFilaVigente(*fila)) {
                    rechazar(strDeclaracionCambiada());
                    p_booRefrescar = true;
                    booFallo = true;
                    if (booInternet) break;
                    continue;
                }
                strModeloPresentacion = fila->text(QStringLiteral("MODELO"));
                const auto n = static_cast<std::size_t>(i - 1);
                const bool cargada = cargadas.datos.size() > n;
                DataSetPtr datos = cargada ? cargadas.datos[n] : DataSet::create();
                // The return as it is read, and what its filing will be
                // compared with when it is recorded, in one unit of reads.
                std::optional<Sellos> sellos;
                Recomprobacion recomprobacion;
                if (cargada) {
                    sellos = cargadas.sellos.at(n);
                } else {
                    Database::ReadTransaction unidad(*varGlobal().objBDEscritura->dbBaseDatos());
                    if (booRecuperarDeclaracion(*fila, datos)) {
                        sellos = lector.leer(*fila);
                        // A read that is not the check's is checked as it was read.
                        recomprobacion = recomprobar(*fila, datos, *sellos, strTipo, cargadas, n);
                    }
                }
                if (!sellos) {
                    // Gone since the row was read: the list is read again.
                    rechazar(strMensaje(23));
                    p_booRefrescar = true;
                    booFallo = true;
                    if (booInternet) break;
                    continue;
                }
                if (!booRecomprobacionAceptada(recomprobacion, cabecera, lectura, rechazar)) {
                    booFallo = true;
                    if (booInternet) break;
                    continue;
                }
                // What is filed is what is stored: a return whose stored
                // figures are not its computation is named and left out.
                QString motivo;
                if (!booRecalculadaComoGuardada(*datos, strIdioma, motivo)) {
                    rechazar(motivo);
                    booFallo = true;
                    if (booInternet) break;
                    continue;
                }
                voidAsignarCamposPresentacion(*datos, strTipo, parametros);
                const bool booDeclaranteCorrecto = booComprobarDeclarante(*datos, mensajes, clave, cabecera);
                if (!booDeclaranteCorrecto) booFallo = true;
                // The payment step of a selection comes after its first return
                // passed its check: a selection already refused asks nothing.
                if (booInternet && i == 1 && colFilas.count() >= 2 && !booFallo) {
                    bool cancelar = false;
                    componente.ElegirFormaPagoConjunta(intConEntidad, intSinEntidad, cancelar, objProgreso);
                    if (cancelar) {
                        booFallo = true;
                        break;
                    }
                }
                if (booInternet && colFilas.count() == 1 && booDeclaranteCorrecto &&
                    booPasoBancarioCancelado(componente, *datos, objProgreso, p_booRefrescar, sellos))
                    booFallo = true;
                if (booFallo) continue;
                if (!booCrearFichero(*datos, strFicheroDatos, strTipo)) {
                    rechazar(textFor(strIdioma, "No se han podido escribir los registros de la declaración.",
                                     "Ezin izan dira aitorpenaren erregistroak idatzi."));
                    booFallo = true;
                    if (booInternet) break;
                    continue;
                }
                booPreparada = true;
                PesarSellos(*sellos, strTipo, m_booCuentaIncluida);
                sellosPreparada = sellos;
            } catch (...) {
                rechazar(describeException(std::current_exception()));
                booFallo = true;
                if (booInternet) break;
                continue;
            }
            if (booPreparada) {
                // The row's key and texts, with what the return was when it was read.
                auto clave = std::make_shared<Collection>();
                fila->copyItemsTo(*clave);
                AnotarSellos(*clave, *sellosPreparada);
                colPreparadas.add(Value(clave));
            }
        }
        lectura.reset();
        // The others of a refused Internet selection are named nowhere: the
        // list ends saying that none of them was filed.
        if (booInternet && booFallo && colFilas.count() > 1 && mensajes.lngNumeroGrupos() > 0)
            mensajes.AgregarGrupo(textFor(strIdioma,
                                          "No se ha presentado ninguna declaración de la selección: el "
                                          "fichero para Internet las lleva todas o ninguna.",
                                          "Hautapeneko aitorpenetatik bat ere ez da aurkeztu: Interneteko "
                                          "fitxategiak guztiak eramaten ditu edo bat ere ez."),
                                  QStringLiteral("K_0"), QString(), true, QStringLiteral("INFORMATIVO"));
        if (mensajes.lngNumeroGrupos() > 0) mensajes.Mostrar(componente.frmPropietario(), true);
    });
    // An Internet selection with one return refused is refused whole.
    if (booInternet && booFallo) {
        colPreparadas.clear();
        return false;
    }
    return ok && !colPreparadas.isEmpty();
}

QString ClsPresentacion::strDeclaracionCambiada() const {
    return textFor(
        strIdioma,
        "Esta declaración ha cambiado desde que se mostró la lista (otro puesto la ha modificado, "
        "borrado o sustituido por otra) y no se presenta. La lista se vuelve a cargar con las "
        "declaraciones como están ahora.",
        "Aitorpen hau aldatu egin da zerrenda erakutsi zenetik (beste lanpostu batek aldatu, ezabatu "
        "edo beste batekin ordeztu du), eta ez da aurkezten. Zerrenda berriro kargatzen da, "
        "aitorpenak orain dauden bezala.");
}

// ---- Completion

bool ClsPresentacion::booFinalizarImpresion(const QString& p_strTipo, GestorPresentaciones& componente,
                                            const QString& strFicheroErrores, const Collection& colClaves,
                                            bool booLista, const QString& strSalida, bool& p_booRefrescar,
                                            bool& p_booIncompleta, bool& p_booProducida) {
    return trapped(QStringLiteral("Finalizar Impresion"), false, [&] {
        // A module that left no error file told nothing of its findings.
        if (!QFileInfo(strFicheroErrores).isFile()) {
            throw RuntimeError(
                textFor(strIdioma,
                        "El módulo de impresión no ha dejado el fichero de errores. La presentación "
                        "no queda registrada.",
                        "Inprimatzeko moduluak ez du errore-fitxategia utzi. Aurkezpena ez da "
                        "erregistratu."));
        }
        if (booHayErrorGrave(strFicheroErrores)) {
            // Unreadable: booHayErrorGrave has told why; grave: the findings.
            QFile f(strFicheroErrores);
            if (f.open(QIODevice::ReadOnly)) componente.MostrarFicheroErrores(strFicheroErrores);
            return false;
        }
        p_booProducida = true;
        p_booRefrescar = true;
        if (!booLista && p_strTipo == QLatin1String("I"))
            booVenzaNetMostrado = componente.booVenzaNetMostrado();
        Collection cambiadas;
        if (!booActualizarTabla(colClaves, p_strTipo, &cambiadas)) return false;
        if (cambiadas.isEmpty()) return true;
        // What was produced stays; the user is told which returns it does
        // not stand for, and the list is read again.
        p_booIncompleta = true;
        msgBox(strDeclaracionesNoAnotadas(cambiadas, p_strTipo, strSalida, booLista), Msg::Exclamation,
               strTituloAviso(strIdioma));
        return cambiadas.count() < colClaves.count();
    });
}

QString ClsPresentacion::strDeclaracionesNoAnotadas(const Collection& colCambiadas, const QString& strTipo,
                                                    const QString& strSalida, bool booLista) const {
    const bool booInternet = strTipo == QLatin1String("I");
    const QString fichero = QDir::toNativeSeparators(strSalida);
    QStringList partes;
    for (int i = 1; i <= colCambiadas.count(); ++i) {
        const Collection& c = *colCambiadas.objectAt<Collection>(i);
        auto v = [&](const char* columna) {
            const Value* valor = c.find(QLatin1String(columna));
            return valor ? trimBlanks(valor->toText()) : QString();
        };
        const QString periodo = v(basqueWhenE(strIdioma) ? "DES_EUS" : "DES_CAS");
        // Named as the run's messages head each return.
        const QString declaracion =
            strCabeceraMensajes(v("NIF"), v("NOMBRE"), v("EJERCICIO"), v("MODELO"),
                                periodo.isEmpty() ? v("PERIODO") : periodo, v("SECUENCIA"), strIdioma);
        // What was made of it, named by the file that holds it: the forms
        // the user must not send.
        const QString hecho =
            booInternet
                ? textFor(strIdioma,
                          "El fichero para Internet %1 se ha hecho con los datos que tenía antes y la "
                          "declaración no queda anotada como presentada.",
                          "%1 Interneteko fitxategia lehengo datuekin egin da, eta aitorpena ez da "
                          "aurkeztutzat erregistratu.")
                      .arg(fichero)
            : fichero.isEmpty()
                ? textFor(strIdioma,
                          "Los impresos se han hecho con los datos que tenía antes y la declaración no queda "
                          "anotada como presentada.",
                          "Inprimakiak lehengo datuekin egin dira, eta aitorpena ez da aurkeztutzat "
                          "erregistratu.")
                : textFor(
                      strIdioma,
                      "Sus impresos, en el fichero %1, se han hecho con los datos que tenía antes y la "
                      "declaración no queda anotada como presentada.",
                      "Haren inprimakiak, %1 fitxategian, lehengo datuekin egin dira, eta aitorpena ez da "
                      "aurkeztutzat erregistratu.")
                      .arg(fichero);
        partes << textFor(strIdioma,
                          "La declaración %1 ha cambiado en otro puesto mientras se presentaba. %2",
                          "%1 aitorpena beste lanpostu batean aldatu da aurkezten ari zen bitartean. %2")
                      .arg(declaracion, hecho);
    }
    if (booLista)
        partes << textFor(strIdioma, "La lista se vuelve a cargar con las declaraciones como están ahora.",
                          "Zerrenda berriro kargatzen da, aitorpenak orain dauden bezala.");
    return partes.join(QStringLiteral("\n\n"));
}

QString ClsPresentacion::strNombreFicheroInternet(GestorPresentaciones& componente, int intEjercicio,
                                                  const QString& strPeriodo, int lngNumero,
                                                  const QString& strModelo, QString& strNif) {
    return trapped(QStringLiteral("Nombre de Fichero Internet"), QString(), [&] {
        strNif = trimBlanks(strNif);
        const QString modelo = trimBlanks(strModelo);
        if (intEjercicio < 0 || modelo.isEmpty()) return QString();
        const QString periodo = trimBlanks(strPeriodo);
        QString tipo;
        int numero = 0;
        static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
        if (digitos.match(periodo).hasMatch()) {
            numero = periodo.toInt();
            if (numero > 4)
                throw RuntimeError(
                    textFor(strIdioma, "Periodo no válido: %1", "Aldia ez da zuzena: %1").arg(strPeriodo));
            tipo = numero == 0 ? QStringLiteral("A") : QStringLiteral("T");
        } else {
            const Collection& iniPer = *varGlobal().colListas->object<Collection>(QStringLiteral("INI_PER"));
            for (int i = 1; i <= iniPer.count() && tipo.isEmpty(); ++i) {
                const Collection& item = *iniPer.objectAt<Collection>(i);
                if (item.text(QStringLiteral("CODIGO")) != periodo) continue;
                tipo = QStringLiteral("M");
                numero = trimBlanks(item.text(QStringLiteral("DES_EUS"))).toInt();
            }
            if (tipo.isEmpty())
                throw RuntimeError(
                    textFor(strIdioma, "Periodo no válido: %1", "Aldia ez da zuzena: %1").arg(strPeriodo));
        }
        return componente.strNombreFicheroInternet(
            intEjercicio, tipo, numero, lngNumero, strNif, modelo,
            ProgramPaths::join(ProgramPaths::programFolder(), QStringLiteral("Internet")));
    });
}

// ---- Payment form of a listed return

bool ClsPresentacion::booModificarFormaPago(GestorPresentaciones* p_objPresentacion, Collection& p_colDatos) {
    if (!p_objPresentacion)
        return trapped(QStringLiteral("Modificar Forma  Pago"), false, [&]() -> bool {
            throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
        });
    // The payment form is judged from the return as it is stored now; one
    // changed since the list was read is told, and the list read again.
    CollectionPtr actual;
    bool vigente = false;
    if (!trappedVoid(QStringLiteral("Modificar Forma  Pago"), [&] {
            vigente = booFilaVigente(p_colDatos);
            if (vigente) actual = colFilaActual(p_colDatos);
        }))
        return false;
    if (!vigente || !actual) {
        msgBox(strDeclaracionCambiada(), Msg::Exclamation, strTituloAviso(strIdioma));
        return true;
    }
    VentanaProgreso* progreso = nullptr;
    PagoDelComponente pago(*p_objPresentacion, progreso);
    return ::booModificarFormaPago(pago, *actual, strIdioma);
}
