#include "FilasEpigrafe.h"

#include "components/GestorIVA.h"
#include "core/Currency.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

namespace {
const char* const kCodigo = "EPI_COD_%1";
const char* const kSeccion = "EPI_SEC_%1";
const char* const kExtension = "EPIG_EXT_%1";
const char* const kEpigrafe = "EPIGRAFE_%1";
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
};

// Model 310: activities 1 to 5 in columns, the commission activity apart.
const FilaEpigrafe kFilas310[6] = {
    {.fila = 1, .cajaCodigo = 0, .botonLista = 0, .botonExtension = 6, .botonDetalle = 3, .cajaFoco = 1},
    {.fila = 2, .cajaCodigo = 19, .botonLista = 1, .botonExtension = 7, .botonDetalle = 4, .cajaFoco = 10},
    {.fila = 3, .cajaCodigo = 29, .botonLista = 2, .botonExtension = 8, .botonDetalle = 5, .cajaFoco = 20},
    {.fila = 4, .cajaCodigo = 39, .botonLista = 3, .botonExtension = 9, .botonDetalle = 6, .cajaFoco = 30},
    {.fila = 5, .cajaCodigo = 49, .botonLista = 4, .botonExtension = 10, .botonDetalle = 7, .cajaFoco = 40},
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
    {.fila = 1, .cajaCodigo = 0, .botonLista = 0, .botonExtension = 5, .botonDetalle = 2, .cajaFoco = 5},
    {.fila = 2, .cajaCodigo = 1, .botonLista = 1, .botonExtension = 6, .botonDetalle = 3, .cajaFoco = 6},
    {.fila = 3, .cajaCodigo = 2, .botonLista = 2, .botonExtension = 7, .botonDetalle = 4, .cajaFoco = 7},
    {.fila = 4, .cajaCodigo = 3, .botonLista = 3, .botonExtension = 8, .botonDetalle = 5, .cajaFoco = 8},
    {.fila = 5, .cajaCodigo = 4, .botonLista = 4, .botonExtension = 9, .botonDetalle = 6, .cajaFoco = 9},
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

QString FilasEpigrafe::valor(const QString& campo) const {
    DataObjectPtr o = m_vista.datos().object(m_politica.strObjeto);
    return trimBlanks(o->field(campo).toText());
}

void FilasEpigrafe::poner(const QString& campo, const QString& valor) {
    m_vista.datos().object(m_politica.strObjeto)->setField(campo, Value(valor));
}

bool FilasEpigrafe::booEspecial(const QString& codigo) const {
    return m_politica.especiales.contains(codigo);
}

QString FilasEpigrafe::tipoLista(const FilaEpigrafe& f) const {
    return f.booComision ? m_politica.strTipoComision : m_politica.strTipoLista;
}

// ---------------------------------------------------------------- taking an epigraph

FilasEpigrafe::TrasSalida FilasEpigrafe::alSalir(int intFila) {
    const Resultado r = tratar(fila(intFila), false);
    if (r.booVeto) return TrasSalida::Vetar;
    return r.booElegirOtra ? TrasSalida::RecalcularYElegir : TrasSalida::Recalcular;
}

void FilasEpigrafe::alElegir(int intFila) {
    const FilaEpigrafe& f = fila(intFila);
    // A pick that the quarterly model refuses is told and the list comes
    // again, until an allowed epigraph is chosen or the list is declined.
    while (tratar(f, true).booElegirOtra) {
    }
    if (f.cajaFoco >= 0) m_vista.enfocar(f.cajaFoco);
}

FilasEpigrafe::Resultado FilasEpigrafe::tratar(const FilaEpigrafe& f, bool booDesdeLista) {
    Resultado r;
    const QString campoCodigo = campo(kCodigo, f);
    QString codigo;
    QString anterior;
    bool valido = false;
    if (booDesdeLista) {
        anterior = trimBlanks(m_vista.texto(campoCodigo));
        CollectionPtr lista;
        if (!m_iva.booListaEpigrafes(tipoLista(f), lista, false, false) || !lista) return r;
        QString descripcion;
        const QString titulo =
            textFor(m_strIdioma, "Régimen Simplificado - Epígrafe", "Araubide erraztua - Epigrafea");
        if (!m_vista.booElegir(*lista, titulo, codigo, descripcion)) return r;
        codigo = trimBlanks(codigo);
        valido = true;
    } else {
        anterior = trimBlanks(m_vista.textoAlEntrar(campoCodigo));
        codigo = trimBlanks(m_vista.texto(campoCodigo));
    }

    QString extension;
    bool sinCambio = codigo == anterior;
    if (booEspecial(codigo)) {
        const QString guardada = valor(campo(kExtension, f));
        if (codigo == anterior || m_vista.booCargando()) {
            // The same special code: its stored extension stands; one still
            // missing is asked for by memory to screen, once.
            extension = guardada;
        } else {
            extension = extensionElegida(codigo);
            if (extension.isEmpty()) {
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

    if (!booDesdeLista) {
        QString descripcion;
        valido = m_iva.booValidarEpigrafe(tipoLista(f), codigo, descripcion);
        if (!valido) {
            limpiar(f);
            if (f.booComision && !codigo.isEmpty()) m_vista.avisar(m_textos.strRechazoComision);
        }
    }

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

    if (valido && !sinCambio) actualizar(f, codigo, extension, booDesdeLista);
    r.booElegirOtra = !codigo.isEmpty() && !valido;
    return r;
}

QString FilasEpigrafe::extensionElegida(const QString& codigo) {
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

void FilasEpigrafe::actualizar(const FilaEpigrafe& f, const QString& codigo, const QString& extension,
                               bool booRecalcular) {
    vaciar(f);
    poner(campo(kEpigrafe, f), QLatin1Char('1') + codigo + extension);
    poner(campo(kCodigo, f), codigo);
    poner(campo(kSeccion, f), QStringLiteral("1"));
    poner(campo(kExtension, f), extension);
    // The boxes show the new epigraph before screen to memory takes them.
    m_vista.ponerTexto(campo(kCodigo, f), codigo);
    m_vista.ponerTexto(campo(kExtension, f), extension);
    if (booRecalcular) m_vista.recalcular();
}

void FilasEpigrafe::alExtension(int intFila) {
    const FilaEpigrafe& f = fila(intFila);
    const QString codigo = trimBlanks(m_vista.texto(campo(kCodigo, f)));
    if (codigo.isEmpty()) return;
    const QString actual = trimBlanks(m_vista.texto(campo(kExtension, f)));
    const QString nueva = extensionElegida(codigo);
    if (!nueva.isEmpty() && nueva != actual) actualizar(f, codigo, nueva, true);
}

// ---------------------------------------------------------------- emptying a row

void FilasEpigrafe::vaciar(const FilaEpigrafe& f) {
    if (!f.booComision)
        for (int m = 1; m <= m_politica.intModulos; ++m)
            m_vista.ponerTexto(modulo(m, f.fila), QString());
    for (const QString& c : f.booComision ? m_politica.vaciadosComision : m_politica.vaciados)
        m_vista.ponerTexto(campo(c, f), QString());
    bloquearModulos(f);
}

void FilasEpigrafe::limpiar(const FilaEpigrafe& f) {
    m_vista.ponerTexto(campo(kCodigo, f), QString());
    m_vista.ponerTexto(campo(kExtension, f), QString());
    vaciar(f);
    for (const char* c : {kEpigrafe, kCodigo, kSeccion, kExtension})
        poner(campo(c, f), QString());
    m_vista.mostrarExtension(f, false);
    m_vista.habilitarBotones(f, false);
}

// ---------------------------------------------------------------- module boxes

void FilasEpigrafe::bloquearModulos(const FilaEpigrafe& f) {
    if (f.booComision) return;
    for (int m = 1; m <= m_politica.intModulos; ++m) {
        m_vista.bloquear(modulo(m, f.fila), true);
        m_vista.ponerAyuda(modulo(m, f.fila), QString());
    }
    m_vista.bloquear(campo(kIndice, f), true);
    for (const QString& c : m_politica.abiertosConModulos)
        m_vista.bloquear(campo(c, f), true);
}

void FilasEpigrafe::modulos(const FilaEpigrafe& f) {
    const QString codigo = valor(campo(kCodigo, f));
    const QString extension = valor(campo(kExtension, f));
    m_vista.mostrarExtension(f, !extension.isEmpty() && codigo != m_politica.strCodigoFijo);
    if (f.booComision) {
        for (const QString& c : m_politica.abiertosComision)
            m_vista.bloquear(campo(c, f), false);
        return;
    }
    // Every box starts locked, so a module that the new epigraph lacks never
    // stays open from the previous one.
    bloquearModulos(f);
    const QString epigrafe = QLatin1Char('1') + codigo + extension;
    for (int m = 1; m <= m_politica.intModulos; ++m) {
        bool sinModulo = true;
        bool indice = false;
        QString codigoModulo;
        if (!m_iva.booModuloEpigrafe(epigrafe, m, sinModulo, indice, m_politica.strTablaModulos,
                                     m_strEjercicio, codigoModulo))
            continue;
        m_vista.ponerAyuda(modulo(m, f.fila), m_iva.strDescripcionModulo(codigoModulo, m_strIdioma));
        m_vista.bloquear(campo(kIndice, f), !indice);
        m_vista.bloquear(modulo(m, f.fila), sinModulo);
        for (const QString& c : m_politica.abiertosConModulos)
            m_vista.bloquear(campo(c, f), false);
    }
}

void FilasEpigrafe::antesDeMemPan() {
    for (const FilaEpigrafe& f : m_filas) {
        const QString codigo = valor(campo(kCodigo, f));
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
        QString extension = valor(campo(kExtension, f));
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
                poner(campo(kExtension, f), extension);
                poner(campo(kEpigrafe, f), QLatin1Char('1') + codigo + extension);
            }
        }
        modulos(f);
        m_vista.habilitarBotones(f, true);
    }
}
