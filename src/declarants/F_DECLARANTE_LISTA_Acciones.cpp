// The buttons of the declarant list: new, change, delete, returns, change
// of NIF, invoice book, letters and help, with the declarant locks that
// keep two running copies off the same declarant.
#include "F_DECLARANTE.h"
#include "F_DECLARANTE_LISTA.h"
#include "forms/ServiciosDeclarantes.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/VarGlobal.h"
#include "installation/clsGestorRed.h"
#include "listcontrol/ctrlLista.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace {

// The one name used as the lock kind, as the record's object name and as its key in the data sets,
// so that the locks taken and released below all name the same thing.
const QString kDeclarante = QStringLiteral("DECLARANTE");

// The NIF and the simplified-regime mark of the selected row; false when the
// list has no declarant or none is selected.
bool booSeleccion(const ctrlLista& lista, QString& nif, bool& simplificado) {
    // With no records the function answers false even where a row still appears selected, and nif
    // and simplificado are left as they came in.
    if (lista.lngNumRegistros() < 1) return false;
    const CollectionPtr seleccion = lista.colElementoSeleccionado();
    if (!seleccion || seleccion->isEmpty()) return false;
    nif = seleccion->text(QStringLiteral("NIF"));
    // The Spanish text alone tells, in capitals as the situation is written.
    const Value* situacion = seleccion->find(QStringLiteral("SIT_TRIB_CAS"));
    // A missing column counts as not simplified; for example a situation reading "REGIMEN
    // SIMPLIFICADO" gives true, while "Simplificado" gives false.
    simplificado =
        situacion && situacion->toText().contains(QLatin1String("SIMPLIFICADO"), Qt::CaseSensitive);
    return true;
}

} // namespace

// Any error in the actions is caught here under the list's title. Buttons 8 to 10 and any other
// index do nothing.
void F_DECLARANTE_LISTA::Cmd_Click(int index) {
    trappedVoid(QStringLiteral("Lista de declantes"), [&] {
        QString nif;
        bool simplificado = false;
        // New (0), button 4 and help (7) work without a row; every other button returns silently
        // when no declarant is selected.
        if (index != 0 && index != 4 && index != 7 && !booSeleccion(*lstDeclarantes, nif, simplificado))
            return;
        switch (index) {
        case 0:
            MostrarDeclarante(QString());
            return;
        case 1:
            MostrarDeclarante(nif);
            return;
        case 2:
            Borrar(nif);
            return;
        case 3:
            MostrarDeclaraciones(nif);
            return;
        case 4:
            Descargar();
            return;
        case 5:
            ModificarNif(nif, simplificado);
            return;
        case 6:
            Facturas(nif);
            return;
        case 7:
            varGlobal().frmPrincipal().MostrarAyuda(QStringLiteral("IVA"), QStringLiteral("LISDEC"));
            return;
        // Button 11 opens the letters menu, which is built from the three attached-document
        // entries.
        case 11:
            OtrasOpciones();
            return;
        default:
            return;
        }
    });
}

// A double click acts like Modificar. Errors are swallowed here, without the trap that the buttons
// have.
void F_DECLARANTE_LISTA::lstDeclarantes_DblClick() {
    try {
        QString nif;
        bool simplificado = false;
        if (booSeleccion(*lstDeclarantes, nif, simplificado)) MostrarDeclarante(nif);
    } catch (...) {
    }
}

bool F_DECLARANTE_LISTA::booBloquear(const QString& strNif) {
    try {
        // When the lock manager throws, this returns false, so the user gets the in-use box rather
        // than an error.
        return varGlobal().objGestorRed->booBloquear(kDeclarante, strNif);
    } catch (...) {
        return false;
    }
}

void F_DECLARANTE_LISTA::AvisarBloqueado() {
    // "In use elsewhere", and the cause when the lock failed for another
    // reason (a shared folder that cannot be reached).
    QString texto = QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 7, strIdioma);
    // Where the cause cannot be added, the plain in-use text is still shown.
    try {
        texto = varGlobal().objGestorRed->strConMotivoBloqueo(texto);
    } catch (...) {
    }
    Avisar(texto);
}

void F_DECLARANTE_LISTA::Avisar(const QString& strTexto) {
    msgBox(strTexto, Msg::Information, lblTitulo[0]->text());
}

void F_DECLARANTE_LISTA::NoDisponible() {
    Avisar(textFor(strIdioma, QStringLiteral("Esta opción todavía no está disponible en el programa."),
                   QStringLiteral("Aukera hau oraindik ez dago erabilgarri programan.")));
}

void F_DECLARANTE_LISTA::DeclaranteDesaparecido() {
    StepRunner pasos(QStringLiteral("Lista de declantes"));
    pasos.step([&] {
        Avisar(textFor(
            strIdioma,
            QStringLiteral("El declarante ya no está en la base de datos: puede que otro usuario lo "
                           "haya borrado."),
            QStringLiteral("Aitortzailea jada ez dago datu-basean: beharbada beste erabiltzaile batek "
                           "ezabatu du.")));
    });
    // After the box the list is read again, so the missing declarant drops out of the list and of
    // the filter boxes.
    pasos.step([&] { lstDeclarantes->CargarDatos(); });
    pasos.step([&] { CargarValoresCombo(); });
}

DataObjectPtr F_DECLARANTE_LISTA::BloquearYCargar(const QString& strNif, StepRunner& pasos) {
    // Locked before it is read, so that the record shown is the one stored.
    if (!booBloquear(strNif)) {
        AvisarBloqueado();
        return nullptr;
    }
    // A new record object for each call, so that no data from an earlier declarant is carried
    // over.
    auto registro = std::make_shared<DataObject>(kDeclarante);
    bool cargado = false;
    pasos.step([&] { cargado = m_objDeclarante.booBAS_MEM(registro, strNif); });
    // Also reached when the read step itself failed, since cargado stays false. The lock that was
    // just taken is released before the list is reloaded.
    if (!cargado) {
        pasos.step([&] { varGlobal().objGestorRed->Desbloquear(kDeclarante, strNif); });
        DeclaranteDesaparecido();
        return nullptr;
    }
    return registro;
}

// An empty NIF opens the screen for a new declarant, with no lock and an empty data set; otherwise
// the declarant is locked and loaded first.
void F_DECLARANTE_LISTA::MostrarDeclarante(const QString& strNif) {
    StepRunner pasos(QStringLiteral("MostrarDeclarante"));
    VarGlobal& g = varGlobal();
    F_DECLARANTE frm(this);
    frm.strIdioma = strIdioma;
    if (!strNif.isEmpty()) {
        DataObjectPtr registro = BloquearYCargar(strNif, pasos);
        if (!registro) return;
        frm.colDatos->addObject(registro, kDeclarante);
    }
    // The screen is modal, so the lock is held for as long as it stays open.
    frm.exec();

    // After a creation the data set holds the new declarant's NIF.
    QString nif;
    // The NIF comes from the data set and not from strNif, so that after a creation the list moves
    // to the new declarant. With no record in the data set nif stays empty and the selection is
    // left where it was.
    pasos.step([&] {
        if (frm.colDatos->hasObject(kDeclarante))
            nif = g.objGestorObjetos
                      ->vntValor(kDeclarante, QStringLiteral("NIF"), *frm.colDatos->object(kDeclarante))
                      .toText();
    });
    pasos.step([&] { lstDeclarantes->CargarDatos(); });
    pasos.step([&] { PosicionarNif(nif); });
    pasos.step([&] { CargarValoresCombo(); });
    // The release comes last, after the list and the filter boxes have been refreshed.
    pasos.step([&] { g.objGestorRed->Desbloquear(kDeclarante, QString()); });
}

void F_DECLARANTE_LISTA::Borrar(const QString& strNif) {
    if (!booBloquear(strNif)) {
        AvisarBloqueado();
        return;
    }
    // The lock stays after the answer: another copy cannot open the declarant
    // until this copy releases its locks.
    const int respuesta = msgBox(
        QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 3, strIdioma),
        Msg::YesNo | Msg::Question | Msg::DefaultButton2,
        textFor(strIdioma, QStringLiteral("Borrar declarante:"), QStringLiteral("Aitortzaile ezabatu:")) +
            QLatin1Char(' ') + strNif);
    if (respuesta != Msg::Yes) return;
    BorrarDeclarante(strNif);
}

// The declarant is read from the database before it is deleted, so the delete works on the stored
// record and not on the list row.
void F_DECLARANTE_LISTA::BorrarDeclarante(const QString& strNif) {
    StepRunner pasos(QStringLiteral("Borrar Declarante"));
    auto registro = std::make_shared<DataObject>(kDeclarante);
    pasos.step([&] { m_objDeclarante.booBAS_MEM(registro, strNif); });
    pasos.step([&] { m_objDeclarante.booELIMINAR(registro, strIdioma); });
    pasos.step([&] { lstDeclarantes->CargarDatos(); });
    // After the reload the list is placed again on whatever row is now selected.
    pasos.step([&] { lstDeclarantes->Posicionar(lstDeclarantes->colElementoSeleccionado()); });
    pasos.step([&] { CargarValoresCombo(); });
}

void F_DECLARANTE_LISTA::MostrarDeclaraciones(const QString& strNif) {
    StepRunner pasos(QStringLiteral("Mostrar Declaraciones"));
    VarGlobal& g = varGlobal();
    DataObjectPtr registro = BloquearYCargar(strNif, pasos);
    if (!registro) return;
    VentanaHija* lista = nullptr;
    pasos.step([&] {
        const auto& nueva = serviciosDeclarantes().nuevaListaDeclaraciones;
        // With no returns list registered, lista stays null and the path below handles it.
        if (!nueva) return;
        ServiciosDeclarantes::ListaDeclaraciones p;
        p.colDatos = DataSet::create();
        p.colDatos->addObject(registro, kDeclarante);
        p.strIdioma = strIdioma;
        p.colAcotacionDeclarantes = colAcotacion;
        lista = nueva(p);
    });
    if (!lista) {
        pasos.step([&] { g.objGestorRed->Desbloquear(kDeclarante, strNif); });
        // The not-available box appears only when no step failed; a failed step does not also
        // produce this box.
        if (!pasos.failed()) NoDisponible();
        return;
    }
    // The lock stays while the returns list is open; this list gives way to it.
    pasos.step([&] { lista->Mostrar(); });
    // The declarant list closes itself once the returns list is showing.
    pasos.step([&] { Descargar(); });
}

void F_DECLARANTE_LISTA::ModificarNif(const QString& strNif, bool booSimplificado) {
    StepRunner pasos(QStringLiteral("Modificar Nif"));
    VarGlobal& g = varGlobal();
    const auto& cambiar = serviciosDeclarantes().ModificarNif;
    if (!cambiar) {
        NoDisponible();
        return;
    }
    bool exclusivo = false;
    // The NIF change needs exclusive access to the database; without it the user is told with
    // message PAN 6 and nothing changes.
    pasos.step([&] { exclusivo = g.objGestorRed->booConectarAccesoExclusivo(); });
    if (!exclusivo) {
        Avisar(QARNO_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 6, strIdioma));
        return;
    }
    ServiciosDeclarantes::CambioNif datos;
    datos.strNif = strNif;
    datos.booSimplificado = booSimplificado;
    datos.strIdioma = strIdioma;
    pasos.step([&] { cambiar(this, datos); });
    // Shared access is asked for again before the result is looked at, whether or not the change
    // succeeded.
    pasos.step([&] { g.objGestorRed->booConectarAccesoCompartido(); });
    if (pasos.failed() || !datos.booModificado) return;
    pasos.step([&] { lstDeclarantes->CargarDatos(); });
    // The list is positioned with datos.strNif as the service left it.
    pasos.step([&] { PosicionarNif(datos.strNif); });
}

void F_DECLARANTE_LISTA::Facturas(const QString& strNif) {
    const auto& facturas = serviciosDeclarantes().ActualizarParametrosFacturas;
    if (!facturas) {
        NoDisponible();
        return;
    }
    // The button stays disabled while the invoice service runs, so a second click cannot start it
    // again.
    Cmd[6]->setEnabled(false);
    try {
        facturas(*this, strNif);
    } catch (...) {
        // The button is enabled again on an error, and the error is rethrown to the trap in
        // Cmd_Click.
        Cmd[6]->setEnabled(true);
        throw;
    }
    Cmd[6]->setEnabled(true);
}

void F_DECLARANTE_LISTA::OtrasOpciones() {
    QStringList entradas;
    for (int i = 1; i <= 3; ++i)
        entradas << mnuDocAdjuntos[i]->text();
    const int elegida = prompts().popupMenu(entradas);
    // Menu entries 1 to 3 come back as 0 to 2; a cancel or any other value does nothing. For
    // example the second entry gives elegida 1, and document 2 is asked for.
    if (elegida < 0 || elegida > 2) return;
    const auto& documento = serviciosDeclarantes().DocumentoAdjunto;
    if (!documento) {
        NoDisponible();
        return;
    }
    documento(*this, elegida + 1);
}
