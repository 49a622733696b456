#include "AyudantePagina.h"

#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <vector>

void AyudantePagina::Bloquear(const QString& objeto, const QString& campo, bool ajustar) {
    m_pagina.Bloquear(objeto, campo, ajustar);
}

void AyudantePagina::Desbloquear(const QString& objeto, const QString& campo) {
    m_pagina.Desbloquear(objeto, campo);
}

ctlTextBox* AyudantePagina::caja(const QString& objeto, const QString& campo) {
    return m_pagina.caja(objeto, campo);
}

QString AyudantePagina::texto(const QString& objeto, const QString& campo) const {
    const Value v = varGlobal().objGestorObjetos->vntValor(objeto, campo, *m_pagina.colDatos->object(objeto));
    return trimBlanks(v.toText());
}

Currency AyudantePagina::importe(const QString& objeto, const QString& campo) const {
    return varGlobal()
        .objGestorObjetos->vntValor(objeto, campo, *m_pagina.colDatos->object(objeto))
        .toCurrency();
}

void AyudantePagina::marcarCambios() {
    m_pagina.marcarCambios(true);
}

void AyudantePagina::salirDe(const QString& objeto, const QString& campo) {
    const int i = m_pagina.intIndice(objeto, campo);
    if (i >= 0) m_pagina.txt_LostFocus(i);
}

// ---------------------------------------------------------------- manual quotas

void CuotasManuales::BloquearAlCargar() {
    const QString marca = texto(m_campos.strObjetoMarca, m_campos.strCampoMarca);
    if (!marca.isEmpty() && marca != QLatin1String("N")) return;
    for (const QString& c : m_campos.cuotas)
        Bloquear(strObjeto(), c);
}

void CuotasManuales::Marcar(bool marcada) {
    if (marcada) {
        for (const QString& c : m_campos.cuotas)
            Desbloquear(strObjeto(), c);
        return;
    }
    for (const QString& c : m_campos.cuotas)
        Bloquear(strObjeto(), c);
    marcarCambios();
    // The quotas are computed again from their bases at once; the focus ends in the first base.
    if (!m_campos.basesRecalculo.isEmpty()) salirDe(strObjeto(), m_campos.basesRecalculo.first());
    if (ctlTextBox* c = caja(strObjeto(), m_campos.basesRecalculo.value(m_campos.basesRecalculo.size() - 1)))
        c->Enfocar();
}

// ---------------------------------------------------------------- result page

void ResultadoPagina::setCasilla(QCheckBox* casilla) {
    m_casilla = casilla;
    if (!casilla) return;
    QObject::connect(casilla, &QCheckBox::toggled, &m_pagina, [this](bool marcada) {
        trappedVoid(QStringLiteral("chkAuto_click"), [&] { Marcar(marcada); });
    });
}

void ResultadoPagina::Actualizar() {
    const QString& o = m_campos.strObjeto;
    Currency resultado;
    // A result that cannot be read counts as zero.
    trappedVoid(QStringLiteral("Actualizar pantalla"), [&] { resultado = importe(o, m_campos.resultado); });
    if (resultado > Currency()) {
        for (const QString& c : m_campos.soloConIngreso)
            Desbloquear(o, c);
        if (m_casilla) {
            m_casilla->setEnabled(true);
            if (m_casilla->isChecked()) Desbloquear(o, m_campos.ingresadoAnterior);
        }
    } else if (resultado < Currency()) {
        if (m_casilla) m_casilla->setEnabled(true);
        for (const QString& c : m_campos.soloConIngreso)
            Bloquear(o, c);
        Bloquear(o, m_campos.ingresadoAnterior, true);
    } else if (m_casilla) {
        m_casilla->setChecked(false); // runs Marcar when it was ticked
        m_casilla->setEnabled(false);
    }
}

void ResultadoPagina::Marcar(bool marcada) {
    const QString& o = m_campos.strObjeto;
    Currency ingresar;
    trappedVoid(QStringLiteral("chkAuto_click"), [&] { ingresar = importe(o, m_campos.ingresar); });
    if (marcada && !ingresar.isZero()) {
        Desbloquear(o, m_campos.ingresadoAnterior);
        return;
    }
    // Emptying a box is an edit: the empty values reach memory with the next transfer.
    if (ctlTextBox* c = caja(o, m_campos.ingresadoAnterior)) c->Text(QString());
    Bloquear(o, m_campos.ingresadoAnterior);
    if (ctlTextBox* c = caja(o, m_campos.resultadoComplementaria)) c->Text(QString());
}

// ---------------------------------------------------------------- layout

Diseno::Controles ConstruirPagina(QWidget* pagina, std::span<const Diseno::FilaDiseno> propias,
                                  bool booLineaAyuda) {
    using Diseno::celda;
    using Diseno::Tipo;
    std::vector<Diseno::FilaDiseno> filas = {
        {"pnlRetenedor", -1, Tipo::Panel, nullptr, celda(0, 0)},
        {"Lbl", 1, Tipo::Etiqueta, "pnlRetenedor", celda(0, 0)},
        {"LblDat", 1, Tipo::Etiqueta, "pnlRetenedor", celda(0, 1)},
        {"Lbl", 2, Tipo::Etiqueta, "pnlRetenedor", celda(0, 2)},
        {"LblDat", 2, Tipo::Etiqueta, "pnlRetenedor", celda(0, 3, 1, 3, 4800)},
        {"Lbl", 3, Tipo::Etiqueta, "pnlRetenedor", celda(1, 0)},
        {"LblDat", 3, Tipo::Etiqueta, "pnlRetenedor", celda(1, 1, 1, 5)},
        {"Lbl", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 0)},
        {"LblDat", 4, Tipo::Etiqueta, "pnlRetenedor", celda(2, 1)},
        {"Lbl", 5, Tipo::Etiqueta, "pnlRetenedor", celda(2, 2)},
        {"LblDat", 5, Tipo::Etiqueta, "pnlRetenedor", celda(2, 3)},
        {"fra", 0, Tipo::Marco, nullptr, celda(1, 0)},
    };
    filas.insert(filas.end(), propias.begin(), propias.end());
    if (booLineaAyuda) filas.push_back({"LblInformativa", 0, Tipo::Etiqueta, nullptr, celda(5, 0)});
    filas.push_back({"pnlBotones", -1, Tipo::Panel, nullptr, celda(6, 0)});
    for (int i = 0; i <= 4; ++i)
        filas.push_back({"Cmd", i, Tipo::Boton, "pnlBotones", celda(0, i)});
    return Diseno::Construir(pagina, filas, {}, Diseno::Foco::PorFilas);
}
