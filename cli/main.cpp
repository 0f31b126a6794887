// dativa: the logger operations of Dativa II from the command line.
#include <cstdio>

#include "Comandos.h"
#include "FormatoData.h"
#include "LinhaComando.h"
#include "Textos.h"
#include "TextosDativa.h"

namespace {

using namespace dativa;
using namespace dativa::cli;

int Executa(const Pedido& p) {
    if (p.comando == "export") return Exporta(p.entrada, p.arquivo, p.csv);
    if (p.comando == "report") return Relatorio(p.entrada, p.arquivo);
    const std::string porta = EscolhePorta(p.porta);
    if (porta.empty()) {
        std::fprintf(stderr, "dativa: %s\n%s\n", Texto(kTextoSemPorta).c_str(),
                     Texto(kTextoUsoCurto).c_str());
        return USO;
    }
    Sessao sessao(p.trace);
    if (!sessao.Abre(porta)) return FALHA;
    if (p.comando == "info") return Info(sessao);
    if (p.comando == "collect") return Coleta(sessao, p.arquivo);
    if (p.comando == "stop") return Para(sessao);
    if (p.comando == "clock") return Relogio(sessao, p.acerta);
    if (p.comando == "monitor") return Monitora(sessao, p.leituras);
    if (p.comando == "configure") return Configura(sessao, *p.configuracao);
    return Envia(sessao, *p.envio);
}

}  // namespace

int main(int argc, char** argv) {
    // The help, the refusals and the progress line speak the program's language: the pack's
    // texts, then the day and month names from them.
    IniciaFormatoDoLocale();
    CarregaIdioma();
    NomesDoIdioma();
    const LinhaInterpretada linha = InterpretaLinha(argc, argv);
    if (!linha.pedido) return linha.saida;
    return Executa(*linha.pedido);
}
