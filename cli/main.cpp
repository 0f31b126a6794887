// dativa: the logger operations of Dativa II from the command line.
#include <cstdio>
#include <string_view>

#include "Apresentacao.h"
#include "Comandos.h"
#include "FormatoData.h"
#include "LinhaComando.h"
#include "Mensagem.h"
#include "Textos.h"
#include "TextosDativa.h"

namespace {

using namespace dativa;
using namespace dativa::cli;

// The ports of a collection on several: those given, or every one `dativa ports` lists.
std::vector<std::string> PortasDaColeta(const Pedido& p) {
    if (!p.todas) return p.portas;
    std::vector<std::string> portas;
    for (const PortaListada& listada : ListaPortas())
        portas.push_back(listada.nome);
    return portas;
}

int Executa(const Pedido& p, std::string& porta) {
    if (p.comando == "export") return Exporta(p.entrada, p.arquivo, p.csv);
    if (p.comando == "report") return Relatorio(p.entrada, p.arquivo);
    if (p.comando == "ports") return Portas();
    if (p.comando == "collect" && (p.todas || p.portas.size() > 1)) {
        const std::vector<std::string> portas = PortasDaColeta(p);
        if (portas.empty()) {
            Mensagem(Texto(kTextoSemPortas));
            return PORTA_INDISPONIVEL;
        }
        return ColetaVarias(portas, p.arquivo, p.trace);
    }
    porta = EscolhePorta(p.porta);
    if (porta.empty()) {
        AnotaFalha(Texto(kTextoSemPorta));
        std::fprintf(stderr, "dativa: %s\n%s\n", Texto(kTextoSemPorta).c_str(),
                     Texto(kTextoUsoCurto).c_str());
        return USO;
    }
    Sessao sessao(p.trace);
    if (!sessao.Abre(porta)) return PORTA_INDISPONIVEL;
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
    // Scripts ask for the version often; its line is the same in every language, so it needs
    // neither the language pack nor the command line's parser.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::puts(LinhaVersao().c_str());
        return SUCESSO;
    }
    // The help, the refusals and the progress line speak the program's language: the pack's
    // texts, then the day and month names from them.
    IniciaFormatoDoLocale();
    CarregaIdioma();
    NomesDoIdioma();
    InstalaMensagem(MensagemDativa);
    const LinhaInterpretada linha = InterpretaLinha(argc, argv);
    std::string porta;
    const int saida = linha.pedido ? Executa(*linha.pedido, porta) : linha.saida;
    // Every failure answers a script with an error object, unless the command printed its own.
    if (Apresentacao().json && saida != SUCESSO && !JsonImpresso())
        ImprimeJson(ObjetoErro(saida, porta));
    return saida;
}
