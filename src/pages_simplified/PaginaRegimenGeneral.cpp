#include "PaginaRegimenGeneral.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>

namespace {
MarcoPagina marco(const DefinicionRegimenGeneral& d) {
    MarcoPagina m;
    m.cabecera = MarcoPagina::Cabecera::Simplificada;
    m.barra = d.barra;
    return m;
}
} // namespace

PaginaRegimenGeneral::PaginaRegimenGeneral(const DefinicionRegimenGeneral& d, QWidget* parent)
    : PaginaDeclaracion(QLatin1String(d.pantalla), d.filas, marco(d), parent), m_d(d),
      m_cuota(*this, {QLatin1String(d.objeto),
                      QStringLiteral("ACT_RG_MANUAL"),
                      {QLatin1String(d.cuota)},
                      {QLatin1String(d.deducible), QLatin1String(d.base)},
                      true}) {
    ajustes.botones = d.botones;
    ajustes.strMarcadorAyuda = QStringLiteral("ACT3");
    ajustes.strTituloSalida = QStringLiteral("cbo_LostFocus");
    ajustes.strTituloBotones = QStringLiteral("cmd_Click");
    ajustes.strTituloGuardar = QStringLiteral("booGuardadoCorrectamente");
    ajustes.booRecalcularAlCargar = true;
    pagina.strNombreObjeto = QLatin1String(d.objeto);
    connect(chk(), &QCheckBox::toggled, this, [this](bool marcada) {
        // The box set from the stored mark at load: the load has locked the quota already.
        if (booCargando()) return;
        trappedVoid(QStringLiteral("chk_click"), [&] { m_cuota.Marcar(marcada); });
    });
}

QCheckBox* PaginaRegimenGeneral::chk() const {
    return control<QCheckBox>(QStringLiteral("chk"), 0);
}

void PaginaRegimenGeneral::loadPage() {
    const QString o = QLatin1String(m_d.objeto);
    const QString campo = QStringLiteral("ACT_RG_MANUAL");
    GestorObjetos& objetos = *varGlobal().objGestorObjetos;
    DataObject& objeto = *workingSet()->object(o);
    // Any mark other than "" and "N" is a quota typed by hand; the box shows
    // only "S" ticked, so such a mark is read as "S" and stays manual when
    // the box goes back to memory.
    const QString marca = trimBlanks(objetos.vntValor(o, campo, objeto).toText());
    if (!marca.isEmpty() && marca != QLatin1String("N") && marca != QLatin1String("S"))
        objetos.AsignarValor(o, campo, Value(QStringLiteral("S")), objeto);
    m_cuota.BloquearAlCargar();
    for (const char* c : m_d.bloqueados)
        Bloquear(o, QLatin1String(c));
}
