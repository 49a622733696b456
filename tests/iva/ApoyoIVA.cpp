/*
 * Builds the test environment for the tax engine. A temporary database is loaded from the data
 * dictionary, the error list, every "5*.sql" reference file and a seasons fixture. The object
 * manager, a SQLite connection, the error manager and the engine are then set up over that
 * database in that order, and any failed step throws. Small helpers build data sets from
 * dictionary objects and set or read their fields. Other helpers turn a validation or filing
 * result into short strings that tests can compare, check a screen's rules against the dictionary,
 * and build a registry that leaves some screens out.
 */
#include "ApoyoIVA.h"

#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QDir>

// Scans the directory given by sourcePath but returns relative "data/reference/" paths, to match
// the other entries the constructor hands to TempDatabase. QDir::Name sorts the files, so they
// always load in the same order; with no match the list is empty.
QStringList ficherosDatosIVA() {
    QStringList ficheros;
    const QDir dir(sourcePath(QStringLiteral("data/reference")));
    for (const QString& f : dir.entryList({QStringLiteral("5*.sql")}, QDir::Files, QDir::Name))
        ficheros << QStringLiteral("data/reference/") + f;
    return ficheros;
}

// Each tuple becomes a Collection with the fields CODIGO, DES_CAS and DES_EUS. The outer
// collection keys each one by "K_" plus its code, so {"CL", "Calle", "Kalea"} is stored under
// "K_CL".
CollectionPtr
listaReferencia(std::initializer_list<std::tuple<const char*, const char*, const char*>> items) {
    auto lista = std::make_shared<Collection>();
    for (const auto& [codigo, cas, eus] : items) {
        auto item = std::make_shared<Collection>();
        item->add(Value(QString::fromUtf8(codigo)), QStringLiteral("CODIGO"));
        item->add(Value(QString::fromUtf8(cas)), QStringLiteral("DES_CAS"));
        item->add(Value(QString::fromUtf8(eus)), QStringLiteral("DES_EUS"));
        lista->add(Value(item), QStringLiteral("K_") + QString::fromUtf8(codigo));
    }
    return lista;
}

// Gives a few items per list. In the epigraph lists a code starts with its section digit, so
// "273110" is section 2, epigraph 73110. The simplified list has its own entries, such as
// "167210".
GestorIVA::Listas listasPrueba() {
    GestorIVA::Listas l;
    l.epigrafes = listaReferencia(
        {{"164110", "Comercio menor de frutas y verduras", "Fruta eta barazkien txikizkako merkataritza"},
         {"165310", "Comercio al por menor de muebles", "Altzarien txikizkako merkataritza"},
         {"273110", "Abogados", "Abokatuak"},
         {"386100", "Pintores y escultores", "Margolariak eta eskultoreak"}});
    l.epigrafesSimp = listaReferencia(
        {{"164110", "Comercio menor de frutas y verduras", "Fruta eta barazkien txikizkako merkataritza"},
         {"167210", "Cafeterías", "Kafetegiak"}});
    l.secciones = listaReferencia({{"0", "Sin epígrafe", "Epigraferik gabe"},
                                   {"1", "Actividades empresariales", "Enpresa-jarduerak"},
                                   {"2", "Actividades profesionales", "Lanbide-jarduerak"},
                                   {"3", "Actividades artísticas", "Arte-jarduerak"}});
    l.siglas =
        listaReferencia({{"CL", "Calle", "Kalea"}, {"AV", "Avenida", "Etorbidea"}, {"PZ", "Plaza", "Plaza"}});
    l.provincias = listaReferencia(
        {{"01", "SURTENA", "SURTENA"}, {"20", "VENZARO", "VENZARO"}, {"48", "MARBELIA", "MARBELIA"}});
    l.periodos = listaReferencia({{"0", "Anual", "Urtekoa"},
                                  {"1", "1er trimestre", "1. hiruhilekoa"},
                                  {"2", "2º trimestre", "2. hiruhilekoa"},
                                  {"3", "3er trimestre", "3. hiruhilekoa"},
                                  {"4", "4º trimestre", "4. hiruhilekoa"},
                                  {"E", "Enero", "Urtarrila"},
                                  {"F", "Febrero", "Otsaila"},
                                  {"D", "Diciembre", "Abendua"}});
    l.cnae = listaReferencia(
        {{"521", "Comercio al por menor", "Txikizkako merkataritza"}, {"553", "Restaurantes", "Jatetxeak"}});
    l.tipoProrrata = listaReferencia({{"G", "General", "Orokorra"}, {"E", "Especial", "Berezia"}});
    return l;
}

// Returns the function nuevoValidadorNif itself as the factory; EntornoIVA uses it as its default.
GestorIVAMotor::FabricaValidadorNif fabricaNifPrueba() {
    return nuevoValidadorNif;
}

// The database is built from these files in list order: dictionary, errors, data files, then the
// fixture. Each component after it needs the ones built before it, and the first failure throws
// RuntimeError, so no test runs on a half-built environment.
EntornoIVA::EntornoIVA(RegistroPantallas registro, GestorIVAMotor::FabricaValidadorNif fabricaNif)
    : m_bd(QStringList{QStringLiteral("data/reference/100_objetos.sql"),
                       QStringLiteral("data/reference/210_errores.sql")} +
           ficherosDatosIVA() + QStringList{QStringLiteral("tests/iva/fixtures/temporadas.sql")}) {
    m_objetos = std::make_shared<GestorObjetosBD>();
    // The object manager reads its dictionary from the OBJETOS table of that database.
    if (!m_objetos->booInicializar(m_bd.db(), QStringLiteral("OBJETOS")))
        throw RuntimeError("sin diccionario");
    m_conexion = std::make_shared<ConexionBDSqlite>();
    // The connection opens the same file that TempDatabase wrote.
    if (!m_conexion->booAbrir(m_bd.path(), 0, true)) throw RuntimeError("sin conexión");
    m_errores = std::make_shared<GestorErroresBD>();
    // The error manager only gets its table names and database path through these fields, so they
    // must be set before booInicializar.
    m_errores->strListaErrores = QStringLiteral("LISTA_ERRORES");
    m_errores->strMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
    m_errores->strObjetos = QStringLiteral("OBJETOS");
    m_errores->strRutaBD = m_bd.path();
    if (!m_errores->booInicializar()) throw RuntimeError("sin lista de errores");
    m_iva = std::make_shared<GestorIVAMotor>(std::move(fabricaNif), std::move(registro));
    // Thanks to short-circuit evaluation, booInicializar never runs when defining the nine objects
    // fails; both failures end in the same exception.
    if (!m_iva->booDefinirObjetos(QStringLiteral("Titulo"),
                                  {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                                   "DEC_391", "FACTURAS", "CABECERA"},
                                  true) ||
        !m_iva->booInicializar(m_objetos, m_conexion, nullptr, listasPrueba()))
        throw RuntimeError("sin gestor de IVA");
}

// Each name gets a new, empty object from the dictionary, added in the order given.
DataSetPtr EntornoIVA::conjunto(std::initializer_list<const char*> objetos) const {
    auto datos = DataSet::create();
    for (const char* o : objetos)
        datos->addObject(m_objetos->objNuevoObjeto(QLatin1String(o)));
    return datos;
}

// Precondition: datos must already hold objeto, because datos.object(objeto) is dereferenced
// without a check. Objects created through conjunto meet this.
void EntornoIVA::poner(DataSet& datos, const QString& objeto, const QString& campo,
                       const Value& valor) const {
    m_objetos->AsignarValor(objeto, campo, valor, *datos.object(objeto));
}

Value EntornoIVA::valor(const DataSet& datos, const QString& objeto, const QString& campo) const {
    return m_objetos->vntValor(objeto, campo, *datos.object(objeto));
}

// Reads through valor, so the value goes through the dictionary before it is turned into text.
QString EntornoIVA::texto(const DataSet& datos, const QString& objeto, const QString& campo) const {
    return valor(datos, objeto, campo).toText();
}

// Every field is set as text through poner, in the order listed, on a new DECLARANTE object.
DataSetPtr EntornoIVA::declaranteValido() const {
    auto datos = conjunto({"DECLARANTE"});
    const std::pair<const char*, const char*> campos[] = {{"NIF", "12345678Z"},
                                                          {"NOMBRE", "GARCIA LOPEZ, ANA"},
                                                          {"SIGLAS", "CL"},
                                                          {"VIA", "MAYOR"},
                                                          {"NUM", "3"},
                                                          {"MUNICIPIO", "ZUBIETA"},
                                                          {"PROVINCIA", "VENZARO"},
                                                          {"COD_POS", "20001"},
                                                          {"SIT_TRIB_RES", "S"},
                                                          {"ACT_CL", "1"},
                                                          {"ACT_EPI", "64110"},
                                                          {"CODENT", "2100"},
                                                          {"CODSUC", "0418"},
                                                          {"DIGCON", "45"},
                                                          {"NUMCTA", "0200051332"},
                                                          {"TFNO", "944000000"}};
    for (const auto& [campo, valor] : campos)
        poner(*datos, QStringLiteral("DECLARANTE"), QLatin1String(campo), Value(QString::fromUtf8(valor)));
    return datos;
}

// The error list is 1-based. Code 4 on DECLARANTE.SIGLAS as an error gives
// "4:DECLARANTE.SIGLAS:E"; the three-string arg call fills %2 to %4. An empty list gives an empty
// result.
QStringList hallazgos(const ListaErrores& lista) {
    QStringList r;
    for (int i = 1; i <= lista.intNumeroErrores(); ++i) {
        ErrorValidacionPtr e = lista.objError(i);
        r << QStringLiteral("%1:%2.%3:%4")
                 .arg(e->lngCodigo)
                 .arg(e->strObjeto, e->objCampo->strNombre,
                      e->booAviso ? QStringLiteral("A") : QStringLiteral("E"));
    }
    return r;
}

// Looks for three kinds of problem. A calculation whose target is missing from the dictionary. Any
// rule input that is missing. And for calculation i, an input that a later calculation j > i
// produces, compared without regard to case. The break stops after the first later match, so each
// input is reported once. For example, if A.X reads A.Y and A.Y is computed after it, the result
// holds "... lee A.Y, que se calcula después". Validations only get the existence checks.
QStringList incoherencias(const ModuloPantalla& modulo, const GestorObjetos& objetos) {
    QStringList r;
    // A field "OBJETO.CAMPO", or the rows "OBJETO[]" of an object.
    auto existe = [&](const QString& nombre) {
        // "FACTURAS[]" is checked as the object FACTURAS. Otherwise "DECLARANTE.NIF" splits at the
        // first dot into object DECLARANTE and field NIF; a name with no dot gives an empty field
        // name.
        if (nombre.endsWith(QLatin1String("[]"))) return objetos.booExisteObjeto(nombre.chopped(2));
        return objetos.booExisteCampo(nombre.section('.', 0, 0), nombre.section('.', 1));
    };
    const auto& calculos = modulo.calculos;
    for (size_t i = 0; i < calculos.size(); ++i) {
        const QString regla =
            modulo.strPantalla + ' ' + nombreCampo(calculos[i].strObjeto, calculos[i].strCampo);
        if (!objetos.booExisteCampo(calculos[i].strObjeto, calculos[i].strCampo))
            r << regla + " no está en el diccionario";
        for (const QString& entrada : calculos[i].entradas) {
            if (!existe(entrada)) r << regla + " lee " + entrada + ", que no está en el diccionario";
            for (size_t j = i + 1; j < calculos.size(); ++j)
                if (nombreCampo(calculos[j].strObjeto, calculos[j].strCampo)
                        .compare(entrada, Qt::CaseInsensitive) == 0) {
                    r << regla + " lee " + entrada + ", que se calcula después";
                    break;
                }
        }
    }
    for (const ReglaValidacion& v : modulo.validaciones) {
        const QString regla = modulo.strPantalla + ' ' + QString::number(v.lngCodigo);
        // A validation aimed at "$GENERAL" has no field of its own, so its target is not looked
        // up.
        if (v.strCampo != QLatin1String("$GENERAL") && !objetos.booExisteCampo(v.strObjeto, v.strCampo))
            r << regla + " trata de " + nombreCampo(v.strObjeto, v.strCampo) +
                     ", que no está en el diccionario";
        for (const QString& entrada : v.entradas)
            if (!existe(entrada)) r << regla + " lee " + entrada + ", que no está en el diccionario";
    }
    return r;
}

// Copies every standard screen whose name is not listed; QStringList::contains compares with case
// by default. buscar is dereferenced without a check because each name comes from the same
// registry's pantallas().
RegistroPantallas registroSin(const QStringList& pantallas) {
    const RegistroPantallas estandar = registroEstandar();
    RegistroPantallas r;
    for (const QString& p : estandar.pantallas())
        if (!pantallas.contains(p)) r.registrar(*estandar.buscar(p));
    return r;
}

// A null h passes the loop condition with no iterations and gives an empty list. Items are
// 1-based, and each gives the text of TIP, COD, OBJ and CMP2.
QStringList hallazgosPresentacion(const CollectionPtr& h) {
    QStringList r;
    for (int i = 1; h && i <= h->count(); ++i) {
        const Collection& c = *h->objectAt<Collection>(i);
        r << c.text("TIP") + " " + c.text("COD") + " " + c.text("OBJ") + "." + c.text("CMP2");
    }
    return r;
}
