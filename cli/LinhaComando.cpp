/*
 * Turns argv into a checked Pedido through CLI11, with help labels, groups and refusals taken from
 * the program's text table. A first pass over the raw words sets the presentation (--json,
 * --quiet, --verbose) before parsing, so refusals raised by the parse already use it; after a
 * successful parse the flags bound by CLI11 replace it. Parse errors, leftover words and
 * conflicting options each become a refusal through Recusa that yields USO, while help and version
 * return CLI11's own exit code. Per-command checks then run in order, and send's parameters and
 * configure's option pairs go to their own interpreters.
 */
#include "LinhaComando.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

#include "Apresentacao.h"
#include "ArquivoColetas.h"
#include "EnviaConsole.h"
#include "Geral.h"
#include "Identidade.h"
#include "Mensagem.h"
#include "ModeloArquivo.h"
#include "Textos.h"
#include "TextosDativa.h"

namespace dativa::cli {
namespace {

// Text-table key for the title of the message box that shows send's refusals.
constexpr int kTituloConsole = 262;

// Every refusal of the line goes through here: the failure is noted, the reason and the short
// usage go to stderr, and the exit code is USO.
int Recusa(const std::string& motivo) {
    AnotaFalha(motivo);
    std::fprintf(stderr, "dativa: %s\n%s\n", motivo.c_str(), Texto(kTextoUsoCurto).c_str());
    return USO;
}

// A value that is itself an option means the option's own value is missing.
bool PareceOpcao(const std::string& valor) {
    // Only a "--" prefix counts, so a single-dash word such as "-q" taken as a value is not caught
    // here.
    return valor.rfind("--", 0) == 0;
}

// The help in the program's language.
std::shared_ptr<CLI::Formatter> Formatador() {
    auto f = std::make_shared<CLI::Formatter>();
    f->label("Usage", Texto(kTextoRotuloUso));
    f->label("OPTIONS", Texto(kTextoRotuloOPCOES));
    f->label("SUBCOMMAND", Texto(kTextoRotuloCOMANDO));
    f->label("SUBCOMMANDS", Texto(kTextoRotuloCOMANDOS));
    f->label("Positionals", Texto(kTextoGrupoArgumentos));
    f->label("Options", Texto(kTextoGrupoOpcoes));
    f->label("Subcommands", Texto(kTextoGrupoComandos));
    f->label("REQUIRED", Texto(kTextoRotuloObrigatorio));
    f->label("TEXT", Texto(kTextoRotuloTEXTO));
    f->column_width(34);
    return f;
}

// Leftovers CLI11 kept for us: the first one, worded.
int RecusaSobra(const std::string& sobra, bool temComando) {
    // A word starting with '-' and longer than one character is an unknown option; a lone "-" or
    // any other word is an extra argument when a command was chosen, otherwise an unknown command.
    if (sobra.rfind('-', 0) == 0 && sobra.size() > 1)
        return Recusa(Texto(kTextoOpcaoDesconhecida) + sobra);
    return Recusa(Texto(temComando ? kTextoArgumentoAMais : kTextoComandoDesconhecido) + sobra);
}

}  // namespace

// from_chars reads a decimal with an optional '-' but no '+' or spaces; p != fim rejects trailing
// text ("12x"), an out-of-range value gives an error code, and the bounds are inclusive, so
// LeInteiro("0", 1, 9) is nullopt.
std::optional<long long> LeInteiro(const std::string& texto, long long minimo, long long maximo) {
    long long valor = 0;
    const char* fim = texto.data() + texto.size();
    const auto [p, erro] = std::from_chars(texto.data(), fim, valor);
    if (texto.empty() || erro != std::errc{} || p != fim || valor < minimo || valor > maximo)
        return std::nullopt;
    return valor;
}

std::string LinhaVersao() {
    return "dativa (Dativa II) " + FormataVersao(VERSAO_PROGRAMA);
}

LinhaInterpretada InterpretaLinha(int argc, const char* const* argv) {
    // Refusals of the line itself already take the form it asks for.
    ModoApresentacao modo;
    // Matches whole words anywhere on the line, including words that are another option's value.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        modo.json |= a == "--json";
        modo.quieto |= a == "--quiet" || a == "-q";
        modo.detalhado |= a == "--verbose" || a == "-v";
    }
    // Set before parsing, so refusals raised inside parse already honour these flags; if parse
    // fails, this mode stays in effect.
    DefineApresentacao(modo);
    Pedido pedido;
    CLI::App app{Texto(kTextoDescricao), "dativa"};
    app.formatter(Formatador());
    app.footer(Texto(kTextoRodape));
    // Repeated options keep their last value; --port below overrides this to keep every
    // occurrence.
    app.option_defaults()
        ->group(Texto(kTextoGrupoOpcoes))
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    app.set_help_flag("-h,--help", Texto(kTextoAjudaAjuda));
    app.set_version_flag("--version", LinhaVersao(), Texto(kTextoAjudaVersao));
    // Leftovers are worded here, in the program's language; global options after the command
    // reach the main command.
    app.allow_extras();
    // With fallthrough, a global option written after the command word is handed back to the main
    // app instead of failing in the subcommand.
    app.fallthrough();
    std::vector<std::string> portas;
    std::string porta;
    // Every occurrence is kept: a collection takes several ports, other commands refuse them.
    CLI::Option* opcaoPorta = app.add_option("--port", porta, Texto(kTextoAjudaPorta))
                                  ->type_name(Texto(kTextoRotuloPORTA))
                                  ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_flag("--trace", pedido.trace, Texto(kTextoAjudaTrace));
    // Cleared so CLI11's own reading of the flags is what gets applied after a successful parse.
    modo = {};
    app.add_flag("--json", modo.json, Texto(kTextoAjudaJson));
    app.add_flag("-q,--quiet", modo.quieto, Texto(kTextoAjudaQuiet));
    app.add_flag("-v,--verbose", modo.detalhado, Texto(kTextoAjudaVerbose));

    // Each subcommand also allows extras, so its stray words end up in remaining() and are worded
    // below instead of failing inside CLI11.
    const auto comando = [&app](const char* nome, int ajuda) {
        CLI::App* c = app.add_subcommand(nome, Texto(ajuda));
        c->group(Texto(kTextoGrupoComandos));
        c->set_help_flag("-h,--help", Texto(kTextoAjudaAjuda))->group(Texto(kTextoGrupoOpcoes));
        c->allow_extras();
        return c;
    };
    comando("info", kTextoAjudaInfo);
    CLI::App* collect = comando("collect", kTextoAjudaCollect);
    collect->add_option("-o,--output", pedido.arquivo, Texto(kTextoAjudaSaidaDtv))
        ->type_name(Texto(kTextoRotuloARQUIVODtv));
    collect->add_flag("--all", pedido.todas, Texto(kTextoAjudaAll));
    bool arquivoColetas = false;
    collect->add_flag("--archive", arquivoColetas, Texto(kTextoAjudaArchive));
    comando("stop", kTextoAjudaStop);
    comando("clock", kTextoAjudaClock)->add_flag("--set", pedido.acerta, Texto(kTextoAjudaSet));
    std::string leituras;
    CLI::App* monitor = comando("monitor", kTextoAjudaMonitor);
    monitor->add_option("--count", leituras, Texto(kTextoAjudaCount))->type_name("N");
    std::string nomeComando, parametros;
    CLI::App* send = comando("send", kTextoAjudaSend);
    // The help here is a plain string, not a table key, so it is passed to CLI11 without Texto.
    send->add_option(Texto(kTextoRotuloCOMANDO), nomeComando, kTextoAjudaComando)
        ->type_name("")
        ->group(Texto(kTextoGrupoArgumentos));
    send->add_option(Texto(kTextoRotuloPARAMETROS), parametros, Texto(kTextoAjudaParametros))
        ->type_name("")
        ->group(Texto(kTextoGrupoArgumentos));
    // configure's options keep their order and go through the dialogs' own checks.
    std::vector<std::string> configuracao;
    CLI::App* configure = comando("configure", kTextoAjudaConfigure);
    const std::pair<const char*, int> opcoesConfiguracao[] = {
        {"--title", kTextoAjudaTitle},        {"--input", kTextoAjudaInput},
        {"--unit", kTextoAjudaUnit},          {"--scale", kTextoAjudaScale},
        {"--decimals", kTextoAjudaDecimals},  {"--interval", kTextoAjudaInterval},
        {"--start", kTextoAjudaStart},        {"--end", kTextoAjudaEnd},
        {"--lower-alarm", kTextoAjudaAlarme}, {"--upper-alarm", kTextoAjudaAlarme}};
    // Each callback appends the option's name and then its value, so the vector alternates, e.g.
    // "--unit", "C", "--scale", "2", in the order CLI11 runs the callbacks.
    for (const auto& [nome, ajuda] : opcoesConfiguracao)
        configure
            ->add_option_function<std::string>(
                nome,
                [&configuracao, nome = std::string(nome)](const std::string& valor) {
                    configuracao.push_back(nome);
                    configuracao.push_back(valor);
                },
                Texto(ajuda))
            ->type_name(Texto(kTextoRotuloVALOR));
    CLI::App* exporta = comando("export", kTextoAjudaExport);
    exporta->add_option(Texto(kTextoRotuloARQUIVODtv), pedido.entrada, Texto(kTextoAjudaEntradaDtv))
        ->type_name("")
        ->group(Texto(kTextoGrupoArgumentos));
    exporta->add_option("-o,--output", pedido.arquivo, Texto(kTextoAjudaSaidaExport))
        ->type_name(Texto(kTextoRotuloARQUIVO));
    exporta->add_flag("--csv", pedido.csv, Texto(kTextoAjudaCsv));
    comando("ports", kTextoAjudaPorts);
    CLI::App* relatorio = comando("report", kTextoAjudaReport);
    relatorio
        ->add_option(Texto(kTextoRotuloARQUIVODtv), pedido.entrada, Texto(kTextoAjudaEntradaDtv))
        ->type_name("")
        ->group(Texto(kTextoGrupoArgumentos));
    relatorio->add_option("-o,--output", pedido.arquivo, Texto(kTextoAjudaSaidaReport))
        ->type_name(Texto(kTextoRotuloARQUIVO));

    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {  // --help, --version
        // CLI11 throws Success for --help and --version; exit prints the text and returns its
        // code.
        return {std::nullopt, app.exit(e)};
    } catch (const CLI::ArgumentMismatch& e) {
        // "--port: 1 required PORTA missing": the option is named before the colon.
        const std::string texto = e.what();
        // With no colon, find gives npos and the whole message is taken as the option's name.
        const std::string opcao = texto.substr(0, texto.find(':'));
        if (texto.find("missing") != std::string::npos)
            return {std::nullopt, Recusa(opcao + Texto(kTextoPedeValor))};
        return {std::nullopt, Recusa(Texto(kTextoLinhaInvalida) + texto)};
    } catch (const CLI::ParseError& e) {
        return {std::nullopt, Recusa(Texto(kTextoLinhaInvalida) + e.what())};
    }

    // Every --port given, in order ("--port A --port B").
    portas = opcaoPorta->results();
    DefineApresentacao(modo);
    // --quiet and --verbose together are refused, after the presentation is set, so the refusal
    // itself follows these flags.
    if (modo.quieto && modo.detalhado) return {std::nullopt, Recusa(Texto(kTextoQuietOuVerbose))};
    // An option taken as another's value: "--port --trace", "-o --port P".
    for (const std::string& porta : portas)
        if (porta.empty() || PareceOpcao(porta))
            return {std::nullopt, Recusa("--port" + Texto(kTextoPedeValor))};
    // The last --port is the single port used by commands other than collect.
    if (!portas.empty()) pedido.porta = portas.back();
    pedido.portas = portas;
    if (PareceOpcao(pedido.arquivo)) return {std::nullopt, Recusa("-o" + Texto(kTextoPedeValor))};
    const std::vector<CLI::App*> escolhidos = app.get_subcommands();
    // true gathers leftovers from subcommands too, not only from the main app.
    const std::vector<std::string> sobras = app.remaining(true);
    // Without a command: an empty leftover list means nothing was asked for; otherwise the first
    // leftover is worded as an unknown command or option.
    if (escolhidos.empty())
        return {std::nullopt,
                sobras.empty() ? Recusa(Texto(kTextoFaltaComando)) : RecusaSobra(sobras[0], false)};
    if (!sobras.empty()) return {std::nullopt, RecusaSobra(sobras[0], true)};
    // "dativa info stop" is a mistake, not two commands.
    if (escolhidos.size() > 1)
        return {std::nullopt, Recusa(Texto(kTextoArgumentoAMais) + escolhidos[1]->get_name())};
    pedido.comando = escolhidos[0]->get_name();
    if (portas.size() > 1 && pedido.comando != "collect")
        return {std::nullopt, Recusa(Texto(kTextoUmaPorta))};
    // todas is set only by collect --all, so this pairs with collect alone.
    if (pedido.todas && !portas.empty()) return {std::nullopt, Recusa(Texto(kTextoAllOuPort))};

    if (pedido.comando == "collect") {
        if (arquivoColetas && !pedido.arquivo.empty())
            return {std::nullopt, Recusa(Texto(kTextoArchiveOuOutput))};
        // --archive takes its target from the archive settings file instead of -o.
        if (arquivoColetas) pedido.arquivo = LeArquivoColetasIni().Caminho();
        if (pedido.arquivo.empty()) return {std::nullopt, Recusa(Texto(kTextoCollectPede))};
        // A non-empty string from the template check is the refusal itself.
        if (const std::string erro = ConfereModeloArquivo(pedido.arquivo); !erro.empty())
            return {std::nullopt, Recusa(erro)};
    }
    if (pedido.comando == "export" && (pedido.arquivo.empty() || pedido.entrada.empty()))
        return {std::nullopt, Recusa(Texto(kTextoExportPede))};
    if (pedido.comando == "report" && (pedido.arquivo.empty() || pedido.entrada.empty()))
        return {std::nullopt, Recusa(Texto(kTextoReportPede))};
    // count reports whether --count was given at all; its text must then be a whole number from 1
    // to UINT32_MAX, so "0" or "abc" is refused.
    if (monitor->count("--count") > 0) {
        const auto n = LeInteiro(leituras, 1, UINT32_MAX);
        if (!n) return {std::nullopt, Recusa(Texto(kTextoCountPede))};
        pedido.leituras = static_cast<long>(*n);
    }
    if (pedido.comando == "send") {
        if (nomeComando.empty()) return {std::nullopt, Recusa(Texto(kTextoSendPede))};
        const auto c = ComandoPorNome(nomeComando);
        if (!c) return {std::nullopt, Recusa(Texto(kTextoComandoDesconhecido) + nomeComando)};
        auto interpretacao = InterpretaParametros(*c, parametros);
        std::string recusa =
            interpretacao.pedido ? RecusaPedidoConsole(*interpretacao.pedido) : interpretacao.erro;
        if (!recusa.empty()) {
            // send's refusals go to a message box instead of stderr and skip Recusa, so no failure
            // is noted and no usage line is printed; the exit code is still USO.
            Mensagem(recusa, Icone::Informacao, Botoes::Ok, Texto(kTituloConsole));
            return {std::nullopt, USO};
        }
        pedido.envio = std::move(interpretacao.pedido);
    }
    if (pedido.comando == "configure") {
        std::string erro;
        // An empty result means refusal, with erro holding its wording.
        pedido.configuracao = InterpretaConfiguracao(configuracao, erro);
        if (!pedido.configuracao) return {std::nullopt, Recusa(erro)};
    }
    return {std::move(pedido), SUCESSO};
}

}  // namespace dativa::cli
