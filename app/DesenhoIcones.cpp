/*
 * Draws the toolbar pictures as 24 × 24 transparent images. DesenhaIcone maps a button's object
 * name to a drawing function. Each function hands a lambda to Desenha, which makes the image and
 * an antialiased painter and runs the lambda on it. Caneta supplies solid pens with round caps and
 * joins. Logger draws the box and cable shared by the four logger commands and takes a second
 * lambda that adds that command's sign. All coordinates are in the 24-pixel square.
 */
#include "DesenhoIcones.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace dativa {

namespace {

// The drawing is taken as a std::function, so lambdas with captures, such as the sign or colour,
// can be passed.
QImage Desenha(const std::function<void(QPainter&)>& desenho) {
    QImage imagem(kLadoIcone, kLadoIcone, QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised; a transparent fill leaves everything the drawing
    // misses see-through.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    desenho(p);
    return imagem;
}

QPen Caneta(QColor cor, qreal largura = 2) {
    // Round caps and joins soften line ends and corners at this small size.
    return QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A magnifying glass with a sign inside: "+", "-" or "1" for the whole range.
QImage Lupa(QChar sinal) {
    return Desenha([sinal](QPainter& p) {
        p.setPen(Caneta(Qt::darkGray, 3));
        // The handle is drawn before the lens, so the filled lens covers its inner end.
        p.drawLine(15, 15, 21, 21);
        p.setPen(Caneta(QColor(30, 60, 130)));
        p.setBrush(QColor(220, 235, 255));
        // The lens spans 3 to 16, so its centre is 9.5. The signs below run from 6 to 13, that is
        // ±3.5 around that centre.
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.setPen(Caneta(QColor(30, 60, 130), 1.8));
        // The "1" is a vertical stem with a short flag at its top left.
        if (sinal == u'1') {
            p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
            p.drawLine(QPointF(7.5, 8), QPointF(9.5, 6));
        } else {
            p.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
            // The horizontal stroke is the minus; "+" only adds the vertical stroke through the
            // same centre.
            if (sinal == u'+') p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
        }
    });
}

QImage Curva(QColor cor, bool duas) {
    return Desenha([cor, duas](QPainter& p) {
        p.setPen(Caneta(Qt::black, 1.5));
        // Two axes: the vertical at x = 3 and the horizontal at y = 21, meeting at the bottom
        // left.
        p.drawLine(3, 3, 3, 21);
        p.drawLine(3, 21, 21, 21);
        QPainterPath c;
        c.moveTo(4, 17);
        // The control points pull the curve up and then down between (4, 17) and (21, 6), giving
        // one wave.
        c.cubicTo(9, 2, 13, 22, 21, 6);
        p.setPen(Caneta(cor));
        p.drawPath(c);
        // Drawn in red over the blue curve, the second series makes the overlaid-charts picture
        // differ from the single chart.
        if (duas) {
            p.setPen(Caneta(QColor(200, 60, 40)));
            p.drawPolyline(QPolygonF({{4, 12}, {9, 14}, {14, 9}, {21, 13}}));
        }
    });
}

QImage Tabela() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        p.drawRect(3, 3, 18, 18);
        // Lines at y = 8, 12, 16 and 20 make the rows; the line at x = 10 below splits off a first
        // column.
        for (int y = 8; y < 21; y += 4)
            p.drawLine(3, y, 21, y);
        p.drawLine(10, 3, 10, 21);
    });
}

QImage Informacao() {
    return Desenha([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 180));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setBrush(Qt::white);
        // The white dot and bar form an "i" on the blue disc.
        p.drawEllipse(QRectF(10.5, 5, 3, 3));
        p.drawRect(QRectF(10.5, 10, 3, 9));
    });
}

QImage FaixaZoom() {
    return Desenha([](QPainter& p) {
        // The dashed rectangle stands for the range, with a short tick on each side of it.
        p.setPen(QPen(QColor(30, 60, 130), 1.5, Qt::DashLine));
        p.drawRect(QRectF(4, 6, 16, 12));
        p.setPen(Caneta(QColor(30, 60, 130)));
        p.drawLine(2, 12, 7, 12);
        p.drawLine(17, 12, 22, 12);
    });
}

// The logger: a small box with a cable, and a sign for the command.
QImage Logger(const std::function<void(QPainter&)>& sinal) {
    return Desenha([sinal](QPainter& p) {
        p.setPen(Caneta(Qt::black, 1.2));
        p.setBrush(QColor(240, 200, 80));
        // The box takes x 2 to 15, leaving the right side free for the command's sign; the line
        // above it is the cable.
        p.drawRoundedRect(QRectF(2, 6, 13, 14), 2, 2);
        p.drawLine(8, 6, 8, 2);
        // The sign is drawn last, so it lies over the box where they meet.
        sinal(p);
    });
}

QImage Depuracao() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(Qt::black, 1.2));
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(2, 4, 20, 16);
        p.setPen(Caneta(QColor(80, 220, 80), 1.5));
        // A chevron prompt and an underscore on the dark screen.
        p.drawPolyline(QPolygonF({{5, 8}, {8, 11}, {5, 14}}));
        p.drawLine(10, 15, 16, 15);
    });
}

// An open folder.
QImage Pasta() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(QColor(120, 90, 20), 1.2));
        p.setBrush(QColor(240, 200, 80));
        // The back of the folder with its tab first, then the lighter front flap, slanted and
        // drawn over it.
        p.drawPolygon(QPolygonF({{2, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 20}, {2, 20}}));
        p.setBrush(QColor(250, 225, 130));
        p.drawPolygon(QPolygonF({{5, 11}, {23, 11}, {20, 20}, {2, 20}}));
    });
}

QImage Disquete() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(QColor(20, 40, 90), 1.2));
        p.setBrush(QColor(50, 90, 170));
        p.drawPolygon(QPolygonF({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}}));
        p.setBrush(Qt::white);
        // The white label at the top and the grey shutter at the bottom of the disk.
        p.drawRect(QRectF(6, 3, 10, 6));
        p.setBrush(QColor(220, 225, 235));
        p.drawRect(QRectF(6, 13, 12, 8));
    });
}

QImage Impressora() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(QColor(60, 60, 60), 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 2, 10, 8));
        p.setBrush(QColor(150, 150, 155));
        p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 15, 10, 7));
        p.setPen(Caneta(QColor(20, 160, 40), 1.5));
        // With the round cap, the point shows as a green dot on the printer body.
        p.drawPoint(QPointF(18.5, 12));
    });
}

// A sheet with an arrow leaving it.
QImage Exportar() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(Qt::darkGray, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2, 3, 12, 18));
        p.setPen(Caneta(QColor(20, 140, 40), 2.5));
        p.drawLine(QPointF(9, 12), QPointF(21, 12));
        // The arrowhead's tip is at (21, 12), the end of the shaft, pointing out of the sheet.
        p.drawPolyline(QPolygonF({{17, 8}, {21, 12}, {17, 16}}));
    });
}

// Two sheets, one over the other.
QImage Copiar() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(Qt::darkGray, 1.2));
        p.setBrush(QColor(235, 235, 235));
        p.drawRect(QRectF(3, 2, 12, 15));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 7, 12, 15));
        p.setPen(Caneta(QColor(30, 60, 130), 1));
        // Text lines at y = 11, 14 and 17 on the front sheet only.
        for (double y = 11; y < 20; y += 3)
            p.drawLine(QPointF(12, y), QPointF(18, y));
    });
}

QImage Ajuda() {
    return Desenha([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 180));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setPen(Caneta(Qt::white, 2.5));
        p.setBrush(Qt::NoBrush);
        // Qt arc angles are in sixteenths of a degree: the arc starts at 180° (the left side) and
        // sweeps 240° clockwise, because the span is negative, forming the hook of the question
        // mark.
        p.drawArc(QRectF(8, 5.5, 8, 7), 180 * 16, -240 * 16);
        p.drawLine(QPointF(12, 12.5), QPointF(12, 14.5));
        p.drawPoint(QPointF(12, 18));
    });
}

}  // namespace

QImage DesenhaIcone(std::string_view nome) {
    // Names are compared in turn; each of the 19 names in kBotoesComIcone has a branch here.
    if (nome == "SpeedButtonAbrir") return Pasta();
    if (nome == "SpeedButtonSalvar") return Disquete();
    if (nome == "SpeedButtonImprimir") return Impressora();
    if (nome == "SpeedButtonExportar") return Exportar();
    if (nome == "SpeedButtonCopiar") return Copiar();
    if (nome == "SpeedButtonHelp") return Ajuda();
    if (nome == "SpeedButtonInformacoes") return Informacao();
    if (nome == "SpeedButtonGrafico") return Curva(QColor(30, 60, 130), false);
    if (nome == "SpeedButtonDados") return Tabela();
    if (nome == "SpeedButtonFaixaZoom") return FaixaZoom();
    if (nome == "SpeedButtonZoomMais") return Lupa(u'+');
    if (nome == "SpeedButtonZoomMenos") return Lupa(u'-');
    if (nome == "SpeedButtonZoom100") return Lupa(u'1');
    if (nome == "SpeedButtonSobreporGraficos") return Curva(QColor(30, 60, 130), true);
    if (nome == "SpeedButtonConectar")
        return Logger([](QPainter& p) {  // a gear-like wheel: configure
            p.setPen(Caneta(QColor(60, 60, 60), 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(14, 12, 7, 7));
        });
    if (nome == "SpeedButtonParar")
        return Logger([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 30, 30));
            // A red square on the logger: stop.
            p.drawRect(QRectF(13, 11, 9, 9));
        });
    if (nome == "SpeedButtonColetar")
        return Logger([](QPainter& p) {  // an arrow out of the logger
            p.setPen(Caneta(QColor(20, 140, 40), 2.5));
            p.drawLine(QPointF(17.5, 9), QPointF(17.5, 20));
            p.drawPolyline(QPolygonF({{14, 16.5}, {17.5, 20.5}, {21, 16.5}}));
        });
    if (nome == "SpeedButtonMonitorar")
        return Logger([](QPainter& p) {  // a live trace
            p.setPen(Caneta(QColor(20, 140, 40), 1.8));
            // A rising and falling trace beside the logger box.
            p.drawPolyline(QPolygonF({{12, 16}, {15, 16}, {17, 11}, {19, 20}, {22, 15}}));
        });
    if (nome == "spbDebug") return Depuracao();
    // A default QImage is null, so callers can check isNull for names without a picture.
    return {};
}

}  // namespace dativa
