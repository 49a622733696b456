#pragma once

#include "core/LockedFile.h"

#include <QString>

// A file that this running copy holds: created where no file of that name
// is, empty and private to the user, and kept open with a shared lock for
// as long as it is held. Several copies may run at once, on this
// workstation or on others sharing the folder; the lock tells every other
// copy that the file is still somebody's. A copy that ends without giving
// its file back (killed, crashed) leaves it unlocked, and the next start
// removes it (tomarAbandonado).
class FicheroRetenido {
public:
    // What giving the file back removes: the file only while nothing was
    // put in it (a name held for forms), or the file whatever it holds (a
    // working file).
    enum class AlSoltar { BorrarSiVacio, Borrar };

    // span: FirstByte for a database file that a connection of ours writes.
    explicit FicheroRetenido(AlSoltar alSoltar = AlSoltar::BorrarSiVacio,
                             LockedFile::Span span = LockedFile::Span::WholeFile)
        : m_alSoltar(alSoltar), m_span(span) {}
    ~FicheroRetenido() { soltar(); }
    FicheroRetenido(FicheroRetenido&& otro) noexcept;
    FicheroRetenido& operator=(FicheroRetenido&& otro) noexcept;
    FicheroRetenido(const FicheroRetenido&) = delete;
    FicheroRetenido& operator=(const FicheroRetenido&) = delete;

    // Creates ruta and holds it. False when a file of that name is there
    // (ocupado) or none can be created there (not ocupado; error() says why).
    bool tomar(const QString& ruta, bool& ocupado);
    // The system's reason (an errno) why the last tomar could create no
    // file; 0 when it created one or found the name taken.
    int error() const { return m_error; }
    // The name given without holding a file (where none can be created).
    void nombrar(const QString& ruta);
    // "" when there is no file (a print that goes to the printer).
    const QString& ruta() const { return m_ruta; }
    bool retenido() const { return m_fichero.isOpen(); }
    // Gives the file back: removed as AlSoltar says while its name still
    // leads to the file taken (the module may have put the whole PDF in its
    // place, a restore its database: that stays), then the lock goes.
    void soltar();

private:
    AlSoltar m_alSoltar;
    LockedFile::Span m_span;
    LockedFile m_fichero;
    QString m_ruta;
    int m_error = 0;
};

// What tomarAbandonado found at its name.
enum class Abandonado {
    Tomado,        // a file no running copy holds, now open and locked
    Retenido,      // a running copy holds it
    NoEsta,        // nothing is there
    NoSePuedeTomar // something this copy cannot open or lock: another user's file, a link, a folder
};

// The file at ruta, open and locked exclusively, when no running copy holds
// it: one that ended without giving it back left it there. Closed when a
// running copy holds it, when it is another user's (it cannot even be
// opened for writing), a link, or not there; hallado says which.
LockedFile tomarAbandonado(const QString& ruta, Abandonado* hallado = nullptr);
