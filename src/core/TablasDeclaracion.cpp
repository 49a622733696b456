/*
 * Describes the tables that make up a return and builds the text of the SQL triggers that keep
 * stamp rows: one per return in SELLOS_DECLARACIONES, and others for a return's signature, a
 * declarant, the declarant's account and the declarant's invoices of a year. tablas() gives each
 * table with its models and key kind. sentenciasSellos asks the caller for each table's columns,
 * checks every name, and joins small text builders into CREATE TRIGGER statements. Each trigger
 * deletes the old stamp and gives a fresh one when a write changes a column that counts.
 */
#include "TablasDeclaracion.h"

#include "Database.h"
#include "RuntimeError.h"

namespace TablasDeclaracion {

namespace {

const QString kDeclaraciones = QStringLiteral("DECLARACIONES");
const QString kPersonas = QStringLiteral("PERSONAS");
// The Prorrata key has no MODELO or PERIODO, so a PRORRATA row names its return only together with
// the table's models.
const QStringList kClaveDeclaracion = {"DEC_NIF", "MODELO", "EJERCICIO", "PERIODO", "SECUENCIA"};
const QStringList kClaveProrrata = {"DEC_NIF", "EJERCICIO", "SECUENCIA"};

// Every kind other than Prorrata takes the return's five-column key.
const QStringList& clave(Clave c) {
    return c == Clave::Prorrata ? kClaveProrrata : kClaveDeclaracion;
}

bool contiene(const QStringList& lista, const QString& columna) {
    // Names match whatever their case, so "fecha" in the database is left out just as "FECHA" is.
    return lista.contains(columna, Qt::CaseInsensitive);
}

// A list of columns as the triggers write it: "X.A, X.B, ..." (prefix "X."),
// the NIF of the key compared as it is written (its case too), broken into
// lines that read in the database's own copy of the trigger.
QString lista(const QStringList& columnas, const QString& prefijo, const QString& nif = QString()) {
    QStringList partes;
    // The column named by nif, in any case, gets COLLATE BINARY; cambian passes it for the NEW
    // side only, so a change in letter case alone still counts as a change.
    for (const QString& c : columnas)
        partes << prefijo + c +
                      (c.compare(nif, Qt::CaseInsensitive) == 0 ? QStringLiteral(" COLLATE BINARY")
                                                                : QString());
    QString texto, linea;
    for (const QString& p : partes) {
        const QString pieza = linea.isEmpty() ? p : QStringLiteral(", ") + p;
        // A line is broken before a piece that would take it past 104 characters, and a piece is
        // never split. With 40-character parts: 40, then 40+42 = 82, then 82+42 = 124 > 104, so
        // the third part starts a new line.
        if (!linea.isEmpty() && linea.size() + pieza.size() > 104) {
            texto += linea + QStringLiteral(",\n  ");
            linea = p;
        } else {
            linea += pieza;
        }
    }
    return texto + linea;
}

QString literal(const QString& texto) {
    // Single quotes are doubled, as SQL string literals need: O'X becomes 'O''X'.
    return QLatin1Char('\'') + QString(texto).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

// The models of a table as a condition on fila's MODELO ("NEW", "OLD"; ""
// for the stamps' own column): "" where every model takes it. Two models at
// most are a list; more are comparisons, which no write builds a list for.
QString condicionModelos(const Tabla& t, const QString& fila) {
    // The lists are compared whole, order included: a table that carries exactly modelos() needs
    // no condition.
    if (t.modelos == modelos()) return QString();
    const QString columna = fila.isEmpty() ? QStringLiteral("MODELO") : fila + QStringLiteral(".MODELO");
    if (t.modelos.size() == 1) return columna + QStringLiteral(" = ") + literal(t.modelos.first());
    QStringList partes;
    if (t.modelos.size() == 2) {
        for (const QString& m : t.modelos)
            partes << literal(m);
        return columna + QStringLiteral(" IN (") + partes.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // For DEC_300 and NEW this gives (NEW.MODELO = '300' OR NEW.MODELO = '320' OR NEW.MODELO =
    // '330'); LIBROS_FACTURAS's two models give NEW.MODELO IN ('390', '391').
    for (const QString& m : t.modelos)
        partes << columna + QStringLiteral(" = ") + literal(m);
    return QLatin1Char('(') + partes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The return's stamp under the key that the row fila ("NEW", "OLD") of t
// names, deleted.
QString borrarSello(const Tabla& t, const QString& fila) {
    const QString f = fila + QLatin1Char('.');
    // PRORRATA rows carry no MODELO or PERIODO, so the stamp is found by the table's models on the
    // stamp table's own MODELO column.
    if (t.clave == Clave::Prorrata)
        return QStringLiteral(
                   "  DELETE FROM SELLOS_DECLARACIONES WHERE NIF = %1DEC_NIF AND %2 AND EJERCICIO = "
                   "%1EJERCICIO\n    AND SECUENCIA = %1SECUENCIA;\n")
            .arg(f, condicionModelos(t, QString()));
    return QStringLiteral(
               "  DELETE FROM SELLOS_DECLARACIONES WHERE NIF = %1DEC_NIF AND MODELO = %1MODELO\n"
               "    AND EJERCICIO = %1EJERCICIO AND PERIODO = %1PERIODO AND SECUENCIA = %1SECUENCIA;\n")
        .arg(f);
}

// The earlier stamp deleted and a new one given while the return is stored:
// the common row gives its own key, a part asks whether its return is there.
QString sellar(const Tabla& t, const QString& fila) {
    const QString f = fila + QLatin1Char('.');
    QString texto = borrarSello(t, fila) + QStringLiteral("  INSERT INTO SELLOS_DECLARACIONES (NIF, MODELO, "
                                                          "EJERCICIO, PERIODO, SECUENCIA)\n");
    // For PRORRATA a stamp is copied from each DECLARACIONES row of its models with that NIF, year
    // and sequence, which may be no row or several periods.
    if (t.clave == Clave::Prorrata)
        return texto +
               QStringLiteral("  SELECT DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA FROM DECLARACIONES "
                              "WHERE DEC_NIF = %1DEC_NIF\n    AND %2 AND EJERCICIO = %1EJERCICIO AND "
                              "SECUENCIA = %1SECUENCIA;\n")
                   .arg(f, condicionModelos(t, QString()));
    // A DECLARACIONES row stamps itself from its own values; it is already stored when an AFTER
    // trigger runs.
    if (t.nombre == kDeclaraciones)
        return texto +
               QStringLiteral("  VALUES (%1DEC_NIF, %1MODELO, %1EJERCICIO, %1PERIODO, %1SECUENCIA);\n")
                   .arg(f);
    // A part's row stamps only while its return is stored: without a matching DECLARACIONES row
    // the SELECT gives nothing, and the delete before it leaves no stamp.
    return texto +
           QStringLiteral("  SELECT DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA FROM DECLARACIONES "
                          "WHERE DEC_NIF = %1DEC_NIF\n    AND MODELO = %1MODELO AND EJERCICIO = "
                          "%1EJERCICIO AND PERIODO = %1PERIODO AND SECUENCIA = %1SECUENCIA;\n")
               .arg(f);
}

// The stamp of a part of a record kept apart (stamps table, its key
// columns as the record's columns): deleted under the row's key.
QString borrarParte(const QString& sellos, const QStringList& columnasSello, const QStringList& columnasFila,
                    const QString& fila) {
    QStringList condiciones;
    // Columns are paired by position, so both lists need the same length and order.
    for (int i = 0; i < columnasSello.size(); ++i)
        condiciones << columnasSello[i] + QStringLiteral(" = ") + fila + QLatin1Char('.') + columnasFila[i];
    return QStringLiteral("  DELETE FROM %1 WHERE %2;\n")
        .arg(sellos, condiciones.join(QStringLiteral(" AND ")));
}

QString darParte(const QString& sellos, const QStringList& columnasSello, const QStringList& columnasFila,
                 const QString& fila) {
    QStringList valores;
    for (const QString& c : columnasFila)
        valores << fila + QLatin1Char('.') + c;
    return QStringLiteral("  INSERT INTO %1 (%2) VALUES (%3);\n")
        .arg(sellos, columnasSello.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

QString disparador(const QString& nombre, const QString& cuando, const QString& tabla,
                   const QString& condicion, const QString& cuerpo) {
    // IF NOT EXISTS leaves a trigger of the same name as it is, so running the statements again
    // does not fail, but it does not change an existing trigger's text either.
    return QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 %2 ON %3\n%4BEGIN\n%5END")
        .arg(nombre, cuando, tabla,
             condicion.isEmpty() ? QString() : QStringLiteral("WHEN ") + condicion + '\n', cuerpo);
}

// "(OLD.a, ...) IS NOT (NEW.a, ...)": a write that changes one of them.
QString cambian(const QStringList& columnas, const QString& nif) {
    // IS NOT treats NULL as a value, so NULL turning into a value counts as a change, where <>
    // would give NULL and the trigger would not fire.
    return QStringLiteral("(%1)\n  IS NOT (%2)")
        .arg(lista(columnas, QStringLiteral("OLD.")), lista(columnas, QStringLiteral("NEW."), nif));
}

QString y(const QString& a, const QString& b) {
    // An empty first condition leaves the second alone, so a table that takes every model gets no
    // dangling AND.
    if (a.isEmpty()) return b;
    return a + QStringLiteral("\n  AND ") + b;
}

} // namespace

const QStringList& modelos() {
    static const QStringList m = {"300", "310", "320", "330", "331", "390", "391"};
    return m;
}

const std::vector<Tabla>& tablas() {
    // DECLARACIONES comes first and takes every model; strTablaModelo and tablasModelo both follow
    // this order.
    static const std::vector<Tabla> t = {
        {kDeclaraciones, modelos(), Clave::Declaracion, {}, QStringLiteral("DECLARACION")},
        {QStringLiteral("DEC_300"), {"300", "320", "330"}, Clave::Declaracion, {"DEC_300"}, "DEC_300"},
        {QStringLiteral("DEC_310"), {"310"}, Clave::Declaracion, {"DEC_310"}, "DEC_310"},
        {QStringLiteral("DEC_331"), {"331"}, Clave::Declaracion, {"DEC_331"}, "DEC_331"},
        {QStringLiteral("DEC_390"), {"390"}, Clave::Declaracion, {"DEC_390", "DEC_390_C"}, "DEC_390"},
        {QStringLiteral("DEC_391"), {"391"}, Clave::Declaracion, {"DEC_391", "DEC_391_C"}, "DEC_391"},
        {QStringLiteral("LIBROS_FACTURAS"),
         {"390", "391"},
         Clave::Declaracion,
         {"LIBROS_FACTURAS"},
         "FACTURAS"},
        {QStringLiteral("PRORRATA"), {"390"}, Clave::Prorrata, {}, QStringLiteral("PRORRATA")}};
    return t;
}

std::vector<const Tabla*> tablasModelo(const QString& strModelo) {
    std::vector<const Tabla*> r;
    // Models match exactly as written: "390" gives DECLARACIONES, DEC_390, LIBROS_FACTURAS and
    // PRORRATA, in that order.
    for (const Tabla& t : tablas())
        if (t.modelos.contains(strModelo)) r.push_back(&t);
    return r;
}

// For "390" this gives DEC_390; PRORRATA, with no mappings, is never chosen, and an unknown model
// gives "".
QString strTablaModelo(const QString& strModelo) {
    // The first table of the model's own, with a mapping of its own.
    for (const Tabla& t : tablas())
        if (t.nombre != kDeclaraciones && !t.conexiones.isEmpty() && t.modelos.contains(strModelo))
            return t.nombre;
    return QString();
}

const QStringList& columnasAnotacion() {
    static const QStringList c = {"FECHA", "HORA", "DESTINO"};
    return c;
}

const QStringList& columnasDelRun() {
    static const QStringList c = {"IDIOMA", "MARCA_FACT", "REC_DEUDA", "SOL_APLAZ"};
    return c;
}

const QStringList& columnasFirma() {
    static const QStringList c = {"FIRMA_LOC", "FIRMA_DIA", "FIRMA_MES", "FIRMA_ANO"};
    return c;
}

const QStringList& columnasCuenta() {
    static const QStringList c = {"CODENT", "CODSUC", "DIGCON", "NUMCTA"};
    return c;
}

const QStringList& tablasFacturas() {
    static const QStringList t = {"EMITIDAS", "RECIBIDAS"};
    return t;
}

QStringList sentenciasSellos(const std::function<QStringList(const QString& tabla)>& columnasDe) {
    QStringList s;
    // Names from the database go into the triggers' text: each is checked.
    auto columnas = [&](const QString& tabla) {
        const QStringList c = columnasDe(tabla);
        // A table with no columns throws RuntimeError, so no statement list is returned when a
        // table is missing.
        if (c.isEmpty()) throw RuntimeError(QStringLiteral("La tabla %1 no tiene columnas").arg(tabla));
        for (const QString& n : c)
            Database::checkedIdentifier(n);
        return c;
    };
    // Every column but those named apart.
    auto salvo = [](const QStringList& todas, const QStringList& fuera) {
        QStringList r;
        for (const QString& c : todas)
            if (!contiene(fuera, c)) r << c;
        return r;
    };

    // The return's stamp: every table of a return, each for its models.
    for (const Tabla& t : tablas()) {
        const QString pre = QStringLiteral("TR_") + t.nombre + QStringLiteral("_SELLO_");
        const QStringList& k = clave(t.clave);
        if (t.nombre == kDeclaraciones) {
            // For DECLARACIONES the annotation, run and signature columns are left out: an update
            // of only those neither fires CAMBIO nor passes its condition.
            const QStringList pesan =
                salvo(columnas(t.nombre), columnasAnotacion() + columnasDelRun() + columnasFirma());
            s << disparador(pre + QStringLiteral("ALTA"), QStringLiteral("AFTER INSERT"), t.nombre, QString(),
                            sellar(t, QStringLiteral("NEW")));
            // The stamp is deleted under OLD's key before NEW is stamped, which moves the stamp
            // when the key itself changes.
            const QString borrarViejo = borrarSello(t, QStringLiteral("OLD"));
            s << disparador(
                pre + QStringLiteral("CAMBIO"),
                QStringLiteral("AFTER UPDATE OF\n  ") + lista(pesan, QString()) + QStringLiteral("\n "),
                t.nombre, cambian(pesan, k.first()), borrarViejo + sellar(t, QStringLiteral("NEW")));
            s << disparador(pre + QStringLiteral("BAJA"), QStringLiteral("AFTER DELETE"), t.nombre, QString(),
                            borrarViejo);
            continue;
        }
        const QStringList todas = columnas(t.nombre);
        if (t.clave == Clave::Prorrata) {
            s << disparador(pre + QStringLiteral("ALTA"), QStringLiteral("AFTER INSERT"), t.nombre, QString(),
                            sellar(t, QStringLiteral("NEW")));
            // A changed PRORRATA row restamps under both OLD and NEW, since its key may have moved
            // it to another return.
            s << disparador(pre + QStringLiteral("CAMBIO"), QStringLiteral("AFTER UPDATE"), t.nombre,
                            cambian(todas, k.first()),
                            sellar(t, QStringLiteral("OLD")) + sellar(t, QStringLiteral("NEW")));
            s << disparador(pre + QStringLiteral("BAJA"), QStringLiteral("AFTER DELETE"), t.nombre, QString(),
                            sellar(t, QStringLiteral("OLD")));
            continue;
        }
        // For part tables the WHEN conditions keep the triggers to rows of the table's models.
        const QString nuevo = condicionModelos(t, QStringLiteral("NEW")),
                      viejo = condicionModelos(t, QStringLiteral("OLD"));
        s << disparador(pre + QStringLiteral("ALTA"), QStringLiteral("AFTER INSERT"), t.nombre, nuevo,
                        sellar(t, QStringLiteral("NEW")));
        // CAMBIO restamps the row's current return; CLAVE fires when a key column is named in the
        // update, and it restamps the old return, which has lost the row.
        s << disparador(pre + QStringLiteral("CAMBIO"), QStringLiteral("AFTER UPDATE"), t.nombre,
                        y(nuevo, cambian(todas, k.first())), sellar(t, QStringLiteral("NEW")));
        s << disparador(pre + QStringLiteral("CLAVE"),
                        QStringLiteral("AFTER UPDATE OF ") + k.join(QStringLiteral(", ")), t.nombre,
                        y(viejo, cambian(k, k.first())), sellar(t, QStringLiteral("OLD")));
        s << disparador(pre + QStringLiteral("BAJA"), QStringLiteral("AFTER DELETE"), t.nombre, viejo,
                        sellar(t, QStringLiteral("OLD")));
    }

    // The signature of a return: a stamp of its own, weighed by an Internet run.
    {
        // SELLOS_FIRMAS calls the return's NIF column NIF where DECLARACIONES calls it DEC_NIF;
        // the columns pair by position.
        const QStringList k = {"NIF", "MODELO", "EJERCICIO", "PERIODO", "SECUENCIA"};
        auto borrar = [&](const char* fila) {
            return borrarParte(QStringLiteral("SELLOS_FIRMAS"), k, kClaveDeclaracion, QLatin1String(fila));
        };
        // The stamps under OLD and NEW are both deleted, since the key may change in the same
        // update, and one fresh stamp is given under NEW.
        s << disparador(
            QStringLiteral("TR_DECLARACIONES_FIRMA_CAMBIO"),
            QStringLiteral("AFTER UPDATE OF ") + columnasFirma().join(QStringLiteral(", ")), kDeclaraciones,
            cambian(columnasFirma(), QString()),
            borrar("OLD") + borrar("NEW") +
                darParte(QStringLiteral("SELLOS_FIRMAS"), k, kClaveDeclaracion, QStringLiteral("NEW")));
        s << disparador(QStringLiteral("TR_DECLARACIONES_FIRMA_BAJA"), QStringLiteral("AFTER DELETE"),
                        kDeclaraciones, QString(), borrar("OLD"));
    }

    // The declarant's stamp, his account apart.
    {
        // Account columns are kept out of the declarant's stamp and have their own in
        // SELLOS_CUENTAS, so a change of account alone fires only TR_PERSONAS_CUENTA_CAMBIO.
        const QStringList pesan = salvo(columnas(kPersonas), columnasCuenta());
        const QStringList k = {"NIF"};
        auto borrar = [&](const QString& sellos, const char* fila) {
            return borrarParte(sellos, k, k, QLatin1String(fila));
        };
        auto dar = [&](const QString& sellos) { return darParte(sellos, k, k, QStringLiteral("NEW")); };
        const QString personas = QStringLiteral("SELLOS_PERSONAS"),
                      cuentas = QStringLiteral("SELLOS_CUENTAS");
        // A stamp left under the same NIF is deleted before the new one is given.
        s << disparador(QStringLiteral("TR_PERSONAS_SELLO_ALTA"), QStringLiteral("AFTER INSERT"), kPersonas,
                        QString(), borrar(personas, "NEW") + dar(personas));
        s << disparador(QStringLiteral("TR_PERSONAS_SELLO_CAMBIO"),
                        QStringLiteral("AFTER UPDATE OF\n  ") + lista(pesan, QString()) +
                            QStringLiteral("\n "),
                        kPersonas, cambian(pesan, QStringLiteral("NIF")),
                        borrar(personas, "OLD") + borrar(personas, "NEW") + dar(personas));
        s << disparador(QStringLiteral("TR_PERSONAS_SELLO_BAJA"), QStringLiteral("AFTER DELETE"), kPersonas,
                        QString(), borrar(personas, "OLD"));
        s << disparador(QStringLiteral("TR_PERSONAS_CUENTA_CAMBIO"),
                        QStringLiteral("AFTER UPDATE OF ") + columnasCuenta().join(QStringLiteral(", ")),
                        kPersonas, cambian(columnasCuenta(), QString()),
                        borrar(cuentas, "OLD") + borrar(cuentas, "NEW") + dar(cuentas));
        s << disparador(QStringLiteral("TR_PERSONAS_CUENTA_BAJA"), QStringLiteral("AFTER DELETE"), kPersonas,
                        QString(), borrar(cuentas, "OLD"));
    }

    // Whether a declarant has invoices of a year: a stamp of the declarant
    // and year, given when the first is stored or the last goes.
    {
        // The invoice tables call the declarant NIF_DEC, while the stamp table calls it NIF.
        const QStringList k = {"NIF", "EJERCICIO"}, f = {"NIF_DEC", "EJERCICIO"};
        const QString sellos = QStringLiteral("SELLOS_FACTURAS");
        auto sellar = [&](const char* fila) {
            return borrarParte(sellos, k, f, QLatin1String(fila)) +
                   darParte(sellos, k, f, QLatin1String(fila));
        };
        // No other row of the declarant and year in any of the tables (the
        // row itself left out: a row inserted is already there).
        auto ninguna = [&](const QString& propia, const char* fila) {
            QStringList partes;
            // rowid <> leaves out the row that fired the trigger in its own table, since after an
            // insert it is already there; for a delete propia is empty and no row is left out, as
            // the deleted row is gone.
            for (const QString& tabla : tablasFacturas())
                partes << QStringLiteral(
                              "NOT EXISTS (SELECT 1 FROM %1 WHERE NIF_DEC = %2.NIF_DEC AND EJERCICIO = "
                              "%2.EJERCICIO%3)")
                              .arg(tabla, QLatin1String(fila),
                                   tabla == propia
                                       ? QStringLiteral(" AND rowid <> %1.rowid").arg(QLatin1String(fila))
                                       : QString());
            return partes.join(QStringLiteral("\n  AND "));
        };
        for (const QString& tabla : tablasFacturas()) {
            const QString pre = QStringLiteral("TR_") + tabla + QStringLiteral("_FACTURAS_");
            // ALTA and BAJA renew the stamp only when the row is the first of its declarant and
            // year across both tables to be stored, or the last one to go.
            s << disparador(pre + QStringLiteral("ALTA"), QStringLiteral("AFTER INSERT"), tabla,
                            ninguna(tabla, "NEW"), sellar("NEW"));
            // A change of NIF_DEC or EJERCICIO renews the stamps of both the old and the new
            // declarant and year, without looking for other rows.
            s << disparador(pre + QStringLiteral("CLAVE"),
                            QStringLiteral("AFTER UPDATE OF NIF_DEC, EJERCICIO"), tabla,
                            cambian(f, QStringLiteral("NIF_DEC")), sellar("OLD") + sellar("NEW"));
            s << disparador(pre + QStringLiteral("BAJA"), QStringLiteral("AFTER DELETE"), tabla,
                            ninguna(QString(), "OLD"), sellar("OLD"));
        }
    }
    return s;
}

} // namespace TablasDeclaracion
