#pragma once

#include <QString>
#include <QStringList>

// Copies the installation files that the program INI file lists
// ([Configuracion] "ArchivosInstalacion" groups) to each destination that
// does not exist yet; an existing destination is never replaced. Names
// begin with a folder marker: "($APPPATH)", "($SYSPATH)" or "($WINPATH)".
class clsInstalacion {
public:
    clsInstalacion();

    // The path that a marked name stands for. The caller's variable is left
    // trimmed and without its marker. A name without a leading marker, or
    // one that would lead outside the marker's folder, gives "".
    QString strResolverFichero(QString& p_strFichero);
    bool booCompletarInstalacion();

    // Destinations of the last run that could not be made (the step itself
    // stays silent about them; the next start tries again).
    const QStringList& failedCopies() const { return m_fallidos; }

private:
    QString markerFolder(int index) const;

    QStringList m_marcadores;
    QStringList m_fallidos;
};

// The per-start installation step of start-up: distributes the help pieces
// (again at every start of a build with a revision above 0), then copies
// the listed installation files. The second flag is always set to False;
// the other two are not used. False fails the start.
bool booPrepararInstalacion(bool& p_booPrimeraVez, bool& p_booNoImportar, bool& p_booPrimerPuesto);
