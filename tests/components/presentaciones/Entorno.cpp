/*
 * Shared setup for the presentation component tests. The constructor copies the reference and user
 * databases into a temporary folder, seeds two declarants with three returns, then sets up the
 * component and opens it. ObjetoFalso logs each call-back into llamadas and can be told to fail or
 * to refresh. ConLista and PulsarFila drive the list form while it is shown.
 */
#include "Entorno.h"

#include "core/Database.h"
#include "core/RuntimeError.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// Fields are set before booAbrir, which reads them; a failed open throws, so no test runs on a
// closed component.
ProgramaPresentaciones::ProgramaPresentaciones(const QString& idioma) {
    carpeta.copyFromBuild(QStringLiteral("QARNOR06.MDB"));
    carpeta.copyFromBuild(QStringLiteral("QARNOW06.MDB"));
    // The second declarant has empty bank fields, so the two rows differ in payment details.
    ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, CODENT, CODSUC, DIGCON, NUMCTA) VALUES "
                            "('12345678Z', 'ARRIETA LASA, MIREN', '2095', '0001', '12', '1234567890'), "
                            "('87654321X', 'BERRIO SL', '', '', '', '')"));
    ejecutar(
        QStringLiteral("INSERT INTO DECLARACIONES (DEC_NIF, MODELO, EJERCICIO, PERIODO, SECUENCIA) VALUES "
                       "('87654321X', '331', '2007', '0', 1), ('12345678Z', '331', '2007', '0', 1), "
                       "('12345678Z', '300', '2007', '1', 1)"));
    gp.strIdioma = idioma;
    gp.strBDEscritura = usuario();
    gp.strTitulo = QStringLiteral("Presentación de declaraciones");
    gp.strLista = QStringLiteral("LST03");
    if (!gp.booAbrir(referencia())) throw RuntimeError(QStringLiteral("the component did not open"));
}

// A separate read-write connection is opened for every statement.
void ProgramaPresentaciones::ejecutar(const QString& sql) const {
    Database db;
    db.open(usuario(), Database::OpenMode::ReadWrite);
    db.exec(sql);
}

QString ObjetoFalso::nifs(const Collection& filas) {
    QStringList n;
    // Collection positions run from 1 to count(). Two rows give, e.g.,
    // "12345678Z/331,12345678Z/300".
    for (int i = 1; i <= filas.count(); ++i) {
        auto fila = filas.objectAt<Collection>(i);
        n << fila->text(QStringLiteral("NIF")) + QLatin1Char('/') + fila->text(QStringLiteral("MODELO"));
    }
    return n.join(QLatin1Char(','));
}

bool ObjetoFalso::booValidarSeleccion(const Collection& p_colDatos, QString p_strTipo,
                                      Collection& p_colErrores) {
    llamadas << QStringLiteral("validar %1 %2").arg(p_strTipo, nifs(p_colDatos));
    // The configured texts are added as errors whatever booValida says.
    for (const auto& t : textos)
        p_colErrores.add(Value(t));
    return booValida;
}

bool ObjetoFalso::booRealizarPresentacion(Collection& p_colDatos, QString p_strTipo, bool& p_booRefrescar,
                                          GestorPresentaciones*& p_objPresentacion) {
    llamadas << QStringLiteral("realizar %1 %2").arg(p_strTipo, nifs(p_colDatos));
    recibido = p_objPresentacion;
    // The hook runs before the optional throw, so it also runs on a failed filing; p_booRefrescar
    // is set only when no exception is thrown.
    if (alRealizar) alRealizar();
    if (booFallarRealizar) throw RuntimeError(QStringLiteral("Fallo de la presentación"));
    p_booRefrescar = booRefrescar;
    return true;
}

bool ObjetoFalso::booModificarFormaPago(GestorPresentaciones* p_objPresentacion, Collection& p_colDatos) {
    llamadas << QStringLiteral("forma %1 %2")
                    .arg(p_colDatos.text(QStringLiteral("NIF")), p_colDatos.text(QStringLiteral("CUENTA")));
    recibido = p_objPresentacion;
    return false;
}

void ConLista(GestorPresentacionesImpl& gp, const std::function<void(FrmListaPresentaciones&)>& cuerpo) {
    bool ejecutado = false;
    // The zero timer fires only once an event loop runs, which happens inside MostrarLista while
    // the list is shown; ejecutado proves the body ran. A failed ASSERT leaves only the lambda.
    QTimer::singleShot(0, [&] {
        FrmListaPresentaciones* frm = gp.frmLista();
        ASSERT_NE(frm, nullptr);
        ejecutado = true;
        cuerpo(*frm);
        // The exit button is clicked only if the body left the list open.
        if (gp.frmLista()) frm->cmd(3)->click();
    });
    gp.MostrarLista();
    EXPECT_TRUE(ejecutado);
    EXPECT_EQ(gp.frmLista(), nullptr);
}

void PulsarFila(FrmListaPresentaciones& frm, int fila, bool conControl) {
    QTableView* grid = frm.grdLista();
    // Clicks the centre of the row's first cell; Ctrl adds the row to the selection instead of
    // replacing it.
    const QRect r = grid->visualRect(grid->model()->index(fila, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, conControl ? Qt::ControlModifier : Qt::NoModifier,
                      r.center());
}
