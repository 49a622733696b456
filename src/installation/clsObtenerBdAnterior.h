#pragma once

#include <QString>
#include <QStringList>

// Finds the previous year's write database: through the family INI file,
// which records where each program of the family is installed, or else by
// asking the user, who may point to the file in F_BUSCAR_BD.
class clsObtenerBdAnterior {
public:
    QString strBaseDatosEscritura;     // its file name
    QString strFicheroIni;             // the previous program's INI file name
    QString strRutaInstalacionDefecto; // offered first in the dialog
    QString strTituloAplicacion;       // of the dialog's caption
    QStringList colCodigos;            // program codes to look up, in order; consumed
    bool booOmitirPregunta = false;    // never ask, never show the dialog

    // True with p_strBD = the database's full path when one was found or
    // chosen; False with p_strBD = "" otherwise.
    bool booObtenerBdEjAnterior(QString& p_strBD);

private:
    QString strRutaAplicacion(const QString& codigo);
};

// On the first run of the first workstation: finds the previous year's
// database and offers its data in the import dialog; returns when that
// dialog has closed. Never fails the start.
void RecuperarDatosEjercicioAnterior(const QString& strIdioma);

// The previous year's default installation folder, unless the program INI
// file names another ([Instalacion] "RutaEjercicioAnterior").
QString strRutaInstalacionAnterior();
