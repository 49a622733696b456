#pragma once

#include "core/Collection.h"

#include <QString>

// Distributes the help pieces of the program folder's _HTML folder: piece
// n (AYUDAnnn.DAT) goes to the sub-folder and file name that line n of the
// list Ayuda.txt gives ("SUBRUTA|NOMBRE_FICHERO"). Once every piece is in
// place a copy of the list, AyudaLog.txt, marks the work done; later starts
// then do nothing unless asked to redistribute.
class clsGenerarAyuda {
public:
    static constexpr int kMaxPiezas = 999; // three-digit piece names

    clsGenerarAyuda();
    void DistribuirAyuda(bool p_booBorrar);

private:
    bool booRecuperarFicheros(const QString& strLista, const QString& strMarcador);
    bool RecomponerFicheros(); // true when every piece reached its place
    void readList(const QString& strLista);

    QString m_carpetaAyuda;
    CollectionPtr m_colFicheros; // "K_" & n -> collection of "SUBRUTA" and "NOMBRE_FICHERO"
};
