// The catalogue look-ups of the activity pages over the program's reference
// data: the extensions of a special epigraph and the module descriptions.
#include "../iva/ApoyoIVA.h"

#include <gtest/gtest.h>

namespace {
QStringList codigos(const Collection& lista) {
    QStringList r;
    for (const auto& e : lista.entries())
        r << e->key + QLatin1Char('=') + e->value.as<Collection>()->text(QStringLiteral("CODIGO"));
    return r;
}

TEST(CatalogoActividades, ExtensionesDeUnEpigrafe) {
    EntornoIVA e;
    CollectionPtr l = e.iva().ListaExtensiones(QStringLiteral("45300"));
    ASSERT_TRUE(l);
    EXPECT_EQ(codigos(*l), (QStringList{"K_1=1", "K_2=2"}));
    EXPECT_EQ(l->item(1).as<Collection>()->text(QStringLiteral("DES_EUS")),
              QStringLiteral("Jantzien eta osagarrien sailkako jostungintza, enkarguzkoa izan ezik"));
    EXPECT_EQ(codigos(*e.iva().ListaExtensiones(QStringLiteral(" 91100 "))).size(), 2);
    // No extension: an epigraph without rows, the fixed one, the code with its section, nothing.
    for (const char* codigo : {"64110", "68320", "145300", "", "4530"})
        EXPECT_EQ(e.iva().ListaExtensiones(QLatin1String(codigo))->count(), 0) << codigo;
}

TEST(CatalogoActividades, DescripcionDeUnModulo) {
    EntornoIVA e;
    struct Caso {
        const char* codigo;
        const char* idioma;
        const char* descripcion;
    };
    const Caso casos[] = {
        {"4", "C", "Potencia eléctrica"},
        {"4", "E", "Potentzia elektrikoa"},
        {" 12 ", "C", "Máquinas recreativas"},
        {"12", "X", "Máquinas recreativas"},
        {"", "C", ""},
        {"99", "C", ""},
        {"4a", "C", ""},
        {"-", "E", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(e.iva().strDescripcionModulo(QLatin1String(c.codigo), QLatin1String(c.idioma)),
                  QString::fromUtf8(c.descripcion))
            << c.codigo << " " << c.idioma;
}

// The tool tips come from the reference database and the module grids from
// the user database's own table: both hold the same descriptions.
TEST(CatalogoActividades, LasDescripcionesDeModulosDeAmbasBasesCoinciden) {
    auto filas = [](Database& bd) {
        QStringList r;
        for (const auto& f :
             bd.query(QStringLiteral("SELECT CODIGO, DES_CAS, DES_EUS FROM MOD_SS ORDER BY 1")).rows)
            r << f[0].toText() + '|' + f[1].toText() + '|' + f[2].toText();
        return r;
    };
    TempDatabase referencia({QStringLiteral("data/reference/522_iva_modulos_descripciones.sql")});
    TempDatabase usuario({QStringLiteral("data/user/QARNOW06_100_esquema.sql"),
                          QStringLiteral("data/user/QARNOW06_200_datos.sql")});
    EXPECT_EQ(filas(referencia.db()), filas(usuario.db()));
    EXPECT_EQ(filas(referencia.db()).size(), 12);
}
} // namespace
