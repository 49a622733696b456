/*
 * Draws the printer icon for the print button and prints the whole result of the list. The click
 * handler runs the host's BeforePrint hook and makes sure the result is fully read. It asks before
 * printing more than 500 records, then names the print job. ImprimirLista starts the printer and
 * builds print columns from the definition and the grid's column widths. It passes each record
 * through the BeforeShow hook into a ListPrint::Composer, and only after every row is composed
 * does it send the composed lines to the printer.
 */
#include "ctrlLista.h"
#include "ctrlListaComun.h"

#include "ListPrint.h"
#include "ListPrinter.h"
#include "ListTexts.h"
#include "ListView.h"
#include "clsControlLista.h"

#include "core/Prompts.h"

#include <QPainter>

using namespace ctrlListaComun;

// A printer, drawn, for desktops without an icon theme.
QIcon ctrlListaComun::iconoImpresora() {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 3, 14, 10)); // the sheet going in
    p.setBrush(QColor(150, 150, 150));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2); // the body
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 19, 16, 10)); // the printed sheet
    p.setPen(QPen(QColor(60, 60, 60), 1));
    for (int y : {22, 25})
        p.drawLine(QPointF(11, y), QPointF(21, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 160, 40));
    p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5); // the light
    return QIcon(pix);
}

// ---------------------------------------------------------------- printing

void ctrlLista::cmdImprimirLista_Click() {
    try {
        if (BeforePrint) BeforePrint();
    } catch (...) {
        MostrarError(QStringLiteral("cmdImprimirLista_Click"), describeException(std::current_exception()));
    }
    // Nothing is printed without a result, or when completarLectura reports that it could not
    // finish reading it. A failing BeforePrint hook above is reported but does not stop the print.
    if (!m_snapshot || !completarLectura()) return;
    if (m_snapshot->recordCount() > 500) {
        int respuesta = Msg::No;
        // A message box that throws counts as a refusal, so a large listing is never printed
        // without the user agreeing.
        try {
            respuesta =
                msgBox(ListTexts::load(119 + m_intDesplazamientoIdioma), Msg::YesNo, kTituloAplicacion);
        } catch (...) {
            return;
        }
        if (respuesta != Msg::Yes) return;
    }
    // The print job is named after the listing's title.
    QString documento = kTituloAplicacion;
    // Example: with a blank title and the subtitle "Ventas", the job is named "Ventas". With both
    // blank, it takes the application title.
    if (!booEnBlanco(m_strTituloImpresion))
        documento = m_strTituloImpresion;
    else if (!booEnBlanco(m_strSubTituloImpresion))
        documento = m_strSubTituloImpresion;
    try {
        ImprimirLista(documento);
    } catch (...) {
        MostrarError(QStringLiteral("cmdImprimirLista_Click"), describeException(std::current_exception()));
    }
}

// Prints every record of the result: the printer is made ready first, so a
// missing or failing one is reported before any work and nothing is said
// to have printed.
void ctrlLista::ImprimirLista(const QString& documento) {
    CursorEspera espera;
    // A printer set on the control is used when there is one; otherwise a new QtListPrinter serves
    // this call only.
    const std::shared_ptr<ListPrinter> impresora =
        m_impresora ? m_impresora : std::make_shared<QtListPrinter>();
    QString error;
    switch (impresora->begin(documento, m_lngTipoImpresion == 0, m_intTamanoFuenteImpresion, error)) {
    case ListPrinter::Inicio::Cancelado:
        return;
    case ListPrinter::Inicio::Fallo:
        MostrarError(QStringLiteral("cmdImprimirLista_Click"), error);
        return;
    case ListPrinter::Inicio::Listo:
        break;
    }

    std::vector<ListPrint::Columna> columnas;
    if (m_Definicion) {
        // Definition entries are counted from 1, so the k-th entry prints with the width and
        // alignment of grid column k. A column of zero width is still built but marked not
        // visible.
        int i = 0;
        for (const auto& entry : m_Definicion->entries()) {
            ++i;
            const auto d = entry->value.as<clsControlLista>();
            ListPrint::Columna c;
            c.etiqueta = d->strEtiqueta();
            c.origen = d->strOrigenDato();
            c.clase = booTipo(d->strOrigenDato());
            c.tipoDato = d->strTipoDato();
            c.maxLong = d->intMaxLong();
            c.visible = ColWidth(i) > 0;
            c.alineacion = ColAlignment(i);
            columnas.push_back(c);
        }
    }
    ListPrint::Titulos titulos;
    titulos.titulo = m_strTituloImpresion;
    titulos.subtitulo = m_strSubTituloImpresion;
    titulos.modelo = m_strTituloModelo;
    titulos.desplazamientoIdioma = m_intDesplazamientoIdioma;
    // An injected clock, when set, fixes the printed time.
    titulos.momento = m_reloj ? m_reloj() : QDateTime::currentDateTime();
    ListPrint::Composer listado(std::move(columnas), m_colTotalesImpresion, titulos);

    QString fallo;
    const QStringList& nombres = m_snapshot->fieldNames();
    // Each record becomes its own collection of field values keyed by field name. Its 1-based
    // record number is added under kClaveRegistro, so the hook and the composer see the record as
    // the grid does.
    for (int r = 0; r < m_snapshot->recordCount(); ++r) {
        auto fila = std::make_shared<Collection>();
        for (int f = 0; f < nombres.size(); ++f)
            fila->add(m_snapshot->value(r, f), nombres[f]);
        fila->add(Value(static_cast<std::int32_t>(r + 1)), kClaveRegistro);
        CollectionPtr mostrada = fila;
        try {
            if (BeforeShow) BeforeShow(mostrada);
        } catch (...) {
            // Only the first hook failure is kept; the row is still added as it stands.
            if (fallo.isEmpty()) fallo = describeException(std::current_exception());
        }
        listado.agregarFila(mostrada);
    }
    // One report for the whole printout, however many cells failed.
    if (fallo.isEmpty()) fallo = listado.error();
    // The composer's error is shown only when no hook failed.
    if (!fallo.isEmpty()) msgBox(fallo, Msg::Information, QStringLiteral("Cargar Grid"));

    // Lines reach the printer only after every row has been composed, so a row failure never stops
    // a print halfway.
    for (const ListPrint::Linea& l : listado.lineas())
        impresora->line(l.negrita, l.texto);
    if (!impresora->end(error)) MostrarError(QStringLiteral("cmdImprimirLista_Click"), error);
}
