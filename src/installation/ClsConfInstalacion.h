#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The two questions of the first run, behind an interface so that the
// dialogue can be driven from a script.
class InstallUi {
public:
    virtual ~InstallUi() = default;
    // F_RED: True for a network installation.
    virtual bool askNetwork() = 0;
    // F_RUTA_BD: the accepted folder; nothing when the user cancelled.
    virtual std::optional<QString> askNetworkFolder() = 0;
};

// The real forms, a new instance for every question.
class DialogInstallUi : public InstallUi {
public:
    bool askNetwork() override;
    std::optional<QString> askNetworkFolder() override;
    QString strIdioma = QStringLiteral("C"); // of the folder dialog's own messages
};

// Installation configuration: on the first run the user chooses a local
// or a network installation (and for a network one the shared folder,
// which receives the empty shared databases when it has none); on every
// start it gives the working folder. Section "Instalacion" of the program
// INI file keeps the choice.
class ClsConfInstalacion {
public:
    ClsConfInstalacion();
    ~ClsConfInstalacion();

    QString strFicheroIni; // set by the caller before anything else is asked

    void AgregarArchivosRed(const QString& p_strArchivo);
    bool booPrimeraVez() const;
    QString strTipoInstalacion() const;
    QString strCarpetaTrabajo() const;
    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    bool booCompletarInstalacion();

    // The forms that ask; not owned. The real dialogs when never set.
    void setUi(InstallUi* ui) { m_ui = ui; }

    // The longest value that the program's INI reading routine gives back whole.
    static constexpr int kLongitudIni = 255;
    // "" when the working folder can be kept in the program INI file (and, for
    // a network folder, read back whole); otherwise a message saying why, in
    // the language. booRed: a network folder, stored in "CarpetaRed".
    static QString strCarpetaNoAdmitida(const QString& carpeta, bool booRed, const QString& strIdioma);

private:
    enum class FolderState { None, Some, All };
    FolderState folderState(const QString& carpeta) const;
    bool isInstalledCopy(const QString& destino, const QString& plantilla) const;
    bool booInstalarArchivosRed(const QString& carpeta);
    bool booCopiarArchivoRed(const QString& origen, const QString& destino, bool& hecho);
    void removeLeftoverTemporaries(const QString& carpeta) const;

    QStringList m_archivosRed;
    bool m_booPrimerPuesto = true;
    InstallUi* m_ui = nullptr;
    std::unique_ptr<DialogInstallUi> m_dialogs;
};
