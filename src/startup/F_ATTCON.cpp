/*
 * Builds the contact screen from the row table below, with every label made by Diseno::Construir
 * and then styled, and fills its texts on the first show from the screen component. When booModoLV
 * is set, that first show also hides the two Friday rows and closes up each block. The data labels
 * send their mouse events through this dialog's event filter, which passes a left-button release
 * to LblDat_Click; only the two e-mail labels act on it.
 */
#include "F_ATTCON.h"

#include "core/ErrorTrap.h"
#include "core/Prompts.h"
#include "forms/Diseno.h"
#include "forms/VarGlobal.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace {
// Design data, in twips.
constexpr int kWidth = 7080, kHeight = 4620;
constexpr int kCaptionLeft = 240, kCaptionWidth = 2400;
constexpr int kDataLeft = 2760, kDataWidth = 4080;
constexpr int kRowHeight = 255;

// One layout row: a caption label and, unless data is -1, a data label beside it at the same top.
struct Fila {
    int caption; // Lbl index
    const char* tag;
    int data; // LblDat index, -1 for a heading
    const char* dataTag;
    int top;
};
// The labels carry a Tag naming their text, as the screen definition does.
const Fila kFilas[] = {
    {4, "IMPUESTO", -1, nullptr, 930},       {5, "LUNES", 0, "ORV_HOR_LJ", 1290},
    {6, "VIERNES", 1, "ORV_HOR_V", 1560},    {2, "TELEFONO", 2, "ORV_TEL", 1830},
    {3, "EMAIL", 3, "ORV_EMAIL", 2100},      {7, "PROGRAMA", -1, nullptr, 2430},
    {9, "LUNES", 4, "KELMOR_HOR_LJ", 2850},  {8, "VIERNES", 5, "KELMOR_HOR_V", 3120},
    {11, "TELEFONO", 6, "KELMOR_TEL", 3390}, {10, "EMAIL", 7, "KELMOR_EMAIL", 3660},
};
} // namespace

F_ATTCON::F_ATTCON(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_ATTCON"));
    setModal(true);
    Diseno::Dimensionar(this, kWidth, kHeight);
    using namespace Diseno;
    // The design rows, from the rows of captions and data above.
    std::vector<FilaDiseno> diseno{{"Lbl", 0, Tipo::Etiqueta, nullptr,
                                    twips(kCaptionLeft, 120, kWidth - 2 * kCaptionLeft, 570), "INFORMACION"},
                                   {"Lbl", 1, Tipo::Etiqueta, nullptr,
                                    twips(kCaptionLeft, 4020, kWidth - 2 * kCaptionLeft, 480), "COSTO"}};
    // A heading spans the full inner width and is 60 twips taller than a row. Any other row puts
    // its caption at kCaptionLeft and its data at kDataLeft, both kRowHeight high.
    for (const Fila& f : kFilas) {
        if (f.data < 0) { // a block's heading
            diseno.push_back({"Lbl", f.caption, Tipo::Etiqueta, nullptr,
                              twips(kCaptionLeft, f.top, kWidth - 2 * kCaptionLeft, kRowHeight + 60), f.tag});
            continue;
        }
        diseno.push_back({"Lbl", f.caption, Tipo::Etiqueta, nullptr,
                          twips(kCaptionLeft, f.top, kCaptionWidth, kRowHeight), f.tag});
        diseno.push_back({"LblDat", f.data, Tipo::Etiqueta, nullptr,
                          twips(kDataLeft, f.top, kDataWidth, kRowHeight), f.dataTag});
    }
    const int lineas[3] = {810, 2370, 3960};
    for (int i = 0; i < 3; ++i)
        diseno.push_back({"Lin", i, Tipo::Panel, nullptr, twips(120, lineas[i], kWidth - 240, 30)});
    const Controles c = Construir(this, diseno);
    // Every caption index from 0 to 11 appears once among the design rows (0 and 1 above, the rest
    // in kFilas), as does every data index from 0 to 7, so each lookup finds its control.
    for (int i = 0; i < 12; ++i) {
        Lbl[i] = c.control<QLabel>(QStringLiteral("Lbl"), i);
        Lbl[i]->setText(QStringLiteral("#"));
    }
    for (int i = 0; i < 8; ++i) {
        LblDat[i] = c.control<QLabel>(QStringLiteral("LblDat"), i);
        LblDat[i]->setText(QStringLiteral("#"));
    }

    Lbl[0]->setAlignment(Qt::AlignCenter);
    Lbl[0]->setWordWrap(true);
    for (const Fila& f : kFilas) {
        QLabel* l = Lbl[f.caption];
        if (f.data < 0) {
            QFont negrita = l->font();
            negrita.setBold(true);
            l->setFont(negrita);
            // Caption 4 heads the tax authority's block and the other heading (7) heads the
            // program's; each gets its own colour.
            l->setStyleSheet(f.caption == 4 ? QStringLiteral("color: rgb(0, 0, 128);")
                                            : QStringLiteral("color: rgb(0, 96, 0);"));
            continue;
        }
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel* d = LblDat[f.data];
        d->setAlignment(Qt::AlignCenter);
        d->setAutoFillBackground(true);
        d->setStyleSheet(QStringLiteral("background-color: white;"));
    }
    // Data labels 3 and 7 hold the two e-mail addresses and are marked as links; LblDat_Click acts
    // on these indices alone.
    for (int i : {3, 7}) {
        QFont f = LblDat[i]->font();
        f.setBold(true);
        f.setUnderline(true);
        LblDat[i]->setFont(f);
        LblDat[i]->setCursor(Qt::PointingHandCursor);
    }
    // All eight labels get the filter, though the click it forwards does nothing for the six that
    // are not e-mail labels.
    for (QLabel* d : LblDat)
        d->installEventFilter(this);

    Lbl[1]->setWordWrap(true);
    QFont nota = Lbl[1]->font();
    nota.setItalic(true);
    nota.setPointSizeF(nota.pointSizeF() * 0.85);
    Lbl[1]->setFont(nota);

    for (int i = 0; i < 3; ++i) {
        Lin[i] = c.control<QFrame>(QStringLiteral("Lin"), i);
        Lin[i]->setFrameShape(QFrame::HLine);
        Lin[i]->setFrameShadow(QFrame::Sunken);
    }
}

void F_ATTCON::showEvent(QShowEvent* event) {
    // The screen is loaded once, on the first show; later shows skip Form_Load.
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ATTCON::Form_Load() {
    StepRunner pasos(QStringLiteral("Form load"));
    pasos.step([&] {
        varGlobal()
            .objGestorPantallas->colPantallasInicio(QStringLiteral("F_ATTCON"))
            ->booInicializarPantalla(this, strIdioma, true);
    });
    // Without booModoLV the design layout stays, Friday rows included.
    if (!booModoLV) return;
    pasos.step([&] {
        // The Friday rows go; each block then shows hours, telephone and
        // e-mail on three consecutive rows. Every top is read before it changes.
        for (QLabel* l : {Lbl[6], Lbl[8], LblDat[1], LblDat[5]})
            l->hide();
        auto mover = [](QLabel* a, QLabel* b, int top) {
            Diseno::Top(a, top);
            Diseno::Top(b, top);
        };
        // With the design tops, the first block moves e-mail from 2100 to 1830 and telephone from
        // 1830 to 1560, and puts the hidden Friday pair on 1290. The second block moves e-mail to
        // 3390, telephone to 3120 and the hidden pair to 2850. Reordering these calls would read a
        // top that has already changed.
        mover(Lbl[3], LblDat[3], Diseno::intTop(Lbl[2]));
        mover(Lbl[2], LblDat[2], Diseno::intTop(Lbl[6]));
        mover(Lbl[6], LblDat[1], Diseno::intTop(Lbl[5]));
        mover(Lbl[10], LblDat[7], Diseno::intTop(Lbl[11]));
        mover(Lbl[11], LblDat[6], Diseno::intTop(Lbl[8]));
        mover(Lbl[8], LblDat[5], Diseno::intTop(Lbl[9]));
    });
}

bool F_ATTCON::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int i = 0; i < 8; ++i)
            if (watched == LblDat[i]) LblDat_Click(i);
    }
    // The release is not consumed here; the base class gives the result.
    return QDialog::eventFilter(watched, event);
}

void F_ATTCON::LblDat_Click(int index) {
    // Only the two e-mail addresses respond; nothing is reported when the
    // desktop cannot open the address.
    if (index != 3 && index != 7) return;
    try {
        prompts().openAddress(QStringLiteral("mailto:") + LblDat[index]->text());
    } catch (...) {
    }
}
