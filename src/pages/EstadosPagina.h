#pragma once

// A page's editability as one table derived from its data: each state is a
// condition on the data and the actions it takes (locks, shows, enables,
// unticks), applied in the table's order after every memory-to-screen step.
// Desmarcar unticks a tick box or an option, and leaves a combo box with no
// entry chosen. The page declares the table and hands it to the frame (pagina.estados);
// no lock is set by scattered calls in its hooks.
//
//     EstadosPagina estados{*this, {
//         {[](const EstadosPagina& e) { return e.importe("DEC_300", "RESULTADO") > Currency(); },
//          {{Hacer::Desbloquear, EstadosPagina::campo("DEC_300", "RECARGO")},
//           {Hacer::Habilitar, EstadosPagina::control("chkAuto", 0)}}},
//     }};

#include "AyudantePagina.h"

#include <functional>
#include <vector>

class EstadosPagina : public AyudantePagina {
public:
    enum class Hacer {
        Bloquear,
        BloquearAjustar,
        Desbloquear,
        Mostrar,
        Ocultar,
        Habilitar,
        Deshabilitar,
        Desmarcar,
        Marcar // a tick box ticked, an option chosen (its click runs as the user's)
    };
    // What an action acts on: the control bound to a field (OBJ.CAMPO), or a
    // control of the page by group and index.
    struct Destino {
        QString objeto, campo;
        QString grupo;
        int indice = -1;
    };
    static Destino campo(const QString& objeto, const QString& campo) { return {objeto, campo, {}, -1}; }
    static Destino control(const QString& grupo, int indice) { return {{}, {}, grupo, indice}; }
    struct Accion {
        Hacer hacer;
        Destino destino;
    };
    struct Estado {
        std::function<bool(const EstadosPagina&)> cuando;
        std::vector<Accion> acciones;
    };

    // A failure while the table is applied is reported under strTitulo, the
    // title of the page's step that the table stands for.
    EstadosPagina(PaginaDeclaracion& pagina, std::vector<Estado> estados,
                  QString strTitulo = QStringLiteral("Actualizar pantalla"))
        : AyudantePagina(pagina), m_estados(std::move(estados)), m_strTitulo(std::move(strTitulo)) {}

    // Every state whose condition holds takes its actions, in order. A
    // condition that cannot be read is reported once and does not hold.
    void Aplicar();

    // What the conditions read: the page's data set, and a tick box as shown.
    using AyudantePagina::importe;
    using AyudantePagina::texto;
    bool marcada(const QString& grupo, int indice) const;

private:
    void Ejecutar(const Accion& accion);
    std::vector<Estado> m_estados;
    QString m_strTitulo;
};
