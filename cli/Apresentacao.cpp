/*
 * Holds the command line's presentation mode and the last failure text in file-level state that
 * every function here shares. Message boxes and AnotaFalha overwrite that text; ObjetoErro later
 * splits it into the message and detail of the JSON error object. ImprimeJson records that the
 * command's object was printed, so JsonImpresso can tell main to skip the error object. Relato
 * prints "label: value" lines as fields come in text mode, or gathers them into one object that
 * Conclui prints in JSON mode.
 */
#include "Apresentacao.h"

#include <cstdio>

#include "FormatoData.h"
#include "Sessao.h"
#include "Textos.h"

namespace dativa::cli {

namespace {

// All flags false until DefineApresentacao is called.
ModoApresentacao modo;
std::string ultimaFalha;
bool impresso = false;

// Indent -1 writes the whole object on one line, which the one-object-per-line output depends on.
std::string Linha(const nlohmann::json& objeto) {
    // Texts the program holds are UTF-8; anything else becomes U+FFFD rather than no output.
    return objeto.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

void DefineApresentacao(const ModoApresentacao& m) {
    modo = m;
}

const ModoApresentacao& Apresentacao() {
    return modo;
}

Resposta MensagemDativa(const std::string& texto, const std::string& titulo, Icone icone,
                        Botoes botoes) {
    // Kept before the quiet check, so even an information box hidden by --quiet becomes the last
    // failure.
    ultimaFalha = texto;
    if (modo.quieto && icone == Icone::Informacao) return Resposta::Ok;
    return MensagemNoTerminal(texto, titulo, icone, botoes);
}

void AnotaFalha(const std::string& texto) {
    ultimaFalha = texto;
}

void Detalha(const std::string& texto) {
    if (modo.detalhado) std::fprintf(stderr, "dativa: %s\n", texto.c_str());
}

const char* CodigoFalha(int saida) {
    switch (saida) {
        case USO:
            return "usage";
        case PORTA_INDISPONIVEL:
            return "port";
        case LOGGER_MUDO:
            return "silent";
        case RESPOSTA_ERRADA:
            return "answer";
        case ERRO_ARQUIVO:
            return "file";
        case INTERROMPIDO:
            return "interrupted";
        default:
            // Exit codes without their own name report "failure".
            return "failure";
    }
}

nlohmann::json ObjetoErro(int saida, const std::string& porta) {
    // "Port busy\nin use" gives message "Port busy" and detail "in use"; with no break the whole
    // text is the message (substr to npos) and the detail is empty.
    const std::size_t quebra = ultimaFalha.find('\n');
    const std::string detalhe =
        quebra == std::string::npos ? std::string{} : ultimaFalha.substr(quebra + 1);
    return {{"error",
             {{"code", CodigoFalha(saida)},
              {"exit", saida},
              {"message", ultimaFalha.substr(0, quebra)},
              {"port", porta.empty() ? nlohmann::json() : nlohmann::json(porta)},
              {"detail", detalhe}}}};
}

void ImprimeJson(const nlohmann::json& objeto) {
    ImprimeLinhaJson(objeto);
    impresso = true;
}

bool JsonImpresso() {
    return impresso;
}

void ImprimeLinhaJson(const nlohmann::json& objeto) {
    std::printf("%s\n", Linha(objeto).c_str());
    // Flushing puts each object into a pipe at once, which a monitor stream read line by line
    // needs.
    std::fflush(stdout);
}

void Relato::Campo(const char* chave, nlohmann::json valor) {
    objeto_[chave] = std::move(valor);
}

void Relato::Campo(const char* chave, int rotulo, const std::string& texto) {
    Campo(chave, rotulo, texto, texto);
}

void Relato::Campo(const char* chave, int rotulo, const std::string& texto, nlohmann::json valor) {
    // In JSON mode the label and text are unused; only the value goes into the object.
    if (modo.json) {
        objeto_[chave] = std::move(valor);
        return;
    }
    // Labels without a colon get one.
    const std::string& r = Texto(rotulo);
    // Label "Serial" prints "Serial: 123" and label "Serial:" prints "Serial: 123"; an empty label
    // prints ": 123".
    std::printf("%s%s %s\n", r.c_str(), !r.empty() && r.back() == ':' ? "" : ":", texto.c_str());
}

void Relato::Conclui() const {
    // In text mode nothing is left to print, since each field went out when it was added.
    if (modo.json) ImprimeJson(objeto_);
}

std::string DataJson(double data) {
    int ano, mes, dia, hora, minuto, segundo, ms;
    DecodificaData(data, ano, mes, dia);
    DecodificaHora(data, hora, minuto, segundo, ms);
    // Milliseconds are dropped: 10:20:30.750 gives "T10:20:30".
    char texto[32];
    std::snprintf(texto, sizeof texto, "%04d-%02d-%02dT%02d:%02d:%02d", ano, mes, dia, hora, minuto,
                  segundo);
    return texto;
}

}  // namespace dativa::cli
