#include "GestorIVAMotor.h"

#include "CodigosError.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

namespace {
// A field of a collection that may be a data object or a list row: its text,
// blanks trimmed; "" when the collection has no such field.
QString leer(const Collection& c, const char* campo) {
    const Value* v = c.find(QLatin1String(campo));
    return v && !v->isObject() ? trimBlanks(v->toText()) : QString();
}

bool mismoNombre(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const char* const kCamposClave[] = {"MODELO", "NIF", "EJERCICIO", "PERIODO", "SECUENCIA"};
} // namespace

GestorIVAMotor::GestorIVAMotor(FabricaValidadorNif fabricaNif, RegistroPantallas registro)
    : m_fabricaNif(std::move(fabricaNif)), m_registro(std::move(registro)) {
    const char* const nombres[NumRoles] = {"DECLARANTE", "DECLARACION", "DEC_300",  "DEC_310", "DEC_331",
                                           "DEC_390",    "DEC_391",     "FACTURAS", "CABECERA"};
    for (int i = 0; i < NumRoles; ++i)
        m_nombres[i] = QLatin1String(nombres[i]);
}

// ---------------------------------------------------------------- set-up

bool GestorIVAMotor::booDefinirObjetos(const QString& strTitulo, const QStringList& objetos,
                                       bool booModelo310) {
    if (objetos.size() != NumRoles) return false;
    for (const QString& o : objetos)
        if (trimBlanks(o).isEmpty()) return false;
    for (int i = 0; i < NumRoles; ++i)
        m_nombres[i] = trimBlanks(objetos[i]);
    m_strTitulo = strTitulo;
    m_booModelo310 = booModelo310;
    return true;
}

bool GestorIVAMotor::booInicializar(const GestorObjetosPtr& gestorObjetos, const ConexionBDPtr& bdLectura,
                                    const GestorMensajesPtr& gestorMensajes, const Listas& listas) {
    if (!gestorObjetos || !bdLectura || !bdLectura->booAbierta()) return false;
    CatalogoIVA catalogo;
    catalogo.cargar(*bdLectura->dbBaseDatos());
    catalogo.fijarListas(listas);
    m_catalogo = std::move(catalogo);
    m_objetos = gestorObjetos;
    m_bdLectura = bdLectura;
    m_mensajes = gestorMensajes;
    return true;
}

void GestorIVAMotor::FijarIdioma(const QString& strIdioma) {
    m_strIdioma = strIdioma;
}

const GestorObjetos& GestorIVAMotor::objetos() const {
    if (!m_objetos) throw RuntimeError(QStringLiteral("El gestor de IVA no está inicializado"), 91);
    return *m_objetos;
}

EntornoReglas GestorIVAMotor::entorno() const {
    EntornoReglas e;
    e.objetos = &objetos();
    e.catalogo = &m_catalogo;
    e.fabricaNif = m_fabricaNif;
    e.booModelo310 = m_booModelo310;
    return e;
}

QString GestorIVAMotor::textoCampo(const DataSet& colDatos, const QString& strObjeto,
                                   const QString& strCampo) const {
    return trimBlanks(objetos().vntValor(strObjeto, strCampo, *colDatos.object(strObjeto)).toText());
}

void GestorIVAMotor::escribir(DataSet& colDatos, const QString& strObjeto, const QString& strCampo,
                              const Value& valor) const {
    objetos().AsignarValor(strObjeto, strCampo, valor, *colDatos.object(strObjeto));
}

QString GestorIVAMotor::descripcion(const EpigrafeCatalogo& e, const QString& strIdioma) const {
    return e.descripcion(strIdioma);
}

// ---------------------------------------------------------------- models and keys

QString GestorIVAMotor::strObjetoModelo(const QString& strModelo) const {
    const QString modelo = trimBlanks(strModelo);
    // The quarterly general-regime models share one object; the refund of
    // model 331 has its own.
    if (modelo == QLatin1String("300") || modelo == QLatin1String("320") || modelo == QLatin1String("330"))
        return m_nombres[Dec300];
    if (modelo == QLatin1String("331")) return m_nombres[Dec331];
    if (modelo == QLatin1String("310")) return m_nombres[Dec310];
    if (modelo == QLatin1String("390")) return m_nombres[Dec390];
    if (modelo == QLatin1String("391")) return m_nombres[Dec391];
    return QString();
}

// The model's record mapping is its table, named after the model's object.
QString GestorIVAMotor::strTablaModelo(const QString& strModelo) const {
    return strObjetoModelo(strModelo);
}

CollectionPtr GestorIVAMotor::ObtenerClaves(const Collection& declarante, const Collection& fuente) const {
    // The return belongs to the declarant: its NIF comes first; a key source
    // without a declarant (a blank record) gives its own.
    QString nif = leer(declarante, "NIF");
    if (nif.isEmpty()) nif = leer(fuente, "NIF");
    if (nif.isEmpty()) nif = leer(fuente, "DEC_NIF");
    auto claves = std::make_shared<Collection>();
    claves->add(Value(leer(fuente, "MODELO")), QStringLiteral("MODELO"));
    claves->add(Value(nif.toUpper()), QStringLiteral("NIF"));
    claves->add(Value(leer(fuente, "EJERCICIO")), QStringLiteral("EJERCICIO"));
    claves->add(Value(leer(fuente, "PERIODO")), QStringLiteral("PERIODO"));
    claves->add(Value(leer(fuente, "SECUENCIA")), QStringLiteral("SECUENCIA"));
    return claves;
}

QString GestorIVAMotor::strModeloDeclaracion(const Collection& declarante, const Collection& fuente) const {
    const QString periodo = leer(fuente, "PERIODO");
    if (periodo.isEmpty()) return QString();
    // The situation chosen for the return (the period screen copies it from
    // the declarant and lets a new return choose another); the declarant's
    // when the return carries none.
    auto s = [](const Collection& c, const char* campo) {
        return leer(c, campo).toUpper() == QLatin1String("S");
    };
    bool ge = s(fuente, "ST_GRANEMP"), exp = s(fuente, "ST_EXP"), res = s(fuente, "ST_RES"),
         simp = s(fuente, "ST_SIMP");
    if (!ge && !exp && !res && !simp) {
        ge = s(declarante, "SIT_TRIB_GE");
        exp = s(declarante, "SIT_TRIB_EXP");
        simp = s(declarante, "SIT_TRIB_SIMP");
    }
    const bool anual = periodo == QLatin1String("0");
    // Simplified regime: 310 for a quarter, 391 for the year. General regime:
    // the annual summary is 390 for every situation (320 and 330 are periodic
    // returns); a period gives 320 to a large company, 330 to an exporter in
    // the refund regime and 300 to the others. 331 is reached only by the
    // switch of the adjustment pages.
    if (simp) return anual ? QStringLiteral("391") : QStringLiteral("310");
    if (anual) return QStringLiteral("390");
    if (ge) return QStringLiteral("320");
    if (exp) return QStringLiteral("330");
    return QStringLiteral("300");
}

void GestorIVAMotor::AsignarClaves(DataSet& colDatos, const Collection& claves) {
    const GestorObjetos& go = objetos();
    for (const auto& e : colDatos.entries()) {
        auto obj = e->value.isObject() ? std::dynamic_pointer_cast<DataObject>(e->value.toObject()) : nullptr;
        if (!obj || !go.booExisteObjeto(e->key)) continue;
        const bool esDeclarante = mismoNombre(e->key, m_nombres[Declarante]);
        for (const char* campo : kCamposClave) {
            const QString nombre = QLatin1String(campo);
            if (!go.booExisteCampo(e->key, nombre)) continue;
            const QString valor = leer(claves, campo);
            // The declarant's record is the caller's own: it only gets a NIF it lacks.
            if (esDeclarante) {
                if (nombre != QLatin1String("NIF") ||
                    !trimBlanks(go.vntValor(e->key, nombre, *obj).toText()).isEmpty())
                    continue;
            }
            go.AsignarValor(e->key, nombre, Value(valor), *obj);
        }
    }
}

void GestorIVAMotor::InicializarObjetoModelo(DataSet& colDatos, const QString& strObjeto) {
    // A new simplified-regime return starts with the declarant's main
    // activity in the first row of the page of its kind.
    const bool es310 = mismoNombre(strObjeto, m_nombres[Dec310]);
    const bool es391 = mismoNombre(strObjeto, m_nombres[Dec391]);
    const QString decl = m_nombres[Declarante];
    if ((!es310 && !es391) || !colDatos.hasObject(decl) || !colDatos.hasObject(strObjeto)) return;
    const QString seccion = textoCampo(colDatos, decl, QStringLiteral("ACT_CL"));
    const QString epigrafe =
        ReglasComunes::epigrafeCinco(textoCampo(colDatos, decl, QStringLiteral("ACT_EPI")));
    if (epigrafe.isEmpty() || (!seccion.isEmpty() && seccion != QLatin1String("1"))) return;

    auto filaModulos = [&](int fila) {
        const QString n = QString::number(fila);
        if (!textoCampo(colDatos, strObjeto, QStringLiteral("EPI_COD_") + n).isEmpty()) return;
        const QString extension = epigrafe == QLatin1String("68320") ? QStringLiteral("1") : QString();
        escribir(colDatos, strObjeto, QStringLiteral("EPI_COD_") + n, Value(epigrafe));
        escribir(colDatos, strObjeto, QStringLiteral("EPI_SEC_") + n, Value("1"));
        escribir(colDatos, strObjeto, QStringLiteral("EPIG_EXT_") + n, Value(extension));
        escribir(colDatos, strObjeto, QStringLiteral("EPIGRAFE_") + n,
                 Value(QLatin1Char('1') + epigrafe + extension));
    };
    auto filaAgricola = [&](const EpigrafeCatalogo& e) {
        if (!textoCampo(colDatos, strObjeto, QStringLiteral("EPI_ACT_1")).isEmpty()) return;
        escribir(colDatos, strObjeto, QStringLiteral("EPI_ACT_1"), Value(epigrafe));
        if (es310) escribir(colDatos, strObjeto, QStringLiteral("ACT_EXT_1"), Value(QString()));
        if (colDatos.hasObject(m_nombres[Declaracion]))
            escribir(colDatos, m_nombres[Declaracion], QStringLiteral("ACTIVIDAD_1"),
                     Value(e.descripcion(m_strIdioma)));
    };

    if (es310) {
        if (const EpigrafeCatalogo* e = m_catalogo.epigrafeTipo(QStringLiteral("SNANE"), epigrafe)) {
            if (e->booTrimestral) filaModulos(1);
        } else if (m_catalogo.epigrafeTipo(QStringLiteral("SNAE"), epigrafe)) {
            filaModulos(6);
        } else if (const EpigrafeCatalogo* a = m_catalogo.epigrafeTipo(QStringLiteral("SA"), epigrafe)) {
            filaAgricola(*a);
        }
    } else {
        if (m_catalogo.epigrafeTipo(QStringLiteral("SNA"), epigrafe))
            filaModulos(1);
        else if (const EpigrafeCatalogo* a =
                     m_catalogo.epigrafeTipo(QStringLiteral("EG"), QLatin1Char('1') + epigrafe))
            filaAgricola(*a);
    }
}

// ---------------------------------------------------------------- recalculation

const ModuloPantalla* GestorIVAMotor::moduloPantalla(const QString& strPantalla) const {
    const ModuloPantalla* modulo = m_registro.buscar(trimBlanks(strPantalla));
    if (!modulo && !booPantallaConocida(strPantalla))
        throw RuntimeError(QStringLiteral("La pantalla '%1' no es del gestor de IVA").arg(strPantalla), 5);
    return modulo; // nullptr: a screen of the program without rules yet
}

void GestorIVAMotor::ejecutarCalculos(const ModuloPantalla& modulo, DataSet& colDatos,
                                      const QString& strObjeto) const {
    const EntornoReglas e = entorno();
    const ContextoReglas ctx(colDatos, e);
    for (const ReglaCalculo& regla : modulo.calculos) {
        if (!strObjeto.isEmpty() && !mismoNombre(regla.strObjeto, strObjeto)) continue;
        // A screen may span objects that a data set of another caller lacks.
        if (!colDatos.hasObject(regla.strObjeto)) continue;
        if (std::optional<Value> v = regla.formula(ctx))
            escribir(colDatos, regla.strObjeto, regla.strCampo, *v);
    }
}

QString GestorIVAMotor::modeloConjunto(const DataSet& colDatos) const {
    const QString declaracion = m_nombres[Declaracion];
    if (!colDatos.hasObject(declaracion))
        throw RuntimeError(QStringLiteral("El conjunto de datos no contiene el objeto '%1'").arg(declaracion),
                           5);
    QString modelo = textoCampo(colDatos, declaracion, QStringLiteral("MODELO"));
    if (modelo.isEmpty() && colDatos.hasObject(m_nombres[Declarante]))
        modelo = strModeloDeclaracion(*colDatos.object(m_nombres[Declarante]), *colDatos.object(declaracion));
    return modelo;
}

void GestorIVAMotor::RecalcularDeclaracion(DataSet& colDatos) {
    for (const QString& pantalla : cadenaPantallas(modeloConjunto(colDatos)))
        if (const ModuloPantalla* modulo = m_registro.buscar(pantalla))
            ejecutarCalculos(*modulo, colDatos, QString());
}

void GestorIVAMotor::CalcularPantalla(DataSet& colDatos, const QString& strPantalla) {
    if (const ModuloPantalla* modulo = moduloPantalla(strPantalla))
        ejecutarCalculos(*modulo, colDatos, QString());
}

void GestorIVAMotor::CalcularObjeto(DataSet& colDatos, const QString& strObjeto) {
    QString modelo;
    if (colDatos.hasObject(m_nombres[Declaracion])) {
        modelo = modeloConjunto(colDatos);
    } else {
        for (const char* m : {"300", "331", "310", "390", "391"})
            if (mismoNombre(strObjetoModelo(QLatin1String(m)), strObjeto)) modelo = QLatin1String(m);
    }
    for (const QString& pantalla : cadenaPantallas(modelo))
        if (const ModuloPantalla* modulo = m_registro.buscar(pantalla))
            ejecutarCalculos(*modulo, colDatos, strObjeto);
}

// Not written yet: the switch between models 330 and 331 needs no adjustment
// of its own until the adjustment pages have their rules.
void GestorIVAMotor::AjustarCambioModelo(DataSet&) {}

// ---------------------------------------------------------------- validation

bool GestorIVAMotor::booValidarPantalla(DataSet& colDatos, ListaErrores& errores, const QString& strPantalla,
                                        const Collection* extra) {
    (void)extra; // the pro-rata rows of "F_INFA", for its rules to come
    const ModuloPantalla* modulo = moduloPantalla(strPantalla);
    if (!modulo) return true;
    const EntornoReglas e = entorno();
    const ContextoReglas ctx(colDatos, e);
    bool bloqueante = false;
    for (const ReglaValidacion& regla : modulo->validaciones) {
        if (!regla.incumple(ctx)) continue;
        const bool campoGeneral = regla.strCampo.isEmpty() || regla.strCampo == QLatin1String("$GENERAL");
        const QString valor = campoGeneral ? QString() : ctx.valor(regla.strObjeto, regla.strCampo).toText();
        const QStringList textos = regla.textos ? regla.textos(ctx) : QStringList();
        const bool aviso = regla.gravedad == ReglaValidacion::Aviso;
        errores.AgregarError(regla.lngCodigo, regla.strObjeto,
                             aviso ? ListaErrores::Aviso : ListaErrores::Error, regla.strCampo, valor, 0, 0,
                             textos.value(0), textos.value(1), textos.value(2));
        if (!aviso) bloqueante = true;
    }
    return !bloqueante;
}

// Not written yet: the model validations of filing find nothing.
bool GestorIVAMotor::booValidar300(DataSet&, CollectionPtr&) {
    return true;
}
bool GestorIVAMotor::booValidar310(DataSet&, CollectionPtr&) {
    return true;
}
bool GestorIVAMotor::booValidar390(DataSet&, CollectionPtr&) {
    return true;
}
bool GestorIVAMotor::booValidar391(DataSet&, CollectionPtr&) {
    return true;
}

// ---------------------------------------------------------------- results, payment and refund
// Not written yet: until the result pages have their rules no return counts
// as a payment or a refund, no account goes into a filing, and the two
// amounts of the Internet rule are reported as not computed.

bool GestorIVAMotor::booResultadoAIngresar(const QString&, const DataSet&, QString& strTexto) const {
    strTexto.clear();
    return false;
}

bool GestorIVAMotor::booIncluirCuenta(const DataSet&, const QString&, bool& booCuenta) const {
    booCuenta = false;
    return false;
}

void GestorIVAMotor::PrepararCuenta(DataSet&) {}

void GestorIVAMotor::CalcularIntDemVarVal(const DataSet&, Currency& curIntDem, Currency& curVarVal,
                                          bool& ok) const {
    curIntDem = Currency();
    curVarVal = Currency();
    ok = false;
}

bool GestorIVAMotor::booMostrarComoCompensar(const QString&, DataSet&, bool& booMostrar) {
    booMostrar = false;
    return false;
}

// Not written yet. False keeps a model-331 return as it is: True would have
// the adjustments page switch every stored 331 to 330.
bool GestorIVAMotor::booSinDevolucion(DataSet&) {
    return false;
}

// ---------------------------------------------------------------- declarant checks and lists

void GestorIVAMotor::ComprobarEpigrafeSimplificado(const DataSet& colDatos, bool& booPermitido) const {
    const QString decl = m_nombres[Declarante];
    const QString epigrafe = textoCampo(colDatos, decl, QStringLiteral("ACT_EPI"));
    booPermitido = epigrafe.isEmpty() || m_catalogo.booPermitidoSimplificado(
                                             textoCampo(colDatos, decl, QStringLiteral("ACT_CL")), epigrafe);
}

void GestorIVAMotor::ValidarCodigoLista(const QString& strTexto, ListaErrores& errores,
                                        const QString& strLista, bool& ok) const {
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
    const Comprobacion* c = nullptr;
    for (const Comprobacion& x : comprobaciones)
        if (mismoNombre(trimBlanks(strLista), QLatin1String(x.lista))) c = &x;
    if (!c)
        throw RuntimeError(QStringLiteral("La lista '%1' no se comprueba en el gestor de IVA").arg(strLista),
                           5);
    const QString texto = trimBlanks(strTexto);
    // An empty box has nothing to check; whether the field must be given is
    // the screen's validation.
    ok = texto.isEmpty() || m_catalogo.itemLista(QLatin1String(c->listaRef), texto, c->porNombre) != nullptr;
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
    const QString tipo = trimBlanks(strTipo);
    if (tipo.isEmpty()) return false;
    std::vector<EpigrafeCatalogo> epigrafes;
    if (CatalogoIVA::booTipoLista(tipo))
        epigrafes = m_catalogo.epigrafesTipo(tipo);
    else if (booSimplificado)
        epigrafes = m_catalogo.epigrafesSimplificado();
    else
        epigrafes = m_catalogo.epigrafesSeccion(tipo);
    if (epigrafes.empty()) return false;
    auto nueva = std::make_shared<Collection>();
    for (const EpigrafeCatalogo& e : epigrafes) {
        auto item = std::make_shared<Collection>();
        item->add(Value(e.strCodigo), QStringLiteral("CODIGO"));
        item->add(Value(e.strDesCas), QStringLiteral("DES_CAS"));
        item->add(Value(e.strDesEus), QStringLiteral("DES_EUS"));
        nueva->add(Value(item), QStringLiteral("K_") + e.strCodigo);
    }
    lista = nueva;
    return true;
}

bool GestorIVAMotor::booValidarEpigrafe(const QString& strTipo, const QString& strCodigo,
                                        QString& strDescripcion) const {
    return booValidarEpigrafe(strTipo, strCodigo, strDescripcion, m_strIdioma);
}

bool GestorIVAMotor::booValidarEpigrafe(const QString& strTipo, const QString& strCodigo,
                                        QString& strDescripcion, const QString& strIdioma) const {
    const QString tipo = trimBlanks(strTipo);
    const QString codigo = trimBlanks(strCodigo);
    // An empty code belongs to no list: the pages clear a row by it.
    if (tipo.isEmpty() || codigo.isEmpty()) return false;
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
    if (codigo.length() < 2) return QString();
    if (!extension.isEmpty())
        if (const EpigrafeCatalogo* e = m_catalogo.especial(codigo.mid(1), extension))
            return descripcion(*e, strIdioma);
    std::optional<EpigrafeCatalogo> e = m_catalogo.epigrafeSeccion(codigo.left(1), codigo);
    return e ? descripcion(*e, strIdioma) : QString();
}

bool GestorIVAMotor::ComprobarEpigrafeTrimestral(const QString& strCodigo, bool& booRechazado) const {
    booRechazado = false;
    const QString codigo = trimBlanks(strCodigo);
    // "1" alone is an emptied row: nothing to refuse.
    if (codigo.isEmpty() || codigo == QLatin1String("1")) return true;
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
    booSinModulo = true;
    booIndiceCorrector = false;
    strCodigoModulo.clear();
    const int modulos = CatalogoIVA::intModulosTabla(strTabla);
    if (intModulo < 1 || intModulo > modulos) return false;
    const CatalogoIVA::ModulosEpigrafe* me = m_catalogo.modulosEpigrafe(strTabla, strEjercicio, strEpigrafe);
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
    return me && me->booIndiceCorrector;
}

bool GestorIVAMotor::booMostrarNoActividadPrincipal(const DataSet& colDatos, bool booAgricola,
                                                    bool booModulos, const QString& strEpigrafe,
                                                    const Value& vntNoActPpal) const {
    // The check box makes sense on a page only when the declarant's main
    // activity is an activity of that page's kind.
    (void)strEpigrafe;
    (void)vntNoActPpal;
    const QString decl = m_nombres[Declarante];
    if (!colDatos.hasObject(decl)) return false;
    const QString seccion = textoCampo(colDatos, decl, QStringLiteral("ACT_CL"));
    const QString epigrafe =
        ReglasComunes::epigrafeCinco(textoCampo(colDatos, decl, QStringLiteral("ACT_EPI")));
    if (epigrafe.isEmpty() || (!seccion.isEmpty() && seccion != QLatin1String("1"))) return false;
    QString modelo;
    if (colDatos.hasObject(m_nombres[Declaracion]))
        modelo = textoCampo(colDatos, m_nombres[Declaracion], QStringLiteral("MODELO"));
    if (booModulos) {
        QStringList tipos = {"SNANE", "SNAE", "SNA"};
        if (modelo == QLatin1String("310")) tipos = {"SNANE", "SNAE"};
        if (modelo == QLatin1String("391")) tipos = {"SNA"};
        for (const QString& t : tipos)
            if (m_catalogo.epigrafeTipo(t, epigrafe)) return true;
    }
    if (booAgricola) {
        if (modelo == QLatin1String("391"))
            return m_catalogo.epigrafeTipo(QStringLiteral("EG"), QLatin1Char('1') + epigrafe) != nullptr;
        return m_catalogo.epigrafeTipo(QStringLiteral("SA"), epigrafe) != nullptr;
    }
    return false;
}

QString GestorIVAMotor::strDescripcionTemporada(int lngCodigo, const QString& strLista) const {
    return strDescripcionTemporada(lngCodigo, strLista, m_strIdioma);
}

QString GestorIVAMotor::strDescripcionTemporada(int lngCodigo, const QString& strLista,
                                                const QString& strIdioma) const {
    // 0 is "no season": an empty description keeps the correction index open.
    if (lngCodigo == 0) return QString();
    const QString lista = trimBlanks(strLista).toUpper();
    if (lista != QLatin1String("LISTA_TEMPORADA_310") && lista != QLatin1String("LISTA_TEMPORADA_391"))
        throw RuntimeError(QStringLiteral("La lista de temporadas '%1' no existe").arg(strLista), 5);
    if (!m_bdLectura) throw RuntimeError(QStringLiteral("El gestor de IVA no está inicializado"), 91);
    QueryResult r = m_bdLectura->dbBaseDatos()->query(
        QStringLiteral("SELECT TXT_CAS, TXT_EUS FROM %1 WHERE CAST(CODIGO AS INTEGER) = ?").arg(lista),
        {Value(std::int32_t(lngCodigo))});
    if (r.rows.empty()) return QString();
    EpigrafeCatalogo e;
    e.strDesCas = r.rows[0][0].toText();
    e.strDesEus = r.rows[0][1].toText();
    return descripcion(e, strIdioma);
}
