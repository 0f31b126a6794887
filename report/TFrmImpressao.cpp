/*
 * Prints a list or an information report from lines of text through Relatorio. Print writes the
 * lines in Windows-1252 with CRLF to a file in a private temporary folder. It builds a
 * TFrmImpressao over that file and hands it to the installed viewer, or to Relatorio's preview
 * when none is installed. The constructor wires Relatorio's callbacks to this object: each run
 * reopens the file, reads it line by line and paints the bands. A read failure is kept in falhou_
 * and makes Print fail.
 */
#include "TFrmImpressao.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <memory>

#include "Cp1252.h"
#include "FigurasRelatorio.h"
#include "GravacaoSegura.h"
#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

constexpr int kTextoErroGravacao = 229;
constexpr int kTextoCabecalhoColunas = 238;
constexpr int kTextoPaginaDe = 425;

// Header band heights were drawn at 96 pixels an inch: 100 pixels with the column header,
// 70 without.
constexpr double kMmPorPixelTela = 25.4 / 96;
// 100 screen pixels at 96 per inch is ≈26.5 mm, and 70 pixels is ≈18.5 mm.
constexpr double kAlturaTituloLista = 100 * kMmPorPixelTela;
constexpr double kAlturaTituloInform = 70 * kMmPorPixelTela;
constexpr double kAlturaRetanguloMm = 15;
constexpr double kAlturaRodapeMm = 8;

QFont Fonte(const char* familia, int pontos, bool negrito = false) {
    QFont f(QString::fromLatin1(familia), pontos);
    f.setStyleHint(QFont::SansSerif);
    f.setBold(negrito);
    return f;
}

QString Q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Empty until InstalaMostraRelatorio is called; Print then falls back to the preview.
MostraRelatorio& MostraInstalado() {
    static MostraRelatorio mostra;
    return mostra;
}

}  // namespace

TFrmImpressao::TFrmImpressao(ModoRelatorio modo, const QString& arquivo, const QString& titulo,
                             const QString& subtitulo)
    : modo_(modo),
      titulo_(titulo),
      subtitulo_(subtitulo),
      rotuloColunas_(Q(Texto(kTextoCabecalhoColunas))),
      textoPagina_(Q(Texto(kTextoPaginaDe))),
      arquivo_(arquivo) {
    QRp_Impressao.fonteDetalhe = Fonte("Arial", 10);
    QRp_Impressao.alturaRodapeMm = kAlturaRodapeMm;
    // These lambdas capture this, so the object must outlive every run. Print keeps it on its
    // stack for the whole preview.
    QRp_Impressao.AntesDeImprimir = [this] { return QRp_ImpressaoBeforePrint(); };
    QRp_Impressao.ProximaLinha = [this] { return QRp_ImpressaoNeedData(); };
    QRp_Impressao.Cabecalho = [this](QPainter& p, const QRectF& banda, const ContextoPagina& c) {
        PintaTitulo(p, banda, c);
    };
    QRp_Impressao.Rodape = [this](QPainter& p, const QRectF& banda, const ContextoPagina& c) {
        PintaRodape(p, banda, c);
    };
}

bool TFrmImpressao::QRp_ImpressaoBeforePrint() {
    // Closing first rewinds the data, so each run (the preview, then each print) starts from the
    // first line.
    arquivo_.close();
    if (!arquivo_.open(QIODevice::ReadOnly)) {
        falhou_ = true;
        return false;
    }
    const bool lista = modo_ == ModoRelatorio::Lista;
    // A list gets the taller band, with room under the title box for the column header; an
    // information report gets the shorter one.
    QRImagedados = lista;
    QRImageInform = !lista;
    QRp_Impressao.alturaCabecalhoMm = lista ? kAlturaTituloLista : kAlturaTituloInform;
    if (!lista) rotuloColunas_.clear();
    return true;
}

std::optional<QString> TFrmImpressao::QRp_ImpressaoNeedData() {
    if (!arquivo_.isOpen() || arquivo_.atEnd()) return std::nullopt;
    QByteArray linha = arquivo_.readLine();
    if (linha.isEmpty()) {
        falhou_ = true;  // not at its end, yet nothing came
        return std::nullopt;
    }
    // Print ended each line with CRLF; both characters are stripped before the bytes go back to
    // UTF-8.
    if (linha.endsWith('\n')) linha.chop(1);
    if (linha.endsWith('\r')) linha.chop(1);
    return Q(cp1252ToUtf8(linha.toStdString()));
}

void TFrmImpressao::PintaTitulo(QPainter& p, const QRectF& banda,
                                const ContextoPagina& contexto) const {
    const double mm = Milimetros(p, 1);
    const QRectF QRShp_Titulo(banda.left(), banda.top(), banda.width(),
                              std::min(kAlturaRetanguloMm * mm, banda.height()));
    p.setPen(QPen(Qt::black, 0.3 * mm));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRShp_Titulo.adjusted(0.15 * mm, 0.15 * mm, -0.15 * mm, -0.15 * mm));

    const QRectF figura(QRShp_Titulo.left() + 2 * mm, QRShp_Titulo.top() + 1.5 * mm,
                        QRShp_Titulo.height() - 3 * mm, QRShp_Titulo.height() - 3 * mm);
    if (QRImagedados) DesenhaFiguraDados(p, figura);
    if (QRImageInform) DesenhaFiguraInform(p, figura);

    const QRectF texto =
        QRShp_Titulo.adjusted(figura.right() + 3 * mm - QRShp_Titulo.left(), 0, -3 * mm, 0);
    p.setPen(Qt::black);
    p.setFont(Fonte("Comic Sans MS", 10));
    // contexto.momento is fixed for the run, so every page shows the same date and time.
    const QString QRSysDataHora = Q(FormataDataHora("ddddd tt", contexto.momento));
    p.drawText(texto, Qt::AlignRight | Qt::AlignVCenter, QRSysDataHora);
    p.setFont(Fonte("Comic Sans MS", 12));
    if (subtitulo_.isEmpty()) {
        p.drawText(texto, Qt::AlignLeft | Qt::AlignVCenter, titulo_);
    } else {
        // The title over the line that says whose readings these are.
        const QRectF metade(texto.left(), texto.top(), texto.width(), texto.height() / 2);
        p.drawText(metade, Qt::AlignLeft | Qt::AlignBottom, titulo_);
        p.setFont(Fonte("Arial", 9));
        p.drawText(metade.translated(0, metade.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   subtitulo_);
    }

    if (!rotuloColunas_.isEmpty()) {
        p.setFont(Fonte("Arial", 10, true));
        p.drawText(QRectF(banda.left(), QRShp_Titulo.bottom() + 1.5 * mm, banda.width(),
                          banda.bottom() - QRShp_Titulo.bottom() - 1.5 * mm),
                   Qt::AlignLeft | Qt::AlignTop, rotuloColunas_);
    }
}

void TFrmImpressao::PintaRodape(QPainter& p, const QRectF& banda,
                                const ContextoPagina& contexto) const {
    const double mm = Milimetros(p, 1);
    p.setPen(QPen(Qt::black, 0.3 * mm));
    p.drawLine(QPointF(banda.left(), banda.top() + mm), QPointF(banda.right(), banda.top() + mm));
    p.setFont(Fonte("Comic Sans MS", 10));
    // The page number and then the page count fill textoPagina_'s two arguments, in that order.
    p.drawText(banda.adjusted(0, 2 * mm, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
               textoPagina_.arg(contexto.pagina).arg(contexto.paginas));
}

QString PastaImpressao() {
    static std::unique_ptr<QTemporaryDir> pasta;
    // The folder is made again if it was never made, is invalid or has since been deleted. The
    // static pointer removes it when the program ends.
    if (!pasta || !pasta->isValid() || !QDir(pasta->path()).exists()) {
        pasta =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/Dativa_II-XXXXXX"));
        if (!pasta->isValid()) {
            pasta.reset();
            return {};
        }
    }
    return pasta->path();
}

void InstalaMostraRelatorio(MostraRelatorio mostra) {
    MostraInstalado() = std::move(mostra);
}

bool Print(ModoRelatorio modo, const QStringList& linhas, const QString& titulo, QWidget* pai,
           const QString& subtitulo) {
    const QString pasta = PastaImpressao();
    bool ok = !pasta.isEmpty();
    if (ok) {
        const QString caminho =
            pasta + (modo == ModoRelatorio::Lista ? QStringLiteral("/Temp2.txt")
                                                  : QStringLiteral("/Temp1.txt"));
        std::string bytes;
        for (const QString& linha : linhas)
            (bytes += utf8ToCp1252(linha.toStdString())) += "\r\n";
        ok = GravaArquivoSeguro(caminho.toStdString(), bytes);
        if (ok) {
            TFrmImpressao QRp(modo, caminho, titulo, subtitulo);
            const MostraRelatorio& mostra = MostraInstalado();
            ok = mostra ? mostra(QRp) : QRp.QRp_Impressao.Previsualiza(pai, titulo);
            // A read failure in any run counts as failure even when the preview or viewer
            // succeeded.
            ok = ok && !QRp.Falhou();
        }
        // The data file is removed whether or not the report succeeded.
        QFile::remove(caminho);
    }
    if (!ok) Mensagem(Texto(kTextoErroGravacao), Icone::Aviso);
    return ok;
}

}  // namespace dativa
