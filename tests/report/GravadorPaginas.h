// A paint device of A4 pages at 300 dots an inch that keeps, page by page, the texts painted
// on it, so a test can see what went on which page without reading a PDF back.
#pragma once

#include <QPaintDevice>
#include <QRectF>
#include <QStringList>
#include <memory>
#include <vector>

namespace teste {

class GravadorPaginas : public QPaintDevice {
public:
    GravadorPaginas();
    ~GravadorPaginas() override;

    QPaintEngine* paintEngine() const override;
    // The page inside 10 mm margins, in device pixels.
    QRectF Area() const;
    bool NovaPagina();

    // Every text item painted, page by page; no page until painting begins.
    std::vector<QStringList> paginas;
    // One page's texts run together, for looking texts up whatever pieces they were drawn in.
    QString Texto(size_t pagina) const { return paginas.at(pagina).join(QString()); }

protected:
    int metric(PaintDeviceMetric metrica) const override;

private:
    class Motor;
    std::unique_ptr<Motor> motor_;
};

}  // namespace teste
