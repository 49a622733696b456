/*
 * Reads screen definitions (titles, control texts and field bindings with their entry rules) from
 * PANTALLAS, PANTALLA_TEXTOS and PANTALLA_CAMPOS, and uses them to move values between a form's
 * controls and the data objects through GestorObjetos. booInicializar must run first; every other
 * member finds a definition by its case-folded screen name and throws error 5 for an unknown one.
 * PantallaDefinida wraps one shared definition and serves both to set the form's texts and to move
 * bound values in either direction. reglaDe merges a binding's overrides with the field's type,
 * length and decimals; ConfigurarCampos applies the result to text boxes, and the transfers use it
 * to format and parse numbers.
 */
#include "GestorPantallasBD.h"

#include "PantallaInicioVentana.h"
#include "components/ConexionBD.h"
#include "components/GrupoControles.h"
#include "core/Prompts.h"
#include "core/RuntimeError.h"
#include "core/Text.h"
#include "library/BFG_FOR.h"
#include "library/FuncConversionYColecciones.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>

namespace {

// The number of the run-time error of a value beyond the range of its type.
constexpr int kDesbordamiento = 6;

// Case folding is the single normalisation for the keys of m_pantallas and porClave, so screen
// names and control keys match regardless of case.
QString plegar(const QString& s) {
    return s.toCaseFolded();
}

// The key under which a screen keeps the controls of an object's field.
QString claveControl(const QString& objeto, const QString& campo) {
    // Trims and upper-cases both parts, e.g. " Declaracion " and "base" give "DECLARACION.BASE";
    // porClave keys fold this again with plegar.
    return trimBlanks(objeto).toUpper() + QLatin1Char('.') + trimBlanks(campo).toUpper();
}

// An empty cell becomes nullopt, so reglaDe can tell a value the screen leaves unset from one it
// sets.
std::optional<QString> textoOpcional(const Value& v) {
    if (v.isEmpty()) return std::nullopt;
    return v.toText();
}
std::optional<int> enteroOpcional(const Value& v) {
    if (v.isEmpty()) return std::nullopt;
    return v.toInt();
}
// Any nonzero integer counts as set.
std::optional<bool> marcaOpcional(const Value& v) {
    if (v.isEmpty()) return std::nullopt;
    return v.toInt() != 0;
}

// The types whose values carry decimals; ENTERO is numeric but not among them.
bool esTipoImporte(const QString& tipo) {
    return tipo == QLatin1String("IMPORTE") || tipo == QLatin1String("PORCENTAJE") ||
           tipo == QLatin1String("REAL");
}
bool esTipoNumerico(const QString& tipo) {
    return esTipoImporte(tipo) || tipo == QLatin1String("ENTERO");
}

// A typed number read the way the box itself splits it: "," is the decimal
// sign, or a single "." when there is no ","; rounded half away from zero.
Currency importeDePantalla(const QString& texto, int decimales) {
    // The sign, whole part and fraction come from the same splitting the box uses, so text typed
    // in the box parses as the box displays it.
    QString signo, entera, fraccion;
    BFG_FOR::voidTrocearNumeroPantalla(texto, signo, entera, fraccion);
    // At most four decimals are kept, matching the four-place loop below.
    const int lugares = qBound(0, decimales, 4);
    // A text with no whole part, such as ",5", still parses, as "0.5".
    if (entera.isEmpty()) entera = QStringLiteral("0");
    QString plano = entera;
    if (lugares > 0 && !fraccion.isEmpty()) plano += QLatin1Char('.') + fraccion.left(lugares);
    Currency c = Currency::fromPlainText(plano);
    // Rounding adds one unit of the last kept place, 10^(4-lugares) ticks: "12,345" with two
    // decimals gives "12.34", then the '5' adds 100 ticks, giving 12.35. The sign is applied
    // afterwards, so rounding goes away from zero.
    if (fraccion.size() > lugares && fraccion.at(lugares).unicode() >= '5') {
        std::int64_t unidad = 1;
        for (int i = lugares; i < 4; ++i)
            unidad *= 10;
        c += Currency::fromTicks(unidad);
    }
    return signo == QLatin1String("-") ? -c : c;
}

// A field's value as a box or a label shows it.
QString textoDePantalla(const Value& valor, const QString& tipo, const GestorPantallasBD::Regla& regla) {
    // Non-numeric types show the stored text as it is; numbers are grouped into thousands when the
    // rule's format is IMPORTE or booMilesPantalla asks for it.
    if (!esTipoNumerico(tipo)) return valor.toText();
    const int decimales = qBound(0, regla.decimales, 4);
    return FuncConversionYColecciones::strCurrencyMEM_PAN(
        valor.toCurrency(),
        regla.formato == QLatin1String("IMPORTE") ||
            FuncConversionYColecciones::booMilesPantalla(tipo, decimales),
        static_cast<std::int16_t>(decimales), false);
}

// A check box bound to a text field: checked is "S"; "" and "N" read as unchecked.
bool marcaActiva(const Value& v) {
    // Trimmed and upper-cased, so " s" ticks the box; any other value leaves it unticked.
    return trimBlanks(v.toText()).toUpper() == QLatin1String("S");
}

// Whether a mark is one of the forms a check box in that state stands for:
// "S" ticked; unticked the box's own "N" or the empty mark of a new return.
bool formaDeLaCasilla(const Value& v, bool marcada) {
    const QString t = v.toText();
    const QStringList& valores = GestorPantallasBD::valoresCasilla();
    // The comparison is exact and untrimmed: a stored "s" or " S" behind a ticked box is rewritten
    // as "S".
    return marcada ? t == valores[0] : t.isEmpty() || t == valores[1];
}

// Qt ignores unchecking the checked button of an auto-exclusive group, so exclusivity is switched
// off around setChecked(false) and then restored.
void desmarcarOpciones(const QList<QRadioButton*>& opciones) {
    for (QRadioButton* r : opciones) {
        const bool exclusiva = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(exclusiva);
    }
}

// One screen: its texts and its bindings (item of both screen collections).
class PantallaDefinida : public PantallaTextos, public PantallaGestionada {
public:
    // Every instance built for the same screen shares one definition through this pointer.
    explicit PantallaDefinida(GestorPantallasBD::DefinicionPtr d) : m_def(std::move(d)) {}

    bool booInicializarPantalla(QWidget* formulario, const QString& strIdioma, bool) override {
        if (!formulario) throw RuntimeError(QStringLiteral("No se ha indicado la pantalla"), 91);
        auto elegir = [&](const QString& cas, const QString& eus) {
            // The Basque text is used only when the language selects it and the text exists;
            // otherwise the Castilian one is used.
            return basqueWhenE(strIdioma) && !eus.isEmpty() ? eus : cas;
        };
        const QString titulo = elegir(m_def->tituloCas, m_def->tituloEus);
        // An empty title leaves the form's own title in place.
        if (!titulo.isEmpty()) formulario->setWindowTitle(titulo);
        const GrupoControles::Mapa mapa(formulario);
        for (const auto& t : m_def->textos) {
            QObject* o = mapa.buscar(t.control, t.indice);
            if (!o) continue; // a text for a control this form leaves out
            const QMetaObject* mo = o->metaObject();
            // Containers that have a "title" property take the text there; other controls take it
            // as "text"; a control with neither is left as it is.
            const char* propiedad = mo->indexOfProperty("title") >= 0  ? "title"
                                    : mo->indexOfProperty("text") >= 0 ? "text"
                                                                       : nullptr;
            if (propiedad) o->setProperty(propiedad, elegir(t.cas, t.eus));
        }
        return true;
    }

    bool booPAN_MEM(QWidget* formulario, DataSetPtr& colDatos, GestorObjetosPtr& gestor,
                    const QString&) override {
        // PAN_MEM moves screen to memory; boomem_pan below moves memory to screen.
        return transferir(formulario, colDatos, gestor, true);
    }
    bool boomem_pan(QWidget* formulario, DataSetPtr& colDatos, GestorObjetosPtr& gestor,
                    const QString&) override {
        return transferir(formulario, colDatos, gestor, false);
    }

    // Counts every binding under the key, including those whose control a given form lacks; an
    // unknown key throws error 5 instead of returning zero.
    int intControles(const QString& strClave) const override {
        auto it = m_def->porClave.constFind(plegar(strClave));
        if (it == m_def->porClave.constEnd())
            throw RuntimeError(QStringLiteral("La pantalla '%1' no tiene ningún control para '%2'")
                                   .arg(m_def->nombre, strClave),
                               5);
        return static_cast<int>(it->size());
    }

private:
    // Moves every bound control's value; a failing field is reported in one
    // box with the others and the rest still move. False after a failure.
    // A box whose number its whole-number field cannot hold is left to the
    // screen, named in CifrasNoAdmitidas once the rest has moved.
    bool transferir(QWidget* formulario, DataSetPtr& colDatos, GestorObjetosPtr& gestor, bool aMemoria) {
        // Messages of failed fields, and fields overflowing a whole-number field, collected
        // separately.
        QStringList fallos;
        std::vector<std::pair<QString, QString>> desbordados;
        // The outer try catches the missing-argument errors and a failing map, which stop the
        // transfer before any field moves.
        try {
            if (!formulario) throw RuntimeError(QStringLiteral("No se ha indicado la pantalla"), 91);
            if (!colDatos) throw RuntimeError(QStringLiteral("No se han indicado los datos"), 91);
            if (!gestor) throw RuntimeError(QStringLiteral("No se ha indicado el gestor de objetos"), 91);
            const GrupoControles::Mapa mapa(formulario);
            QSet<QString> gruposHechos;
            for (const auto& e : m_def->enlaces) {
                // Each binding has its own try, so one failing field is reported while the rest
                // still move.
                try {
                    QObject* o = mapa.buscar(e.control, e.indice);
                    if (!o) continue; // a binding for a control this form leaves out
                    // A whole option group moves at once on its first binding; gruposHechos skips
                    // the later bindings of the same object and field.
                    if (qobject_cast<QRadioButton*>(o)) {
                        const QString clave = claveControl(e.objeto, e.campo);
                        if (gruposHechos.contains(clave)) continue;
                        gruposHechos.insert(clave);
                        moverOpciones(mapa, e, *colDatos, *gestor, aMemoria);
                    } else {
                        moverControl(o, e, *colDatos, *gestor, aMemoria);
                    }
                } catch (const RuntimeError& error) {
                    // Only an overflow from a text box into an ENTERO field while moving to memory
                    // is held back for CifrasNoAdmitidas; any other error becomes a line in the
                    // message.
                    if (aMemoria && error.number() == kDesbordamiento &&
                        gestor->strTipoCampo(e.objeto, e.campo) == QLatin1String("ENTERO") &&
                        qobject_cast<ctlTextBox*>(mapa.buscar(e.control, e.indice)))
                        desbordados.emplace_back(e.objeto, e.campo);
                    else
                        fallos << QStringLiteral("%1.%2: %3").arg(e.objeto, e.campo, error.description());
                } catch (...) {
                    fallos << QStringLiteral("%1.%2: %3")
                                  .arg(e.objeto, e.campo, describeException(std::current_exception()));
                }
            }
        } catch (...) {
            fallos << describeException(std::current_exception());
        }
        // The message is titled by direction and shown before the exception below, so the caller
        // gets both.
        if (!fallos.isEmpty())
            msgBox(fallos.join(QLatin1Char('\n')), Msg::Information,
                   aMemoria ? QStringLiteral("PAN->MEM") : QStringLiteral("MEM->PAN"));
        if (!desbordados.empty()) throw CifrasNoAdmitidas(std::move(desbordados));
        // Reached only when no field overflowed.
        return fallos.isEmpty();
    }

    static void moverControl(QObject* o, const GestorPantallasBD::Enlace& e, DataSet& colDatos,
                             const GestorObjetos& gestor, bool aMemoria) {
        // The field's type from the object manager decides whether the box's text is parsed as a
        // number.
        const QString tipo = gestor.strTipoCampo(e.objeto, e.campo);
        DataObject& objeto = *colDatos.object(e.objeto);
        if (auto* caja = qobject_cast<ctlTextBox*>(o)) {
            const GestorPantallasBD::Regla regla = GestorPantallasBD::reglaDe(e, gestor);
            if (aMemoria) {
                const QString texto = caja->Text();
                if (esTipoNumerico(tipo)) {
                    // Numbers are always parsed with the rule's decimals and written back, even
                    // when unchanged.
                    gestor.AsignarValor(e.objeto, e.campo, Value(importeDePantalla(texto, regla.decimales)),
                                        objeto);
                    return;
                }
                // A text the box shows as memory holds it keeps its stored
                // form: the box trims what it shows, the store would not.
                const Value actual = gestor.vntValor(e.objeto, e.campo, objeto);
                // Example: a stored "ABC  " shows as "ABC"; when the box still holds "ABC" nothing
                // is written, so the blanks survive.
                if (trimBlanks(textoDePantalla(actual, tipo, regla)) != texto)
                    gestor.AsignarValor(e.objeto, e.campo, Value(texto), objeto);
            } else {
                // Moving to the screen always replaces the box's text with the formatted value.
                caja->Text(textoDePantalla(gestor.vntValor(e.objeto, e.campo, objeto), tipo, regla));
            }
        } else if (auto* marca = qobject_cast<QCheckBox*>(o)) {
            if (aMemoria) {
                // A mark already in a form of the box's state stays as
                // stored: an unticked box leaves "" as a new return has it.
                if (!formaDeLaCasilla(gestor.vntValor(e.objeto, e.campo, objeto), marca->isChecked()))
                    gestor.AsignarValor(
                        e.objeto, e.campo,
                        Value(GestorPantallasBD::valoresCasilla()[marca->isChecked() ? 0 : 1]), objeto);
            } else {
                // Ticks only for a stored "S" in any case or padding.
                marca->setChecked(marcaActiva(gestor.vntValor(e.objeto, e.campo, objeto)));
            }
        } else if (auto* etiqueta = qobject_cast<QLabel*>(o)) {
            // Labels are read-only: they are filled when moving to the screen and ignored when
            // moving to memory; controls of other kinds are skipped in both directions.
            if (!aMemoria)
                etiqueta->setText(textoDePantalla(gestor.vntValor(e.objeto, e.campo, objeto), tipo,
                                                  GestorPantallasBD::reglaDe(e, gestor)));
        }
    }

    // An option group: every option button bound to one field, each with its value.
    void moverOpciones(const GrupoControles::Mapa& mapa, const GestorPantallasBD::Enlace& primero,
                       DataSet& colDatos, const GestorObjetos& gestor, bool aMemoria) const {
        QList<std::pair<QRadioButton*, QString>> opciones;
        // The key is built as booInicializar built it, so every binding of the same object and
        // field is found, with the option value each one stands for.
        for (int i : m_def->porClave.value(plegar(claveControl(primero.objeto, primero.campo)))) {
            const auto& e = m_def->enlaces[static_cast<size_t>(i)];
            // Options whose button this form lacks are left out.
            if (auto* r = qobject_cast<QRadioButton*>(mapa.buscar(e.control, e.indice)))
                opciones.append({r, e.valor});
        }
        DataObject& objeto = *colDatos.object(primero.objeto);
        // The stored value is trimmed before it is compared with the options' values.
        const QString valor = trimBlanks(gestor.vntValor(primero.objeto, primero.campo, objeto).toText());
        if (aMemoria) {
            QString elegido;
            // With several checked, the last one wins; with none, elegido is empty, so a non-empty
            // stored value is overwritten with "".
            for (const auto& op : opciones)
                if (op.first->isChecked()) elegido = op.second;
            // The value of the option chosen, stored with blanks around it,
            // stays as stored.
            if (trimBlanks(elegido) != valor)
                gestor.AsignarValor(primero.objeto, primero.campo, Value(elegido), objeto);
            return;
        }
        // The first option whose trimmed value matches the stored one is checked.
        for (const auto& op : opciones)
            if (trimBlanks(op.second) == valor) {
                op.first->setChecked(true);
                return;
            }
        // No option matches the stored value, so every option is unchecked.
        QList<QRadioButton*> todas;
        for (const auto& op : opciones)
            todas.append(op.first);
        desmarcarOpciones(todas);
    }

    GestorPantallasBD::DefinicionPtr m_def;
};

} // namespace

const QStringList& GestorPantallasBD::valoresCasilla() {
    // Index 0 is the ticked value and index 1 the unticked one; formaDeLaCasilla and moverControl
    // rely on that order.
    static const QStringList v = {QStringLiteral("S"), QStringLiteral("N")};
    return v;
}

QStringList GestorPantallasBD::valoresMarca(const Enlace& e) {
    // A binding with its own value ticks as that value and unticks as an empty text; otherwise it
    // takes "S" and "N".
    if (!e.valor.isEmpty()) return {e.valor, QString()};
    return valoresCasilla();
}

GestorPantallasBD::Regla GestorPantallasBD::reglaDe(const Enlace& e, const GestorObjetos& gestor) {
    // Gathers the field's type, length and decimals from the object manager and merges them by the
    // overload below.
    return reglaDe(e, gestor.strTipoCampo(e.objeto, e.campo), gestor.intLongitudCampo(e.objeto, e.campo),
                   gestor.intDecimalesCampo(e.objeto, e.campo));
}

GestorPantallasBD::Regla GestorPantallasBD::reglaDe(const Enlace& e, const QString& tipo, int intLongitud,
                                                    int intDecimales) {
    Regla r;
    // The format defaults from the field's type, and a format set on the screen replaces it,
    // trimmed and upper-cased.
    if (tipo == QLatin1String("IMPORTE"))
        r.formato = QStringLiteral("IMPORTE");
    else if (esTipoNumerico(tipo))
        r.formato = QStringLiteral("NUMERO");
    else
        r.formato = QStringLiteral("TEXTO");
    if (e.formato) r.formato = trimBlanks(*e.formato).toUpper();
    // From here on "numeric" follows the final format, not the type: a number shown with format
    // TEXTO gets no decimals and no digit limit.
    const bool numerico = r.formato == QLatin1String("IMPORTE") || r.formato == QLatin1String("NUMERO");

    r.decimales = numerico ? (e.decimales ? *e.decimales : intDecimales) : 0;
    // Unless the screen says otherwise, IMPORTE accepts a sign and MARCA fields are upper-cased.
    r.signo = e.signo ? *e.signo : r.formato == QLatin1String("IMPORTE");
    r.mayusculas = e.mayusculas ? *e.mayusculas : tipo == QLatin1String("MARCA");
    // Numbers align to alignment 1 by default, everything else to 0.
    r.alineacion = e.alineacion ? *e.alineacion : (numerico ? 1 : 0);

    // Every bound box gets a length: the screen's, else the field's, else one by kind.
    r.longitud = e.longitud ? *e.longitud : intLongitud;
    // With no positive length the kind decides it. Digits then follow: length 15, two decimals and
    // a sign leave 15 - 1 - 1 = 13 digits; text keeps the default digits of Regla.
    if (r.longitud <= 0) r.longitud = r.formato == QLatin1String("IMPORTE") ? 15 : numerico ? 10 : 255;
    // The digits of a number: what its length leaves after the decimal sign and the sign.
    if (numerico)
        r.digitos =
            e.digitos ? *e.digitos : qMax(0, r.longitud - (r.decimales > 0 ? 1 : 0) - (r.signo ? 1 : 0));

    // The character-class rules keep Regla's defaults unless the screen row sets them.
    if (e.cualquierCaracter) r.cualquierCaracter = *e.cualquierCaracter;
    if (e.alfabeticos) r.alfabeticos = *e.alfabeticos;
    if (e.conDigitos) r.conDigitos = *e.conDigitos;
    if (e.espacios) r.espacios = *e.espacios;
    if (e.otrosCaracteres) r.otrosCaracteres = *e.otrosCaracteres;
    if (e.prohibidos) r.prohibidos = *e.prohibidos;
    return r;
}

// Builds every definition into a local map and replaces m_pantallas only once all three queries
// have been read, so an error keeps the screens loaded before. Failures are thrown; the result is
// always true.
bool GestorPantallasBD::booInicializar(ConexionBD& bdLectura) {
    DatabasePtr db = bdLectura.dbBaseDatos();
    QHash<QString, std::shared_ptr<Definicion>> pantallas;
    // A text or binding for a screen missing from PANTALLAS throws error 5 and stops the whole
    // load.
    auto pantalla = [&](const QString& nombre) -> Definicion& {
        auto it = pantallas.find(plegar(nombre));
        if (it == pantallas.end())
            throw RuntimeError(QStringLiteral("La pantalla '%1' no está en la tabla PANTALLAS").arg(nombre),
                               5);
        return **it;
    };

    for (const auto& f :
         db->query(QStringLiteral("SELECT PANTALLA, TITULO_CAS, TITULO_EUS FROM PANTALLAS")).rows) {
        auto d = std::make_shared<Definicion>();
        d->nombre = f[0].toText();
        d->tituloCas = f[1].toText();
        d->tituloEus = f[2].toText();
        // Two names that differ only in case collapse into one key; the later row replaces the
        // earlier.
        pantallas.insert(plegar(d->nombre), d);
    }
    // Ordering by rowid keeps the table's order, which is the order texts are applied, bindings
    // move and boxes are configured.
    for (const auto& f : db->query(QStringLiteral("SELECT PANTALLA, CONTROL, INDICE, TXT_CAS, TXT_EUS "
                                                  "FROM PANTALLA_TEXTOS ORDER BY rowid"))
                             .rows)
        pantalla(f[0].toText()).textos.push_back({f[1].toText(), f[2].toInt(), f[3].toText(), f[4].toText()});

    const QueryResult campos = db->query(QStringLiteral(
        "SELECT PANTALLA, CONTROL, INDICE, OBJETO, CAMPO, VALOR, FORMATO, LONGITUD, DIGITOS, DECIMALES, "
        "SIGNO, "
        "MAYUSCULAS, CUALQUIER_CARACTER, ALFABETICOS, CON_DIGITOS, ESPACIOS, OTROS_CARACTERES, PROHIBIDOS, "
        "ALINEACION FROM PANTALLA_CAMPOS ORDER BY rowid"));
    for (const auto& f : campos.rows) {
        Enlace e;
        e.control = f[1].toText();
        e.indice = f[2].toInt();
        e.objeto = f[3].toText();
        e.campo = f[4].toText();
        e.valor = f[5].toText();
        e.formato = textoOpcional(f[6]);
        e.longitud = enteroOpcional(f[7]);
        e.digitos = enteroOpcional(f[8]);
        e.decimales = enteroOpcional(f[9]);
        e.signo = marcaOpcional(f[10]);
        e.mayusculas = marcaOpcional(f[11]);
        e.cualquierCaracter = marcaOpcional(f[12]);
        e.alfabeticos = marcaOpcional(f[13]);
        e.conDigitos = marcaOpcional(f[14]);
        e.espacios = marcaOpcional(f[15]);
        e.otrosCaracteres = textoOpcional(f[16]);
        e.prohibidos = textoOpcional(f[17]);
        e.alineacion = enteroOpcional(f[18]);
        Definicion& d = pantalla(f[0].toText());
        // The index is taken before push_back, so it is the position the binding gets in enlaces.
        d.porClave[plegar(strClaveControl(e.objeto, e.campo))].push_back(static_cast<int>(d.enlaces.size()));
        d.enlaces.push_back(std::move(e));
    }

    m_pantallas.clear();
    for (auto it = pantallas.begin(); it != pantallas.end(); ++it)
        m_pantallas.insert(it.key(), it.value());
    return true;
}

QStringList GestorPantallasBD::lstPantallas() const {
    QStringList r;
    for (const auto& d : m_pantallas)
        r << d->nombre;
    // The names keep the case they were loaded with; only the order is changed.
    r.sort();
    return r;
}

GestorPantallasBD::DefinicionPtr GestorPantallasBD::definicion(const QString& strPantalla) const {
    auto it = m_pantallas.constFind(plegar(strPantalla));
    if (it == m_pantallas.constEnd())
        throw RuntimeError(QStringLiteral("La pantalla '%1' no está definida").arg(strPantalla), 5);
    return *it;
}

PantallaInicioPtr GestorPantallasBD::ObtenerPantallaInicio() {
    // Each call builds a new start window.
    return std::make_shared<PantallaInicioVentana>();
}

PantallaTextosPtr GestorPantallasBD::colPantallasInicio(const QString& strPantalla) {
    // Each call builds a new screen object that shares the loaded definition.
    return std::make_shared<PantallaDefinida>(definicion(strPantalla));
}

PantallaGestionadaPtr GestorPantallasBD::colPantallas(const QString& strPantalla) {
    return std::make_shared<PantallaDefinida>(definicion(strPantalla));
}

QString GestorPantallasBD::strClaveControl(const QString& strObjeto, const QString& strCampo) const {
    return claveControl(strObjeto, strCampo);
}

void GestorPantallasBD::ConfigurarCampos(QWidget* formulario, const GestorObjetos& gestor,
                                         const QString& strPantalla, const QString&) {
    // The screen is looked up before the form is checked, so an unknown screen reports error 5
    // even when no form is given.
    const DefinicionPtr d = definicion(strPantalla);
    if (!formulario) throw RuntimeError(QStringLiteral("No se ha indicado la pantalla"), 91);
    const GrupoControles::Mapa mapa(formulario);
    for (const auto& e : d->enlaces) {
        auto* caja = qobject_cast<ctlTextBox*>(mapa.buscar(e.control, e.indice));
        // Check boxes, options and labels have no entry rules.
        if (!caja) continue; // check boxes, options and labels have no entry rules
        const Regla r = reglaDe(e, gestor);
        caja->strFormato(r.formato);
        caja->lngMaxLength(r.longitud);
        caja->lngNumeroMaximoDigitos = r.digitos;
        caja->lngDecimales = r.decimales;
        caja->booSigno(r.signo);
        caja->booMayusculas(r.mayusculas);
        caja->booCualquierCaracter = r.cualquierCaracter;
        caja->booAlfabeticos = r.alfabeticos;
        caja->booDigitos = r.conDigitos;
        caja->booEspacios = r.espacios;
        caja->strOtrosCaracteres = r.otrosCaracteres;
        caja->strProhibidos = r.prohibidos;
        caja->intAlineacion(r.alineacion);
    }
}

QList<QWidget*> GestorPantallasBD::controlesDe(const QString& strObjeto, const QString& strCampo,
                                               QWidget* formulario, const QString& strPantalla) const {
    const DefinicionPtr d = definicion(strPantalla);
    const QString clave = strClaveControl(strObjeto, strCampo);
    auto it = d->porClave.constFind(plegar(clave));
    if (it == d->porClave.constEnd())
        throw RuntimeError(QStringLiteral("La pantalla '%1' no tiene ningún control para %2.%3")
                               .arg(d->nombre, strObjeto, strCampo),
                           5);
    QList<QWidget*> r;
    for (int i : *it) {
        const auto& e = d->enlaces[static_cast<size_t>(i)];
        if (auto* w =
                qobject_cast<QWidget*>(GrupoControles::MapaGuardado::buscar(formulario, e.control, e.indice)))
            r.append(w);
    }
    return r;
}

void GestorPantallasBD::EnfocarCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                                     const QString& strPantalla) {
    const QList<QWidget*> controles = controlesDe(strObjeto, strCampo, formulario, strPantalla);
    // No control to focus on this form.
    if (controles.isEmpty()) return;
    // A locked, disabled or hidden control passes the focus to the next one that can take it.
    ctlTextBox::EnfocarControl(controles.first());
}

void GestorPantallasBD::Bloquear(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                                 const QString& strPantalla, bool bloquear) {
    for (QWidget* w : controlesDe(strObjeto, strCampo, formulario, strPantalla)) {
        // Text boxes lock through their own Bloquear; labels are left alone; any other widget is
        // disabled or enabled.
        if (auto* caja = qobject_cast<ctlTextBox*>(w))
            caja->Bloquear(bloquear);
        else if (!qobject_cast<QLabel*>(w))
            w->setEnabled(!bloquear);
    }
}

void GestorPantallasBD::BloquearCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                                      const QString& strPantalla) {
    Bloquear(strObjeto, strCampo, formulario, strPantalla, true);
}

void GestorPantallasBD::DesbloquearCampo(const QString& strObjeto, const QString& strCampo,
                                         QWidget* formulario, const QString& strPantalla) {
    Bloquear(strObjeto, strCampo, formulario, strPantalla, false);
}

// A locked result field needs nothing more here: locking already shows it as such.
void GestorPantallasBD::AjustarCampo(const QString& strObjeto, const QString& strCampo, QWidget* formulario,
                                     const QString& strPantalla) {
    // Only the lookup is kept, so an unknown screen or field still throws error 5 as in the other
    // members.
    controlesDe(strObjeto, strCampo, formulario, strPantalla);
}

// An unknown field gives false rather than throwing, but an unknown screen still throws; the first
// bound control present on the form is returned, and control is left untouched on false.
bool GestorPantallasBD::booObtenerControl(QWidget* formulario, const QString& strPantalla,
                                          const QString& strObjeto, const QString& strCampo,
                                          QWidget*& control) {
    const DefinicionPtr d = definicion(strPantalla);
    auto it = d->porClave.constFind(plegar(strClaveControl(strObjeto, strCampo)));
    if (it == d->porClave.constEnd()) return false;
    for (int i : *it) {
        const auto& e = d->enlaces[static_cast<size_t>(i)];
        if (auto* w = qobject_cast<QWidget*>(
                GrupoControles::MapaGuardado::buscar(formulario, e.control, e.indice))) {
            control = w;
            return true;
        }
    }
    return false;
}

bool GestorPantallasBD::booSeleccionarDeLista(const Collection& lista, const QString& strIdioma,
                                              QString& strCodigo, QString& strDescripcion,
                                              const QString& strTitulo, int, int, bool,
                                              const QString& strFiltro, const QString& strSeleccion) {
    // Items hold "CODIGO", "DES_CAS" and "DES_EUS", by name or else by position.
    auto leer = [](const Collection& item, const char* clave, int posicion) {
        // Collections are indexed from 1; a position beyond the item's count reads as empty.
        if (const Value* v = item.find(QLatin1String(clave))) return v->toText();
        return posicion <= item.count() ? item.item(posicion).toText() : QString();
    };
    QStringList codigos, descripciones, filas;
    int actual = -1;
    for (int i = 1; i <= lista.count(); ++i) {
        const auto item = lista.objectAt<Collection>(i);
        const QString codigo = leer(*item, "CODIGO", 1);
        // The filter compares the start of the untrimmed code, ignoring case.
        if (!strFiltro.isEmpty() && !codigo.startsWith(strFiltro, Qt::CaseInsensitive)) continue;
        const QString descripcion =
            basqueWhenE(strIdioma) ? leer(*item, "DES_EUS", 3) : leer(*item, "DES_CAS", 2);
        if (!strSeleccion.isEmpty() && codigo.compare(strSeleccion, Qt::CaseInsensitive) == 0)
            actual = static_cast<int>(codigos.size());
        codigos << codigo;
        descripciones << descripcion;
        // A blank entry (the choice of none) shows as an empty row.
        filas << (trimBlanks(codigo).isEmpty() && trimBlanks(descripcion).isEmpty()
                      ? QString()
                      : codigo + QStringLiteral(" - ") + descripcion);
    }
    const int elegido = prompts().chooseFromList(strTitulo, filas, actual);
    // A negative or out-of-range choice returns false and leaves both outputs unchanged.
    if (elegido < 0 || elegido >= codigos.size()) return false;
    strCodigo = codigos.at(elegido);
    strDescripcion = descripciones.at(elegido);
    return true;
}
