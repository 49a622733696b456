#include "F_ACT2.h"

#include "components/GestorIVA.h"
#include "components/GestorPantallas.h"
#include "components/GrupoControles.h"
#include "core/ErrorTrap.h"
#include "core/Text.h"
#include "forms/VarGlobal.h"
#include "library/ctlTextBox.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
using Diseno::celda;
using Diseno::FilaDiseno;
using Diseno::Tipo;

const QString M = QStringLiteral("DEC_310");
const QString D = QStringLiteral("DECLARACION");
const QString kCodigoConExtension = QStringLiteral("91100");

// Row n: its code box, description box and the boxes of income, index,
// percentage and payment.
constexpr int kCodigo[] = {15, 16, 17};
constexpr int kDescripcion[] = {0, 9, 14};
constexpr int kImportes[][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {10, 11, 12, 13}};
const char* const kCamposImporte[] = {"INGR_TRIM_%1", "IND_CUOTA_%1", "PORCEN_ACT_%1", "INGR_ACT_%1"};

const std::vector<FilaDiseno> kDiseno = [] {
    std::vector<FilaDiseno> f;
    f.push_back({"chk", 1, Tipo::Casilla, "fra_0", celda(0, 0, 1, 8)});
    for (int l = 20; l <= 25; ++l)
        f.push_back({"Lbl", l, Tipo::Etiqueta, "fra_0", celda(1, l == 20 ? 1 : 2 * (l - 20) + 1)});
    for (int n = 1; n <= 3; ++n) {
        const int r = n + 1;
        f.push_back({"Lbl", 30 + n, Tipo::Etiqueta, "fra_0", celda(r, 0)});
        f.push_back({"txt", kCodigo[n - 1], Tipo::Caja, "fra_0", celda(r, 1, 1, 1, 800)});
        f.push_back({"txt", kDescripcion[n - 1], Tipo::Caja, "fra_0", celda(r, 3, 1, 1, 3600)});
        for (int k = 0; k < 4; ++k) {
            f.push_back({"lblCte", 56 + 4 * (n - 1) + k, Tipo::Etiqueta, "fra_0", celda(r, 4 + 2 * k)});
            f.push_back({"txt", kImportes[n - 1][k], Tipo::Caja, "fra_0", celda(r, 5 + 2 * k, 1, 1, 1200)});
        }
    }
    // The list buttons after the boxes: Tab goes from box to box.
    for (int n = 1; n <= 3; ++n)
        f.push_back({"cmdL", n - 1, Tipo::Boton, "fra_0", celda(n + 1, 2)});
    f.push_back({"chk", 0, Tipo::Casilla, nullptr, celda(2, 0)});
    return f;
}();

MarcoPagina marco() {
    MarcoPagina m;
    m.cabecera = MarcoPagina::Cabecera::Simplificada;
    m.barra = {4, 2, 3, 0, 1};
    return m;
}

int filaDeCaja(int box) {
    for (int n = 1; n <= 3; ++n)
        if (kCodigo[n - 1] == box) return n;
    return 0;
}
} // namespace

F_ACT2::F_ACT2(QWidget* parent) : PaginaDeclaracion(QStringLiteral("F_ACT2"), kDiseno, marco(), parent) {
    ajustes.strMarcadorAyuda = QStringLiteral("ACT3");
    ajustes.strTituloBotones = QStringLiteral("cmd_click");
    pagina.strNombreObjeto = M;
    for (int i = 0; i <= 2; ++i)
        connect(control<QPushButton>(QStringLiteral("cmdL"), i), &QPushButton::clicked, this,
                [this, i] { cmdL_Click(i); });
    connect(control<QCheckBox>(QStringLiteral("chk"), 1), &QCheckBox::toggled, this,
            [this](bool marcada) { trappedVoid(QStringLiteral("chk_click"), [&] { chk_Click(marcada); }); });
}

ctlTextBox* F_ACT2::cajaCodigo(int fila) const {
    return txt(kCodigo[fila - 1]);
}

QString F_ACT2::valor(const QString& objeto, const QString& campo) const {
    if (!colDatos || !colDatos->hasObject(objeto)) return QString();
    return trimBlanks(
        varGlobal().objGestorObjetos->vntValor(objeto, campo, *colDatos->object(objeto)).toText());
}

void F_ACT2::poner(const QString& campo, const QString& v) {
    varGlobal().objGestorObjetos->AsignarValor(M, campo, Value(v), *colDatos->object(M));
}

// ---------------------------------------------------------------- load

void F_ACT2::loadPage() {
    // The code boxes are the page's own, not the screen's: five characters.
    for (int n = 1; n <= 3; ++n)
        cajaCodigo(n)->lngMaxLength(5);
    for (int n = 1; n <= 3; ++n) {
        Bloquear(D, QStringLiteral("ACTIVIDAD_%1").arg(n));
        for (const char* c : {"IND_CUOTA_%1", "PORCEN_ACT_%1", "INGR_ACT_%1"})
            Bloquear(M, QString::fromLatin1(c).arg(n));
    }
}

void F_ACT2::afterLoadPage() {
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    const QString noActividad = valor(M, QStringLiteral("NO_ACT_PPAL"));
    const QString codigo1 = valor(M, QStringLiteral("EPI_ACT_1"));
    ctlTextBox* caja = cajaCodigo(1);
    // A return whose main activity was not carried out opens without it in row 1.
    if (!principal.isEmpty() && caja->Text() == principal && noActividad == QLatin1String("S")) {
        caja->strValorGotFocus = caja->Text();
        caja->Text(QString());
        marcarCambios(true);
        txt_LostFocus(kCodigo[0]);
    }
    if (!varGlobal().objGestorIVA->booMostrarNoActividadPrincipal(*colDatos, true, false, codigo1,
                                                                  Value(noActividad)))
        control<QCheckBox>(QStringLiteral("chk"), 1)->setVisible(false);
}

// ---------------------------------------------------------------- transfers

void F_ACT2::panMemExtra() {
    for (int n = 1; n <= 3; ++n) {
        const QString campo = QStringLiteral("EPI_ACT_%1").arg(n);
        const QString extension = valor(M, QStringLiteral("ACT_EXT_%1").arg(n));
        QString guardado = valor(M, campo);
        if (!extension.isEmpty() && guardado.endsWith(extension)) guardado.chop(extension.length());
        const QString texto = cajaCodigo(n)->Text();
        // The box at the stored code keeps its extension; another code takes the field.
        if (texto == guardado) continue;
        poner(campo, texto);
        poner(QStringLiteral("ACT_EXT_%1").arg(n), QString());
    }
}

void F_ACT2::afterMemPan() {
    for (int n = 1; n <= 3; ++n) {
        const QString extension = valor(M, QStringLiteral("ACT_EXT_%1").arg(n));
        QString codigo = valor(M, QStringLiteral("EPI_ACT_%1").arg(n));
        if (!extension.isEmpty() && codigo.endsWith(extension)) codigo.chop(extension.length());
        if (cajaCodigo(n)->Text() != codigo) cajaCodigo(n)->Text(codigo);
    }
}

// ---------------------------------------------------------------- epigraphs

bool F_ACT2::beforeLeave(int box) {
    PaginaDeclaracion::beforeLeave(box);
    const int fila = filaDeCaja(box);
    if (fila > 0 && booCambios()) TratamientoEpigrafe(fila, false);
    return true;
}

void F_ACT2::cmdL_Click(int index) {
    trappedVoid(QStringLiteral("cmd_click"), [&] {
        if (index < 0 || index > 2) return;
        TratamientoEpigrafe(index + 1, true);
        txt(kImportes[index][0])->SetFocus();
    });
}

void F_ACT2::TratamientoEpigrafe(int fila, bool booDesdeLista) {
    trappedVoid(QStringLiteral("Tratamiento Epígrafe"), [&] {
        VarGlobal& g = varGlobal();
        ctlTextBox* caja = cajaCodigo(fila);
        const QString anterior = trimBlanks(booDesdeLista ? caja->Text() : caja->strValorGotFocus);
        QString codigo, descripcion;
        bool aceptado = false;
        if (booDesdeLista) {
            CollectionPtr lista;
            if (g.objGestorIVA->booListaEpigrafes(QStringLiteral("SA"), lista, false, false) && lista) {
                QString elegido;
                if (g.objGestorPantallas->booSeleccionarDeLista(*lista, strIdioma, elegido, descripcion,
                                                                textFor(strIdioma,
                                                                        "Régimen Simplificado - Epígrafe",
                                                                        "Araubide erraztua - Epigrafea"))) {
                    codigo = trimBlanks(elegido);
                    caja->Text(codigo);
                    aceptado = true;
                }
            }
        } else {
            codigo = caja->Text();
        }
        QString extension;
        const QString guardada = valor(M, QStringLiteral("ACT_EXT_%1").arg(fila));
        bool igual = codigo == anterior;
        if (codigo == kCodigoConExtension) {
            extension = (igual && !guardada.isEmpty()) || booCargando() ? guardada : extensionElegida(codigo);
            igual = igual && extension == guardada;
        }
        if (!booDesdeLista) {
            aceptado =
                g.objGestorIVA->booValidarEpigrafe(QStringLiteral("SA"), codigo, descripcion, strIdioma);
            if (!aceptado) {
                caja->Text(QString());
                VaciarDatosEpigrafe(fila);
            }
        }
        if (!igual && aceptado) {
            VaciarDatosEpigrafe(fila);
            if (!trimBlanks(extension).isEmpty())
                descripcion =
                    g.objGestorIVA->strDescripcionEpigrafe(QLatin1Char('1') + codigo, extension, strIdioma);
            txt(kDescripcion[fila - 1])->Text(descripcion);
            poner(QStringLiteral("ACT_EXT_%1").arg(fila), extension);
            poner(QStringLiteral("EPI_ACT_%1").arg(fila), codigo + extension);
            PAN_MEM();
            MEM_PAN();
        }
        // A code the list does not hold leads straight to the list.
        if (!trimBlanks(codigo).isEmpty() && !aceptado) despues([this, fila] { cmdL_Click(fila - 1); });
    });
}

void F_ACT2::VaciarDatosEpigrafe(int fila) {
    trappedVoid(QStringLiteral("Vaciar datos epígrafe pantalla"), [&] {
        txt(kDescripcion[fila - 1])->Text(QString());
        for (int k = 0; k < 4; ++k)
            txt(kImportes[fila - 1][k])->Text(QString());
    });
}

QString F_ACT2::extensionElegida(const QString& codigo) {
    QString elegida;
    trappedVoid(QStringLiteral("strExtensiónElegida"), [&] {
        const CollectionPtr lista = varGlobal().objGestorIVA->ListaExtensiones(codigo);
        // No extension in the table: nothing to choose, no empty dialog.
        if (!lista || lista->count() == 0) return;
        QString descripcion;
        if (!varGlobal().objGestorPantallas->booSeleccionarDeLista(
                *lista, strIdioma, elegida, descripcion,
                textFor(strIdioma, "Seleccionar la descripción de la actividad",
                        "Jardueraren deskripzioa hautatu")))
            elegida.clear();
    });
    return trimBlanks(elegida);
}

void F_ACT2::chk_Click(bool marcada) {
    if (booCargando()) return;
    const QString principal = valor(QStringLiteral("DECLARANTE"), QStringLiteral("ACT_EPI"));
    ctlTextBox* caja = cajaCodigo(1);
    const bool vaciar = marcada && caja->Text() == principal;
    const bool llenar = !marcada && caja->Text().isEmpty();
    if (principal.isEmpty() || (!vaciar && !llenar)) return;
    caja->strValorGotFocus = caja->Text();
    caja->Text(vaciar ? QString() : principal);
    marcarCambios(true);
    txt_LostFocus(kCodigo[0]);
}
