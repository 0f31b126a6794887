#include "Icones.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>
#include <functional>

namespace dativa {

namespace {

constexpr int kLado = 24;

QIcon Desenha(const std::function<void(QPainter&)>& desenho) {
    QPixmap imagem(kLado, kLado);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    desenho(p);
    return QIcon(imagem);
}

QPen Caneta(QColor cor, qreal largura = 2) {
    return QPen(cor, largura, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A magnifying glass with a sign inside: "+", "-" or "1" for the whole range.
QIcon Lupa(QChar sinal) {
    return Desenha([sinal](QPainter& p) {
        p.setPen(Caneta(Qt::darkGray, 3));
        p.drawLine(15, 15, 21, 21);
        p.setPen(Caneta(QColor(30, 60, 130)));
        p.setBrush(QColor(220, 235, 255));
        p.drawEllipse(QRectF(3, 3, 13, 13));
        p.setPen(Caneta(QColor(30, 60, 130), 1.8));
        if (sinal == u'1') {
            p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
            p.drawLine(QPointF(7.5, 8), QPointF(9.5, 6));
        } else {
            p.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
            if (sinal == u'+') p.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
        }
    });
}

QIcon Curva(QColor cor, bool duas) {
    return Desenha([cor, duas](QPainter& p) {
        p.setPen(Caneta(Qt::black, 1.5));
        p.drawLine(3, 3, 3, 21);
        p.drawLine(3, 21, 21, 21);
        QPainterPath c;
        c.moveTo(4, 17);
        c.cubicTo(9, 2, 13, 22, 21, 6);
        p.setPen(Caneta(cor));
        p.drawPath(c);
        if (duas) {
            p.setPen(Caneta(QColor(200, 60, 40)));
            p.drawPolyline(QPolygonF({{4, 12}, {9, 14}, {14, 9}, {21, 13}}));
        }
    });
}

QIcon Tabela() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(Qt::darkGray, 1));
        p.setBrush(Qt::white);
        p.drawRect(3, 3, 18, 18);
        for (int y = 8; y < 21; y += 4)
            p.drawLine(3, y, 21, y);
        p.drawLine(10, 3, 10, 21);
    });
}

QIcon Informacao() {
    return Desenha([](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 180));
        p.drawEllipse(QRectF(2, 2, 20, 20));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(10.5, 5, 3, 3));
        p.drawRect(QRectF(10.5, 10, 3, 9));
    });
}

QIcon FaixaZoom() {
    return Desenha([](QPainter& p) {
        p.setPen(QPen(QColor(30, 60, 130), 1.5, Qt::DashLine));
        p.drawRect(QRectF(4, 6, 16, 12));
        p.setPen(Caneta(QColor(30, 60, 130)));
        p.drawLine(2, 12, 7, 12);
        p.drawLine(17, 12, 22, 12);
    });
}

// The logger: a small box with a cable, and a sign for the command.
QIcon Logger(const std::function<void(QPainter&)>& sinal) {
    return Desenha([sinal](QPainter& p) {
        p.setPen(Caneta(Qt::black, 1.2));
        p.setBrush(QColor(240, 200, 80));
        p.drawRoundedRect(QRectF(2, 6, 13, 14), 2, 2);
        p.drawLine(8, 6, 8, 2);
        sinal(p);
    });
}

QIcon Depuracao() {
    return Desenha([](QPainter& p) {
        p.setPen(Caneta(Qt::black, 1.2));
        p.setBrush(QColor(30, 30, 30));
        p.drawRect(2, 4, 20, 16);
        p.setPen(Caneta(QColor(80, 220, 80), 1.5));
        p.drawPolyline(QPolygonF({{5, 8}, {8, 11}, {5, 14}}));
        p.drawLine(10, 15, 16, 15);
    });
}

}  // namespace

QIcon IconeBotao(const QString& nome) {
    QStyle* estilo = QApplication::style();
    if (nome == u"SpeedButtonAbrir") return estilo->standardIcon(QStyle::SP_DialogOpenButton);
    if (nome == u"SpeedButtonSalvar") return estilo->standardIcon(QStyle::SP_DialogSaveButton);
    if (nome == u"SpeedButtonImprimir")
        return QIcon::fromTheme(QStringLiteral("document-print"),
                                estilo->standardIcon(QStyle::SP_FileIcon));
    if (nome == u"SpeedButtonExportar") return estilo->standardIcon(QStyle::SP_ArrowRight);
    if (nome == u"SpeedButtonCopiar")
        return QIcon::fromTheme(QStringLiteral("edit-copy"),
                                estilo->standardIcon(QStyle::SP_FileDialogContentsView));
    if (nome == u"SpeedButtonHelp") return estilo->standardIcon(QStyle::SP_MessageBoxQuestion);
    if (nome == u"SpeedButtonInformacoes") return Informacao();
    if (nome == u"SpeedButtonGrafico") return Curva(QColor(30, 60, 130), false);
    if (nome == u"SpeedButtonDados") return Tabela();
    if (nome == u"SpeedButtonFaixaZoom") return FaixaZoom();
    if (nome == u"SpeedButtonZoomMais") return Lupa(u'+');
    if (nome == u"SpeedButtonZoomMenos") return Lupa(u'-');
    if (nome == u"SpeedButtonZoom100") return Lupa(u'1');
    if (nome == u"SpeedButtonSobreporGraficos") return Curva(QColor(30, 60, 130), true);
    if (nome == u"SpeedButtonConectar")
        return Logger([](QPainter& p) {  // a gear-like wheel: configure
            p.setPen(Caneta(QColor(60, 60, 60), 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QRectF(14, 12, 7, 7));
        });
    if (nome == u"SpeedButtonParar")
        return Logger([](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(200, 30, 30));
            p.drawRect(QRectF(13, 11, 9, 9));
        });
    if (nome == u"SpeedButtonColetar")
        return Logger([](QPainter& p) {  // an arrow out of the logger
            p.setPen(Caneta(QColor(20, 140, 40), 2.5));
            p.drawLine(QPointF(17.5, 9), QPointF(17.5, 20));
            p.drawPolyline(QPolygonF({{14, 16.5}, {17.5, 20.5}, {21, 16.5}}));
        });
    if (nome == u"SpeedButtonMonitorar")
        return Logger([](QPainter& p) {  // a live trace
            p.setPen(Caneta(QColor(20, 140, 40), 1.8));
            p.drawPolyline(QPolygonF({{12, 16}, {15, 16}, {17, 11}, {19, 20}, {22, 15}}));
        });
    if (nome == u"spbDebug") return Depuracao();
    return {};
}

}  // namespace dativa
