#pragma once

// The return pages by screen name: the return editor creates each page of a
// model's chain through this registry, and each page folder registers its
// pages when the program starts (the executable's main(), or a test
// fixture). A page that is not registered is reported by name by the
// editor, never skipped. The registry of a run is a member of VarGlobal.

#include <QString>
#include <functional>
#include <map>

class PaginaDeclaracion;
class QWidget;

class ServiciosPaginas {
public:
    // A new page, not yet shown, with parent as its owner window.
    using Fabrica = std::function<PaginaDeclaracion*(QWidget* parent)>;

    // Registers (or replaces) the page of that screen name, e.g. "F_DEVEN".
    void registrar(const QString& strPantalla, Fabrica fabrica) {
        m_fabricas[strPantalla] = std::move(fabrica);
    }
    bool booRegistrada(const QString& strPantalla) const { return m_fabricas.count(strPantalla) != 0; }
    // A new page of that screen; nullptr when none is registered.
    PaginaDeclaracion* crear(const QString& strPantalla, QWidget* parent) const {
        auto it = m_fabricas.find(strPantalla);
        return it == m_fabricas.end() ? nullptr : it->second(parent);
    }

private:
    std::map<QString, Fabrica> m_fabricas;
};

// The registered pages of the run (those of varGlobal()).
ServiciosPaginas& serviciosPaginas();
