/*
 * Builds the annual result page of model 390 from a shared annual-result definition and keeps the
 * title beside the type list in step with the result type. The title's text is saved at load and
 * then restored or blanked after each memory-to-screen transfer.
 */
#include "F_RESUL1.h"

#include "core/ErrorTrap.h"

#include <QLabel>

namespace {
using Rol = DataScreen::Rol;

const DefinicionResultadoAnual kResultado390 = {
    "F_RESUL1",
    "DEC_390",
    MarcoPagina::Cabecera::General,
    {0, 1, 2, 3, 5},
    {{0, Rol::Aceptar}, {1, Rol::Cancelar}, {2, Rol::Anterior}, {3, Rol::Siguiente}, {5, Rol::Ayuda}},
    "A_DEV",
    "A_ING",
    "INTDEM",
    "RECARGO",
    {"RES", "TIPO_RES", "TOT_DT", "RECARGO", "A_ING", "A_COMP", "A_DEV"},
    "Selección del resultado de la declaración",
    "Aitorpenaren emaitza hautatu",
    true,
    "",
};
} // namespace

F_RESUL1::F_RESUL1(QWidget* parent) : PaginaResultadoAnual(kResultado390, parent) {}

void F_RESUL1::loadPage() {
    // The designed text is saved here, before any transfer can blank the label, so that types C
    // and D can restore it later.
    strTituloTipoRes = control<QLabel>(QStringLiteral("Lbl"), 0)->text();
}

void F_RESUL1::afterMemPan() {
    // The title shows beside the list button only while the user can choose.
    trappedVoid(QStringLiteral("ActualizarPantalla"), [&] {
        const QString tipo = estados().texto(QStringLiteral("DEC_390"), QStringLiteral("TIPO_RES"));
        auto* titulo = control<QLabel>(QStringLiteral("Lbl"), 0);
        if (tipo == QLatin1String("C") || tipo == QLatin1String("D"))
            titulo->setText(strTituloTipoRes);
        else if (tipo == QLatin1String("I") || tipo == QLatin1String("S"))
            titulo->setText(QString());
    });
}
