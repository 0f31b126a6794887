/*
 * Implements the shared helpers: small text and number formatters, validators that check a typed
 * date or time field's digits before parsing it with TextoParaData or TextoParaHora, and a wait
 * that sleeps while pumping window messages. Each validator shows its text-table warning through
 * Aviso and returns false on failure. The beep and message-pump hooks live in function-local
 * statics and stay empty until the windows install them, so calls made before that do nothing.
 */
#include "Geral.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <thread>

#include "Mensagem.h"
#include "Textos.h"

namespace dativa {
namespace {

// Text-table numbers of the warnings that the validators show through Aviso.
constexpr int kDataInvalida = 221;
constexpr int kDataAnteriorAHoje = 222;
constexpr int kIntervaloInvalido = 223;
constexpr int kHorarioInvalido = 224;

std::function<void()>& GanchoBipe() {
    static std::function<void()> gancho;
    return gancho;
}

std::function<void()>& GanchoMensagens() {
    static std::function<void()> gancho;
    return gancho;
}

// Characters from..from+count-1 (counted from 1) of s, shorter or empty past its end.
std::string Trecho(const std::string& s, std::size_t de, std::size_t quantos) {
    // A start of 0 wraps around in de - 1 and so also gives an empty string.
    return de - 1 < s.size() ? s.substr(de - 1, quantos) : std::string();
}

// The whole text as a decimal integer with an optional sign; nullopt otherwise.
std::optional<long> Inteiro(const std::string& s) {
    std::size_t i = !s.empty() && (s[0] == '+' || s[0] == '-') ? 1 : 0;
    // Refuses an empty text or a bare sign. Nine digits keep the value below 10^9, which fits even
    // a 32-bit long, so the loop cannot overflow.
    if (i == s.size() || s.size() - i > 9) return std::nullopt;  // 9 digits always fit
    long valor = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        valor = valor * 10 + (s[i] - '0');
    }
    return s[0] == '-' ? -valor : valor;
}

// The digits of a "dd/mm/yyyy" or "hh:mm:ss" field joined without its separators: a masked
// field still holding its blanks or "_" is not a number.
std::optional<long> DigitosData(const std::string& s) {
    // The separators at positions 3 and 6 are skipped, not checked. For example, "01/03/2004"
    // joins into "01032004", a number, while "__/03/2004" gives "__032004" and nullopt.
    return Inteiro(Trecho(s, 1, 2) + Trecho(s, 4, 2) + Trecho(s, 7, 4));
}
std::optional<long> DigitosHora(const std::string& s) {
    return Inteiro(Trecho(s, 1, 2) + Trecho(s, 4, 2) + Trecho(s, 7, 2));
}

// Returns false so that a validator can end with return Aviso(...).
bool Aviso(int texto) {
    Mensagem(Texto(texto), Icone::Aviso, Botoes::Ok);
    return false;
}

// A date-time as whole days and milliseconds of the day.
void DiaEMilissegundos(DataHora d, long long& dia, long long& ms) {
    dia = static_cast<long long>(std::trunc(d));
    // The whole part is truncated toward zero and the fraction taken by magnitude; for example,
    // 1.5 gives day 1 and 43200000 ms.
    ms = std::llround(std::fabs(d - std::trunc(d)) * 86400000.0);
}

}  // namespace

std::string FormataVersao(uint16_t v) {
    const int a = v / 100;
    const int b = v % 100;
    return std::to_string(a) + (b < 10 ? ".0" : ".") + std::to_string(b);
}

std::string FormataNumeroSerie(uint32_t numeroSerie) {
    char serie[16];
    std::snprintf(serie, sizeof serie, "%.4u%.4u", numeroSerie >> 16, numeroSerie & 0xFFFF);
    return serie;
}

void AjustaSeparadorDecimal(std::string& s) {
    const char separador = Formato().separadorDecimal;
    // With any other separator, changing the text would misread it, so the text is left as it is.
    if (separador != '.' && separador != ',') return;
    for (char& c : s)
        if (c == '.' || c == ',') c = separador;
}

std::string Apara(const std::string& s) {
    std::size_t inicio = 0, fim = s.size();
    // Every byte at or below ' ' counts as blank; the cast keeps UTF-8 bytes above 127 from being
    // negative and stripped.
    while (inicio < fim && static_cast<unsigned char>(s[inicio]) <= ' ')
        ++inicio;
    while (fim > inicio && static_cast<unsigned char>(s[fim - 1]) <= ' ')
        --fim;
    return s.substr(inicio, fim - inicio);
}

void CompletaComBrancos(std::string& s, int n) {
    long caracteres = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++caracteres;
    if (caracteres < n) s.append(static_cast<std::size_t>(n - caracteres), ' ');
}

int LarguraRotuloTempo(DataHora fim, DataHora inicio) {
    long long diaFim, msFim, diaInicio, msInicio;
    DiaEMilissegundos(fim, diaFim, msFim);
    DiaEMilissegundos(inicio, diaInicio, msInicio);
    // The thresholds are one day, 30 days and 365 days in seconds. For example, a two-day span of
    // 172800 s gives 8 + 3 = 11.
    const long long segundos = (diaFim - diaInicio) * 86400 + (msFim - msInicio) / 1000;
    int largura = 8;
    if (segundos > 86400) largura += 3;
    if (segundos > 2592000) largura += 3;
    if (segundos > 31536000) largura += 5;
    return largura;
}

bool ValidaData(const std::string& s) {
    // The digit check runs first, so a masked field still holding "_" is refused before it is
    // parsed.
    if (!DigitosData(s) || !TextoParaData(s)) return Aviso(kDataInvalida);
    return true;
}

bool ValidaDataFutura(const std::string& s) {
    if (!DigitosData(s)) return Aviso(kDataInvalida);
    const auto data = TextoParaData(s);
    if (!data) return Aviso(kDataInvalida);
    // By whole days: today itself passes.
    if (std::floor(Agora()) > std::floor(*data)) return Aviso(kDataAnteriorAHoje);
    return true;
}

bool ValidaHorario(const std::string& s) {
    if (!DigitosHora(s) || !TextoParaHora(s)) return Aviso(kHorarioInvalido);
    return true;
}

bool ValidaIntervalo(const std::string& s) {
    const auto digitos = DigitosHora(s);
    if (!digitos) return Aviso(kHorarioInvalido);
    bool valido = true;
    // An all-zero interval shows warning 223 but still goes on to the parse check, which may show
    // 224 as well; either one makes the result false.
    if (*digitos == 0) valido = Aviso(kIntervaloInvalido);
    if (!TextoParaHora(s)) return Aviso(kHorarioInvalido);
    return valido;
}

void Espera(int ms) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // With ms at 0 or less, the loop never runs. Any installed handler may run inside
    // ProcessaMensagens during the wait.
    while (std::chrono::steady_clock::now() < fim) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ProcessaMensagens();
    }
}

void BipesConclusao() {
    for (int i = 0; i < 3; ++i) {
        BipeDuplo();
        Espera(150);
    }
    // That makes four double beeps in all, with a wait only between them.
    BipeDuplo();
}

void BipeDuplo() {
    Bipe();
    Bipe();
}

void Bipe() {
    if (GanchoBipe()) GanchoBipe()();
}

void InstalaBipe(std::function<void()> bipe) {
    GanchoBipe() = std::move(bipe);
}

void ProcessaMensagens() {
    if (GanchoMensagens()) GanchoMensagens()();
}

void InstalaProcessaMensagens(std::function<void()> processa) {
    GanchoMensagens() = std::move(processa);
}

}  // namespace dativa
