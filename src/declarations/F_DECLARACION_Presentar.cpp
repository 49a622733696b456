// Filing the open return from the editor: validation for the destination,
// the refusal shown or the warnings asked, the return stored, then filed.
#include "F_DECLARACION.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/QARNO_MAIN.h"
#include "forms/ServiciosPresentacion.h"
#include "forms/VarGlobal.h"

#include <QMdiSubWindow>

namespace {

// One message row per text: the kind ("MSG" or "AVI") and the text.
CollectionPtr filasMensaje(const QStringList& textos, const char* tipo) {
    auto filas = std::make_shared<Collection>();
    for (const QString& t : textos) {
        auto fila = std::make_shared<Collection>();
        fila->add(Value(QLatin1String(tipo)));
        fila->add(Value(t));
        filas->add(Value(fila));
    }
    return filas;
}

} // namespace

void F_DECLARACION::Presentar(const QString& strTipo) {
    StepRunner pasos(QStringLiteral("Presentar"));
    const ServiciosPresentacion& servicios = serviciosPresentacion();
    if (!servicios.booValidarPresentacion || !servicios.booRealizarPresentacion) {
        msgBox(textFor(strIdioma,
                       QStringLiteral("La presentación todavía no está disponible en el programa."),
                       QStringLiteral("Aurkezpena oraindik ez dago erabilgarri programan.")),
               Msg::Information, QStringLiteral("Presentar"));
        return;
    }
    QStringList textos;
    bool valida = false;
    if (!pasos.step([&] { valida = servicios.booValidarPresentacion(colDatos, strTipo, strIdioma, textos); }))
        return;
    bool seguir = true;
    if (!textos.isEmpty())
        pasos.step([&] {
            QARNO_MAIN::MostrarMensajeError(*filasMensaje(textos, valida ? "AVI" : "MSG"), strIdioma, this,
                                            QStringLiteral("F_DECLARACION"), true, seguir);
        });
    if (!valida || !seguir) return;
    // The filing stores the return first and reads what it files in the
    // store's unit of work. A return that could not be stored is not filed:
    // the filing would describe data that is not in the database. The store
    // has told the user.
    bool guardada = false;
    const GuardadoPresentacion guardar = [&](const std::function<void()>& leer) {
        guardada = objDeclaracion->booGuardarYLeer(colDatos, false, strIdioma, leer);
        return guardada;
    };
    bool venzaNet = false;
    pasos.step([&] { servicios.booRealizarPresentacion(colDatos, strTipo, strIdioma, guardar, venzaNet); });
    if (!guardada || venzaNet) return;
    pasos.step([&] {
        QWidget* ventana = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        ventana->activateWindow();
        setFocus();
    });
}
