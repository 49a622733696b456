// What the returns list asks of its grid component, recorded by a stand-in
// grid: the set-up at load, the filter conditions as the boxes change, the
// key it reselects, and the buttons that need a valid selected row.
#include "../declarants/Entorno.h"
#include "DatosDeclaracion.h"
#include "declarations/F_DECLARACION_LISTA.h"
#include "forms/ServiciosDeclaraciones.h"

#include "components/GestorGrid.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The declarant's NIF; the list loads it from the DECLARANTE object and sends it as the first
// filter, "AgregarFiltro NIF = 12345678Z []".
const QString kNif = QStringLiteral("12345678Z");

// Records every call as one line of text; rows and selection are set by the test.
class RejillaGrabadora : public GestorGrid {
public:
    // A reference into the owning Lista's log, so each call the form makes on the grid lands in
    // the list that tomar() reads and clears.
    QStringList& log;
    // What lngNumeroFilas and lngFilaSeleccionada report; both start at 0, meaning no rows and
    // nothing selected, and only the button test changes them.
    int filas = 0, seleccionada = 0;
    explicit RejillaGrabadora(QStringList& registro) : log(registro) {}

    void MarcarColumna(int c) override { log << QStringLiteral("MarcarColumna %1").arg(c); }
    void AgregarBotonSeleccion(const QString& g, int i) override {
        log << QStringLiteral("AgregarBotonSeleccion %1 %2").arg(g).arg(i);
    }
    void AgregarBotonSeleccion(QAbstractButton*) override { log << QStringLiteral("AgregarBotonSeleccion"); }
    void FormatearColumna(int c, int ancho, int alineacion) override {
        log << QStringLiteral("FormatearColumna %1 %2 %3").arg(c).arg(ancho).arg(alineacion);
    }
    // The description is bracketed even when empty, which is how the load's NIF filter ends in
    // "[]" while box filters carry the field name.
    void AgregarFiltro(const QString& campo, const QString& op, const Value& v, const QString& d) override {
        log << QStringLiteral("AgregarFiltro %1 %2 %3 [%4]").arg(campo, op, v.toText(), d);
    }
    void QuitarFiltro(const QString& campo) override { log << QStringLiteral("QuitarFiltro ") + campo; }
    // Only the list, object and language are logged; the managers, parent and view are ignored.
    void Inicializar(GestorPantallasPtr, GestorConexionesSQLPtr, ConexionBDPtr, GestorObjetosPtr, QWidget*,
                     const QString& lista, const QString& objeto, const QString& idioma,
                     QTableView*) override {
        log << QStringLiteral("Inicializar %1 %2 %3").arg(lista, objeto, idioma);
    }
    // The language lives in m_idioma and CargarFilas appends it, so a load line ending in "C" or
    // "E" shows the form set the grid's language before loading.
    QString strIdioma() const override { return m_idioma; }
    void strIdioma(const QString& idioma) override { m_idioma = idioma; }
    void LimpiarClavesSeleccion() override { log << QStringLiteral("LimpiarClavesSeleccion"); }
    void AgregarClaveSeleccion(const Value& v) override {
        log << QStringLiteral("AgregarClaveSeleccion ") + v.toText();
    }
    // Always reports status 0, so the form never sees a failed load; the order fields are joined
    // with commas.
    void CargarFilas(const QStringList& orden, int& estado) override {
        estado = 0;
        log << QStringLiteral("CargarFilas %1 %2").arg(orden.join(QLatin1Char(',')), m_idioma);
    }
    int lngNumeroFilas() const override { return filas; }
    int lngFilaSeleccionada() const override { return seleccionada; }
    // Any row read fails the test: these tests require the list to decide everything without
    // fetching a row. An empty object is returned so the caller can go on.
    DataObjectPtr colFilas(int) const override {
        ADD_FAILURE() << "a row was read";
        return std::make_shared<DataObject>();
    }
    // Selection changes are not logged, so reselecting shows in the log only through the key
    // calls.
    void CambiarSeleccion(QTableView*, int) override {}

private:
    QString m_idioma;
};

// Builds the list around a recording grid, in either language and with the declarant's situation
// code; "EXP" gives the monthly period boxes, the default "RES" quarterly ones.
struct Lista {
    QStringList log;
    // Taken from the unique_ptr before it moves into the form, so the test can still set rows and
    // selection on the grid the form owns.
    RejillaGrabadora* rejilla;
    F_DECLARACION_LISTA* l;
    explicit Lista(const QString& idioma, const QString& situacion = QStringLiteral("RES")) {
        auto r = std::make_unique<RejillaGrabadora>(log);
        rejilla = r.get();
        l = new F_DECLARACION_LISTA(std::move(r));
        // Language and declarant are set before Mostrar because the load logged at Mostrar already
        // uses both: the NIF filter and the language of CargarFilas.
        l->strIdioma = idioma;
        l->colDatos->addObject(Declarante(kNif, situacion), QStringLiteral("DECLARANTE"));
        l->Mostrar();
        // Lets work queued by showing the form run, so the load's calls are in the log before the
        // first tomar().
        QApplication::processEvents();
    }
    // Mostrar may place the form in a frame; deleting the frame deletes the form as its Qt child,
    // otherwise the form is deleted alone.
    ~Lista() {
        QWidget* marco = l->parentWidget();
        delete (marco ? marco : static_cast<QWidget*>(l));
    }
    QStringList tomar() {
        QStringList r = log;
        log.clear();
        return r;
    }
};

// The two calls of every reload of a Spanish list: the selection keys cleared, then rows loaded by
// year, period order and sequence.
const QStringList kCarga = {QStringLiteral("LimpiarClavesSeleccion"),
                            QStringLiteral("CargarFilas EJERCICIO,PER_ORDEN_DESDE,SECUENCIA C")};

} // namespace

TEST(F_DECLARACION_LISTA_Rejilla, PreparacionAlCargarEnLosDosIdiomas) {
    for (const QString& idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        Programa p(idioma);
        FakePrompts prompts;
        Lista lista(idioma);
        // c selects the width column: anchos[i][0] in Spanish, anchos[i][1] in Basque.
        const bool c = idioma == QLatin1String("C");
        QStringList esperado = {"MarcarColumna 3",
                                "MarcarColumna 7",
                                "MarcarColumna 9",
                                "MarcarColumna 15",
                                "MarcarColumna 18",
                                "AgregarBotonSeleccion Cmd 1",
                                "AgregarBotonSeleccion Cmd 2",
                                "AgregarBotonSeleccion cmd 5",
                                "AgregarFiltro NIF = 12345678Z []"};
        // One width pair per column, for column i + 1. Index 4 gives column 5 a width of 1500 in
        // Spanish and 0 in Basque, and column 6 the reverse; columns 14 and 15 pair the same way
        // with 1800.
        const int anchos[22][2] = {{0, 0},       {900, 900},   {750, 750},   {0, 0},       {1500, 0},
                                   {0, 1500},    {1080, 1080}, {1200, 1200}, {1200, 1200}, {1200, 1200},
                                   {1500, 1500}, {1200, 1200}, {1200, 1200}, {1800, 0},    {0, 1800},
                                   {0, 0},       {0, 0},       {0, 0},       {0, 0},       {0, 0},
                                   {0, 0},       {0, 0}};
        const int alineaciones[22] = {1, 4, 4, 1, 1, 1, 7, 7, 7, 7, 7, 7, 4, 1, 1, 1, 7, 7, 7, 7, 7, 7};
        // All 22 columns are formatted after the marked columns, the buttons and the NIF filter,
        // and before Inicializar.
        for (int i = 0; i < 22; ++i)
            esperado << QStringLiteral("FormatearColumna %1 %2 %3")
                            .arg(i + 1)
                            .arg(anchos[i][c ? 0 : 1])
                            .arg(alineaciones[i]);
        esperado << QStringLiteral("Inicializar LISTA_DECLARACIONES CABECERA ") + idioma
                 << QStringLiteral("LimpiarClavesSeleccion")
                 << QStringLiteral("CargarFilas EJERCICIO,PER_ORDEN_DESDE,SECUENCIA ") + idioma;
        EXPECT_EQ(lista.tomar(), esperado) << idioma.toStdString();
        // Box 0's first entry is the all-entry, written in the list's language.
        EXPECT_EQ(lista.l->cbo[0]->itemText(0), c ? QStringLiteral("(Todos)") : QStringLiteral("(Denak)"));
        EXPECT_EQ(lista.l->cbo[3]->itemText(3),
                  c ? QStringLiteral("A INGRESAR") : QStringLiteral("ORDAINTZEKO"));
    }
}

TEST(F_DECLARACION_LISTA_Rejilla, FiltrosUnaCondicionPorCampo) {
    Programa p;
    FakePrompts prompts;
    Lista lista(QStringLiteral("C"));
    F_DECLARACION_LISTA* l = lista.l;
    // Discards the load so each step compares only its own calls.
    lista.tomar();
    // The description of a box filter is its field name, bracketed after a space.
    const QString desc = QStringLiteral(" [%1]");
    struct Paso {
        int caja;
        QString entrada; // "" the all-entry, "?" no entry at all
        QStringList llamadas;
    };
    // Every step that changes a condition ends in one reload.
    auto carga = [](QStringList antes) { return antes + kCarga; };
    // Steps run in order and share state: the "2007" step expects QuitarFiltro first because the
    // "2006" condition is still in place.
    const Paso pasos[] = {
        // The all-entry on a box that filters nothing changes nothing.
        {0, "", {}},
        {0, "?", {}},
        {0, "2006", carga({"AgregarFiltro EJERCICIO = 2006" + desc.arg("EJERCICIO")})},
        {0, "2007",
         carga({"QuitarFiltro EJERCICIO", "AgregarFiltro EJERCICIO = 2007" + desc.arg("EJERCICIO")})},
        {1, "390", carga({"AgregarFiltro MODELO = 390" + desc.arg("MODELO")})},
        // The period boxes give the order as two digits, the result box its code.
        {2, "3er TRIMESTRE", carga({"AgregarFiltro PER_ORDEN_DESDE >= 03" + desc.arg("PER_ORDEN_DESDE")})},
        {4, "ANUAL", carga({"AgregarFiltro PER_ORDEN_HASTA <= 00" + desc.arg("PER_ORDEN_HASTA")})},
        {3, "A INGRESAR", carga({"AgregarFiltro TIPO_RDO = I" + desc.arg("TIPO_RDO")})},
        {0, "", carga({"QuitarFiltro EJERCICIO"})},
        // An entry that cannot be read counts as the all-entry.
        {1, "?", carga({"QuitarFiltro MODELO"})},
    };
    for (const Paso& s : pasos) {
        QComboBox* c = l->cbo[s.caja];
        // "?" maps to -1, which leaves the box with no current entry; "" maps to 0, the all-entry;
        // any other text to its own index.
        const int i = s.entrada == "?" ? -1 : s.entrada.isEmpty() ? 0 : c->findText(s.entrada);
        // Guards against a text missing from the box, which findText would also turn into -1.
        ASSERT_TRUE(i >= 0 || s.entrada == "?") << s.entrada.toStdString();
        c->setCurrentIndex(i);
        EXPECT_EQ(lista.tomar(), s.llamadas) << s.caja << " " << s.entrada.toStdString();
    }
}

TEST(F_DECLARACION_LISTA_Rejilla, PeriodosMensualesOTrimestrales) {
    Programa p(QStringLiteral("E"));
    FakePrompts prompts;
    // An exporter files monthly; the Basque texts.
    Lista mensual(QStringLiteral("E"), QStringLiteral("EXP"));
    EXPECT_EQ(mensual.l->cbo[2]->count(), 14); // the all-entry, the year, twelve months
    EXPECT_EQ(mensual.l->cbo[4]->itemText(2), QStringLiteral("URTARRILA"));
    Lista trimestral(QStringLiteral("E"));
    EXPECT_EQ(trimestral.l->cbo[2]->count(), 6);
    // Quarterly periods give six entries, the last holding "04" as its data, the two-digit order
    // the filter condition uses.
    EXPECT_EQ(trimestral.l->cbo[2]->itemData(5).toString(), QStringLiteral("04"));
}

TEST(F_DECLARACION_LISTA_Rejilla, BotonesSinFilaValidaNoHacenNada) {
    Programa p;
    FakePrompts prompts;
    Lista lista(QStringLiteral("C"));
    lista.tomar();
    // Pairs of (rows, selected row): no rows, a selection past the last row, row 0, and row -1.
    // None is a valid row, so no button may read it.
    const std::pair<int, int> casos[] = {{0, 0}, {0, 1}, {2, 0}, {2, 3}, {2, -1}};
    for (const auto& [filas, fila] : casos) {
        lista.rejilla->filas = filas;
        lista.rejilla->seleccionada = fila;
        for (int i : {1, 2, 5})
            lista.l->Cmd_Click(i);
    }
    // Nothing reaches the grid and no box is shown; a row read would also fail through colFilas.
    EXPECT_EQ(lista.tomar(), QStringList());
    EXPECT_EQ(prompts.messageCount(), 0);
}

TEST(F_DECLARACION_LISTA_Rejilla, ReseleccionaLaDeclaracionActualPorSuClave) {
    Programa p;
    FakePrompts prompts;
    Lista lista(QStringLiteral("C"));
    F_DECLARACION_LISTA* l = lista.l;
    // A current return (as after the editor closed with a changed key).
    l->colDatos = ConjuntoGuardado(l->colDatos->object("DECLARANTE"), 2007, "2");
    GestorObjetos& o = *varGlobal().objGestorObjetos;
    o.AsignarValor("DECLARACION", "MODELO", Value("300"), *l->colDatos->object("DECLARACION"));
    o.AsignarValor("DECLARACION", "SECUENCIA", Value(3), *l->colDatos->object("DECLARACION"));
    lista.tomar();
    // Choosing box 1's first model adds a filter and reloads; the reload is where the keys are
    // sent.
    l->cbo[1]->setCurrentIndex(1);
    const QStringList llamadas = lista.tomar();
    // Index 0 is the model filter; then the keys are cleared and sent in order: NIF, year, model,
    // the value given to ConjuntoGuardado, and sequence.
    EXPECT_EQ(llamadas.mid(1, 6), (QStringList{"LimpiarClavesSeleccion", "AgregarClaveSeleccion 12345678Z",
                                               "AgregarClaveSeleccion 2007", "AgregarClaveSeleccion 300",
                                               "AgregarClaveSeleccion 2", "AgregarClaveSeleccion 3"}));
}

// The grid's statement of a declarant's returns (its columns, the list's
// filters, its order by year, period and sequence) reads its rows from the
// index of the returns by year: the same rows in the same order as without
// it, returns of several models with the same year, period order and
// sequence included, for every filter of the list's boxes; the first rows
// need only the first year's returns sorted.
TEST(F_DECLARACION_LISTA_Rejilla, LaConsultaDeLaRejillaLeeElIndicePorEjercicioConLasMismasFilas) {
    TempDatabase bd({QStringLiteral("data/user/QARNOW06_100_esquema.sql"),
                     QStringLiteral("data/user/QARNOW06_200_datos.sql")});
    Database& db = bd.db();
    db.exec(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('A1', 'A'), ('B2', 'B')"));
    // Returns of five models over three years and every period, sequences 1 to 4, in no order.
    db.exec(
        QStringLiteral("WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 2500) "
                       "INSERT OR IGNORE INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) "
                       "SELECT CASE i % 7 WHEN 0 THEN 'b2' ELSE 'A1' END, "
                       "CASE (i * 7) % 5 WHEN 0 THEN '300' WHEN 1 THEN '310' WHEN 2 THEN '320' WHEN 3 THEN "
                       "'330' ELSE '390' END, "
                       "CAST(2005 + (i * 13) % 3 AS TEXT), substr('01234EFMAYJLGSOND', 1 + (i * 11) % 17, "
                       "1), 1 + (i * 3) % 4 "
                       "FROM r"));
    // Model 300 gets TOT_CT as ten times its sequence (sequence 3 gives "30"), so those rows
    // differ in a listed column.
    db.exec(QStringLiteral(
        "UPDATE DECLARACIONES SET TOT_CT = CAST(SECUENCIA * 10 AS TEXT) WHERE MODELO = '300'"));
    const QString columnas = QStringLiteral(
        "\"NIF\", \"EJERCICIO\", \"MODELO\", \"PERIODO\", \"PER_CAS\", \"SECUENCIA\", \"DEVENGADO\", "
        "\"TIPO_RDO\", \"PER_ORDEN_DESDE\"");
    const QStringList filtros = {
        QString(),
        QStringLiteral(" AND \"EJERCICIO\" = '2006'"),
        QStringLiteral(" AND \"MODELO\" = '390'"),
        QStringLiteral(" AND \"PER_ORDEN_DESDE\" >= '03'"),
        QStringLiteral(" AND \"PER_ORDEN_HASTA\" <= '13'"),
        QStringLiteral(" AND \"TIPO_RDO\" = 'Z'"),
        QStringLiteral(" AND \"EJERCICIO\" = '2007' AND \"MODELO\" = '300' AND "
                       "\"PER_ORDEN_DESDE\" >= '02' AND \"PER_ORDEN_HASTA\" <= '04'")};
    // The grid's statement: the listed columns, the NIF and filters, ordered by year, period order
    // and sequence.
    const auto consulta = [&](const QString& nif, const QString& filtro) {
        return QStringLiteral("SELECT %1 FROM \"LISTA_DECLARACIONES\" WHERE \"NIF\" = '%2'%3 ORDER BY "
                              "\"EJERCICIO\", \"PER_ORDEN_DESDE\", \"SECUENCIA\"")
            .arg(columnas, nif, filtro);
    };
    // Each row becomes its cells joined by "|", so comparing the lists checks both content and
    // order.
    const auto filas = [&](const QString& sql) {
        QStringList r;
        for (const auto& fila : db.query(sql).rows) {
            QStringList celdas;
            for (const Value& v : fila)
                celdas << v.toText();
            r << celdas.join(QLatin1Char('|'));
        }
        return r;
    };
    // Holds 2 NIFs × 7 filters = 14 results, in the same loop order that k follows after the index
    // is dropped.
    std::vector<QStringList> conIndice;
    for (const QString& nif : {QStringLiteral("A1"), QStringLiteral("b2")})
        for (const QString& f : filtros)
            conIndice.push_back(filas(consulta(nif, f)));
    QString plan;
    // The last column of each EXPLAIN QUERY PLAN row is its detail text.
    for (const auto& fila :
         db.query(QStringLiteral("EXPLAIN QUERY PLAN ") + consulta(QStringLiteral("A1"), QString())).rows)
        plan += fila.back().toText() + QLatin1Char('\n');
    // The index is searched by DEC_NIF alone, and the temporary B-tree sorts only the right part
    // of the ORDER BY, so the index supplies the year order.
    EXPECT_TRUE(plan.contains(QStringLiteral("SEARCH D USING INDEX IX_DECLARACIONES_LISTA (DEC_NIF=?)")))
        << plan.toStdString();
    EXPECT_TRUE(plan.contains(QStringLiteral("USE TEMP B-TREE FOR RIGHT PART OF ORDER BY")))
        << plan.toStdString();

    // Without the index the same statements give the reference rows.
    db.exec(QStringLiteral("DROP INDEX IX_DECLARACIONES_LISTA"));
    std::size_t k = 0;
    for (const QString& nif : {QStringLiteral("A1"), QStringLiteral("b2")})
        for (const QString& f : filtros) {
            const QStringList antes = filas(consulta(nif, f));
            EXPECT_EQ(conIndice[k++], antes) << nif.toStdString() << f.toStdString();
            EXPECT_FALSE(antes.isEmpty()) << nif.toStdString() << f.toStdString();
        }
    // More than 1000 rows for A1 unfiltered, so the comparison covers a large list.
    EXPECT_GT(conIndice[0].size(), 1000);
}
