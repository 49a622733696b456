// The returns list's copy and delete, and the editor's change of period, on
// a return of every model whose every stored field holds a value of its
// own: afterwards the user database holds exactly what it held, with the
// return's rows of every table (its model's row, its invoice books, a 390's
// pro-rata lines) copied under the next number, moved under the new key or
// gone, and nothing else touched.
#include "EntornoDeclaraciones.h"

#include "declarations/F_DECLARACION_LISTA.h"
#include "declarations/MovimientosDeclaracion.h"

#include "components/GestorGrid.h"
#include "core/Database.h"
#include "support/FakePrompts.h"

#include <QApplication>
#include <QTableView>
#include <gtest/gtest.h>
#include <map>

namespace {

const QString kC = QStringLiteral("C");
const QString kDec = QStringLiteral("DECLARACION");

// A return of one model: where it is stored, where the change of period
// takes it, and what it carries besides its model's row.
struct Caso {
    const char* nombre;
    const char* modelo; // as stored when the list acts on it
    int ejercicio;
    const char* periodo;
    int otroEjercicio;
    const char* otroPeriodo;
    bool prorrata = false; // pro-rata lines of its own
    bool cambiada = false; // stored as a 330 and switched to a 331 by its adjustments page
};

const Caso kCasos[] = {
    {"300", "300", 2007, "1", 2007, "2"},
    {"310", "310", 2007, "1", 2007, "3"},
    {"320", "320", 2007, "E", 2007, "F"},
    {"330", "330", 2007, "M", 2007, "A"},
    {"331 switched from a 330", "331", 2007, "M", 2007, "A", false, true},
    {"390 with pro-rata lines and invoice series", "390", 2006, "0", 2007, "0", true},
    {"391 with invoice series", "391", 2006, "0", 2007, "0"},
};

// A stored row: its table and each column's value as SQLite quotes it.
struct Fila {
    QString tabla;
    std::map<QString, QString> valores;
    QString texto() const {
        QStringList partes{tabla};
        for (const auto& [c, v] : valores)
            partes << c + QLatin1Char('=') + v;
        return partes.join(QLatin1Char('|'));
    }
};

// The change stamps are derived from the rows, and made anew by any write.
std::vector<Fila> filas(Database& bd) {
    std::vector<Fila> r;
    for (const auto& t :
         bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT "
                                 "GLOB 'SELLOS_*' AND name NOT GLOB 'sqlite_*' ORDER BY name"))
             .rows) {
        const QString tabla = Database::checkedIdentifier(t[0].toText());
        QStringList columnas;
        for (const auto& c : bd.query(QStringLiteral("PRAGMA table_info(%1)").arg(tabla)).rows)
            columnas << Database::checkedIdentifier(c[1].toText());
        QStringList citadas;
        for (const QString& c : columnas)
            citadas << QStringLiteral("quote(%1)").arg(c);
        for (const auto& f :
             bd.query(QStringLiteral("SELECT %1 FROM %2").arg(citadas.join(QStringLiteral(", ")), tabla))
                 .rows) {
            Fila fila{tabla, {}};
            for (int i = 0; i < columnas.size(); ++i)
                fila.valores[columnas[i]] = f[static_cast<size_t>(i)].toText();
            r.push_back(fila);
        }
    }
    return r;
}

QStringList textos(const std::vector<Fila>& fs) {
    QStringList r;
    for (const Fila& f : fs)
        r << f.texto();
    r.sort();
    return r;
}

// The return's key as its rows hold it (the year a text, the number an integer).
struct Clave {
    QString modelo;
    int ejercicio;
    QString periodo;
    int secuencia;
};

QString citado(const QString& texto) {
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

// A row of the return of that key: its own rows, and its pro-rata lines
// when it is a 390 (the lines are keyed by year and number only).
bool deLaDeclaracion(const Fila& f, const Clave& k) {
    auto es = [&](const char* columna, const QString& valor) {
        const auto i = f.valores.find(QLatin1String(columna));
        return i != f.valores.end() && i->second == valor;
    };
    if (!es("DEC_NIF", citado(QStringLiteral("A1"))) ||
        !es("EJERCICIO", citado(QString::number(k.ejercicio))) ||
        !es("SECUENCIA", QString::number(k.secuencia)))
        return false;
    if (f.tabla == QLatin1String("PRORRATA")) return k.modelo == QLatin1String("390");
    return es("MODELO", citado(k.modelo)) && es("PERIODO", citado(k.periodo));
}

// The rows expected after the return of clave went: to destino when given
// (as a copy when copiar), nowhere otherwise.
QStringList esperadas(const std::vector<Fila>& antes, const Clave& clave, const Clave* destino, bool copiar) {
    std::vector<Fila> r;
    for (const Fila& f : antes) {
        if (!deLaDeclaracion(f, clave)) {
            r.push_back(f);
            continue;
        }
        if (copiar) r.push_back(f);
        if (!destino) continue;
        Fila nueva = f;
        nueva.valores[QStringLiteral("EJERCICIO")] = citado(QString::number(destino->ejercicio));
        nueva.valores[QStringLiteral("SECUENCIA")] = QString::number(destino->secuencia);
        if (nueva.valores.count(QStringLiteral("PERIODO")))
            nueva.valores[QStringLiteral("PERIODO")] = citado(destino->periodo);
        r.push_back(nueva);
    }
    return textos(r);
}

// Every field the return stores, besides its key and its filing columns,
// given a value of its own by its kind: amounts of both signs, texts,
// marks, integers, percentages and quantities. A 391's user quotas stay
// empty: a change of year empties them on purpose.
void rellenar(const DataSet& datos) {
    const GestorObjetos& o = *varGlobal().objGestorObjetos;
    const QStringList fuera = {"MODELO",    "NIF",   "DEC_NIF", "EJERCICIO", "PERIODO",
                               "SECUENCIA", "FECHA", "HORA",    "DESTINO"};
    int n = 0;
    for (const auto& entrada : datos.entries()) {
        const QString objeto = entrada->key;
        if (objeto == QLatin1String("DECLARANTE") || objeto == QLatin1String("CABECERA")) continue;
        for (const QString& campo : o.lstNombresCampos(objeto)) {
            if (fuera.contains(campo) || campo.startsWith(QLatin1String("USU_CTA_"))) continue;
            ++n;
            const QString tipo = o.strTipoCampo(objeto, campo);
            const int longitud = o.intLongitudCampo(objeto, campo);
            Value v;
            if (tipo == QLatin1String("IMPORTE"))
                v = Value(Currency::fromPlainText(QStringLiteral("%1%2.25").arg(n % 2 ? "-" : "").arg(n)));
            else if (tipo == QLatin1String("ENTERO"))
                v = Value(n);
            else if (tipo == QLatin1String("MARCA"))
                v = Value(QStringLiteral("S"));
            else if (tipo == QLatin1String("PORCENTAJE"))
                v = Value(Currency::fromPlainText(QStringLiteral("%1.5").arg(n % 100)));
            else if (tipo == QLatin1String("REAL"))
                v = Value(Currency::fromPlainText(QStringLiteral("%1.125").arg(n % 1000)));
            else
                v = Value(QStringLiteral("T%1").arg(n).left(longitud > 0 ? longitud : 1));
            asignar(datos, objeto, campo, v);
        }
    }
}

// The returns list of "A1", open in the main window.
struct Lista {
    explicit Lista(EntornoDeclaraciones& e) {
        l = new F_DECLARACION_LISTA();
        l->colDatos->addObject(e.declarante, QStringLiteral("DECLARANTE"));
        l->Mostrar();
        QApplication::processEvents();
    }
    ~Lista() {
        QWidget* marco = l->parentWidget();
        delete (marco ? marco : static_cast<QWidget*>(l));
    }
    // Selects the row of that key, as the user's click does; false when it is not listed.
    bool elegir(const Clave& k) {
        for (int i = 1; i <= l->grid().lngNumeroFilas(); ++i) {
            const DataObjectPtr f = l->grid().colFilas(i);
            if (f->text(QStringLiteral("MODELO")) == k.modelo &&
                f->text(QStringLiteral("EJERCICIO")) == QString::number(k.ejercicio) &&
                f->text(QStringLiteral("PERIODO")) == k.periodo &&
                f->text(QStringLiteral("SECUENCIA")) == QString::number(k.secuencia)) {
                l->grdDeclaraciones->selectRow(i - 1);
                return l->grid().lngFilaSeleccionada() == i;
            }
        }
        return false;
    }
    F_DECLARACION_LISTA* l;
};

// The case's return stored as number 2 of its key, after a plain return of
// the same model and key (number 1, with a pro-rata line of its own for a
// 390), every field filled, switched and given its pro-rata lines as the
// case says; and the database as it then stands.
struct Preparada {
    explicit Preparada(const Caso& k) {
        clsDeclaracion vecina;
        e.Guardada(vecina, QLatin1String(k.modelo), k.ejercicio, QLatin1String(k.periodo));
        if (k.prorrata) e.Linea(k.ejercicio, 1, 1, QStringLiteral("10"));
        datos = e.Guardada(d, QLatin1String(k.cambiada ? "330" : k.modelo), k.ejercicio,
                           QLatin1String(k.periodo));
        rellenar(*datos);
        EXPECT_TRUE(d.booMEM_BAS(datos, false, kC));
        if (k.cambiada) {
            EXPECT_TRUE(d.booCambioModelo_MEM(datos, QStringLiteral("330")));
            EXPECT_TRUE(d.booGuardarCambioModelo(datos, QStringLiteral("331"), kC));
        }
        EXPECT_EQ(d.strModelo, QLatin1String(k.modelo));
        EXPECT_EQ(d.lngSecuencia, 2);
        if (k.prorrata)
            for (int orden : {1, 2, 4})
                e.Linea(k.ejercicio, 2, orden, QStringLiteral("%1.125").arg(orden * 10));
        clave = {d.strModelo, static_cast<int>(d.lngEjercicio), d.strPeriodo,
                 static_cast<int>(d.lngSecuencia)};
        antes = filas(e.usuario());
    }
    FakePrompts prompts;
    EntornoDeclaraciones e;
    clsDeclaracion d;
    DataSetPtr datos;
    Clave clave;
    std::vector<Fila> antes;
};

} // namespace

// The stored return is what the case says: every table of its model holds
// its row, with the switched 331 in the 331 table alone.
TEST(MovimientosPorModelo, CadaModeloGuardaSusFilas) {
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.nombre);
        Preparada p(k);
        const Clave& clave = p.clave;
        QStringList tablas;
        for (const Fila& f : p.antes)
            if (deLaDeclaracion(f, clave)) tablas << f.tabla;
        tablas.sort();
        const QString modelo = QLatin1String(k.modelo);
        QStringList esperado{QStringLiteral("DECLARACIONES"),
                             modelo == QLatin1String("320") || modelo == QLatin1String("330")
                                 ? QStringLiteral("DEC_300")
                                 : QStringLiteral("DEC_") + modelo};
        if (modelo == QLatin1String("390") || modelo == QLatin1String("391"))
            esperado << QStringLiteral("LIBROS_FACTURAS");
        if (k.prorrata)
            esperado << QStringLiteral("PRORRATA") << QStringLiteral("PRORRATA")
                     << QStringLiteral("PRORRATA");
        esperado.sort();
        EXPECT_EQ(tablas, esperado);
        // Each of its rows holds its own values, not the defaults the plain
        // neighbour keeps: the later comparisons see every column travel.
        Clave vecina = clave;
        vecina.secuencia = 1;
        for (const Fila& f : p.antes) {
            if (!deLaDeclaracion(f, clave) || f.tabla == QLatin1String("PRORRATA")) continue;
            for (const Fila& v : p.antes) {
                if (v.tabla != f.tabla || !deLaDeclaracion(v, vecina)) continue;
                QStringList iguales;
                for (const auto& [columna, valor] : f.valores)
                    if (v.valores.at(columna) == valor &&
                        !QStringList(
                             {"DEC_NIF", "EJERCICIO", "MODELO", "PERIODO", "FECHA", "HORA", "DESTINO"})
                             .contains(columna) &&
                        !columna.startsWith(QLatin1String("USU_CTA_")))
                        iguales << columna;
                EXPECT_TRUE(iguales.isEmpty())
                    << f.tabla.toStdString() << ": " << iguales.join(',').toStdString();
            }
        }
        EXPECT_TRUE(p.prompts.calls().empty());
    }
}

// Copiar in the returns list: the return's rows again under the next
// number of its key, the copy selected; nothing else changes.
TEST(MovimientosPorModelo, CopiarDesdeLaLista) {
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.nombre);
        Preparada p(k);
        Lista lista(p.e);
        ASSERT_TRUE(lista.elegir(p.clave));
        lista.l->Cmd_Click(5);
        Clave copia = p.clave;
        copia.secuencia = 3;
        EXPECT_EQ(textos(filas(p.e.usuario())), esperadas(p.antes, p.clave, &copia, true));
        const int fila = lista.l->grid().lngFilaSeleccionada();
        ASSERT_GT(fila, 0);
        EXPECT_EQ(lista.l->grid().colFilas(fila)->text(QStringLiteral("SECUENCIA")), QStringLiteral("3"));
        EXPECT_TRUE(p.prompts.calls().empty());
    }
}

// Borrar in the returns list, answered Yes: the return's rows gone from
// every table; its neighbour of the same key (and a 390 neighbour's line) stays.
TEST(MovimientosPorModelo, BorrarDesdeLaLista) {
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.nombre);
        Preparada p(k);
        Lista lista(p.e);
        ASSERT_TRUE(lista.elegir(p.clave));
        p.prompts.expectMessage(QStringLiteral("¿Desea borrar la declaración seleccionada?"), Msg::Yes);
        lista.l->Cmd_Click(2);
        EXPECT_EQ(p.prompts.messageCount(), 1);
        EXPECT_EQ(textos(filas(p.e.usuario())), esperadas(p.antes, p.clave, nullptr, false));
        EXPECT_FALSE(lista.elegir(p.clave));
    }
}

// The editor's change of period (or of year, for the annual models): the
// return's rows under the new key, numbered 1 there; a 390's lines go along.
TEST(MovimientosPorModelo, CambiarElPeriodoDesdeElEditor) {
    for (const Caso& k : kCasos) {
        SCOPED_TRACE(k.nombre);
        Preparada p(k);
        const DataSetPtr nueva = p.datos->copy();
        asignar(*nueva, kDec, QStringLiteral("EJERCICIO"), Value(k.otroEjercicio));
        asignar(*nueva, kDec, QStringLiteral("PERIODO"), Value(QLatin1String(k.otroPeriodo)));
        ASSERT_TRUE(booCambiarEjercicioPeriodo(p.d, nueva, kC));
        const Clave destino{p.clave.modelo, k.otroEjercicio, QLatin1String(k.otroPeriodo), 1};
        EXPECT_EQ(textos(filas(p.e.usuario())), esperadas(p.antes, p.clave, &destino, false));
        EXPECT_EQ(p.d.lngSecuencia, 1);
        EXPECT_EQ(p.d.strModelo, QLatin1String(k.modelo));
        EXPECT_TRUE(p.prompts.calls().empty());
    }
}
