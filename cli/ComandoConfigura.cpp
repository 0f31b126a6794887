// `dativa configure`: the configuration dialogs from the command line. The options change what
// the dialog of the logger's model would show after loading; the same checks and the same write
// sequence follow.
#include <cstdio>

#include "Apresentacao.h"
#include "Comandos.h"
#include "ConfiguracaoTessel.h"
#include "EnviaConfiguracao.h"
#include "Geral.h"
#include "Mensagem.h"
#include "Textos.h"
#include "TextosDativa.h"
#include "ValidaConfiguracao.h"

namespace dativa::cli {
namespace {

// Entries of the text table that Configura shows through Texto; SUCESSO_CONFIGURACAO is printed
// only in text mode, after the writes have ended.
constexpr int ERRO_CONFIGURACAO = 212, ERRO_RELOGIO_LEITURA = 208, MODELO_NAO_SUPORTADO = 243,
              SUCESSO_CONFIGURACAO = 215;
// The only values of TDatalogger::Modelo that Configura accepts; any other model is refused with
// MODELO_NAO_SUPORTADO before the clock is read or anything is changed.
constexpr int MODELO_AQUAVAL = 1, MODELO_COUNTER = 2;

// Counts UTF-8 characters, not bytes: every byte that is not a continuation byte (10xxxxxx) starts
// one. "Água" is 5 bytes but 4 characters, so the title and unit limits are judged as the user
// sees the text.
std::size_t Caracteres(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char ch : s)
        n += (ch & 0xC0) != 0x80;
    return n;
}

// "dd/mm/yyyy hh:nn:ss" into the date and time edits; the checks judge them.
void SeparaDataHora(const std::string& texto, std::string& data, std::string& horario) {
    // Splits at the first space only. A text with no space goes whole into data and leaves horario
    // empty, for the validation to judge rather than being refused here.
    const std::size_t espaco = texto.find(' ');
    data = texto.substr(0, espaco);
    horario = espaco == std::string::npos ? std::string{} : Apara(texto.substr(espaco + 1));
}

// Shows the refusal as a warning and returns USO, so the exit code marks a usage error; every
// caller returns it before anything is sent to the logger.
int Recusa(const std::string& texto) {
    Mensagem(texto, Icone::Aviso, Botoes::Ok);
    return USO;
}

// The Aquaval offers its list only: "15" or "00:15:00".
std::optional<int> ItemIntervalo(const std::string& texto) {
    // Returns the position in kMinutosIntervalo, not the minutes, because c.itemIntervalo stores
    // the list position. Each entry m matches its minutes in decimal or as hh:nn:00: an entry of
    // 90 would match "90" or "01:30:00". No match gives nullopt.
    for (std::size_t i = 0; i < kMinutosIntervalo.size(); ++i) {
        const int m = kMinutosIntervalo[i];
        char hhnnss[32];
        std::snprintf(hhnnss, sizeof hhnnss, "%02d:%02d:00", m / 60, m % 60);
        if (texto == std::to_string(m) || texto == hhnnss) return static_cast<int>(i);
    }
    return std::nullopt;
}

// Options the Aquaval's dialog lets the user change; its scale factor and decimal places
// follow from the unit and interval, and it has no alarms.
int AjustaAquaval(const PedidoConfiguracao& p, ConfiguracaoTessel& c) {
    // Any scale, decimals or alarm option refuses the whole request before unit or interval are
    // looked at, so a mixed request changes nothing.
    if (p.fatorEscala || p.casasDecimais || p.alarmeInferior || p.alarmeSuperior)
        return Recusa(Texto(kTextoSemAlarmes));
    if (p.unidade) {
        // Only the first two items of UnidadesAquaval are accepted; the text "m3/h" is also taken
        // and stored as the second item.
        const auto itens = UnidadesAquaval();
        if (*p.unidade == itens[0]) {
            c.unidade = itens[0];
        } else if (*p.unidade == itens[1] || *p.unidade == "m3/h") {
            c.unidade = itens[1];
        } else {
            return Recusa(Texto(kTextoUnidadeDoModelo) + itens[0] + Texto(kTextoOu) + itens[1] +
                          ".");
        }
    }
    if (p.intervalo) {
        const auto item = ItemIntervalo(*p.intervalo);
        if (!item) return Recusa(Texto(kTextoIntervaloDoModelo));
        c.itemIntervalo = *item;
    }
    // The factor and decimal places are derived again only when unit or interval changed;
    // otherwise the loaded ones stay as they are.
    if (p.unidade || p.intervalo) DerivaFatorECasas(c);
    return SUCESSO;
}

// Unlike the Aquaval, nothing here is refused: unit, factor, decimals, interval and alarm texts
// are stored as given, and the validation run by Configura judges them afterwards.
void AjustaCounter(const PedidoConfiguracao& p, ConfiguracaoTessel& c) {
    if (p.unidade) c.unidade = *p.unidade;
    // The stored alarms keep their raw thresholds across a new factor or decimal places.
    if (p.fatorEscala) MudaFatorEscala(c, *p.fatorEscala);
    if (p.casasDecimais) MudaCasasDecimais(c, *p.casasDecimais);
    if (p.intervalo) c.intervalo = *p.intervalo;
    // A missing option leaves the alarm as loaded; "off" clears its flag but keeps the old value
    // text; any other text turns it on and replaces the value.
    auto alarme = [](const std::optional<std::string>& opcao, bool& ativo, std::string& valor) {
        if (!opcao) return;
        ativo = *opcao != "off";
        if (!ativo) return;
        valor = *opcao;
        AjustaSeparadorDecimal(valor);  // "12.5" or "12,5", whatever the locale
    };
    alarme(p.alarmeInferior, c.alarmeInferiorAtivo, c.alarmeInferior);
    alarme(p.alarmeSuperior, c.alarmeSuperiorAtivo, c.alarmeSuperior);
}

// Runs for both models after the model's own step. The end option is chosen by shape: "full" or
// "circular" pick the memory modes, any text containing '/' is taken as a date, and anything else
// becomes the acquisition count as text, so "500" sets nrAquisicoes to "500" unchecked here.
void AjustaComum(const PedidoConfiguracao& p, const TDatalogger& l, ConfiguracaoTessel& c) {
    // Read once, so the start and end choices are made against the same moment.
    const DataHora agora = Agora();
    if (p.titulo) c.titulo = *p.titulo;
    if (p.tipoSensor) c.tipoSensor = *p.tipoSensor;
    if (p.inicio) {
        if (*p.inicio == "now") {
            EscolheInicio(c, kInicioImediato, agora);
        } else {
            EscolheInicio(c, kInicioData, agora);
            SeparaDataHora(*p.inicio, c.dataInicio, c.horarioInicio);
        }
    }
    if (p.fim) {
        if (*p.fim == "full") {
            EscolheFim(c, kFimMemoriaCheia, l, agora);
        } else if (*p.fim == "circular") {
            EscolheFim(c, kFimMemoriaCircular, l, agora);
        } else if (p.fim->find('/') != std::string::npos) {
            EscolheFim(c, kFimData, l, agora);
            SeparaDataHora(*p.fim, c.dataFinal, c.horarioFinal);
        } else {
            EscolheFim(c, kFimNumeroAquisicoes, l, agora);
            c.nrAquisicoes = *p.fim;
        }
    }
}

}  // namespace

std::optional<PedidoConfiguracao> InterpretaConfiguracao(const std::vector<std::string>& args,
                                                         std::string& erro) {
    PedidoConfiguracao p;
    // Arguments come as option and value pairs, so i steps by two; a last element left without a
    // partner is reported as an option missing its value when it starts with "--", else as a stray
    // argument.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& opcao = args[i];
        if (i + 1 == args.size()) {
            erro = opcao.rfind("--", 0) == 0 ? opcao + Texto(kTextoPedeValor)
                                             : Texto(kTextoArgumentoAMais) + opcao;
            return std::nullopt;
        }
        const std::string& valor = args[i + 1];
        if (opcao == "--title") {
            if (Caracteres(valor) > kCaracteresTitulo) {
                erro = Texto(kTextoTituloLongo);
                return std::nullopt;
            }
            p.titulo = valor;
        } else if (opcao == "--input") {
            int tipo = -1;
            // The input type is accepted as its number or as the text of entry 127 + t; the loop
            // does not stop early, so the last matching t wins.
            for (int t = 0; t < 3; ++t)
                if (valor == std::to_string(t) || valor == Texto(127 + t)) tipo = t;
            if (tipo < 0) {
                erro = Texto(kTextoInputPede) + " 0 (" + Texto(127) + "), 1 (" + Texto(128) + ")" +
                       Texto(kTextoOu) + "2 (" + Texto(129) + ")";
                return std::nullopt;
            }
            p.tipoSensor = tipo;
        } else if (opcao == "--unit") {
            if (Caracteres(valor) > kCaracteresUnidade) {
                erro = Texto(kTextoUnitLonga);
                return std::nullopt;
            }
            p.unidade = valor;
        } else if (opcao == "--scale") {
            // Scale, interval, start, end and the alarms are kept as raw text here; they are
            // judged only after the logger's configuration is loaded.
            p.fatorEscala = valor;
        } else if (opcao == "--decimals") {
            // Exactly one digit from 0 to 7: "8" and "10" are both refused.
            if (valor.size() != 1 || valor[0] < '0' || valor[0] > '7') {
                erro = Texto(kTextoDecimalsPede);
                return std::nullopt;
            }
            p.casasDecimais = valor[0] - '0';
        } else if (opcao == "--interval") {
            p.intervalo = valor;
        } else if (opcao == "--start") {
            p.inicio = valor;
        } else if (opcao == "--end") {
            p.fim = valor;
        } else if (opcao == "--lower-alarm") {
            p.alarmeInferior = valor;
        } else if (opcao == "--upper-alarm") {
            p.alarmeSuperior = valor;
        } else {
            erro = Texto(kTextoOpcaoDesconhecida) + opcao;
            return std::nullopt;
        }
    }
    return p;
}

int Configura(Sessao& s, const PedidoConfiguracao& p) {
    // Ctrl-C or SIGTERM before the writes: nothing is written. Once they have begun, the write
    // sequence (well under a second) ends first, so that the logger is never left stopped and
    // half-written; its message tells what the logger now holds.
    const GuardaInterrupcao guarda;
    const auto interrompida = [] {
        Mensagem(Texto(kTextoConfiguracaoInterrompida), Icone::Informacao);
        return INTERROMPIDO;
    };
    TDatalogger& l = s.logger;
    // The configuration is read with the retry rule; SaidaDaFalha turns the logger's failure into
    // the exit code.
    if (!s.logger.ComRepeticao(&TDatalogger::LeConfiguracao)) {
        Mensagem(Texto(ERRO_CONFIGURACAO));
        return SaidaDaFalha(l);
    }
    // First checkpoint: an interruption during the reads ends here with nothing written.
    if (GuardaInterrupcao::Interrompido()) return interrompida();
    if (l.Modelo != MODELO_AQUAVAL && l.Modelo != MODELO_COUNTER) {
        Mensagem(Texto(MODELO_NAO_SUPORTADO));
        return FALHA;
    }
    if (!s.logger.ComRepeticao(&TDatalogger::LeRelogio)) {
        Mensagem(Texto(ERRO_RELOGIO_LEITURA));
        return SaidaDaFalha(l);
    }
    const bool aquaval = l.Modelo == MODELO_AQUAVAL;
    // The options are laid over what the model's dialog would load, so every field not asked for
    // is sent back unchanged.
    ConfiguracaoTessel c = aquaval ? CarregaAquaval(l) : CarregaCounter(l);
    if (aquaval) {
        // An Aquaval refusal returns USO before AjustaComum runs, so no common option is applied
        // either.
        if (const int r = AjustaAquaval(p, c); r != SUCESSO) return r;
    } else {
        AjustaCounter(p, c);
    }
    AjustaComum(p, l, c);
    const DataHora agora = Agora();
    // A true result from the validation refuses the request with USO; nothing has been sent yet.
    if (aquaval ? ValidaAquaval(c, l, agora) : ValidaCounter(c, l, agora)) return USO;
    // Last checkpoint: past this line an interruption no longer stops the write sequence.
    if (GuardaInterrupcao::Interrompido()) return interrompida();
    if (!(aquaval ? EnviaAquaval(c, l) : EnviaCounter(c, l))) return SaidaDaFalha(l);
    if (Apresentacao().json)
        ImprimeJson({{"port", s.Porta()}, {"configured", true}});
    else
        std::printf("%s\n", Texto(SUCESSO_CONFIGURACAO).c_str());
    // The writes have ended and the success text is out, yet a Ctrl-C that arrived during them
    // still makes the exit code INTERROMPIDO.
    return GuardaInterrupcao::Interrompido() ? INTERROMPIDO : SUCESSO;
}

}  // namespace dativa::cli
