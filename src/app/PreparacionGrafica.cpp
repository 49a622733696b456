#include "PreparacionGrafica.h"

#include "forms/Emblema.h"

#include <QBuffer>
#include <QIconEngine>
#include <QImageReader>

namespace {

// Hands every request on to the program's icon, made at the first one from
// the images drawn ahead (or here, should their drawing have failed).
class IconoDiferido : public QIconEngine {
public:
    explicit IconoDiferido(std::shared_future<QList<QImage>> imagenes) : m_imagenes(std::move(imagenes)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icono().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icono().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icono().pixmap(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icono().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new IconoDiferido(*this); }
    bool isNull() override { return false; }

private:
    QIcon& icono() {
        if (m_icono.isNull()) {
            try {
                m_icono = iconoPrograma(m_imagenes.get());
            } catch (...) {
                m_icono = iconoPrograma();
            }
        }
        return m_icono;
    }
    std::shared_future<QList<QImage>> m_imagenes;
    QIcon m_icono;
};

// The image readers, which the style's icons (the menu bar's) go through.
void PrepararLectoresImagen(const QImage& imagen) {
    QByteArray png;
    QBuffer escritura(&png);
    if (!escritura.open(QIODevice::WriteOnly) || !imagen.save(&escritura, "PNG")) return;
    QBuffer lectura(&png);
    lectura.open(QIODevice::ReadOnly);
    QImageReader(&lectura).read();
}

} // namespace

PreparacionGrafica::PreparacionGrafica() : m_imagenes(m_promesa.get_future().share()) {
    m_hilo = std::thread([this] {
        // Drawing the icon's text sets up the font system.
        QList<QImage> imagenes;
        try {
            imagenes = imagenesIcono();
            m_promesa.set_value(imagenes);
        } catch (...) {
            m_promesa.set_exception(std::current_exception());
        }
        try {
            if (!imagenes.isEmpty()) PrepararLectoresImagen(imagenes.first());
        } catch (...) {
            // Only a head start: the first windows set up what is missing.
        }
    });
}

PreparacionGrafica::~PreparacionGrafica() {
    m_hilo.join();
}

QIcon PreparacionGrafica::icono() const {
    return QIcon(new IconoDiferido(m_imagenes));
}
