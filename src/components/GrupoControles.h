#pragma once

// Controls of a screen come in indexed groups: txt(0), txt(1), lbl(3),
// Cmd(0) ... A member of a group is named group + "_" + index ("txt_3");
// a control outside any group keeps its plain name ("pnlRetenedor",
// "mnuHacerCop") and is reached with the index -1. Names compare without
// regard to case, as the screen definitions spell them. Forms and the screen
// component reach their controls only through here:
//     ctlTextBox* txt(int i) { return GrupoControles::control<ctlTextBox>(this, "txt", i); }

#include "core/RuntimeError.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <algorithm>

namespace GrupoControles {

inline QString strNombre(const QString& grupo, int indice) {
    return indice < 0 ? grupo : grupo + QLatin1Char('_') + QString::number(indice);
}

// Splits a control's name into its group and index; -1 when it has none.
inline void Separar(const QString& nombre, QString& grupo, int& indice) {
    grupo = nombre;
    indice = -1;
    const qsizetype p = nombre.lastIndexOf(QLatin1Char('_'));
    if (p <= 0 || p == nombre.size() - 1) return;
    bool ok = false;
    const int n = nombre.mid(p + 1).toInt(&ok);
    if (!ok || n < 0 || nombre.mid(p + 1) != QString::number(n)) return;
    grupo = nombre.left(p);
    indice = n;
}

inline int intIndice(const QObject* control) {
    QString grupo;
    int indice = -1;
    if (control) Separar(control->objectName(), grupo, indice);
    return indice;
}

inline QString strGrupo(const QObject* control) {
    QString grupo;
    int indice = -1;
    if (control) Separar(control->objectName(), grupo, indice);
    return grupo;
}

// The controls of one form by name, gathered once for a run of look-ups.
// Where two controls share a name, the first one found wins.
class Mapa {
public:
    explicit Mapa(const QObject* formulario) {
        if (!formulario) return;
        for (QObject* o : formulario->findChildren<QObject*>()) {
            const QString n = o->objectName().toCaseFolded();
            if (!n.isEmpty() && !m_porNombre.contains(n)) m_porNombre.insert(n, o);
        }
    }
    QObject* buscar(const QString& grupo, int indice) const {
        return m_porNombre.value(strNombre(grupo, indice).toCaseFolded(), nullptr);
    }

private:
    QHash<QString, QObject*> m_porNombre;
};

// The control, or nullptr when the form has none of that group and index.
inline QObject* buscar(const QObject* formulario, const QString& grupo, int indice) {
    if (!formulario) return nullptr;
    const QString buscado = strNombre(grupo, indice);
    for (QObject* o : formulario->findChildren<QObject*>()) {
        const QString& n = o->objectName();
        if (n.size() == buscado.size() && n.compare(buscado, Qt::CaseInsensitive) == 0) return o;
    }
    return nullptr;
}

// The controls of one form by name, kept on the form between look-ups, for
// the forms that look up one field's controls many times (each lock, each
// caption): a control found is taken while it is still the form's under
// that name; a name not found, or a control gone or renamed since, gathers
// the form's controls anew.
class MapaGuardado {
public:
    static QObject* buscar(QObject* formulario, const QString& grupo, int indice) {
        if (!formulario) return nullptr;
        const QString clave = strNombre(grupo, indice).toCaseFolded();
        auto* mapa = static_cast<Soporte*>(formulario->property(kPropiedad).value<QObject*>());
        if (mapa) {
            const auto it = mapa->porNombre.constFind(clave);
            if (it != mapa->porNombre.constEnd() && vigente(formulario, *it, clave)) return *it;
        } else {
            mapa = new Soporte(formulario);
            formulario->setProperty(kPropiedad, QVariant::fromValue(static_cast<QObject*>(mapa)));
        }
        mapa->porNombre.clear();
        for (QObject* o : formulario->findChildren<QObject*>()) {
            const QString n = o->objectName().toCaseFolded();
            if (!n.isEmpty() && !mapa->porNombre.contains(n)) mapa->porNombre.insert(n, o);
        }
        return mapa->porNombre.value(clave);
    }

private:
    static constexpr const char* kPropiedad = "orvMapaControles";
    // Unnamed: never found as a control itself.
    class Soporte : public QObject {
    public:
        explicit Soporte(QObject* formulario) : QObject(formulario) {}
        QHash<QString, QPointer<QObject>> porNombre;
    };
    static bool vigente(const QObject* formulario, const QObject* o, const QString& clave) {
        if (!o || o->objectName().compare(clave, Qt::CaseInsensitive) != 0) return false;
        for (const QObject* p = o->parent(); p; p = p->parent())
            if (p == formulario) return true;
        return false;
    }
};

// The control as its type; a missing control is a RuntimeError naming it.
template <class T> T* control(const QObject* formulario, const QString& grupo, int indice) {
    T* c = qobject_cast<T*>(buscar(formulario, grupo, indice));
    if (!c)
        throw RuntimeError(QStringLiteral("El control '%1' no existe en la pantalla")
                               .arg(indice < 0 ? grupo : grupo + QStringLiteral("(%1)").arg(indice)),
                           340);
    return c;
}

// Every member of a group of that type, by index.
template <class T> QList<T*> miembros(const QObject* formulario, const QString& grupo) {
    QList<std::pair<int, T*>> hallados;
    if (formulario) {
        const QString g = grupo.toCaseFolded();
        for (T* o : formulario->template findChildren<T*>()) {
            QString nombre;
            int indice = -1;
            Separar(o->objectName(), nombre, indice);
            if (indice >= 0 && nombre.toCaseFolded() == g) hallados.append({indice, o});
        }
    }
    std::sort(hallados.begin(), hallados.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<T*> r;
    for (const auto& h : hallados)
        r.append(h.second);
    return r;
}

} // namespace GrupoControles
