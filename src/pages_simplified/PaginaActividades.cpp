#include "PaginaActividades.h"

#include "components/GestorIVA.h"
#include "components/GestorMensajes.h"
#include "components/GestorPantallas.h"
#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QLineEdit>
#include <QPushButton>
#include <utility>

PaginaActividades::PaginaActividades(const QString& strNombrePantalla,
                                     std::span<const Diseno::FilaDiseno> filas, MarcoPagina marco,
                                     const PoliticaEpigrafe& politica,
                                     std::span<const FilaEpigrafe> filasEpigrafe, QWidget* parent)
    : PaginaDeclaracion(strNombrePantalla, filas, std::move(marco), parent), m_politica(politica),
      m_filasEpigrafe(filasEpigrafe) {
    pagina.strNombreObjeto = politica.strObjeto;
    ajustes.strMarcadorAyuda = QStringLiteral("ACT3");
    ajustes.strTituloCarga = QStringLiteral("Load");
    ajustes.strTituloBotones = QStringLiteral("cmd_click");
    ajustes.strTituloGuardar = QStringLiteral("booGuardadoCorrectamente");
    // Built once per editor: every load locks and decides each row's boxes and buttons again.
    pagina.booReutilizable = true;
    // Only the user's own edits are noted: a code the page writes itself (a
    // pick shown, a refused code emptied) sends the focus nowhere.
    for (const FilaEpigrafe& f : filasEpigrafe)
        connect(txt(f.cajaCodigo)->txt(), &QLineEdit::textEdited, this,
                [this, caja = f.cajaCodigo] { anotarFoco(caja); });
}

void PaginaActividades::anotarFoco(int cajaCodigo) {
    if (!m_politica.booFocoTrasCodigo || booCargando()) return;
    for (const FilaEpigrafe& f : m_filasEpigrafe)
        if (f.cajaCodigo == cajaCodigo) m_intIndiceFoco = f.cajaFoco;
}

PaginaActividades::~PaginaActividades() = default;

void PaginaActividades::reopenPage() {
    // The rows take the year and the answers of the visit's return anew.
    m_filas.reset();
    m_intIndiceFoco = -1;
    m_intCajaRechazada = -1;
}

FilasEpigrafe& PaginaActividades::filas() {
    if (!m_filas) {
        VarGlobal& g = varGlobal();
        const CollectionPtr errores = g.colListas->object<Collection>(QStringLiteral("ERRORES"));
        const Value* k71 = errores ? errores->find(QStringLiteral("K_71")) : nullptr;
        const CollectionPtr item = k71 ? k71->as<Collection>() : nullptr;
        FilasEpigrafe::Textos textos{
            item ? textFor(strIdioma, item->text(QStringLiteral("DES_CAS")),
                           item->text(QStringLiteral("DES_EUS")))
                 : QString(),
            g.objGestorMensajes->strTextoMensaje(QStringLiteral("PAN"), 42, strIdioma)};
        m_filas = std::make_unique<FilasEpigrafe>(
            m_politica, m_filasEpigrafe, vista(), *g.objGestorIVA, strIdioma,
            valor(QStringLiteral("DECLARACION"), QStringLiteral("EJERCICIO")), textos);
    }
    return *m_filas;
}

bool PaginaActividades::beforeLeave(int box) {
    PaginaDeclaracion::beforeLeave(box);
    if (!booCambios()) return true;
    const FilaEpigrafe* f = filas().filaDeCaja(box);
    if (!f) return true;
    const int fila = f->fila;
    switch (filas().alSalir(fila)) {
    case FilasEpigrafe::TrasSalida::Vetar:
        return false;
    case FilasEpigrafe::TrasSalida::RecalcularYElegir:
        // Refused: the focus comes back to this box at the end of the step,
        // so keys typed ahead land here and not in the next row.
        if (m_politica.booFocoTrasCodigo) m_intCajaRechazada = box;
        // One list at a time: a refusal while one is pending or open asks for none.
        if (booRechazoPendiente()) break;
        listaTrasRechazo(txt(box), [this, fila] {
            trappedVoid(m_politica.titulos.lista, [&] { filas().alElegir(fila, true); });
        });
        break;
    case FilasEpigrafe::TrasSalida::Recalcular:
        break;
    }
    return true;
}

void PaginaActividades::afterLeave(int) {
    // A code the user changed sends the focus on, after the transfer, which
    // opened the boxes of the code, and before the next key is read, which
    // then lands there; a refused code keeps it in its own box. A pick list
    // the treatment put off comes after this.
    const int foco = std::exchange(m_intIndiceFoco, -1);
    const int rechazada = std::exchange(m_intCajaRechazada, -1);
    if (rechazada >= 0)
        enfocar(rechazada);
    else if (foco >= 0)
        enfocar(foco);
}

void PaginaActividades::panMemExtra() {
    filas().trasPanMem();
}

void PaginaActividades::beforeMemPan() {
    filas().antesDeMemPan();
}

void PaginaActividades::afterMemPan() {
    filas().trasMemPan();
}

void PaginaActividades::escribirCodigo(int caja, const QString& texto) {
    ctlTextBox* c = txt(caja);
    c->strValorGotFocus = c->Text();
    c->Text(texto);
    DataScreen::marcarCambios(true);
    anotarFoco(caja);
    txt_LostFocus(caja);
}

void PaginaActividades::AnchoDescripciones() {
    if (m_politica.strCampoDescripcion.isEmpty()) return;
    const QStringList textos = filas().textosDescripcion();
    for (const FilaEpigrafe& f : m_filasEpigrafe)
        if (ctlTextBox* c = cajaCampo(m_politica.strCampoDescripcion.arg(f.fila))) c->AnchoParaTextos(textos);
}

QString PaginaActividades::valor(const QString& objeto, const QString& campo) const {
    if (!colDatos || !colDatos->hasObject(objeto)) return QString();
    return trimBlanks(
        varGlobal().objGestorObjetos->vntValor(objeto, campo, *colDatos->object(objeto)).toText());
}

// ---------------------------------------------------------------- what the rows see

DataSet& PaginaActividades::datos() {
    return *colDatos;
}

std::pair<QString, QString> PaginaActividades::partes(const QString& campo) const {
    const int punto = campo.indexOf(QLatin1Char('.'));
    if (punto < 0) return {m_politica.strObjeto, campo};
    return {campo.left(punto), campo.mid(punto + 1)};
}

const PaginaActividades::Caja& PaginaActividades::caja(const QString& campo) const {
    auto it = m_cajas.constFind(campo);
    if (it != m_cajas.constEnd()) return *it;
    const auto [objeto, nombre] = partes(campo);
    GestorPantallas& pantallas = *varGlobal().objGestorPantallas;
    QWidget* c = nullptr;
    Caja caja;
    if (pantallas.booObtenerControl(const_cast<PaginaActividades*>(this), strNombrePantalla(), objeto, nombre,
                                    c)) {
        caja.caja = qobject_cast<ctlTextBox*>(c);
        caja.sola = pantallas.colPantallas(strNombrePantalla())
                        ->intControles(pantallas.strClaveControl(objeto, nombre)) == 1;
    }
    return *m_cajas.insert(campo, caja);
}

ctlTextBox* PaginaActividades::cajaCampo(const QString& campo) const {
    return caja(campo).caja;
}

QPushButton* PaginaActividades::boton(const QString& grupo, int indice) const {
    const QString nombre = GrupoControles::strNombre(grupo, indice);
    auto it = m_botones.constFind(nombre);
    if (it != m_botones.constEnd() && *it) return *it;
    QPushButton* b = control<QPushButton>(grupo, indice);
    m_botones.insert(nombre, b);
    return b;
}

QString PaginaActividades::texto(const QString& campo) const {
    ctlTextBox* c = cajaCampo(campo);
    return c ? c->Text() : QString();
}

QString PaginaActividades::textoAlEntrar(const QString& campo) const {
    ctlTextBox* c = cajaCampo(campo);
    return c ? trimBlanks(c->strValorGotFocus) : QString();
}

void PaginaActividades::ponerTexto(const QString& campo, const QString& texto) {
    if (ctlTextBox* c = cajaCampo(campo)) c->Text(texto);
}

void PaginaActividades::bloquear(const QString& campo, bool bloqueado) {
    // Most boxes stay as they were from one memory to screen to the next.
    const Caja& c = caja(campo);
    if (c.sola && c.caja && c.caja->booComoBloqueado(bloqueado)) return;
    const auto [objeto, nombre] = partes(campo);
    if (bloqueado)
        Bloquear(objeto, nombre);
    else
        Desbloquear(objeto, nombre);
}

void PaginaActividades::ponerAyuda(const QString& campo, const QString& ayuda) {
    ctlTextBox* c = cajaCampo(campo);
    if (c && c->txt()->toolTip() != ayuda) c->strToolTipText(ayuda);
}

void PaginaActividades::mostrarExtension(const FilaEpigrafe& f, bool visible) {
    if (f.botonExtension >= 0) boton(QStringLiteral("cmdL"), f.botonExtension)->setVisible(visible);
}

void PaginaActividades::habilitarBotones(const FilaEpigrafe& f, bool habilitados) {
    // The Detail button and, on the rows with modules, the season list.
    if (f.botonDetalle < 0) return;
    boton(QStringLiteral("Cmd"), f.botonDetalle)->setEnabled(habilitados);
    if (f.botonTemporada >= 0) boton(QStringLiteral("cmdL"), f.botonTemporada)->setEnabled(habilitados);
}

void PaginaActividades::enfocar(int cajaTxt) {
    // A locked box passes the focus on to the next one that takes it.
    txt(cajaTxt)->SetFocus();
}

bool PaginaActividades::booElegir(const Collection& lista, const QString& strTitulo, QString& strCodigo,
                                  QString& strDescripcion) {
    return varGlobal().objGestorPantallas->booSeleccionarDeLista(lista, strIdioma, strCodigo, strDescripcion,
                                                                 strTitulo, 0, 0, true, QString(), QString());
}

void PaginaActividades::avisar(const QString& strTexto) {
    prompts().message(strTexto, Msg::Information, windowTitle());
}

void PaginaActividades::recalcular() {
    PAN_MEM();
    MEM_PAN();
}
