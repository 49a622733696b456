// The component's data in the generated reference database: the error texts
// of every code it reports, the consistency of its catalogues, and the fields
// its rules use against the program's data dictionary.
#include "ApoyoIVA.h"

#include "components/impl/iva/CodigosError.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
class DatosReferencia : public ::testing::Test {
protected:
    void SetUp() override { bd.open(buildProgramPath(QStringLiteral("QARNOR06.MDB")), Database::OpenMode::ReadOnly); }
    QSet<QString> columna(const QString& sql, const std::vector<Value>& parametros = {}) {
        QSet<QString> r;
        for (const auto& fila : bd.query(sql, parametros).rows) r.insert(fila[0].toText());
        return r;
    }
    Database bd;
};

TEST_F(DatosReferencia, CadaCodigoQueElGestorDaTieneTextoEnLosDosIdiomas) {
    QList<int> codigos = {CodigosError::EpigrafeNoTrimestral, CodigosError::SiglasNoValidas,
                          CodigosError::ProvinciaNoValida,    CodigosError::SeccionNoValida,
                          CodigosError::CnaeNoValido,         CodigosError::TipoProrrataNoValido};
    const RegistroPantallas registro = registroEstandar();
    for (const QString& p : registro.pantallas())
        for (const ReglaValidacion& v : registro.buscar(p)->validaciones) codigos << v.lngCodigo;
    for (int codigo : codigos) {
        QueryResult r = bd.query("SELECT TXT_CAS, TXT_EUS FROM LISTA_ERRORES WHERE CODIGO = ?", {Value(codigo)});
        ASSERT_EQ(r.rowCount(), 1) << codigo;
        EXPECT_FALSE(r.rows[0][0].toText().trimmed().isEmpty()) << codigo;
        EXPECT_FALSE(r.rows[0][1].toText().trimmed().isEmpty()) << codigo;
    }
}

TEST_F(DatosReferencia, LosCatalogosCasanEntreSi) {
    // "EG" is "SA" with the section in front, less the six codes model 391 leaves out.
    QSet<QString> eg;
    for (const QString& c : columna("SELECT CODIGO FROM LISTA_EPIGRAFES_TIPO WHERE TIPO = 'SA'"))
        if (!QStringList({"06910", "06920", "06930", "06940", "02210", "02410"}).contains(c)) eg.insert("1" + c);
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

TEST_F(DatosReferencia, ElGestorArrancaSobreLaBaseDeReferencia) {
    auto conexion = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(conexion->booAbrir(buildProgramPath(QStringLiteral("QARNOR06.MDB")), 0, true));
    GestorIVAMotor iva(fabricaNifPrueba());
    ASSERT_TRUE(iva.booInicializar(std::make_shared<GestorObjetosBD>(), conexion, nullptr, listasPrueba()));
    QString d;
    EXPECT_TRUE(iva.booValidarEpigrafe("SNANE", "45300", d));
    bool sinModulo = true, indice = false;
    QString codigo;
    EXPECT_TRUE(iva.booModuloEpigrafe("1453001", 1, sinModulo, indice, "EPIG_310", "2007", codigo));
    EXPECT_FALSE(sinModulo);
}

// Runs every rule and operation that reads or writes fields over a data set
// made from a dictionary: a field that the dictionary lacks would throw.
void reglasSobreDiccionario(Database& bd, const QString& ruta) {
    auto objetos = std::make_shared<GestorObjetosBD>();
    ASSERT_TRUE(objetos->booInicializar(bd, QStringLiteral("OBJETOS")));
    const RegistroPantallas registro = registroEstandar();
    for (const QString& p : registro.pantallas()) {
        const ModuloPantalla* m = registro.buscar(p);
        for (const ReglaCalculo& c : m->calculos) {
            EXPECT_TRUE(objetos->booExisteCampo(c.strObjeto, c.strCampo)) << qPrintable(c.strObjeto + "." + c.strCampo);
            for (const QString& entrada : c.entradas)
                EXPECT_TRUE(objetos->booExisteCampo(entrada.section('.', 0, 0), entrada.section('.', 1)))
                    << qPrintable(entrada);
        }
        for (const ReglaValidacion& v : m->validaciones)
            EXPECT_TRUE(objetos->booExisteCampo(v.strObjeto, v.strCampo)) << qPrintable(v.strObjeto + "." + v.strCampo);
    }

    auto conexion = std::make_shared<ConexionBDSqlite>();
    ASSERT_TRUE(conexion->booAbrir(ruta, 0, true));
    GestorIVAMotor iva(fabricaNifPrueba());
    ASSERT_TRUE(iva.booInicializar(objetos, conexion, nullptr, listasPrueba()));
    for (const char* modelo : {"310", "391"})
        for (const char* actividad : {"64110", "64680", "01100", "91100"}) {
            auto datos = DataSet::create();
            for (const char* o : {"DECLARANTE", "DECLARACION", "DEC_310", "DEC_391", "CABECERA"})
                datos->addObject(objetos->objNuevoObjeto(QLatin1String(o)));
            objetos->AsignarValor("DECLARANTE", "ACT_CL", Value("1"), *datos->object("DECLARANTE"));
            objetos->AsignarValor("DECLARANTE", "ACT_EPI", Value(QLatin1String(actividad)), *datos->object("DECLARANTE"));
            objetos->AsignarValor("DECLARACION", "MODELO", Value(QLatin1String(modelo)), *datos->object("DECLARACION"));
            ASSERT_NO_THROW({
                for (const QString& p : registro.pantallas()) {
                    iva.CalcularPantalla(*datos, p);
                    ListaErrores lista;
                    iva.booValidarPantalla(*datos, lista, p, nullptr);
                }
                iva.InicializarObjetoModelo(*datos, QStringLiteral("DEC_") + QLatin1String(modelo));
                iva.RecalcularDeclaracion(*datos);
                CollectionPtr claves = iva.ObtenerClaves(*datos->object("DECLARANTE"), *datos->object("DECLARACION"));
                iva.AsignarClaves(*datos, *claves);
                bool b = false;
                iva.ComprobarEpigrafeSimplificado(*datos, b);
                iva.booMostrarNoActividadPrincipal(*datos, true, false, "", Value(""));
            }) << modelo << " " << actividad;
        }
}
TEST_F(DatosReferencia, LasReglasCorrenSobreElDiccionarioDelPrograma) {
    if (!bd.tableExists(QStringLiteral("OBJETOS"))) GTEST_SKIP() << "la base de referencia aún no tiene diccionario";
    reglasSobreDiccionario(bd, buildProgramPath(QStringLiteral("QARNOR06.MDB")));
}

TEST(DiccionarioPrueba, LasReglasCorrenSobreElDiccionarioDeLasPruebas) {
    EntornoIVA e;
    reglasSobreDiccionario(e.bd(), e.bd().path());
}
} // namespace
