#pragma once

// The return pages by screen name: the return editor creates each page of a
// model's chain through this registry, and each page folder registers its
// pages when the program starts (the executable's main(), or a test
// fixture). A page that is not registered is reported by name by the
// editor, never skipped. The windows that pages open from folders they do
// not link (the pro-rata list, the module grid) are reached here too. The
// registry of a run is a member of VarGlobal.

#include "core/DataSet.h"
#include "core/RuntimeError.h"
#include "core/Text.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

class PaginaDeclaracion;
class RegistroDeclaracion;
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

    // Shows the pro-rata list of the return of registro modal, in the
    // language, and returns once it has closed (registered by the returns).
    using Prorratas = std::function<void(
        QWidget* parent, const std::shared_ptr<RegistroDeclaracion>& registro, const QString& strIdioma)>;
    Prorratas prorratas;
    void abrirProrratas(QWidget* parent, const std::shared_ptr<RegistroDeclaracion>& registro,
                        const QString& strIdioma) const {
        if (!prorratas) noDisponible("abrirProrratas", strIdioma);
        prorratas(parent, registro, strIdioma);
    }

    // Shows the module grid strPantalla ("F_MOD_310", "F_MOD_391") of epigraph
    // row intEpigrafe of the return colDatos (the stored rows are read) modal,
    // read-only, and returns once it has closed (registered by the
    // simplified-regime pages).
    using RejillaModulos =
        std::function<void(QWidget* parent, const QString& strPantalla, const DataSetPtr& colDatos,
                           int intEpigrafe, const QString& strIdioma)>;
    RejillaModulos rejillaModulos;
    void abrirRejillaModulos(QWidget* parent, const QString& strPantalla, const DataSetPtr& colDatos,
                             int intEpigrafe, const QString& strIdioma) const {
        if (!rejillaModulos) noDisponible("abrirRejillaModulos", strIdioma);
        rejillaModulos(parent, strPantalla, colDatos, intEpigrafe, strIdioma);
    }

private:
    [[noreturn]] static void noDisponible(const char* strOperacion, const QString& strIdioma) {
        throw RuntimeError(
            textFor(
                strIdioma,
                QStringLiteral("La operación %1 no está implementada todavía en esta versión del programa."),
                QStringLiteral("%1 eragiketa ez dago oraindik programaren bertsio honetan egina."))
                .arg(QLatin1String(strOperacion)));
    }
    std::map<QString, Fabrica> m_fabricas;
};

// The registered pages of the run (those of varGlobal()).
ServiciosPaginas& serviciosPaginas();
