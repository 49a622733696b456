// Declarant checks, the reference lists and the activity catalogues.
#include "GestorIVAMotor.h"

#include "CodigosError.h"
#include "MotorInterno.h"
#include "Pantallas.h"

#include "core/RuntimeError.h"

using namespace MotorIVA;

// ---------------------------------------------------------------- declarant checks and lists

void GestorIVAMotor::ComprobarEpigrafeSimplificado(const DataSet& colDatos, bool& booPermitido) const {
    // An empty epigraph is always permitted. Otherwise the catalogue decides from the section
    // (ACT_CL) and the epigraph together. The answer goes out through booPermitido, not a return
    // value.
    const QString decl = m_nombres[Declarante];
    const QString epigrafe = textoCampo(colDatos, decl, QStringLiteral("ACT_EPI"));
    booPermitido = epigrafe.isEmpty() || m_catalogo.booPermitidoSimplificado(
                                             textoCampo(colDatos, decl, QStringLiteral("ACT_CL")), epigrafe);
}

void GestorIVAMotor::ValidarCodigoLista(const QString& strTexto, ListaErrores& errores,
                                        const QString& strLista, bool& ok) const {
    // One row for each list a caller may name. Each row gives the name it is matched by, the
    // reference list searched, whether a province's name may stand for its code, the finding's
    // code, and the object and field the finding is reported against.
    struct Comprobacion {
        const char* lista;    // the caller's name of the check
        const char* listaRef; // the reference list
        bool porNombre;       // a province is given by its name as well
        int codigo;
        const char* objeto;
        const char* campo;
    };
    static const Comprobacion comprobaciones[] = {
        {"SIGLAS", "SIGLAS", false, CodigosError::SiglasNoValidas, "DECLARANTE", "SIGLAS"},
        {"PROVINCIA", "PROVINCIAS", true, CodigosError::ProvinciaNoValida, "DECLARANTE", "PROVINCIA"},
        {"SECCION", "SECCIONES", false, CodigosError::SeccionNoValida, "DECLARANTE", "ACT_CL"},
        {"CNAE", "CNAE", false, CodigosError::CodigoNoEnLista, "PRORRATA", "PR_CNAE"},
        {"TIPO_PRORRATA", "TIPO_PRORRATA", false, CodigosError::TipoProrrataNoValido, "PRORRATA", "PR_TIPO"},
    };
    // The scan does not stop at a match, so if more than one row matched the trimmed name, the
    // last one would win.
    const Comprobacion* c = nullptr;
    for (const Comprobacion& x : comprobaciones)
        if (mismoNombre(trimBlanks(strLista), QLatin1String(x.lista))) c = &x;
    // A list name outside the table is a caller's mistake, not a finding. It throws with code 5
    // instead of adding to errores.
    if (!c)
        throw RuntimeError(QStringLiteral("La lista '%1' no se comprueba en el gestor de IVA").arg(strLista),
                           5);
    const QString texto = trimBlanks(strTexto);
    // An empty box has nothing to check; whether the field must be given is
    // the screen's validation.
    ok = texto.isEmpty() || m_catalogo.itemLista(QLatin1String(c->listaRef), texto, c->porNombre) != nullptr;
    // A failed check adds one finding of kind Error that carries the trimmed text. The text used
    // is the one that was looked up, not the caller's raw string.
    if (!ok)
        errores.AgregarError(c->codigo, QLatin1String(c->objeto), ListaErrores::Error,
                             QLatin1String(c->campo), texto);
}

bool GestorIVAMotor::booListaEpigrafes(const QString& strTipo, CollectionPtr& lista, bool booConSeccion,
                                       bool booSimplificado) const {
    // The kind of list follows from the type itself: a list type, or else a
    // section (the declarant screen), whose simplified-regime list is the
    // same whatever the section.
    (void)booConSeccion;
    // A blank type returns false and leaves lista as the caller passed it.
    const QString tipo = trimBlanks(strTipo);
    if (tipo.isEmpty()) return false;
    std::vector<EpigrafeCatalogo> epigrafes;
    // A list type is tested first, so booSimplificado matters only when tipo is a section. For
    // example, with booSimplificado set, any section yields the same simplified-regime list.
    if (CatalogoIVA::booTipoLista(tipo))
        epigrafes = m_catalogo.epigrafesTipo(tipo);
    else if (booSimplificado)
        epigrafes = m_catalogo.epigrafesSimplificado();
    else
        epigrafes = m_catalogo.epigrafesSeccion(tipo);
    // An empty result also returns false without touching lista. The caller's earlier collection
    // stays in place.
    if (epigrafes.empty()) return false;
    auto nueva = std::make_shared<Collection>();
    for (const EpigrafeCatalogo& e : epigrafes) {
        auto item = std::make_shared<Collection>();
        item->add(Value(e.strCodigo), QStringLiteral("CODIGO"));
        item->add(Value(e.strDesCas), QStringLiteral("DES_CAS"));
        item->add(Value(e.strDesEus), QStringLiteral("DES_EUS"));
        // Each item is keyed by "K_" plus its code, so code 501 is stored under K_501. Duplicate
        // codes would share one key.
        nueva->add(Value(item), QStringLiteral("K_") + e.strCodigo);
    }
    // lista is replaced only here, after the whole collection is built.
    lista = nueva;
    return true;
}

bool GestorIVAMotor::booValidarEpigrafe(const QString& strTipo, const QString& strCodigo,
                                        QString& strDescripcion) const {
    // Uses the engine's current language, "C" until FijarIdioma sets another.
    return booValidarEpigrafe(strTipo, strCodigo, strDescripcion, m_strIdioma);
}

bool GestorIVAMotor::booValidarEpigrafe(const QString& strTipo, const QString& strCodigo,
                                        QString& strDescripcion, const QString& strIdioma) const {
    const QString tipo = trimBlanks(strTipo);
    const QString codigo = trimBlanks(strCodigo);
    // An empty code belongs to no list: the pages clear a row by it.
    if (tipo.isEmpty() || codigo.isEmpty()) return false;
    // List types answer with a pointer into the catalogue. Sections answer with an optional copy.
    // Both branches write strDescripcion only on success.
    if (CatalogoIVA::booTipoLista(tipo)) {
        const EpigrafeCatalogo* e = m_catalogo.epigrafeTipo(tipo, codigo);
        if (!e) return false;
        strDescripcion = descripcion(*e, strIdioma);
        return true;
    }
    std::optional<EpigrafeCatalogo> e = m_catalogo.epigrafeSeccion(tipo, codigo);
    if (!e) return false;
    strDescripcion = descripcion(*e, strIdioma);
    return true;
}

QString GestorIVAMotor::strDescripcionEpigrafe(const QString& strCodigo, const QString& strExtension,
                                               const QString& strIdioma) const {
    const QString codigo = trimBlanks(strCodigo);
    const QString extension = trimBlanks(strExtension);
    // The first character is the section, so a code needs at least two characters. Take "150110"
    // with extension "2": the special look-up gets "50110" and "2". Failing that, the section
    // look-up gets section "1" and the whole code "150110".
    if (codigo.length() < 2) return QString();
    if (!extension.isEmpty())
        if (const EpigrafeCatalogo* e = m_catalogo.especial(codigo.mid(1), extension))
            return descripcion(*e, strIdioma);
    std::optional<EpigrafeCatalogo> e = m_catalogo.epigrafeSeccion(codigo.left(1), codigo);
    return e ? descripcion(*e, strIdioma) : QString();
}

bool GestorIVAMotor::ComprobarEpigrafeTrimestral(const QString& strCodigo, bool& booRechazado) const {
    // The return value says whether the code was recognised, and booRechazado says whether it is
    // refused. Any unrecognised code returns false with booRechazado false. For example, "1501" is
    // looked up as "501" in SNANE and refused when that entry is not quarterly.
    booRechazado = false;
    const QString codigo = trimBlanks(strCodigo);
    // "1" alone is an emptied row: nothing to refuse.
    if (codigo.isEmpty() || codigo == QLatin1String("1")) return true;
    // Only section-1 codes can be checked against the quarterly list.
    if (!codigo.startsWith(QLatin1Char('1'))) return false;
    const EpigrafeCatalogo* e = m_catalogo.epigrafeTipo(QStringLiteral("SNANE"), codigo.mid(1));
    if (!e) return false;
    booRechazado = !e->booTrimestral;
    return true;
}

// ---------------------------------------------------------------- simplified-regime modules

bool GestorIVAMotor::booModuloEpigrafe(const QString& strEpigrafe, int intModulo, bool& booSinModulo,
                                       bool& booIndiceCorrector, const QString& strTabla,
                                       const QString& strEjercicio, QString& strCodigoModulo) const {
    // The outputs are reset first, so every false return leaves no code, no correction index and a
    // locked module.
    booSinModulo = true;
    booIndiceCorrector = false;
    strCodigoModulo.clear();
    const int modulos = CatalogoIVA::intModulosTabla(strTabla);
    // The valid module numbers run from 1 to the count the table allows. Anything outside that
    // range returns false before the catalogue is searched.
    if (intModulo < 1 || intModulo > modulos) return false;
    const CatalogoIVA::ModulosEpigrafe* me = m_catalogo.modulosEpigrafe(strTabla, strEjercicio, strEpigrafe);
    // An epigraph or year the table does not know returns false, which is distinct from the
    // found-but-absent case below.
    if (!me) return false;
    booIndiceCorrector = me->booIndiceCorrector;
    // A module number without a row does not apply to an activity the table
    // knows: it is reported as found and absent, so its box is locked.
    auto it = me->modulos.find(intModulo);
    if (it != me->modulos.end()) {
        booSinModulo = it->second.booSinModulo;
        strCodigoModulo = it->second.strCodigo;
    }
    return true;
}

bool GestorIVAMotor::booIndiceCorrector(const QString& strEpigrafe, const QString& strTabla,
                                        const QString& strEjercicio) const {
    const CatalogoIVA::ModulosEpigrafe* me = m_catalogo.modulosEpigrafe(strTabla, strEjercicio, strEpigrafe);
    // An unknown table, year or epigraph reads as having no correction index.
    return me && me->booIndiceCorrector;
}

// Builds items in the same shape and keys as booListaEpigrafes. A code with no extensions gives an
// empty collection, never a null pointer.
CollectionPtr GestorIVAMotor::ListaExtensiones(const QString& strCodigo) const {
    auto lista = std::make_shared<Collection>();
    for (const EpigrafeCatalogo& e : m_catalogo.extensiones(strCodigo)) {
        auto item = std::make_shared<Collection>();
        item->add(Value(e.strCodigo), QStringLiteral("CODIGO"));
        item->add(Value(e.strDesCas), QStringLiteral("DES_CAS"));
        item->add(Value(e.strDesEus), QStringLiteral("DES_EUS"));
        lista->add(Value(item), QStringLiteral("K_") + e.strCodigo);
    }
    return lista;
}

QString GestorIVAMotor::strDescripcionModulo(const QString& strCodigo, const QString& strIdioma) const {
    // The module code of the module tables is a whole number or nothing.
    bool numero = false;
    // Surrounding blanks are trimmed before conversion, so " 12 " reads as 12.
    const int codigo = trimBlanks(strCodigo).toInt(&numero);
    if (!numero) return QString();
    const EpigrafeCatalogo* e = m_catalogo.modulo(codigo);
    return e ? descripcion(*e, strIdioma) : QString();
}

std::vector<DataObjectPtr> GestorIVAMotor::colFilasModulos(const DataSet& colDatos,
                                                           const QString& strObjetoModelo, int intFila,
                                                           bool& booRedondeoLlevado) const {
    // Reset first, so the early empty return and the throws leave it false.
    booRedondeoLlevado = false;
    // The model's module table, its activity rows and whether a seasonal
    // activity's index enters its quota (model 310) or its derived quota (391).
    struct Modelo {
        // Model 310 has six activity rows and model 391 has five. booTemporadaEnCuota chooses
        // where a seasonal activity's index is applied.
        Rol rol;
        const char *tabla, *filas;
        int intFilas;
        bool booTemporadaEnCuota;
    };
    static const Modelo modelos[] = {{Dec310, "EPIG_310", "LST_310", 6, true},
                                     {Dec391, "EPIG_391", "LST_391", 5, false}};
    const Modelo* modelo = nullptr;
    // The passed object name is matched against the object currently named for each role, not
    // against a fixed name.
    for (const Modelo& m : modelos)
        if (mismoNombre(strObjetoModelo, m_nombres[m.rol])) modelo = &m;
    if (!modelo)
        throw RuntimeError(QStringLiteral("El objeto '%1' no tiene rejilla de módulos").arg(strObjetoModelo),
                           5);
    // A row outside 1 to intFilas throws with code 9. For model 391, row 6 is refused.
    if (intFila < 1 || intFila > modelo->intFilas)
        throw RuntimeError(QStringLiteral("La fila de epígrafe %1 no existe").arg(intFila), 9);
    const QString objeto = m_nombres[modelo->rol];
    const QString filas = QLatin1String(modelo->filas);
    const GestorObjetos& o = objetos();
    // A field of the activity row; the commission row has no modules, index or season.
    auto campo = [&](const QString& patron) { return patron.arg(intFila); };
    // A field the model's object lacks reads as an empty Currency rather than failing. This lets
    // the commission row, which has no modules, index or season, go through the same code.
    auto importe = [&](const QString& nombre) {
        return o.booExisteCampo(objeto, nombre)
                   ? o.vntValor(objeto, nombre, *colDatos.object(objeto)).toCurrency()
                   : Currency();
    };
    auto texto = [&](const QString& nombre) {
        return o.booExisteCampo(objeto, nombre) ? textoCampo(colDatos, objeto, nombre) : QString();
    };
    const QString epigrafe = texto(campo(QStringLiteral("EPIGRAFE_%1")));
    // A row with no epigraph yields no rows, and the rounding flag stays false.
    if (epigrafe.isEmpty()) return {};
    const QString declaracion = m_nombres[Declaracion];
    const QString ejercicio = textoCampo(colDatos, declaracion, QStringLiteral("EJERCICIO"));
    // Module amounts are fetched on demand by number. Module 2 of row 3 is read from MODULO_2_3.
    const ModulosActividad actividad =
        modulosActividad(m_catalogo, QLatin1String(modelo->tabla), ejercicio, epigrafe,
                         importe(campo(QStringLiteral("IND_CORR_%1"))),
                         texto(campo(QStringLiteral("ACT_TEMP_%1"))), modelo->booTemporadaEnCuota,
                         [&](int m) { return importe(QStringLiteral("MODULO_%1_%2").arg(m).arg(intFila)); });
    // The percentage of the epigraph is passed only when the row table has an ING_CUENTA field.
    // Otherwise filasModulos gets an empty Currency.
    const bool cuenta = o.booExisteCampo(filas, QStringLiteral("ING_CUENTA"));
    const FilasModulos calculadas =
        filasModulos(actividad, cuenta ? importe(campo(QStringLiteral("PORCEN_EPI_%1"))) : Currency());
    booRedondeoLlevado = calculadas.booRedondeoLlevado;

    const QString nif = textoCampo(colDatos, m_nombres[Declarante], QStringLiteral("NIF"));
    const QString periodo = textoCampo(colDatos, declaracion, QStringLiteral("PERIODO"));
    std::vector<DataObjectPtr> r;
    for (const FilaModulo& f : calculadas.filas) {
        // A module that does not apply gives nothing and is not listed.
        if (f.strCodigo.isEmpty() && f.curImporte.isZero() && f.curCorregido.isZero() && f.curCuenta.isZero())
            continue;
        // One new row object is made for each listed module, taken from the row table's
        // definition.
        DataObjectPtr fila = o.objNuevoObjeto(filas);
        // Writes only the fields the row table defines, so the tables of both models share this
        // code.
        auto poner = [&](const char* nombre, const Value& v) {
            if (o.booExisteCampo(filas, QLatin1String(nombre)))
                o.AsignarValor(filas, QLatin1String(nombre), v, *fila);
        };
        const EpigrafeCatalogo* descripcion = m_catalogo.modulo(f.strCodigo.toInt());
        poner("MODULO", Value(static_cast<std::int32_t>(f.intNumero)));
        poner("DES_CAS", Value(descripcion ? descripcion->strDesCas : QString()));
        // The Basque text goes through descripcion with language "E", while DES_CAS takes the raw
        // field.
        poner("DES_EUS", Value(descripcion ? descripcion->descripcion(QStringLiteral("E")) : QString()));
        poner("CANTIDAD", Value(f.curUnidades));
        poner("IMP_UNIDAD", Value(f.curImporteUnidad));
        poner("IMP_MODULO", Value(f.curImporte));
        poner("IMP_CORREGIDO", Value(f.curCorregido));
        poner("ING_CUENTA", Value(f.curCuenta));
        poner("NIF", Value(nif));
        poner("EPIGRAFE", Value(epigrafe));
        poner("EJERCICIO", Value(ejercicio));
        poner("PERIODO", Value(periodo));
        r.push_back(fila);
    }
    return r;
}

bool GestorIVAMotor::booMostrarNoActividadPrincipal(const DataSet& colDatos, bool booAgricola,
                                                    bool booModulos, const QString& strEpigrafe,
                                                    const Value& vntNoActPpal) const {
    // The check box makes sense on a page only when the declarant's main
    // activity is an activity of that page's kind.
    (void)strEpigrafe;
    (void)vntNoActPpal;
    const QString decl = m_nombres[Declarante];
    // Without a declarant there is nothing to compare, so the box stays hidden.
    if (!colDatos.hasObject(decl)) return false;
    const QString seccion = textoCampo(colDatos, decl, QStringLiteral("ACT_CL"));
    const QString epigrafe =
        ReglasComunes::epigrafeCinco(textoCampo(colDatos, decl, QStringLiteral("ACT_EPI")));
    // Only section 1, or a blank section, can carry a simplified-regime activity.
    if (epigrafe.isEmpty() || (!seccion.isEmpty() && seccion != QLatin1String("1"))) return false;
    QString modelo;
    if (colDatos.hasObject(m_nombres[Declaracion]))
        modelo = textoCampo(colDatos, m_nombres[Declaracion], QStringLiteral("MODELO"));
    if (booModulos) {
        // The module lists depend on the model: 310 searches SNANE and SNAE, 391 only SNA, and any
        // other model all three.
        QStringList tipos = {"SNANE", "SNAE", "SNA"};
        if (modelo == QLatin1String("310")) tipos = {"SNANE", "SNAE"};
        if (modelo == QLatin1String("391")) tipos = {"SNA"};
        for (const QString& t : tipos)
            if (m_catalogo.epigrafeTipo(t, epigrafe)) return true;
    }
    // The module check runs first, so a match there shows the box even when booAgricola is also
    // set. Model 391 looks up EG with a leading "1" on the epigraph; the others look up SA without
    // it.
    if (booAgricola) {
        if (modelo == QLatin1String("391"))
            return m_catalogo.epigrafeTipo(QStringLiteral("EG"), QLatin1Char('1') + epigrafe) != nullptr;
        return m_catalogo.epigrafeTipo(QStringLiteral("SA"), epigrafe) != nullptr;
    }
    return false;
}

QString GestorIVAMotor::strDescripcionTemporada(int lngCodigo, const QString& strLista) const {
    // Uses the engine's current language.
    return strDescripcionTemporada(lngCodigo, strLista, m_strIdioma);
}

QString GestorIVAMotor::strDescripcionTemporada(int lngCodigo, const QString& strLista,
                                                const QString& strIdioma) const {
    // 0 is "no season": an empty description keeps the correction index open.
    if (lngCodigo == 0) return QString();
    const QString lista = trimBlanks(strLista).toUpper();
    // The list name is trimmed and upper-cased, then compared. It is put into the SQL text as the
    // table name, so only these two names can reach the query; any other throws with code 5.
    if (lista != QLatin1String("LISTA_TEMPORADA_310") && lista != QLatin1String("LISTA_TEMPORADA_391"))
        throw RuntimeError(QStringLiteral("La lista de temporadas '%1' no existe").arg(strLista), 5);
    // Before booInicializar there is no connection, and the call throws with code 91.
    if (!m_bdLectura) throw RuntimeError(QStringLiteral("El gestor de IVA no está inicializado"), 91);
    // CODIGO is cast to an integer, so a code stored as text with leading zeros, such as "03",
    // still matches 3.
    QueryResult r = m_bdLectura->dbBaseDatos()->query(
        QStringLiteral("SELECT TXT_CAS, TXT_EUS FROM %1 WHERE CAST(CODIGO AS INTEGER) = ?").arg(lista),
        {Value(std::int32_t(lngCodigo))});
    // A code with no row gives an empty description, the same as code 0.
    if (r.rows.empty()) return QString();
    // A temporary catalogue entry lets the language choice follow the same rule as the epigraph
    // descriptions.
    EpigrafeCatalogo e;
    e.strDesCas = r.rows[0][0].toText();
    e.strDesEus = r.rows[0][1].toText();
    return descripcion(e, strIdioma);
}
