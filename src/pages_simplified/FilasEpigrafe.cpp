#include "FilasEpigrafe.h"

#include "components/GestorIVA.h"
#include "core/Currency.h"
#include "core/ErrorTrap.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <utility>
#include <vector>

namespace {
const char* const kIndice = "IND_CORR_%1";

QString modulo(int m, int fila) {
    return QStringLiteral("MODULO_%1_%2").arg(m).arg(fila);
}
} // namespace

const PoliticaEpigrafe PoliticaEpigrafe::kModelo310{
    .strObjeto = QStringLiteral("DEC_310"),
    .strTablaModulos = QStringLiteral("EPIG_310"),
    .intModulos = 6,
    .strTipoLista = QStringLiteral("SNANE"),
    .strTipoComision = QStringLiteral("SNAE"),
    .booTrimestral = true,
    .especiales = {QStringLiteral("45300"), QStringLiteral("69190"), QStringLiteral("72200")},
    .strCodigoFijo = QStringLiteral("68320"),
    .vaciados = {QStringLiteral("IND_CORR_%1"), QStringLiteral("PORCEN_EPI_%1"),
                 QStringLiteral("INGR_EPI_%1")},
    .vaciadosComision = {QStringLiteral("IMP_TRIM_COM"), QStringLiteral("PORCEN_EPI_%1"),
                         QStringLiteral("INGR_EPI_%1")},
    .abiertosConModulos = {},
    .abiertosComision = {QStringLiteral("IMP_TRIM_COM")},
    .booFocoTrasCodigo = true,
    .titulos = {QStringLiteral("TratamientoEpigrafe"), QStringLiteral("DeshabilitarModulo"),
                QStringLiteral("Vaciar datos epígrafe pantalla"), QStringLiteral("strExtensiónElegida"),
                QStringLiteral("Poner ToolTipText"), QStringLiteral("Actualizar Epigrafe"),
                QStringLiteral("cmdL_Click")},
};

const PoliticaEpigrafe PoliticaEpigrafe::kModelo391{
    .strObjeto = QStringLiteral("DEC_391"),
    .strTablaModulos = QStringLiteral("EPIG_391"),
    .intModulos = 7,
    .strTipoLista = QStringLiteral("SNA"),
    .strTipoComision = QString(),
    .booTrimestral = false,
    .especiales = {QStringLiteral("45300"), QStringLiteral("69190"), QStringLiteral("72200")},
    .strCodigoFijo = QStringLiteral("68320"),
    .vaciados = {QStringLiteral("IND_CORR_%1"), QStringLiteral("CUOTA_DEVENG_RS_%1"),
                 QStringLiteral("USU_CTA_SOP_RS_%1"), QStringLiteral("CAL_CTA_SOP_RS_%1"),
                 QStringLiteral("CUOTA_SOPORT_RS_%1"), QStringLiteral("RESULTADO_%1"),
                 QStringLiteral("USU_CTA_MIN_RS_%1"), QStringLiteral("CAL_CTA_MIN_RS_%1"),
                 QStringLiteral("CUOTA_MINIMA_%1"), QStringLiteral("PORCENT_CUOTA_MIN_%1"),
                 QStringLiteral("CUOTA_DERIV_REG_SIMP_%1")},
    .vaciadosComision = {},
    .abiertosConModulos = {QStringLiteral("USU_CTA_SOP_RS_%1"), QStringLiteral("USU_CTA_MIN_RS_%1")},
    .abiertosComision = {},
    .booFocoTrasCodigo = true,
    .titulos = {QStringLiteral("TratamientoEpigrafe"), QStringLiteral("DeshabilitarModulo"),
                QStringLiteral("Vaciar datos epígrafe pantalla"), QStringLiteral("strExtensiónElegida"),
                QStringLiteral("Poner ToolTipText"), QStringLiteral("Actualizar epígrafe"),
                QStringLiteral("cmdL_Click")},
};

// The agricultural rows: the code and its extension in the code field of
// model 310, the description box bound to the return's ACTIVIDAD_n, no
// modules. Model 310 checks a typed code against the pick list's type,
// completes "91100" with an extension and empties the row on a change;
// model 391 checks against "EG" with the section digit in front, leaves a
// refused code as typed, offers the list less six codes and stores nothing
// itself (the code box's leave step carries the code).
const PoliticaEpigrafe PoliticaEpigrafe::kAgricola310{
    .strObjeto = QStringLiteral("DEC_310"),
    .strTipoLista = QStringLiteral("SA"),
    .especiales = {QStringLiteral("91100")},
    .vaciados = {QStringLiteral("DECLARACION.ACTIVIDAD_%1"), QStringLiteral("INGR_TRIM_%1"),
                 QStringLiteral("IND_CUOTA_%1"), QStringLiteral("PORCEN_ACT_%1"),
                 QStringLiteral("INGR_ACT_%1")},
    .strCampoCodigo = QStringLiteral("EPI_ACT_%1"),
    .strCampoExtension = QStringLiteral("ACT_EXT_%1"),
    .strCampoSeccion = QString(),
    .strCampoEpigrafe = QString(),
    .strCampoDescripcion = QStringLiteral("DECLARACION.ACTIVIDAD_%1"),
    .booCodigoConExtension = true,
    .booVetarSinExtension = false,
    .booExtensionEnMemPan = false,
    .titulos = {QStringLiteral("Tratamiento Epígrafe"), QString(),
                QStringLiteral("Vaciar datos epígrafe pantalla"), QStringLiteral("strExtensiónElegida"),
                QString(), QString(), QStringLiteral("cmd_click")},
};

const PoliticaEpigrafe PoliticaEpigrafe::kAgricola391{
    .strObjeto = QStringLiteral("DEC_391"),
    .strTipoLista = QStringLiteral("SA"),
    .strCampoCodigo = QStringLiteral("EPI_ACT_%1"),
    .strCampoExtension = QString(),
    .strCampoSeccion = QString(),
    .strCampoEpigrafe = QString(),
    .strCampoDescripcion = QStringLiteral("DECLARACION.ACTIVIDAD_%1"),
    .strTipoValidacion = QStringLiteral("EG"),
    .strPrefijoValidacion = QStringLiteral("1"),
    .excluidos = {QStringLiteral("06910"), QStringLiteral("06920"), QStringLiteral("06930"),
                  QStringLiteral("06940"), QStringLiteral("02210"), QStringLiteral("02410")},
    .booGuardarEpigrafe = false,
    .booVaciarRechazado = false,
    .titulos = {{}, {}, {}, {}, {}, {}, QStringLiteral("cmdL_Click")},
};

// Model 310: activities 1 to 5 in columns, the commission activity apart.
const FilaEpigrafe kFilas310[6] = {
    {.fila = 1,
     .cajaCodigo = 0,
     .botonLista = 0,
     .botonExtension = 6,
     .botonDetalle = 3,
     .cajaFoco = 1,
     .botonTemporada = 11},
    {.fila = 2,
     .cajaCodigo = 19,
     .botonLista = 1,
     .botonExtension = 7,
     .botonDetalle = 4,
     .cajaFoco = 10,
     .botonTemporada = 12},
    {.fila = 3,
     .cajaCodigo = 29,
     .botonLista = 2,
     .botonExtension = 8,
     .botonDetalle = 5,
     .cajaFoco = 20,
     .botonTemporada = 13},
    {.fila = 4,
     .cajaCodigo = 39,
     .botonLista = 3,
     .botonExtension = 9,
     .botonDetalle = 6,
     .cajaFoco = 30,
     .botonTemporada = 14},
    {.fila = 5,
     .cajaCodigo = 49,
     .botonLista = 4,
     .botonExtension = 10,
     .botonDetalle = 7,
     .cajaFoco = 40,
     .botonTemporada = 15},
    {.fila = 6,
     .cajaCodigo = 50,
     .botonLista = 5,
     .botonExtension = -1,
     .botonDetalle = 8,
     .cajaFoco = 51,
     .booComision = true},
};

// Model 391: five activities; module m of activity i is txt(5m + i - 1).
const FilaEpigrafe kFilas391[5] = {
    {.fila = 1,
     .cajaCodigo = 0,
     .botonLista = 0,
     .botonExtension = 5,
     .botonDetalle = 2,
     .cajaFoco = 5,
     .botonTemporada = 10},
    {.fila = 2,
     .cajaCodigo = 1,
     .botonLista = 1,
     .botonExtension = 6,
     .botonDetalle = 3,
     .cajaFoco = 6,
     .botonTemporada = 11},
    {.fila = 3,
     .cajaCodigo = 2,
     .botonLista = 2,
     .botonExtension = 7,
     .botonDetalle = 4,
     .cajaFoco = 7,
     .botonTemporada = 12},
    {.fila = 4,
     .cajaCodigo = 3,
     .botonLista = 3,
     .botonExtension = 8,
     .botonDetalle = 5,
     .cajaFoco = 8,
     .botonTemporada = 13},
    {.fila = 5,
     .cajaCodigo = 4,
     .botonLista = 4,
     .botonExtension = 9,
     .botonDetalle = 6,
     .cajaFoco = 9,
     .botonTemporada = 14},
};

// The agricultural pages: code boxes txt(15..17) on model 310 and txt(18..20)
// on model 391; the focus goes on to the row's income box.
const FilaEpigrafe kFilasAgricolas310[3] = {
    {.fila = 1, .cajaCodigo = 15, .botonLista = 0, .cajaFoco = 1},
    {.fila = 2, .cajaCodigo = 16, .botonLista = 1, .cajaFoco = 5},
    {.fila = 3, .cajaCodigo = 17, .botonLista = 2, .cajaFoco = 10},
};
const FilaEpigrafe kFilasAgricolas391[3] = {
    {.fila = 1, .cajaCodigo = 18, .botonLista = 0, .cajaFoco = 3},
    {.fila = 2, .cajaCodigo = 19, .botonLista = 1, .cajaFoco = 4},
    {.fila = 3, .cajaCodigo = 20, .botonLista = 2, .cajaFoco = 5},
};

FilasEpigrafe::FilasEpigrafe(const PoliticaEpigrafe& politica, std::span<const FilaEpigrafe> filas,
                             VistaEpigrafes& vista, const GestorIVA& iva, QString strIdioma,
                             QString strEjercicio, Textos textos)
    : m_politica(politica), m_filas(filas), m_vista(vista), m_iva(iva), m_strIdioma(std::move(strIdioma)),
      m_strEjercicio(std::move(strEjercicio)), m_textos(std::move(textos)) {}

const FilaEpigrafe* FilasEpigrafe::filaDeCaja(int cajaTxt) const {
    for (const FilaEpigrafe& f : m_filas)
        if (f.cajaCodigo == cajaTxt) return &f;
    return nullptr;
}

const FilaEpigrafe& FilasEpigrafe::fila(int fila) const {
    for (const FilaEpigrafe& f : m_filas)
        if (f.fila == fila) return f;
    throw RuntimeError(QStringLiteral("La fila de epígrafe %1 no existe").arg(fila), 9);
}

QString FilasEpigrafe::campo(const char* patron, const FilaEpigrafe& f) const {
    return campo(QLatin1String(patron), f);
}

QString FilasEpigrafe::campo(const QString& patron, const FilaEpigrafe& f) const {
    return patron.contains(QLatin1String("%1")) ? patron.arg(f.fila) : patron;
}

// A field the model does not keep ("") reads as empty and is not written.
QString FilasEpigrafe::valor(const QString& campo) const {
    if (campo.isEmpty()) return QString();
    DataObjectPtr o = m_vista.datos().object(m_politica.strObjeto);
    return trimBlanks(o->field(campo).toText());
}

void FilasEpigrafe::poner(const QString& campo, const QString& valor) {
    if (campo.isEmpty()) return;
    m_vista.datos().object(m_politica.strObjeto)->setField(campo, Value(valor));
}

bool FilasEpigrafe::booEspecial(const QString& codigo) const {
    return m_politica.especiales.contains(codigo);
}

QString FilasEpigrafe::tipoLista(const FilaEpigrafe& f) const {
    return f.booComision ? m_politica.strTipoComision : m_politica.strTipoLista;
}

bool FilasEpigrafe::booValido(const FilaEpigrafe& f, const QString& codigo, QString& descripcion) const {
    // An empty code belongs to no list, whatever goes in front of it.
    if (codigo.isEmpty()) return false;
    const QString tipo =
        m_politica.strTipoValidacion.isEmpty() || f.booComision ? tipoLista(f) : m_politica.strTipoValidacion;
    return m_iva.booValidarEpigrafe(tipo, m_politica.strPrefijoValidacion + codigo, descripcion, m_strIdioma);
}

// ---------------------------------------------------------------- the rows' steps

template <class F> void FilasEpigrafe::paso(const QString& titulo, F&& cuerpo) {
    if (titulo.isEmpty())
        std::forward<F>(cuerpo)();
    else
        trappedVoid(titulo, std::forward<F>(cuerpo));
}

FilasEpigrafe::Resultado FilasEpigrafe::tratamiento(const FilaEpigrafe& f, bool booDesdeLista) {
    Resultado r;
    // A treatment that failed vetoes the recalculation that would follow it.
    if (m_politica.titulos.tratamiento.isEmpty()) return tratar(f, booDesdeLista);
    if (!trappedVoid(m_politica.titulos.tratamiento, [&] { r = tratar(f, booDesdeLista); }))
        r = {true, false};
    return r;
}

QString FilasEpigrafe::extensionElegida(const QString& codigo) {
    QString extension;
    paso(m_politica.titulos.extension, [&] { extension = elegirExtension(codigo); });
    return extension;
}

void FilasEpigrafe::actualizar(const FilaEpigrafe& f, const QString& codigo, const QString& extension,
                               const QString& descripcion, bool booDesdeLista) {
    paso(m_politica.titulos.actualizar,
         [&] { actualizarEpigrafe(f, codigo, extension, descripcion, booDesdeLista); });
}

void FilasEpigrafe::vaciar(const FilaEpigrafe& f) {
    paso(m_politica.titulos.vaciar, [&] { vaciarFila(f); });
}

// ---------------------------------------------------------------- taking an epigraph

QStringList FilasEpigrafe::textosDescripcion() const {
    QStringList textos;
    if (m_politica.strCampoDescripcion.isEmpty()) return textos;
    // The lists a pick comes from, and the list a typed code is checked against.
    QStringList tipos{m_politica.strTipoLista};
    if (!m_politica.strTipoComision.isEmpty()) tipos << m_politica.strTipoComision;
    if (!m_politica.strTipoValidacion.isEmpty()) tipos << m_politica.strTipoValidacion;
    for (const QString& tipo : tipos) {
        CollectionPtr lista;
        if (!m_iva.booListaEpigrafes(tipo, lista, false, false) || !lista) continue;
        for (int i = 1; i <= lista->count(); ++i) {
            const CollectionPtr item = lista->objectAt<Collection>(i);
            const QString codigo = trimBlanks(item->text(QStringLiteral("CODIGO")));
            if (tipo == m_politica.strTipoLista && m_politica.excluidos.contains(codigo)) continue;
            textos << textFor(m_strIdioma, item->text(QStringLiteral("DES_CAS")),
                              item->text(QStringLiteral("DES_EUS")));
            if (!booEspecial(codigo)) continue;
            const CollectionPtr extensiones = m_iva.ListaExtensiones(codigo);
            for (int e = 1; extensiones && e <= extensiones->count(); ++e)
                textos << m_iva.strDescripcionEpigrafe(
                    QLatin1Char('1') + codigo,
                    trimBlanks(extensiones->objectAt<Collection>(e)->text(QStringLiteral("CODIGO"))),
                    m_strIdioma);
        }
    }
    return textos;
}

FilasEpigrafe::TrasSalida FilasEpigrafe::alSalir(int intFila) {
    const Resultado r = tratamiento(fila(intFila), false);
    if (r.booVeto) return TrasSalida::Vetar;
    return r.booElegirOtra ? TrasSalida::RecalcularYElegir : TrasSalida::Recalcular;
}

void FilasEpigrafe::alElegir(int intFila, bool booTrasRechazo) {
    const FilaEpigrafe& f = fila(intFila);
    // A pick that the quarterly model refuses is told and the list comes
    // again, until an allowed epigraph is chosen or the list is declined.
    Resultado r;
    do
        r = tratamiento(f, true);
    while (r.booElegirOtra);
    if (f.cajaFoco >= 0 && (r.booElegida || !booTrasRechazo)) m_vista.enfocar(f.cajaFoco);
}

FilasEpigrafe::Resultado FilasEpigrafe::tratar(const FilaEpigrafe& f, bool booDesdeLista) {
    Resultado r;
    const QString campoCodigo = campo(m_politica.strCampoCodigo, f);
    QString codigo;
    QString anterior;
    QString descripcion;
    bool valido = false;
    if (booDesdeLista) {
        anterior = trimBlanks(m_vista.texto(campoCodigo));
        CollectionPtr lista;
        if (!m_iva.booListaEpigrafes(tipoLista(f), lista, false, false) || !lista) return r;
        for (const QString& excluido : m_politica.excluidos)
            if (lista->find(QStringLiteral("K_") + excluido)) lista->remove(QStringLiteral("K_") + excluido);
        const QString titulo =
            textFor(m_strIdioma, "Régimen Simplificado - Epígrafe", "Araubide erraztua - Epigrafea");
        if (!m_vista.booElegir(*lista, titulo, codigo, descripcion)) return r;
        codigo = trimBlanks(codigo);
        valido = true;
        r.booElegida = true;
    } else {
        anterior = trimBlanks(m_vista.textoAlEntrar(campoCodigo));
        codigo = trimBlanks(m_vista.texto(campoCodigo));
    }

    QString extension;
    bool sinCambio = codigo == anterior;
    if (booEspecial(codigo)) {
        const QString guardada = valor(campo(m_politica.strCampoExtension, f));
        // The same special code keeps its stored extension; one still
        // missing is asked for by memory to screen (once), or here again.
        const bool mismo = codigo == anterior && (m_politica.booExtensionEnMemPan || !guardada.isEmpty());
        if (mismo || m_vista.booCargando()) {
            extension = guardada;
        } else {
            extension = extensionElegida(codigo);
            if (extension.isEmpty() && m_politica.booVetarSinExtension) {
                // Declined: nothing is stored and the box shows the row's
                // epigraph again, so no later transfer takes the typed code.
                if (!booDesdeLista) {
                    m_vista.ponerTexto(campoCodigo, anterior);
                    m_vista.marcarCambios(false);
                }
                r.booVeto = true;
                return r;
            }
        }
        sinCambio = codigo == anterior && extension == guardada;
    } else if (!codigo.isEmpty() && codigo == m_politica.strCodigoFijo) {
        extension = QStringLiteral("1");
    }

    // A blank box of rows that store nothing themselves is not checked: the
    // empty code goes to memory through the leave step.
    if (!booDesdeLista && (m_politica.booGuardarEpigrafe || !codigo.isEmpty())) {
        valido = booValido(f, codigo, descripcion);
        if (!valido && m_politica.booVaciarRechazado) {
            limpiar(f);
            if (f.booComision && !codigo.isEmpty()) m_vista.avisar(m_textos.strRechazoComision);
        }
    }

    // Rows that store nothing themselves show the description of a typed
    // code that passes, and none for a blank one, so that the leave step
    // never carries one activity's description beside another's code.
    const QString campoDescripcion = campo(m_politica.strCampoDescripcion, f);
    if (!m_politica.booGuardarEpigrafe && !booDesdeLista && !campoDescripcion.isEmpty() &&
        (valido || codigo.isEmpty()))
        m_vista.ponerTexto(campoDescripcion, valido ? descripcion : QString());

    if (valido && m_politica.booTrimestral && !f.booComision) {
        bool rechazado = false;
        if (m_iva.ComprobarEpigrafeTrimestral(QLatin1Char('1') + codigo, rechazado) && rechazado) {
            // Refused like a code the list does not hold: the row is left
            // without an epigraph, never with the refused code beside the
            // previous epigraph's fields.
            valido = false;
            limpiar(f);
            m_vista.avisar(m_textos.strRechazoTrimestral);
        }
    }

    // Rows that store nothing themselves take only a pick, and always show
    // its code and description; a typed code is the leave step's.
    const bool tomar = m_politica.booGuardarEpigrafe ? !sinCambio : booDesdeLista;
    if (valido && tomar) actualizar(f, codigo, extension, descripcion, booDesdeLista);
    r.booElegirOtra = !codigo.isEmpty() && !valido;
    return r;
}

QString FilasEpigrafe::elegirExtension(const QString& codigo) {
    CollectionPtr lista = m_iva.ListaExtensiones(codigo);
    // A code without extensions in the table offers no empty list.
    if (!lista || lista->count() == 0) return QString();
    QString elegida;
    QString descripcion;
    const QString titulo =
        textFor(m_strIdioma, "Seleccionar la descripción de la actividad", "Jardueraren deskripzioa hautatu");
    if (!m_vista.booElegir(*lista, titulo, elegida, descripcion)) return QString();
    return trimBlanks(elegida);
}

void FilasEpigrafe::actualizarEpigrafe(const FilaEpigrafe& f, const QString& codigo, const QString& extension,
                                       const QString& descripcion, bool booDesdeLista) {
    const QString campoCodigo = campo(m_politica.strCampoCodigo, f);
    const QString campoDescripcion = campo(m_politica.strCampoDescripcion, f);
    if (!m_politica.booGuardarEpigrafe) {
        // Only a pick reaches here: the boxes show it, and the code box's
        // leave step, when the focus passes on, checks and carries it.
        m_vista.ponerTexto(campoDescripcion, descripcion);
        m_vista.ponerTexto(campoCodigo, codigo);
        m_vista.enfocar(f.cajaCodigo);
        return;
    }
    vaciar(f);
    if (!campoDescripcion.isEmpty())
        m_vista.ponerTexto(campoDescripcion, extension.isEmpty()
                                                 ? descripcion
                                                 : m_iva.strDescripcionEpigrafe(QLatin1Char('1') + codigo,
                                                                                extension, m_strIdioma));
    poner(campo(m_politica.strCampoEpigrafe, f), QLatin1Char('1') + codigo + extension);
    poner(campoCodigo, m_politica.booCodigoConExtension ? codigo + extension : codigo);
    poner(campo(m_politica.strCampoSeccion, f), QStringLiteral("1"));
    poner(campo(m_politica.strCampoExtension, f), extension);
    // The boxes show the new epigraph before screen to memory takes them.
    m_vista.ponerTexto(campoCodigo, codigo);
    if (!m_politica.booCodigoConExtension)
        m_vista.ponerTexto(campo(m_politica.strCampoExtension, f), extension);
    if (booDesdeLista) m_vista.recalcular();
}

void FilasEpigrafe::alExtension(int intFila) {
    const FilaEpigrafe& f = fila(intFila);
    const QString campoExtension = campo(m_politica.strCampoExtension, f);
    const QString codigo = trimBlanks(m_vista.texto(campo(m_politica.strCampoCodigo, f)));
    if (codigo.isEmpty() || campoExtension.isEmpty()) return;
    const QString actual = trimBlanks(m_vista.texto(campoExtension));
    const QString nueva = extensionElegida(codigo);
    if (!nueva.isEmpty() && nueva != actual) actualizar(f, codigo, nueva, QString(), true);
}

// ---------------------------------------------------------------- emptying a row

void FilasEpigrafe::vaciarFila(const FilaEpigrafe& f) {
    if (!f.booComision)
        for (int m = 1; m <= m_politica.intModulos; ++m)
            m_vista.ponerTexto(modulo(m, f.fila), QString());
    for (const QString& c : f.booComision ? m_politica.vaciadosComision : m_politica.vaciados)
        m_vista.ponerTexto(campo(c, f), QString());
    bloquearModulos(f);
}

void FilasEpigrafe::limpiar(const FilaEpigrafe& f) {
    const QString campoExtension = campo(m_politica.strCampoExtension, f);
    m_vista.ponerTexto(campo(m_politica.strCampoCodigo, f), QString());
    vaciar(f);
    for (const QString& c :
         {m_politica.strCampoEpigrafe, m_politica.strCampoCodigo, m_politica.strCampoSeccion})
        poner(campo(c, f), QString());
    // An extension kept inside the code field is not a box; its own field
    // keeps its last value, which goes back to memory only beside its code.
    if (!m_politica.booCodigoConExtension && !campoExtension.isEmpty()) {
        m_vista.ponerTexto(campoExtension, QString());
        poner(campoExtension, QString());
    }
    m_vista.mostrarExtension(f, false);
    m_vista.habilitarBotones(f, false);
}

// ---------------------------------------------------------------- module boxes

void FilasEpigrafe::bloquearModulos(const FilaEpigrafe& f) {
    if (f.booComision || m_politica.intModulos == 0) return;
    for (int m = 1; m <= m_politica.intModulos; ++m) {
        m_vista.bloquear(modulo(m, f.fila), true);
        m_vista.ponerAyuda(modulo(m, f.fila), QString());
    }
    m_vista.bloquear(campo(kIndice, f), true);
    for (const QString& c : m_politica.abiertosConModulos)
        m_vista.bloquear(campo(c, f), true);
}

void FilasEpigrafe::modulos(const FilaEpigrafe& f) {
    const QString codigo = valor(campo(m_politica.strCampoCodigo, f));
    const QString extension = valor(campo(m_politica.strCampoExtension, f));
    m_vista.mostrarExtension(f, !extension.isEmpty() && codigo != m_politica.strCodigoFijo);
    if (f.booComision) {
        for (const QString& c : m_politica.abiertosComision)
            m_vista.bloquear(campo(c, f), false);
        return;
    }
    // Every box is locked unless the epigraph's modules open it, so a module
    // that the new epigraph lacks never stays open from the previous one.
    // Each box is decided first and then set once: most boxes stay as they
    // were, and a box left as it was costs nothing.
    const QString epigrafe = QLatin1Char('1') + codigo + extension;
    std::vector<bool> abiertos(static_cast<std::size_t>(m_politica.intModulos) + 1, false);
    std::vector<QString> ayudas(abiertos.size());
    bool indiceAbierto = false; // the last module found decides
    bool alguno = false;
    for (int m = 1; m <= m_politica.intModulos; ++m) {
        bool sinModulo = true;
        bool indice = false;
        QString codigoModulo;
        if (!m_iva.booModuloEpigrafe(epigrafe, m, sinModulo, indice, m_politica.strTablaModulos,
                                     m_strEjercicio, codigoModulo))
            continue;
        paso(m_politica.titulos.ayuda, [&] {
            ayudas[static_cast<std::size_t>(m)] = m_iva.strDescripcionModulo(codigoModulo, m_strIdioma);
        });
        abiertos[static_cast<std::size_t>(m)] = !sinModulo;
        indiceAbierto = indice;
        alguno = true;
    }
    for (int m = 1; m <= m_politica.intModulos; ++m) {
        m_vista.bloquear(modulo(m, f.fila), !abiertos[static_cast<std::size_t>(m)]);
        paso(m_politica.titulos.ayuda,
             [&] { m_vista.ponerAyuda(modulo(m, f.fila), ayudas[static_cast<std::size_t>(m)]); });
    }
    m_vista.bloquear(campo(kIndice, f), !indiceAbierto);
    for (const QString& c : m_politica.abiertosConModulos)
        m_vista.bloquear(campo(c, f), !alguno);
}

void FilasEpigrafe::antesDeMemPan() {
    // Rows without modules have no module boxes, buttons or extension
    // buttons to decide, and ask for a missing extension on leaving the box.
    if (m_politica.intModulos == 0) return;
    for (const FilaEpigrafe& f : m_filas) {
        const QString codigo = valor(campo(m_politica.strCampoCodigo, f));
        if (codigo.isEmpty()) {
            m_vista.habilitarBotones(f, false);
            m_vista.mostrarExtension(f, false);
            bloquearModulos(f);
            if (f.booComision)
                for (const QString& c : m_politica.abiertosComision) {
                    // No amount without an epigraph.
                    m_vista.datos().object(m_politica.strObjeto)->setField(campo(c, f), Value(Currency()));
                    m_vista.bloquear(campo(c, f), true);
                }
            continue;
        }
        QString extension = valor(campo(m_politica.strCampoExtension, f));
        if (!m_vista.booCargando() && extension.isEmpty()) {
            bool completar = false;
            if (booEspecial(codigo) && m_extensionPreguntada.insert(f.fila).second) {
                extension = extensionElegida(codigo);
                completar = !extension.isEmpty();
            } else if (codigo == m_politica.strCodigoFijo) {
                extension = QStringLiteral("0");
                completar = true;
            }
            if (completar) {
                poner(campo(m_politica.strCampoExtension, f), extension);
                poner(campo(m_politica.strCampoEpigrafe, f), QLatin1Char('1') + codigo + extension);
            }
        }
        paso(m_politica.titulos.modulos, [&] { modulos(f); });
        m_vista.habilitarBotones(f, true);
    }
}

// ---------------------------------------------------------------- code with its extension

void FilasEpigrafe::trasPanMem() {
    if (!m_politica.booCodigoConExtension) return;
    for (const FilaEpigrafe& f : m_filas) {
        const QString codigo = trimBlanks(m_vista.texto(campo(m_politica.strCampoCodigo, f)));
        // Only a special code carries the extension stored beside it.
        const QString extension =
            booEspecial(codigo) ? valor(campo(m_politica.strCampoExtension, f)) : QString();
        poner(campo(m_politica.strCampoCodigo, f), codigo + extension);
        // A code without extension (or none) leaves no extension behind.
        if (!booEspecial(codigo)) poner(campo(m_politica.strCampoExtension, f), QString());
    }
}

void FilasEpigrafe::trasMemPan() {
    if (!m_politica.booCodigoConExtension) return;
    for (const FilaEpigrafe& f : m_filas) {
        const QString campoCodigo = campo(m_politica.strCampoCodigo, f);
        QString codigo = valor(campoCodigo);
        const QString extension = valor(campo(m_politica.strCampoExtension, f));
        if (!extension.isEmpty() && codigo.endsWith(extension) &&
            booEspecial(codigo.left(codigo.size() - extension.size())))
            codigo.chop(extension.size());
        if (trimBlanks(m_vista.texto(campoCodigo)) != codigo) m_vista.ponerTexto(campoCodigo, codigo);
    }
}
