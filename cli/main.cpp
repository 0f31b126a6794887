// dativa: the logger operations of Dativa II from the command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Comandos.h"
#include "FormatoData.h"
#include "Mensagem.h"
#include "Textos.h"

namespace {

using namespace dativa;
using namespace dativa::cli;

constexpr const char* TEXTO_USO =
    "uso: dativa [--port PORTA] [--trace] COMANDO\n"
    "\n"
    "  info                        configuração, relógio e memória do Tessel\n"
    "  collect -o ARQUIVO.dtv      coleta as aquisições e grava o gráfico\n"
    "  stop                        encerra as aquisições\n"
    "  clock [--set]               lê o relógio do Tessel (--set: acerta pelo computador)\n"
    "  monitor [--count N]         leituras on-line, uma por segundo\n"
    "  send COMANDO PARAMETROS     um dos dez comandos, parâmetros separados por vírgula\n"
    "                              (ex.: send bReadRAM 0,$A0,2)\n"
    "  configure [OPÇÕES]          reescreve a configuração e reinicia as aquisições;\n"
    "                              o que não for dado fica como está no Tessel\n"
    "      --title TEXTO           título (até 16 caracteres)\n"
    "      --input 0|1|2           tipo da entrada: PNP/Tensão, NPN, Contato Seco\n"
    "      --unit TEXTO            unidade (Aquaval: l/h ou m3/h; Counter: até 8 caracteres)\n"
    "      --scale N               fator de escala, 1 a 65535 (Counter)\n"
    "      --decimals N            casas decimais, 0 a 7 (Counter)\n"
    "      --interval INTERVALO    Aquaval: 1, 2, 3, 4, 5, 15, 30 ou 60 minutos;\n"
    "                              Counter: hh:nn:ss, até 18:00:00\n"
    "      --start now|\"dd/mm/aaaa hh:nn:ss\"\n"
    "                              início imediato ou numa data\n"
    "      --end full|circular|N|\"dd/mm/aaaa hh:nn:ss\"\n"
    "                              memória cheia, memória circular, após N aquisições\n"
    "                              ou numa data\n"
    "      --lower-alarm VALOR|off, --upper-alarm VALOR|off\n"
    "                              alarmes, em unidades de engenharia (Counter)\n"
    "  export ARQUIVO.dtv -o ARQUIVO.txt\n"
    "                              exporta as leituras de um gráfico como texto\n"
    "\n"
    "PORTA: COM1..COM4 ou o caminho do dispositivo; sem --port, a porta do arquivo\n"
    "DATIVA_II.INI (seção COMUNICACAO, chave PORTA). Códigos de saída: 0 sucesso,\n"
    "1 falha do Tessel ou de arquivo, 2 erro de uso.\n";

int ErroDeUso(const std::string& motivo) {
    if (!motivo.empty()) std::fprintf(stderr, "dativa: %s\n", motivo.c_str());
    std::fputs(TEXTO_USO, stderr);
    return USO;
}

struct Argumentos {
    std::optional<std::string> porta;
    bool trace = false;
    bool ajuda = false;
    std::string comando;
    std::vector<std::string> resto;
};

std::optional<Argumentos> Separa(int argc, char** argv, std::string& erro) {
    Argumentos a;
    int i = 1;
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string opcao = argv[i];
        if (opcao == "--port" && i + 1 < argc) {
            a.porta = argv[++i];
        } else if (opcao == "--trace") {
            a.trace = true;
        } else if (opcao == "-h" || opcao == "--help") {
            a.ajuda = true;
            return a;
        } else {
            erro = "opção desconhecida: " + opcao;
            return std::nullopt;
        }
    }
    if (i == argc) {
        erro = "falta o comando";
        return std::nullopt;
    }
    a.comando = argv[i++];
    a.resto.assign(argv + i, argv + argc);
    return a;
}

// Takes "-o FILE" (or another option with a value) out of the arguments.
std::optional<std::string> TiraOpcao(std::vector<std::string>& args, const std::string& nome) {
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == nome) {
            std::string valor = args[i + 1];
            args.erase(args.begin() + static_cast<long>(i),
                       args.begin() + static_cast<long>(i) + 2);
            return valor;
        }
    }
    return std::nullopt;
}

bool TiraChave(std::vector<std::string>& args, const std::string& nome) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == nome) {
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

int Executa(Argumentos& a) {
    auto& r = a.resto;
    if (a.comando == "export") {
        const auto saida = TiraOpcao(r, "-o");
        if (!saida || r.size() != 1) return ErroDeUso("export pede ARQUIVO.dtv -o ARQUIVO.txt");
        return Exporta(r[0], *saida);
    }

    // Everything else talks to the logger; check the command line before opening the port.
    std::optional<std::string> arquivo;
    std::optional<long> leituras;
    bool acerta = false;
    std::optional<PedidoConsole> pedido;
    std::optional<PedidoConfiguracao> configuracao;
    if (a.comando == "collect") {
        arquivo = TiraOpcao(r, "-o");
        if (!arquivo) return ErroDeUso("collect pede -o ARQUIVO.dtv");
    } else if (a.comando == "clock") {
        acerta = TiraChave(r, "--set");
    } else if (a.comando == "monitor") {
        if (const auto n = TiraOpcao(r, "--count")) {
            char* fim = nullptr;
            const long valor = std::strtol(n->c_str(), &fim, 10);
            if (n->empty() || *fim != '\0' || valor < 1)
                return ErroDeUso("--count pede um número positivo");
            leituras = valor;
        }
    } else if (a.comando == "send") {
        if (r.empty() || r.size() > 2) return ErroDeUso("send pede COMANDO PARAMETROS");
        const auto comando = ComandoPorNome(r[0]);
        if (!comando) return ErroDeUso("comando desconhecido: " + r[0]);
        auto interpretacao = InterpretaParametros(*comando, r.size() == 2 ? r[1] : std::string{});
        if (!interpretacao.pedido) {
            Mensagem(interpretacao.erro, Icone::Informacao, Botoes::Ok, Texto(262));
            return USO;
        }
        pedido = std::move(interpretacao.pedido);
        r.erase(r.begin(), r.begin() + static_cast<long>(r.size()));
    } else if (a.comando == "configure") {
        std::string erro;
        configuracao = InterpretaConfiguracao(r, erro);
        if (!configuracao) return ErroDeUso(erro);
        r.clear();
    } else if (a.comando != "info" && a.comando != "stop") {
        return ErroDeUso("comando desconhecido: " + a.comando);
    }
    if (!r.empty()) return ErroDeUso("argumento a mais: " + r[0]);

    const std::string porta = EscolhePorta(a.porta);
    if (porta.empty())
        return ErroDeUso("nenhuma porta escolhida (--port ou PORTA em DATIVA_II.INI)");
    Sessao sessao(a.trace);
    if (!sessao.Abre(porta)) return FALHA;
    if (a.comando == "info") return Info(sessao);
    if (a.comando == "collect") return Coleta(sessao, *arquivo);
    if (a.comando == "stop") return Para(sessao);
    if (a.comando == "clock") return Relogio(sessao, acerta);
    if (a.comando == "monitor") return Monitora(sessao, leituras);
    if (a.comando == "configure") return Configura(sessao, *configuracao);
    return Envia(sessao, *pedido);
}

}  // namespace

int main(int argc, char** argv) {
    std::string erro;
    auto argumentos = Separa(argc, argv, erro);
    if (!argumentos) return ErroDeUso(erro);
    if (argumentos->ajuda) {
        std::fputs(TEXTO_USO, stdout);
        return SUCESSO;
    }
    IniciaFormatoDoLocale();
    CarregaIdioma();
    return Executa(*argumentos);
}
