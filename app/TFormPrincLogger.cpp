// The main window's Comunicação and Tessel menus: the port, the logger operations, the debug
// windows and their trace.
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <algorithm>

#include "ArquivoDeColetas.h"
#include "ArquivoIni.h"
#include "BarraEstado.h"
#include "Cp1252.h"
#include "DiagnosticoPorta.h"
#include "EsperaResposta.h"
#include "FalhaLogger.h"
#include "FormatoData.h"
#include "Geral.h"
#include "GravacaoSegura.h"
#include "LinhasResumo.h"
#include "LocaisUsuario.h"
#include "Mensagem.h"
#include "MensagemQt.h"
#include "MontaDocumento.h"
#include "OperacaoVisivel.h"
#include "TFormPrinc.h"
#include "TFrmConfigAquaval.h"
#include "TFrmConfigCounter.h"
#include "TFrmMonitor.h"
#include "Textos.h"
#include "TfrmComandos.h"
#include "TfrmFramesRecebidos.h"
#include "TfrmParametros.h"

namespace dativa {

namespace {

constexpr int kMemoriaInsuficiente = 242;

}  // namespace

void TFormPrinc::DesabilitaPortas() {
    estadoPorta_ = -1;
    estado_->PortaFechada();
    for (QAction* p : portas_)
        p->setChecked(false);
    DesabilitaBotoesComunicacao();
}

void TFormPrinc::MostraDispositivosPortas() {
    // The settings' name wins: it is copied into the library's environment before a port opens.
    const auto mapeadas = LePortasMapeadasIni();
    for (int i = 0; i < 4; ++i) {
        const std::string& mapeada = mapeadas[static_cast<size_t>(i)];
        const std::string dispositivo =
            mapeada.empty() ? DispositivoDaPorta("COM" + std::to_string(i + 1)) : mapeada;
        // As the status bar names an open port: "COM1 (/dev/serial/by-id/...)"; "&" would mark a
        // key.
        portas_[i]->setText(
            TextoQ(54 + i) +
            QStringLiteral(" (%1)").arg(
                QString::fromLocal8Bit(dispositivo).replace(u'&', QStringLiteral("&&"))));
    }
}

void TFormPrinc::SelecionaPorta(int n) {
    if (n < 1 || n > 4) return;
    // A port change inside a running operation's wait would pull the line from under it.
    if (operacoes_ > 0 || logger_->Ocupado()) {
        for (int i = 0; i < 4; ++i)
            portas_[i]->setChecked(PortaAberta() && numeroPorta_ == i + 1);
        return;
    }
    if (PortaAberta()) {
        espera_->Para();  // the console's answer cannot come on another port
        logger_->FechaComunicacao(false);
    }
    numeroPorta_ = n;
    loggerIdentificado_ = false;  // the logger on another port may be another one
    CopiaPortasParaAmbiente();
    if (!logger_->AbreComunicacao("COM" + std::to_string(n), &sink_)) {
        DesabilitaPortas();
        return;
    }
    estadoPorta_ = 0;
    estado_->PortaAberta(n);
    for (int i = 0; i < 4; ++i)
        portas_[i]->setChecked(i + 1 == n);
    HabilitaBotoesComunicacao();
}

void TFormPrinc::LoggerIdentificado() {
    loggerIdentificado_ = true;
    estado_->Respondeu(Logger().NumeroSerie);
}

// "Encerrar as aquisições do Tessel "TANQUE 3" (número de série 00180052)? ...", naming the
// logger last read on this port, when one was.
std::string TFormPrinc::PerguntaParar() const {
    constexpr int kPerguntaParar = 413, kPerguntaPararSemNome = 414;
    if (!loggerIdentificado_) return Texto(kPerguntaPararSemNome);
    return TextoCom(kPerguntaParar,
                    {Apara(logger_->Titulo), FormataNumeroSerie(logger_->NumeroSerie)});
}

// Stops the logger's acquisitions: once more on a fresh connection when the first try fails.
void TFormPrinc::ItemPararClick() {
    constexpr int kErroEncerramento = 246, kEncerradas = 247, kEncerrando = 498;
    if (!PortaAberta() || operacoes_ > 0) return;
    // One slip must not end a recording: the user confirms first, No the default, and nothing
    // goes to the logger before.
    if (Mensagem(PerguntaParar(), Icone::Pergunta, Botoes::NaoSim) != Resposta::Sim) {
        AtualizaCruzMouse();
        return;
    }
    OperacaoLogger operacao(*this);
    bool encerrou = false, cancelada = false;
    {
        QGuardaCursor cursor;
        QGuardaOperacao progresso(Logger(), kEncerrando);
        encerrou = Logger().ComRepeticao(&TDatalogger::EncerraAquisicoes);
        cancelada = progresso.Cancelada();
        if (encerrou) BipesConclusao();
    }  // the normal cursor is back, and the progress window gone, before any box
    if (fechamentoPendente_) return;
    // Cancelled before the logger confirmed the stop: the user knows, nothing to report. A
    // stop the logger confirmed is reported even so: it happened.
    if (cancelada && !encerrou) {
        AtualizaCruzMouse();
        return;
    }
    if (encerrou) {
        estado_->Respondeu();
        Mensagem(Texto(kEncerradas), Icone::Informacao);
    } else {
        estado_->Falhou(Texto(kErroEncerramento));
        Mensagem(TextoFalhaLogger(kErroEncerramento, Logger()));
    }
    AtualizaCruzMouse();
}

// Collects the logger's stored acquisitions into a new chart window.
void TFormPrinc::ItemColetarDadosClick() {
    constexpr int kErroConfiguracao = 212, kErroColeta = 244;
    if (!PortaAberta() || operacoes_ > 0) return;
    if (registro_->Cheio()) {
        Mensagem(Texto(kMemoriaInsuficiente));
        return;
    }
    OperacaoLogger operacao(*this);
    int erro = 0;
    COLETA documento;
    {
        QGuardaCursor cursor;
        TDatalogger& logger = Logger();
        // The progress window shows from the first frame: a silent logger's wait is seen, and
        // can be cancelled, from the start.
        tProgressoAquisicao_->Liga();
        const bool lido = logger.ComRepeticao(&TDatalogger::LeConfiguracao) && logger.LeRelogio();
        if (!lido || logger.ColetaCancelada()) {
            tProgressoAquisicao_->Desliga();
            // Cancelled by the user: nothing to report, no chart.
            if (logger.ColetaCancelada()) return;
            erro = kErroConfiguracao;
        } else {
            const DataHora momento = Agora();
            if (!logger.ColetaAquisicoes()) {
                tProgressoAquisicao_->Desliga();
                if (logger.ColetaCancelada()) return;
                erro = kErroColeta;
            } else {
                BipesConclusao();
                documento = MontaDocumento(DadosDoLogger(logger, momento));
            }
        }
    }  // the normal cursor is back before any box
    if (fechamentoPendente_) return;
    if (erro != 0) {
        estado_->Falhou(Texto(erro));
        Mensagem(TextoFalhaLogger(erro, Logger()));
        return;
    }
    LoggerIdentificado();
    if (const auto aviso = AvisoRelogio(documento)) estado_->Acrescenta(*aviso);
    ArquivaColeta(documento, *estado_);
    const QString titulo = QString::fromStdString(documento.Titulo);
    NovoGrafico(titulo, std::move(documento), false);
    AtualizaCruzMouse();
}

// Reads the logger's configuration and opens the configuration dialog of its model.
void TFormPrinc::ItemConfigurarClick() {
    constexpr int kErroConfiguracao = 212, kModeloNaoSuportado = 243, kLendoConfiguracao = 415;
    if (!PortaAberta() || operacoes_ > 0) return;
    {
        OperacaoLogger operacao(*this);
        bool lido = false, cancelada = false;
        {
            QGuardaCursor cursor;
            QGuardaOperacao progresso(Logger(), kLendoConfiguracao);
            lido = Logger().ComRepeticao(&TDatalogger::LeConfiguracao);
            cancelada = progresso.Cancelada();
        }
        if (lido)
            LoggerIdentificado();
        else if (!cancelada)
            estado_->Falhou(Texto(kErroConfiguracao));
        if (fechamentoPendente_ || cancelada) {
            // the window is closing, or the user cancelled: no box, no dialog
        } else if (!lido) {
            Mensagem(TextoFalhaLogger(kErroConfiguracao, Logger()));
        } else if (Logger().Modelo == 1) {
            TFrmConfigAquaval(Logger(), this).exec();
        } else if (Logger().Modelo == 2 || modoDebug_) {
            TFrmConfigCounter(Logger(), this).exec();
        } else {
            Mensagem(Texto(kModeloNaoSuportado));
        }
    }
    AtualizaCruzMouse();
}

// Live readings of the logger, once a second, until the user closes the monitor.
void TFormPrinc::ItemMonitorarClick() {
    if (!PortaAberta() || operacoes_ > 0) return;
    {
        OperacaoLogger operacao(*this);
        TFrmMonitor monitor(Logger(), this);
        if (!monitor.Erro()) monitor.exec();
        constexpr int kErroAquisicao = 207;
        if (monitor.Cancelado()) {
            // the user cancelled the first reads: nothing to report
        } else if (monitor.Erro())
            estado_->Falhou(Texto(kErroAquisicao));
        else
            LoggerIdentificado();
    }
    AtualizaCruzMouse();
}

// The three windows side by side along the lower half of the work area: the menu, the toolbar
// and the status bar stay in sight.
void TFormPrinc::spbDebugClick() {
    const QRect area(mdi_->mapToGlobal(QPoint(0, 0)), mdi_->size());
    QWidget* janelas[] = {FrmFramesRecebidos(), FrmParametros(), FrmComandos()};
    const int largura = area.width() / 3, altura = area.height() / 2;
    for (int i = 0; i < 3; ++i) {
        QWidget* janela = janelas[i];
        janela->show();
        // The frame is known once shown: the whole window, frame included, fits its place.
        const QMargins moldura(janela->geometry().left() - janela->frameGeometry().left(),
                               janela->geometry().top() - janela->frameGeometry().top(),
                               janela->frameGeometry().right() - janela->geometry().right(),
                               janela->frameGeometry().bottom() - janela->geometry().bottom());
        const QRect lugar(area.left() + i * largura, area.top() + area.height() - altura, largura,
                          altura);
        janela->setGeometry(lugar.marginsRemoved(moldura));
        // A window that cannot be as small as its place overlaps its neighbour rather than
        // leave the work area.
        QRect quadro = janela->frameGeometry();
        quadro.moveRight(std::min(quadro.right(), area.right()));
        quadro.moveBottom(std::min(quadro.bottom(), area.bottom()));
        janela->move(quadro.topLeft());
        janela->raise();
    }
}

void TFormPrinc::SalvaTrace() {
    constexpr int kFalhaFrames = 301;  // "Não foi possível gravar o arquivo %1."
    std::string bytes;
    for (const QString& linha : ListaTrace())
        bytes += utf8ToCp1252(linha.toStdString()) + "\r\n";
    // The trace goes to the user's data folder, whatever folder the program was started from.
    const QString caminho = CaminhoFrames();
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    if (!GravaArquivoSeguro(caminho.toStdString(), bytes))
        Mensagem(QString::fromStdString(Texto(kFalhaFrames)).arg(caminho).toStdString(),
                 Icone::Erro);
}

}  // namespace dativa
