// Column definitions read from the list-definition table, and the
// declarant list's own definition rows.
#include "ListFixture.h"

#include "core/Geometry.h"
#include "core/RuntimeError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

struct ConfiguredList {
    // Definitions are read from the reference database, while the user database is the one given
    // for writing.
    ListDatabases dbs;
    ctrlLista lista;
    ConfiguredList() {
        lista.setBDRead(dbs.ref.shared());
        lista.setBDWrite(dbs.user.shared());
    }
    QStringList keys() const {
        // Key field names in the order of colClaves; a null collection gives an empty list.
        QStringList out;
        if (const CollectionPtr k = lista.colClaves())
            for (const auto& e : k->entries())
                out << e->value.toText();
        return out;
    }
    // Width as the grid reports it back after the pixel rounding.
    int reported(int twips) const {
        // Expected widths go through the same twips-to-pixels-and-back rounding at the list's
        // horizontal DPI, since the grid reports widths after rounding them to pixels.
        return pixelsToTwips(twipsToPixels(twips, lista.logicalDpiX()), lista.logicalDpiX());
    }
};

TEST(ColumnDefinition, TypeCodesGiveClassAndDefaultAlignment) {
    FakePrompts prompts;
    ConfiguredList t;
    t.lista.ConfigurarLista(QStringLiteral("TIPOS"));
    // 16 definition rows give 17 grid columns; column 0 lies outside the definitions and has width
    // 0.
    ASSERT_EQ(t.lista.Definicion()->count(), 16);
    ASSERT_EQ(t.lista.Cols(), 17);

    struct Case {
        int column;
        const char* field;
        int typeClass;
        int alignment; // 9: left to the grid
    };
    // Each case gives the grid column, the field, its class from booTipo and its alignment; C_PR2
    // and C_PRX are class 4 while C_PR22 and C_PR are class 0.
    const Case cases[] = {
        {1, "C_STR", 0, 1},  {2, "C_TXT", 0, 1},     {3, "C_NE", 1, 7},    {4, "C_IMP", 3, 7},
        {5, "C_PR2", 4, 9},  {6, "C_PR22", 0, 9},    {7, "C_PR", 0, 9},    {8, "C_FE", 2, 4},
        {9, "C_BO", 0, 9},   {10, "C_RARO", 0, 9},   {11, "C_IZQ", 1, 1},  {12, "C_MIN", 1, 4},
        {13, "C_DER", 0, 7}, {14, "C_OCULTA", 1, 9}, {15, "C_GRID", 1, 9}, {16, "C_PRX", 4, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(t.lista.booTipo(QString::fromLatin1(c.field)), c.typeClass);
        EXPECT_EQ(t.lista.ColAlignment(c.column), c.alignment);
        const auto d = t.lista.Definicion()->object<clsControlLista>(QString::fromLatin1(c.field));
        // The intIndex of each definition row equals its grid column.
        EXPECT_EQ(d->intIndex(), c.column);
    }
    // Unknown names and names in another case give class 0.
    EXPECT_EQ(t.lista.booTipo(QStringLiteral("NO_EXISTE")), 0);
    EXPECT_EQ(t.lista.booTipo(QStringLiteral("c_str")), 0) << "field names compare exactly";

    // Widths: 0 hides, -1 keeps the grid's own width and adds nothing.
    EXPECT_EQ(t.lista.ColWidth(0), 0);
    EXPECT_EQ(t.lista.ColWidth(14), 0);
    // C_GRID keeps the grid's own width, 750 twips here, and is left out of the total, where
    // hidden C_OCULTA counts 0; the total is thirteen 600-twip columns plus the 900-twip C_IMP,
    // each rounded: 13 × reported(600) + reported(900).
    EXPECT_EQ(t.lista.ColWidth(15), t.reported(750));
    EXPECT_EQ(t.lista.ColWidth(4), t.reported(900));
    EXPECT_EQ(t.lista.lngAnchoTotal(), 13 * t.reported(600) + t.reported(900));

    // Only C_STR and C_IMP are key fields.
    EXPECT_EQ(t.keys(), QStringList({"C_STR", "C_IMP"})) << "\"x\" marks a key as \"X\" does";
    const auto first = t.lista.Definicion()->objectAt<clsControlLista>(1);
    // The first row reports booCabecera and the second does not, with a maximum length of 0.
    EXPECT_TRUE(first->booCabecera());
    EXPECT_FALSE(t.lista.Definicion()->objectAt<clsControlLista>(2)->booCabecera());
    EXPECT_EQ(t.lista.Definicion()->objectAt<clsControlLista>(2)->intMaxLong(), 0);
    // Row 0 of the grid holds the headers; a NULL header gives an empty text.
    EXPECT_EQ(t.lista.TextMatrix(0, 1), QStringLiteral("Texto"));
    EXPECT_EQ(t.lista.TextMatrix(0, 2), QString()) << "a null header reads as empty";
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ColumnDefinition, LiteralsAndAlignmentCodes) {
    ConfiguredList t;
    t.lista.ConfigurarLista(QStringLiteral("TIPOS"));
    // ValidarTipo turns a value into a query literal by its field's type: text in single quotes
    // with inner quotes doubled, dates between # marks, numbers and percentages as given, and an
    // unknown field as text.
    EXPECT_EQ(t.lista.ValidarTipo(QStringLiteral("C_STR"), QStringLiteral("O'Neil")),
              QStringLiteral("'O''Neil'"));
    EXPECT_EQ(t.lista.ValidarTipo(QStringLiteral("C_FE"), QStringLiteral("01/02/2006")),
              QStringLiteral("#01/02/2006#"));
    EXPECT_EQ(t.lista.ValidarTipo(QStringLiteral("C_IMP"), QStringLiteral("12.5")), QStringLiteral("12.5"));
    EXPECT_EQ(t.lista.ValidarTipo(QStringLiteral("C_PR2"), QStringLiteral("7")), QStringLiteral("7"));
    EXPECT_EQ(t.lista.ValidarTipo(QStringLiteral("OTRO"), QStringLiteral("7")), QStringLiteral("'7'"));
    // AlinearColumna maps "I", "D" and "C"; the codes are case-sensitive, so "d" gives the same 4
    // as "C".
    EXPECT_EQ(ctrlLista::AlinearColumna(QStringLiteral("I")), QStringLiteral("1"));
    EXPECT_EQ(ctrlLista::AlinearColumna(QStringLiteral("D")), QStringLiteral("7"));
    EXPECT_EQ(ctrlLista::AlinearColumna(QStringLiteral("C")), QStringLiteral("4"));
    EXPECT_EQ(ctrlLista::AlinearColumna(QStringLiteral("d")), QStringLiteral("4"));
    // booEnBlanco counts only spaces as blank, not a tab.
    EXPECT_TRUE(ctrlLista::booEnBlanco(QStringLiteral("   ")));
    EXPECT_FALSE(ctrlLista::booEnBlanco(QStringLiteral("\t")));
}

TEST(ColumnDefinition, HeadersTakeTheLanguageInForceWhenConfigured) {
    ConfiguredList t;
    t.lista.setIdioma(QStringLiteral("E"));
    // Headers are chosen in the language set when ConfigurarLista runs; switching language
    // afterwards leaves them as they were.
    t.lista.ConfigurarLista(QStringLiteral("LST01_ITEM"));
    t.lista.setIdioma(QStringLiteral("C"));
    EXPECT_EQ(t.lista.TextMatrix(0, 1), QStringLiteral("IFZ"));
    EXPECT_EQ(t.lista.TextMatrix(0, 3), QStringLiteral("Zerga egoera"));
}

TEST(ColumnDefinition, UnknownListGivesAnEmptyDefinition) {
    FakePrompts prompts;
    ConfiguredList t;
    // An unknown list name gives a non-null empty definition and a grid of one column, with no
    // keys and no message.
    t.lista.ConfigurarLista(QStringLiteral("NO_EXISTE"));
    ASSERT_TRUE(t.lista.Definicion());
    EXPECT_EQ(t.lista.Definicion()->count(), 0);
    EXPECT_EQ(t.lista.Cols(), 1);
    EXPECT_TRUE(t.keys().isEmpty());
    EXPECT_EQ(t.lista.TextMatrix(0, 0), QString());
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ColumnDefinition, ReadingFailuresKeepTheFormerDefinition) {
    FakePrompts prompts;
    ConfiguredList t;
    t.lista.ConfigurarLista(QStringLiteral("LST01_ITEM"));
    // Each failing configuration below must leave this very collection in place.
    const CollectionPtr before = t.lista.Definicion();

    struct Case {
        const char* list;
        const char* table;
        const char* firstBox;
    };
    // Cases: a list whose rows repeat a key, a table that does not exist, and a table name with a
    // second statement appended, which is refused as not valid.
    const Case cases[] = {
        {"DOBLE", "DefGListas", "clave ya está asociada"},
        {"LST01_ITEM", "NoHayTabla", "no such table"},
        {"LST01_ITEM", "DefGListas; DROP TABLE DefGListas", "no válido"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Messages are cleared for each case; every failure gives exactly two boxes, its own error
        // and then the generic one naming the list, both OK only and titled Orvandia.
        prompts.clear();
        prompts.expectMessage(QString::fromUtf8(c.firstBox))
            .expectMessage(QStringLiteral("Error en la configuración de la lista: ") +
                           QString::fromUtf8(c.list));
        t.lista.ConfigurarLista(QString::fromUtf8(c.list), QString::fromUtf8(c.table));
        ASSERT_EQ(prompts.calls().size(), 2u);
        for (const auto& call : prompts.calls()) {
            EXPECT_EQ(call.style, Msg::OkOnly);
            EXPECT_EQ(call.title, QStringLiteral("Orvandia"));
        }
        EXPECT_EQ(t.lista.Definicion(), before);
    }
    // The refused table name ran nothing: DefGListas is still there.
    EXPECT_TRUE(t.dbs.ref.db().tableExists(QStringLiteral("DefGListas")));
}

TEST(ColumnDefinition, NamesAreBoundAndKeysStartAfreshEachTime) {
    FakePrompts prompts;
    ConfiguredList t;
    // A list name with an apostrophe is bound rather than pasted into the query, and finds its one
    // row.
    t.lista.ConfigurarLista(QStringLiteral("L'APOSTROFO"));
    EXPECT_EQ(t.lista.Definicion()->count(), 1);
    t.lista.ConfigurarLista(QStringLiteral("TIPOS"));
    t.lista.ConfigurarLista(QStringLiteral("LST01_ITEM"));
    // Keys are rebuilt on each configuration, so none of those of TIPOS remain.
    EXPECT_EQ(t.keys(), QStringList({"NIF"}));
    EXPECT_EQ(t.lista.strNombreLista(), QStringLiteral("LST01_ITEM"));

    // Rows of one position keep the order in which they were written.
    t.lista.ConfigurarLista(QStringLiteral("EMPATE"));
    // Two rows with the same position come in the order they were written: B before A.
    EXPECT_EQ(t.keys(), QStringList({"B", "A"}));
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(ColumnDefinition, PropertyBagReadsAndOrderItems) {
    FakePrompts prompts;
    auto row = std::make_shared<Collection>();
    row->add(Value(QStringLiteral("NIF")), QStringLiteral("dgOrigenDato"));
    row->add(Value(), QStringLiteral("dgAlineacion"));
    row->add(Value(QStringLiteral("40000")), QStringLiteral("dgMaxLong"));
    row->add(Value(QStringLiteral("12.50")), QStringLiteral("dgImporte"));
    row->add(Value(QStringLiteral("abc")), QStringLiteral("dgTexto"));
    clsControlLista d;
    // The row's entries are then read by property name.
    d.setColPropiedades(row);

    EXPECT_EQ(d.strPropiedad(QStringLiteral("dgOrigenDato")), QStringLiteral("NIF"));
    // A missing property reads as a null string through strPropiedad, but Propiedad throws for it.
    EXPECT_EQ(d.strPropiedad(QStringLiteral("NO_HAY")), QString());
    // A property with a NULL value exists but has no value, and reads as 0 through lngPropiedad.
    EXPECT_EQ(d.lngPropiedad(QStringLiteral("dgAlineacion")), 0);
    EXPECT_TRUE(d.booExiste(QStringLiteral("dgAlineacion")));
    EXPECT_FALSE(d.booTieneValor(QStringLiteral("dgAlineacion")));
    EXPECT_FALSE(d.booExiste(QStringLiteral("NO_HAY")));
    Value v;
    // Names match without regard to case, and the value is handed back through the pointer.
    EXPECT_TRUE(d.booTieneValor(QStringLiteral("dgorigendato"), &v));
    EXPECT_EQ(v.toText(), QStringLiteral("NIF"));
    // "12.50" reads as 12.5 both as Currency and as double.
    EXPECT_EQ(d.curPropiedad(QStringLiteral("dgImporte")), Currency::fromPlainText(QStringLiteral("12.5")));
    EXPECT_EQ(d.lngPropiedad(QStringLiteral("dgMaxLong")), 40000);
    // 40000 reads through lngPropiedad but intPropiedad throws on it; non-numeric text throws for
    // lngPropiedad.
    EXPECT_THROW(d.intPropiedad(QStringLiteral("dgMaxLong")), RuntimeError);
    EXPECT_THROW(d.lngPropiedad(QStringLiteral("dgTexto")), RuntimeError);
    EXPECT_THROW(d.Propiedad(QStringLiteral("NO_HAY")), RuntimeError);
    EXPECT_DOUBLE_EQ(d.dblPropiedad(QStringLiteral("dgImporte")), 12.5);

    auto order = std::make_shared<Collection>();
    // booEstablecerOrden appends one item holding CAMPO first and then TIPO_ORDEN.
    EXPECT_TRUE(d.booEstablecerOrden(QStringLiteral("NOMBRE"), order, QStringLiteral("DESC")));
    ASSERT_EQ(order->count(), 1);
    const auto item = order->objectAt<Collection>(1);
    EXPECT_EQ(item->text(QStringLiteral("CAMPO")), QStringLiteral("NOMBRE"));
    EXPECT_EQ(item->text(QStringLiteral("TIPO_ORDEN")), QStringLiteral("DESC"));
    EXPECT_EQ(item->keyAt(1), QStringLiteral("CAMPO"));

    prompts.expectMessage(QString());
    // A null order collection gives false and an Information message titled "Establecer Orden".
    EXPECT_FALSE(d.booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr));
    EXPECT_EQ(prompts.last().title, QStringLiteral("Establecer Orden"));
    EXPECT_EQ(prompts.last().style, Msg::Information);
}

// The program's reference database as the build generates it.
TEST(ListDefinitionData, DeclarantListIsAsItsWindowExpects) {
    Database db;
    // Opens the built reference database read-only; the test stops if it cannot be opened.
    ASSERT_NO_THROW(db.open(buildProgramPath(QStringLiteral("QARNOR06.MDB")), Database::OpenMode::ReadOnly));
    const QStringList known = {"STR", "TXT", "TX",  "NE", "NUM", "LNG", "CUR",
                               "ND",  "NB",  "IMP", "IM", "FE",  "BO"};
    const QueryResult all = db.query(QStringLiteral("SELECT dgNombre, dgTipoDato FROM DefGListas"));
    for (const auto& r : all.rows) {
        const QString code = r[1].toText();
        // Besides the known codes, a type code may be PR followed by one digit, as in PR2.
        const bool percentage = code.size() == 3 && code.startsWith(QLatin1String("PR")) && code[2].isDigit();
        EXPECT_TRUE(known.contains(code) || percentage)
            << r[0].toText().toStdString() << ": " << code.toStdString();
    }

    // The definition rows of LST01_ITEM in column order, each checked to come from table LST01.
    const QueryResult rows = db.query(QStringLiteral(
        "SELECT dgOrigenDato, dgTabla, dgClave, dgAncho FROM DefGListas WHERE dgNombre = 'LST01_ITEM' "
        "ORDER BY dgPosicion"));
    QStringList fields;
    QStringList keys;
    int width = 0;
    for (const auto& r : rows.rows) {
        fields << r[0].toText();
        EXPECT_EQ(r[1].toText(), QStringLiteral("LST01"));
        // Key rows are marked X in either case, and NIF must be the only one.
        if (r[2].toText().toUpper() == QLatin1String("X")) keys << r[0].toText();
        // SIT_TRIB_EUS is left out of the sum, so the widths of the other columns must add up to
        // 9940.
        if (r[0].toText() != QLatin1String("SIT_TRIB_EUS")) width += r[3].toInt();
    }
    ASSERT_GE(fields.size(), 4);
    // The third and fourth fields must be SIT_TRIB_CAS and SIT_TRIB_EUS.
    EXPECT_EQ(fields[2], QStringLiteral("SIT_TRIB_CAS"));
    EXPECT_EQ(fields[3], QStringLiteral("SIT_TRIB_EUS"));
    EXPECT_TRUE(fields.contains(QStringLiteral("NOMBRE")));
    EXPECT_EQ(keys, QStringList({"NIF"}));
    EXPECT_EQ(width, 9940);
}

} // namespace
