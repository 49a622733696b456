// The component's data in the generated reference database: the error texts
// of every code it reports, the consistency of its catalogues, and the fields
// its rules use against the program's data dictionary.
#include "ApoyoIVA.h"

#include "components/impl/iva/CodigosError.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {
class DatosReferencia : public ::testing::Test {
protected:
    void SetUp() override {
        bd.open(buildProgramPath(QStringLiteral("QARNOR06.MDB")), Database::OpenMode::ReadOnly);
    }
    QSet<QString> columna(const QString& sql, const std::vector<Value>& parametros = {}) {
        QSet<QString> r;
        for (const auto& fila : bd.query(sql, parametros).rows)
            r.insert(fila[0].toText());
        return r;
    }
    Database bd;
};

TEST_F(DatosReferencia, CadaCodigoQueElGestorDaTieneTextoYClaseEnLaListaDeErrores) {
    // code -> kind ('E' blocking, 'A' warning) as the component reports it
    QList<std::pair<int, QString>> codigos = {
        {CodigosError::EpigrafeNoTrimestral, "E"}, {CodigosError::SiglasNoValidas, "E"},
        {CodigosError::ProvinciaNoValida, "E"},    {CodigosError::SeccionNoValida, "E"},
        {CodigosError::CodigoNoEnLista, "E"},      {CodigosError::TipoProrrataNoValido, "E"}};
    const RegistroPantallas registro = registroEstandar();
    for (const QString& p : registro.pantallas())
        for (const ReglaValidacion& v : registro.buscar(p)->validaciones)
            codigos.append({v.lngCodigo, v.gravedad == ReglaValidacion::Aviso ? "A" : "E"});
    for (const auto& [codigo, tipo] : codigos) {
        QueryResult r =
            bd.query("SELECT TIPO, TXT_CAS, TXT_EUS FROM LISTA_ERRORES WHERE CODIGO = ?", {Value(codigo)});
        ASSERT_EQ(r.rowCount(), 1) << codigo;
        EXPECT_EQ(r.rows[0][0].toText(), tipo) << codigo;
        EXPECT_FALSE(r.rows[0][1].toText().trimmed().isEmpty()) << codigo;
        EXPECT_FALSE(r.rows[0][2].toText().trimmed().isEmpty()) << codigo;
    }
}

TEST_F(DatosReferencia, LosCatalogosCasanEntreSi) {
    // "EG" is "SA" with the section in front, less the six codes model 391 leaves out.
    QSet<QString> eg;
    for (const QString& c : columna("SELECT CODIGO FROM LISTA_EPIGRAFES_TIPO WHERE TIPO = 'SA'"))
        if (!QStringList({"06910", "06920", "06930", "06940", "02210", "02410"}).contains(c))
            eg.insert("1" + c);
    EXPECT_EQ(columna("SELECT CODIGO FROM LISTA_EPIGRAFES_TIPO WHERE TIPO = 'EG'"), eg);

    // Every activity by modules that its model accepts has modules for the year it is filed.
    auto conModulos = [&](const QString& tabla, const QString& ejercicio) {
        QSet<QString> r;
        for (const QString& ep :
             columna("SELECT DISTINCT EPIGRAFE FROM " + tabla + " WHERE EJERCICIO = ?", {Value(ejercicio)}))
            r.insert(ep.mid(1, 5));
        return r;
    };
    const QSet<QString> m310 = conModulos("EPIG_310", "2007");
    for (const QString& c :
         columna("SELECT CODIGO FROM LISTA_EPIGRAFES_TIPO WHERE TIPO = 'SNANE' AND TRIMESTRAL = 'S'"))
        EXPECT_TRUE(m310.contains(c)) << qPrintable(c);
    const QSet<QString> m391 = conModulos("EPIG_391", "2006");
    for (const QString& c : columna("SELECT CODIGO FROM LISTA_EPIGRAFES_TIPO WHERE TIPO = 'SNA'"))
        EXPECT_TRUE(m391.contains(c)) << qPrintable(c);

    // The special epigraphs are activities of the lists.
    const QSet<QString> codigos = columna("SELECT CODIGO FROM LISTA_EPIGRAFES_TIPO");
    for (const QString& c : columna("SELECT DISTINCT EPIGRAFE FROM LISTA_EPIGRAFES_ESPECIALES"))
        EXPECT_TRUE(codigos.contains(c)) << qPrintable(c);
}

TEST_F(DatosReferencia, LasTablasDeModulosSeCopianTalCualALaBaseDelUsuario) {
    // Start-up replaces the user database's module tables by a plain copy of
    // every column: both layouts must agree column by column.
    TempDatabase usuario;
    for (const QString& f :
         QDir(sourcePath("data/user")).entryList({"QARNOW06*.sql"}, QDir::Files, QDir::Name)) {
        QFile fichero(sourcePath("data/user/" + f));
        ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
        usuario.db().execScript(QString::fromUtf8(fichero.readAll()));
    }
    usuario.db().exec("ATTACH DATABASE ? AS ref", {Value(buildProgramPath("QARNOR06.MDB"))});
    for (const QString& tabla : {QStringLiteral("EPIG_310"), QStringLiteral("EPIG_391")}) {
        EXPECT_EQ(usuario.db().tableColumns(tabla), bd.tableColumns(tabla)) << qPrintable(tabla);
        usuario.db().exec("DELETE FROM main." + tabla);
        const int copiadas = usuario.db().exec("INSERT INTO main." + tabla + " SELECT * FROM ref." + tabla);
        EXPECT_GT(copiadas, 0);
        EXPECT_EQ(usuario.db()
                      .scalar("SELECT COUNT(*) FROM (SELECT * FROM main." + tabla +
                              " EXCEPT SELECT * FROM ref." + tabla + ")")
                      .toInt(),
                  0)
            << qPrintable(tabla);
    }
}

TEST_F(DatosReferencia, ElGestorArrancaSobreLaBaseDeReferenciaConSusListas) {
    // The eight lists, loaded as start-up loads them.
    auto conexion = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(conexion->booAbrir(buildProgramPath(QStringLiteral("QARNOR06.MDB")), 0, true));
    Collection colListas;
    struct Carga {
        const char *clave, *tabla, *texto1, *texto2;
        bool numerico;
    };
    const Carga cargas[] = {{"SIGLAS", "LISTA_SIGLAS", "TXT_CAS", "TXT_EUS", false},
                            {"PROVINCIAS", "LISTA_PROVINCIAS", "TXT_CAS", "TXT_EUS", true},
                            {"PERIODOS", "LISTA_PERIODOS", "TXTCAS", "TXTEUS", false},
                            {"SECCIONES", "LISTA_SECCIONES", "DESCRIC", "DESCRIE", true},
                            {"EPIGRAFES", "LISTA_EPIGRAFES", "DESCRIC", "DESCRIE", false},
                            {"EPIGRAFES_SIMP", "LISTA_EPIGRAFES_SIMPLIFICADOS", "DESCRIC", "DESCRIE", false},
                            {"CNAE", "LISTA_CNAE", "TXT_CAS", "TXT_EUS", false},
                            {"TIPO_PRORRATA", "LISTA_TIPO_PRORRATA", "TXT_CAS", "TXT_EUS", false}};
    for (const Carga& c : cargas) {
        const QString codigo = QLatin1String(qstrcmp(c.clave, "PERIODOS") == 0 ? "VALOR" : "CODIGO");
        int estado = 0;
        ASSERT_TRUE(conexion->booCargarLista(c.clave, codigo, c.numerico, c.texto1, c.texto2, codigo, c.tabla,
                                             colListas, estado))
            << c.clave;
    }
    GestorIVA::Listas listas;
    listas.siglas = colListas.object<Collection>("SIGLAS");
    listas.provincias = colListas.object<Collection>("PROVINCIAS");
    listas.periodos = colListas.object<Collection>("PERIODOS");
    listas.secciones = colListas.object<Collection>("SECCIONES");
    listas.epigrafes = colListas.object<Collection>("EPIGRAFES");
    listas.epigrafesSimp = colListas.object<Collection>("EPIGRAFES_SIMP");
    listas.cnae = colListas.object<Collection>("CNAE");
    listas.tipoProrrata = colListas.object<Collection>("TIPO_PRORRATA");

    auto objetos = std::make_shared<GestorObjetosBD>();
    ASSERT_TRUE(objetos->booInicializar(bd, QStringLiteral("OBJETOS")));
    GestorIVAMotor iva(fabricaNifPrueba());
    ASSERT_TRUE(iva.booInicializar(objetos, conexion, nullptr, listas));

    // The general list is keyed by section and epigraph; the simplified list
    // of the declarant screen offers the epigraph alone.
    QString d;
    EXPECT_TRUE(iva.booValidarEpigrafe("2", "272100", d));
    EXPECT_TRUE(iva.booValidarEpigrafe("1", "172200", d));
    CollectionPtr lista;
    ASSERT_TRUE(iva.booListaEpigrafes("1", lista, true, true));
    EXPECT_TRUE(lista->contains("K_50110"));
    EXPECT_TRUE(lista->contains("K_45300"));
    bool permitido = false;
    auto declarante = DataSet::create();
    declarante->addObject(objetos->objNuevoObjeto("DECLARANTE"));
    objetos->AsignarValor("DECLARANTE", "ACT_CL", Value("1"), *declarante->object("DECLARANTE"));
    objetos->AsignarValor("DECLARANTE", "ACT_EPI", Value("50110"), *declarante->object("DECLARANTE"));
    iva.ComprobarEpigrafeSimplificado(*declarante, permitido);
    EXPECT_TRUE(permitido);

    // The provinces are named by the territory's own names as well as by code.
    ListaErrores errores;
    bool ok = false;
    iva.ValidarCodigoLista("venzaro", errores, "PROVINCIA", ok);
    EXPECT_TRUE(ok);
    iva.ValidarCodigoLista("20", errores, "PROVINCIA", ok);
    EXPECT_TRUE(ok);

    // Every period of the list that a quarterly or monthly return may take is offered in 2007.
    for (const auto& e : listas.periodos->entries()) {
        const QString codigo = e->value.as<Collection>()->text("CODIGO");
        auto datos = DataSet::create();
        datos->addObject(objetos->objNuevoObjeto("DECLARANTE"));
        datos->addObject(objetos->objNuevoObjeto("DECLARACION"));
        DataObject& r = *datos->object("DECLARACION");
        bool numerico = false;
        codigo.toInt(&numerico);
        objetos->AsignarValor("DECLARACION", numerico ? "ST_RES" : "ST_GRANEMP", Value("S"), r);
        objetos->AsignarValor("DECLARACION", "EJERCICIO", Value(std::int32_t(codigo == "0" ? 2006 : 2007)),
                              r);
        objetos->AsignarValor("DECLARACION", "PERIODO", Value(codigo), r);
        ListaErrores l;
        EXPECT_TRUE(iva.booValidarPantalla(*datos, l, "F_PERIODO", nullptr)) << qPrintable(codigo);
    }

    bool sinModulo = true, indice = false;
    QString codigo;
    EXPECT_TRUE(iva.booModuloEpigrafe("1453001", 1, sinModulo, indice, "EPIG_310", "2007", codigo));
    EXPECT_FALSE(sinModulo);
    EXPECT_EQ(iva.strDescripcionTemporada(1, "LISTA_TEMPORADA_310", "C"),
              "ACTIVIDAD DE TEMPORADA DE 60 DÍAS");
}

// Runs every rule and operation that reads or writes fields over a data set
// made from a dictionary: a field that the dictionary lacks would throw.
void reglasSobreDiccionario(Database& bd, const QString& ruta) {
    auto objetos = std::make_shared<GestorObjetosBD>();
    ASSERT_TRUE(objetos->booInicializar(bd, QStringLiteral("OBJETOS")));
    const RegistroPantallas registro = registroEstandar();
    // Every registered rule: its target and inputs are in the dictionary, and
    // no rule reads a field that a later rule of its screen computes.
    for (const QString& p : registro.pantallas())
        EXPECT_EQ(incoherencias(*registro.buscar(p), *objetos), QStringList()) << qPrintable(p);

    auto conexion = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(conexion->booAbrir(ruta, 0, true));
    GestorIVAMotor iva(fabricaNifPrueba());
    ASSERT_TRUE(iva.booInicializar(objetos, conexion, nullptr, listasPrueba()));
    for (const char* modelo : {"310", "391"})
        for (const char* actividad : {"64110", "64680", "01100", "91100"}) {
            auto datos = DataSet::create();
            for (const char* o : {"DECLARANTE", "DECLARACION", "DEC_300", "DEC_310", "DEC_331", "DEC_390",
                                  "DEC_391", "CABECERA", "PRORRATA"})
                datos->addObject(objetos->objNuevoObjeto(QLatin1String(o)));
            objetos->AsignarValor("DECLARANTE", "ACT_CL", Value("1"), *datos->object("DECLARANTE"));
            objetos->AsignarValor("DECLARANTE", "ACT_EPI", Value(QLatin1String(actividad)),
                                  *datos->object("DECLARANTE"));
            objetos->AsignarValor("DECLARACION", "MODELO", Value(QLatin1String(modelo)),
                                  *datos->object("DECLARACION"));
            ASSERT_NO_THROW({
                for (const QString& p : registro.pantallas()) {
                    iva.CalcularPantalla(*datos, p);
                    ListaErrores lista;
                    iva.booValidarPantalla(*datos, lista, p, nullptr);
                }
                iva.InicializarObjetoModelo(*datos, QStringLiteral("DEC_") + QLatin1String(modelo));
                // The chain as far as its screens have rules (the whole return
                // is not written yet).
                for (const QString& p : cadenaPantallas(QLatin1String(modelo)))
                    if (registro.buscar(p)) iva.CalcularPantalla(*datos, p);
                CollectionPtr claves =
                    iva.ObtenerClaves(*datos->object("DECLARANTE"), *datos->object("DECLARACION"));
                iva.AsignarClaves(*datos, *claves);
                bool b = false;
                iva.ComprobarEpigrafeSimplificado(*datos, b);
                iva.booMostrarNoActividadPrincipal(*datos, true, false, "", Value(""));
            }) << modelo
               << " " << actividad;
        }
}
TEST_F(DatosReferencia, LasReglasCorrenSobreElDiccionarioDelPrograma) {
    if (!bd.tableExists(QStringLiteral("OBJETOS")))
        GTEST_SKIP() << "la base de referencia aún no tiene diccionario";
    reglasSobreDiccionario(bd, buildProgramPath(QStringLiteral("QARNOR06.MDB")));
}

} // namespace
