/*
 * Implements the recording paint device. Its engine ignores every drawing but text items,
 * appending each one's text to the current last page, and the device reports A4 metrics at 300
 * dpi, so layout code sizes pages as it would on paper. A page is opened by the engine's first
 * begin when none exists, and each later one by NovaPagina.
 */
#include "GravadorPaginas.h"

#include <QPaintEngine>

namespace teste {
namespace {

constexpr int kDpi = 300;
constexpr double kLarguraMm = 210, kAlturaMm = 297, kMargemMm = 10;

// Millimetres to device pixels, rounded to nearest: 210 x 300 / 25.4 = 2480.3 gives 2480, and a 10
// mm margin gives 118.
int Pixels(double mm) {
    return static_cast<int>(mm * kDpi / 25.4 + 0.5);
}

}  // namespace

class GravadorPaginas::Motor : public QPaintEngine {
public:
    explicit Motor(GravadorPaginas& dono) : QPaintEngine(AllFeatures), dono_(dono) {}
    bool begin(QPaintDevice*) override {
        // Opening a page only when none exists lets a painter begin again on the same device
        // without adding an empty page, and keeps the list empty if painting never starts.
        if (dono_.paginas.empty()) dono_.paginas.emplace_back();
        return true;
    }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        // Text is appended to the last page, so NovaPagina must come before the texts of a new
        // page are drawn.
        dono_.paginas.back() << item.text();
    }
    Type type() const override { return User; }

private:
    GravadorPaginas& dono_;
};

GravadorPaginas::GravadorPaginas() : motor_(std::make_unique<Motor>(*this)) {}
GravadorPaginas::~GravadorPaginas() = default;

QPaintEngine* GravadorPaginas::paintEngine() const {
    return motor_.get();
}

QRectF GravadorPaginas::Area() const {
    return QRectF(Pixels(kMargemMm), Pixels(kMargemMm), Pixels(kLarguraMm - 2 * kMargemMm),
                  Pixels(kAlturaMm - 2 * kMargemMm));
}

bool GravadorPaginas::NovaPagina() {
    paginas.emplace_back();
    return true;
}

int GravadorPaginas::metric(PaintDeviceMetric metrica) const {
    switch (metrica) {
        case PdmWidth:
            return Pixels(kLarguraMm);
        case PdmHeight:
            return Pixels(kAlturaMm);
        case PdmWidthMM:
            return static_cast<int>(kLarguraMm);
        case PdmHeightMM:
            return static_cast<int>(kAlturaMm);
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
    }
    // Any metric not listed above gets 0.
    return 0;
}

}  // namespace teste
