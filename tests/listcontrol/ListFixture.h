#pragma once

#include "listcontrol/ctrlLista.h"
#include "support/FakePrompts.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>
#include <ostream>

// Readable texts in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// The reference database with the program's list definitions and the test
// lists, and a user database with the tables those lists read.
struct ListDatabases {
    TempDatabase ref{{QStringLiteral("data/reference/300_listas.sql"),
                      QStringLiteral("tests/listcontrol/definiciones.sql")}};
    TempDatabase user{{QStringLiteral("tests/listcontrol/usuario.sql")}};
    // The program's INI file, where the lists keep their sort orders.
    QTemporaryDir folder;
    QString ini() const { return folder.filePath(QStringLiteral("QARNO06.INI")); }

    // Declarants numbered 1..n in name order: NIF "0000000nX", NOMBRE "NOMBRE 00000n".
    void fillDeclarants(int n) {
        user.db().exec(QStringLiteral("DELETE FROM LST01"));
        if (n <= 0) return;
        user.db().exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO LST01 SELECT printf('%08dX', i), printf('NOMBRE %06d', i), "
                           "'Activo', 'Aktibo', printf('NOMBRE %06d', i), printf('NOMBRE %06d', i) FROM n"),
            {Value(static_cast<std::int32_t>(n))});
    }
};

// The declarant list's settings: a list area 9940 wide and 3235 high, so a
// page holds 14 rows (the header and 13 records).
inline ListSettings declarantSettings() {
    ListSettings s;
    s.set(QStringLiteral("widthlista"), 9940);
    s.set(QStringLiteral("heightlista"), 3235);
    return s;
}

inline QString nifOf(int record) {
    return QStringLiteral("%1X").arg(record, 8, 10, QLatin1Char('0'));
}

// A host window with the declarant list's dependent buttons "Cmd" 1, 2, 3, 5, 6 and 11.
struct HostWindow {
    QWidget form;
    std::vector<QPushButton*> buttons;
    explicit HostWindow() {
        for (int i : {0, 1, 2, 3, 5, 6, 11}) {
            auto* b = new QPushButton(&form);
            b->setObjectName(QStringLiteral("Cmd"));
            b->setProperty("Index", i);
            buttons.push_back(b);
        }
    }
    QPushButton* cmd(int index) const {
        for (QPushButton* b : buttons)
            if (b->property("Index").toInt() == index) return b;
        return nullptr;
    }
};

// A declarant list set up as its window does, over n generated declarants.
struct DeclarantList {
    ListDatabases dbs;
    HostWindow host;
    std::unique_ptr<ctrlLista> lista;

    // iniText: the program's INI file as it stands before the list window opens.
    explicit DeclarantList(int records, const QString& language = QStringLiteral("C"),
                           const QString& listName = QStringLiteral("LST01_ITEM"),
                           const QByteArray& iniText = QByteArray()) {
        dbs.fillDeclarants(records);
        if (!iniText.isEmpty()) {
            QFile f(dbs.ini());
            if (f.open(QIODevice::WriteOnly)) f.write(iniText);
        }
        const ListSettings settings = declarantSettings();
        lista = std::make_unique<ctrlLista>(&host.form, &settings);
        lista->setBDRead(dbs.ref.shared());
        lista->setBDWrite(dbs.user.shared());
        lista->setObjFormulario(&host.form);
        lista->setIdioma(language);
        lista->ConfigurarLista(listName);
        for (int i : {1, 2, 3, 5, 6, 11})
            lista->AddControlDependiente(QStringLiteral("Cmd"), i);
        lista->setVisibleNReg(true);
        lista->setVisibleSel(false);
        lista->setFicheroINI(dbs.ini());
        lista->booEstablecerOrden(QStringLiteral("NOMBRE"), nullptr);
        if (listName == QLatin1String("LST01_ITEM"))
            lista->OcultarColumna(language == QLatin1String("C") ? 4 : 3, false);
        host.form.show();
        [[maybe_unused]] bool exposed = QTest::qWaitForWindowExposed(&host.form);
        lista->CargarDatos();
    }

    QTableView* view() const { return lista->grdLista(); }
    // Number of the record in the top row.
    int top() const { return lista->TextMatrix(lista->FirstRow(), 0).toInt(); }
    QString selectedNif() const {
        const CollectionPtr c = lista->colElementoSeleccionado();
        return c && c->contains(QStringLiteral("NIF")) ? c->text(QStringLiteral("NIF")) : QString();
    }
    void key(Qt::Key k) const { QTest::keyClick(view(), k); }
    // Clicks the record shown in a visual row (0 = the top row).
    void clickRow(int row) const {
        const QModelIndex index = view()->model()->index(row, 1);
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, view()->visualRect(index).center());
    }
};
