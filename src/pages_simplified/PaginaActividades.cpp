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

#include <QPushButton>

PaginaActividades::PaginaActividades(const QString& strNombrePantalla,
                                     std::span<const Diseno::FilaDiseno> filas, MarcoPagina marco,
                                     const PoliticaEpigrafe& politica,
                                     std::span<const FilaEpigrafe> filasEpigrafe, QWidget* parent)
    : PaginaDeclaracion(strNombrePantalla, filas, std::move(marco), parent), m_politica(politica),
      m_filasEpigrafe(filasEpigrafe) {
    pagina.strNombreObjeto = politica.strObjeto;
    ajustes.strMarcadorAyuda = QStringLiteral("ACT3");
    ajustes.strTituloBotones = QStringLiteral("cmd_click");
}

PaginaActividades::~PaginaActividades() = default;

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
    const FilaEpigrafe* f = filas().filaDeCaja(box);
    if (!f || !booCambios()) return true;
    const int fila = f->fila, foco = f->cajaFoco;
    switch (filas().alSalir(fila)) {
    case FilasEpigrafe::TrasSalida::Vetar:
        return false;
    case FilasEpigrafe::TrasSalida::RecalcularYElegir:
        despues([this, fila] { trappedVoid(QStringLiteral("cmdL_Click"), [&] { filas().alElegir(fila); }); });
        break;
    case FilasEpigrafe::TrasSalida::Recalcular:
        // After an epigraph the focus goes to the row's first box.
        if (foco >= 0) despues([this, foco] { enfocar(foco); });
        break;
    }
    return true;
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
    txt_LostFocus(caja);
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

ctlTextBox* PaginaActividades::cajaCampo(const QString& campo) const {
    const auto [objeto, nombre] = partes(campo);
    QWidget* c = nullptr;
    varGlobal().objGestorPantallas->booObtenerControl(const_cast<PaginaActividades*>(this),
                                                      strNombrePantalla(), objeto, nombre, c);
    return qobject_cast<ctlTextBox*>(c);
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
    const auto [objeto, nombre] = partes(campo);
    if (bloqueado)
        Bloquear(objeto, nombre);
    else
        Desbloquear(objeto, nombre);
}

void PaginaActividades::ponerAyuda(const QString& campo, const QString& ayuda) {
    if (ctlTextBox* c = cajaCampo(campo)) c->strToolTipText(ayuda);
}

void PaginaActividades::mostrarExtension(const FilaEpigrafe& f, bool visible) {
    if (f.botonExtension >= 0)
        control<QPushButton>(QStringLiteral("cmdL"), f.botonExtension)->setVisible(visible);
}

void PaginaActividades::habilitarBotones(const FilaEpigrafe& f, bool habilitados) {
    // The Detail button and, on the rows with modules, the season list.
    if (f.botonDetalle < 0) return;
    control<QPushButton>(QStringLiteral("Cmd"), f.botonDetalle)->setEnabled(habilitados);
    if (f.botonTemporada >= 0)
        control<QPushButton>(QStringLiteral("cmdL"), f.botonTemporada)->setEnabled(habilitados);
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
